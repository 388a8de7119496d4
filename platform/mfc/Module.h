// Instance handles, resource handles, extension modules and the module loader.
#pragma once
#include <string>

#include "DialogTemplate.h"
#include "WinTypes.h"

// The instance of the running program; it has no resources of its own.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

// Makes an instance handle for a module whose resources are given (nullptr: none).
HINSTANCE AfxRegisterModule(const AFX_RESOURCE_TABLE* resources, const char* name);
void AfxUnregisterModule(HINSTANCE hInstance);

// Resource look-up: the current resource handle first, then the chain of CDynLinkLibrary objects.
const DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate);
const BitmapResource* AfxFindBitmap(UINT nIDResource);

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// Puts an extension module's resources into the resource chain while it lives.
class CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;
  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
};

// Loads a shared library as the platform loads a module: registers its resources under a new
// instance handle, then calls its DllMain with DLL_PROCESS_ATTACH. Returns nullptr and sets
// error when the library cannot be loaded or its entry point refuses the load.
HINSTANCE AfxLoadLibrary(const std::string& path, std::string& error);
// Calls DllMain with DLL_PROCESS_DETACH and unloads the library.
void AfxFreeLibrary(HINSTANCE hInstance);
// Looks up an exported function of a loaded module.
void* AfxGetProcAddress(HINSTANCE hInstance, const char* name);
