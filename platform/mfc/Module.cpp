/*
 * Keeps the instance handles of the program and its loaded modules, and finds dialog templates and
 * bitmaps through them. A handle points to a module's resource table, and CDynLinkLibrary objects
 * link such handles into g_chain. Loading opens the library, registers a handle and then runs
 * DllMain, which receives that handle; freeing goes through the same steps backwards. The current
 * resource handle and the chain are plain globals without a lock.
 */
#include "Module.h"

#include <dlfcn.h>

#include <algorithm>
#include <vector>

struct HINSTANCE__ {
  std::string name;
  const AFX_RESOURCE_TABLE* resources = nullptr;
  void* library = nullptr;  // dlopen handle of a loaded module
};

namespace {

HINSTANCE__ g_program{"program", nullptr, nullptr};
HINSTANCE g_resourceHandle = &g_program;
// Holds pointers it does not own; each object removes itself when destroyed.
std::vector<CDynLinkLibrary*> g_chain;  // newest first, as modules add themselves

using DllMainFn = BOOL (*)(HINSTANCE, DWORD, LPVOID);

// Accepts a null handle or one without resources, so callers need not check either.
const DialogTemplate* FindDialogIn(HINSTANCE hInst, UINT id) {
  if (!hInst || !hInst->resources) return nullptr;
  for (const DialogTemplate* t : hInst->resources->dialogs)
    if (t->id == id) return t;
  return nullptr;
}

const BitmapResource* FindBitmapIn(HINSTANCE hInst, UINT id) {
  if (!hInst || !hInst->resources) return nullptr;
  for (const BitmapResource& b : hInst->resources->bitmaps)
    if (b.id == id) return &b;
  return nullptr;
}

// The first match wins: an id present both in the current resource handle and in the chain comes
// from the former. The call in decltype is not evaluated; it only names the pointer type that find
// returns.
template <class Find>
auto FindResource(UINT id, Find find) -> decltype(find(nullptr, id)) {
  if (auto found = find(g_resourceHandle, id)) return found;
  for (CDynLinkLibrary* lib : g_chain)
    if (auto found = find(lib->m_hResource, id)) return found;
  return nullptr;
}

}  // namespace

HINSTANCE AfxGetInstanceHandle() { return &g_program; }
HINSTANCE AfxGetResourceHandle() { return g_resourceHandle; }
void AfxSetResourceHandle(HINSTANCE hInstResource) { g_resourceHandle = hInstResource; }

HINSTANCE AfxRegisterModule(const AFX_RESOURCE_TABLE* resources, const char* name) {
  return new HINSTANCE__{name ? name : "", resources, nullptr};
}

void AfxUnregisterModule(HINSTANCE hInstance) {
  // The program's handle is a static object and must not be deleted.
  if (!hInstance || hInstance == &g_program) return;
  // Falls back to the program's handle so that later look-ups do not read the deleted one.
  if (g_resourceHandle == hInstance) g_resourceHandle = &g_program;
  delete hInstance;
}

const DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate) { return FindResource(nIDTemplate, FindDialogIn); }
const BitmapResource* AfxFindBitmap(UINT nIDResource) { return FindResource(nIDResource, FindBitmapIn); }

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  if (!hModule) return FALSE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL /*bAll*/) {
  // Takes the module's objects out of the chain without deleting them; their destructors then find
  // nothing to erase.
  std::erase_if(g_chain, [&](CDynLinkLibrary* lib) { return lib->m_hModule == state.hModule; });
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
  g_chain.insert(g_chain.begin(), this);
}

CDynLinkLibrary::~CDynLinkLibrary() { std::erase(g_chain, this); }

HINSTANCE AfxLoadLibrary(const std::string& path, std::string& error) {
  // Functions are bound when first called, as Qt loads its plugins: binding all of a module's
  // imports at once costs the start a few hundred look-ups. A module built for another host
  // release is refused by the API version check instead.
  void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!library) {
    error = dlerror();
    return nullptr;
  }
  // This symbol is optional, and a module without it is registered with no resources; DllMain is
  // required.
  auto resources = reinterpret_cast<AfxModuleResourcesFn>(dlsym(library, kAfxModuleResourcesSymbol));
  auto entry = reinterpret_cast<DllMainFn>(dlsym(library, "DllMain"));
  if (!entry) {
    error = path + ": no entry point DllMain";
    dlclose(library);
    return nullptr;
  }
  HINSTANCE hInst = AfxRegisterModule(resources ? resources() : nullptr, path.c_str());
  // Stored before DllMain runs, so that the entry point can already use AfxGetProcAddress on its
  // own handle.
  hInst->library = library;
  if (!entry(hInst, DLL_PROCESS_ATTACH, nullptr)) {
    error = path + ": the module refused to load";
    delete hInst;
    dlclose(library);
    return nullptr;
  }
  return hInst;
}

void AfxFreeLibrary(HINSTANCE hInstance) {
  if (!hInstance || !hInstance->library) return;
  // DllMain runs while its handle and code still exist.
  if (auto entry = reinterpret_cast<DllMainFn>(dlsym(hInstance->library, "DllMain")))
    entry(hInstance, DLL_PROCESS_DETACH, nullptr);
  // Copied out first, because AfxUnregisterModule deletes the handle that holds it.
  void* library = hInstance->library;
  AfxUnregisterModule(hInstance);
  dlclose(library);
}

void* AfxGetProcAddress(HINSTANCE hInstance, const char* name) {
  return hInstance && hInstance->library ? dlsym(hInstance->library, name) : nullptr;
}
