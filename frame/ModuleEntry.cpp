/*
 * Brings the module up when its DLL is loaded and takes it down when it is unloaded. Attaching
 * sets up two extension-module records for the same instance, publishes the instance handle that
 * the commands use for their resources, and then registers the tools with the host. Detaching ends
 * both records and deletes their library objects.
 */
#include "ModuleEntry.h"

#include <mfc/afxwin.h>
#include <acui/AcUi.h>
#include <vemo/VemoDll.h>

#include "Commands.h"
#include "resources/ModuleInstance.h"

namespace {

// A further extension-module record, attached once, with the resource handle current at attach.
struct ExtensionModuleRecord {
  AFX_EXTENSION_MODULE module;
  // Set only after a successful attach; it guards against a second attach and tells detach whether
  // there is anything to undo.
  BOOL bAttached = FALSE;
  HINSTANCE hInstance = nullptr;
  HINSTANCE hResourceSaved = nullptr;
  CDynLinkLibrary* pDynLinkLibrary = nullptr;
};

AFX_EXTENSION_MODULE g_Vemo30DLL;
CDynLinkLibrary* g_pVemo30DynLinkLibrary = nullptr;
ExtensionModuleRecord g_Vemo30ExtensionRecord;

// Each entry ties a command name to its menu texts and to the function in Commands.cpp that runs
// it.
void RegisterTools()
{
  g_VemoMainInfo.AddCaltFunc(_tagCaltInfo(L"NCHF", 0, 0, L"实用小工具部分", L"内插法", NCHF, 0xFFFFFFFF, L'N'));
  g_VemoMainInfo.AddCaltFunc(_tagCaltInfo(L"QFCHG", 0, 0, L"实用小工具部分", L"解N次方程", QFCHG, 0xFFFFFFFF, L'F'));
  g_VemoMainInfo.AddCaltFunc(_tagCaltInfo(L"DWHS", 0, 0, L"实用小工具部分", L"单位换算", DWHS, 0xFFFFFFFF, L'D'));
  g_VemoMainInfo.AddCaltFunc(
      _tagCaltInfo(L"SHFLD", 0, 0, L"结构设计工具箱", L"抗震设防烈度查询", SHFLD, 0xFFFFFFFF, L'K'));
  g_VemoMainInfo.AddCaltFunc(_tagCaltInfo(L"KZHDJ", 0, 0, L"结构设计工具箱", L"抗震等级查询", KZHDJ, 0xFFFFFFFF, L'C'));
  g_VemoMainInfo.AddCaltFunc(
      _tagCaltInfo(L"GJMTXJS", 0, 1, L"结构设计工具箱", L"截面几何特性计算", GJMTXJS, 0xFFFFFFFF, L'J'));
}

// Only a failure of the first record makes the load fail. If the further record cannot be
// initialised, bAttached stays FALSE and the attach carries on without it.
BOOL OnProcessAttach(HINSTANCE hInstance)
{
  if (!AfxInitExtensionModule(g_Vemo30DLL, hInstance)) return FALSE;
  InitAcUiDLL();

  if (!g_Vemo30ExtensionRecord.bAttached) {
    g_Vemo30ExtensionRecord.bAttached = AfxInitExtensionModule(g_Vemo30ExtensionRecord.module, hInstance);
    if (g_Vemo30ExtensionRecord.bAttached) {
      g_Vemo30ExtensionRecord.hInstance = hInstance;
      g_Vemo30ExtensionRecord.hResourceSaved = AfxGetResourceHandle();
      g_Vemo30ExtensionRecord.pDynLinkLibrary = new CDynLinkLibrary(g_Vemo30ExtensionRecord.module);
    }
  }

  // Set before the tools are registered, since every page they open loads its template through
  // this handle.
  g_hModuleInstance = hInstance;
  g_pVemo30DynLinkLibrary = new CDynLinkLibrary(g_Vemo30DLL, FALSE);
  RegisterTools();
  return TRUE;
}

// The platform's AfxTermExtensionModule takes a module's CDynLinkLibrary out of the resource
// chain; the module deletes the objects it created.
void OnProcessDetach()
{
  AfxTermExtensionModule(g_Vemo30DLL, FALSE);
  delete g_pVemo30DynLinkLibrary;
  g_pVemo30DynLinkLibrary = nullptr;

  // Skipped when the record was never attached; clearing the flag afterwards lets a later attach
  // set it up again.
  if (g_Vemo30ExtensionRecord.bAttached) {
    AfxTermExtensionModule(g_Vemo30ExtensionRecord.module, FALSE);
    delete g_Vemo30ExtensionRecord.pDynLinkLibrary;
    g_Vemo30ExtensionRecord.pDynLinkLibrary = nullptr;
    g_Vemo30ExtensionRecord.bAttached = FALSE;
  }
}

}  // namespace

extern "C" BOOL DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID /*lpReserved*/)
{
  switch (dwReason) {
    case DLL_PROCESS_ATTACH:
      return OnProcessAttach(hInstance);
    case DLL_PROCESS_DETACH:
      OnProcessDetach();
      return TRUE;
    default:  // thread attach and detach
      return TRUE;
  }
}

// Release 18 of the CAD API.
extern "C" int acrxGetApiVersion()
{
  // The release stands in the upper 16 bits: 0x12 is 18.
  return 0x120000;
}
