/*
 * Defines platform functions anew under their mangled names, so that a module's calls land here,
 * are written to a log and go on to the platform's own code. Most wrappers work alike: a Call
 * object notes the text, Real finds the forwarding target once, and the arguments are passed on.
 * The log, the depth counter and the remembered page and parameter object are shared by the
 * wrappers without a lock, so calls are expected from one thread. The tests use the static
 * functions of HostRecorder to take a mark, read the calls after it, name handles, and plant an
 * action or a failure.
 */
#include "HostRecorder.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include <lum3cal/LoadDataTable.h>
#include <mfc/afxwin.h>
#include <vemo/VemoDll.h>

#include "LoadedModule.h"

namespace {

struct HostCall {
  std::string command;  // the host's running command when the call was made
  // The call with its arguments and, where the wrapper adds one, "=" and the result; handles stay
  // as addresses here.
  std::string text;
};

// Grows only, so a position in it stays valid as a mark and as the index a Call keeps.
std::vector<HostCall> g_log;
int g_depth = 0;  // > 0 while a recorded call runs
HINSTANCE g_module = nullptr;
HINSTANCE g_host = nullptr;
// Stays set until SetOnShow is called again; an empty function means the frame is shown without an
// action.
std::function<void()> g_onShow;
// Compared by address and never dereferenced, so it may outlive the page it points to.
const void* g_page = nullptr;                          // the page built last by the module
const void* g_param = nullptr;                         // the parameter object given to the frame last
std::map<const void*, std::string> g_extensionRecords;  // named in the order first seen
std::string g_failingRecord;

// Handles are written as "<h:ADDRESS>" and named when the log is read, since the module's own
// instance is known only after its entry has run.
std::string Handle(HINSTANCE handle)
{
  // Long enough for a 64-bit address: "<h:" takes 3 characters, "0x" with 16 digits 18, ">" and
  // the terminator 2, which makes 23.
  char text[32];
  std::snprintf(text, sizeof text, "<h:%p>", static_cast<void*>(handle));
  return text;
}

// Replaces one handle after another until none is left. It ends because no name from HandleName
// contains "<h:". With the module at 0x5500, "SetResourceHandle(<h:0x5500>)" becomes
// "SetResourceHandle(module)".
std::string WithHandleNames(std::string text)
{
  for (size_t start; (start = text.find("<h:")) != std::string::npos;) {
    const size_t end = text.find('>', start);
    // Starts as null, so a null handle reads "null" even if sscanf does not accept the form in
    // which it was printed.
    void* address = nullptr;
    std::sscanf(text.c_str() + start, "<h:%p>", &address);
    text.replace(start, end + 1 - start, HostRecorder::HandleName(static_cast<HINSTANCE>(address)));
  }
  return text;
}

std::string PageName(const void* page) { return page == g_page ? "page" : "other page"; }

// Numbers records by address. The size is taken after the insertion, so the first record is
// "record1" and the second "record2", and a record keeps its name when it is terminated and
// initialised again. Wrappers ask for the name before they open their Call, so nested calls number
// records too.
std::string RecordName(const AFX_EXTENSION_MODULE& state)
{
  auto [it, added] = g_extensionRecords.try_emplace(&state, "");
  if (added) it->second = "record" + std::to_string(g_extensionRecords.size());
  return it->second;
}

// One call of the module into the platform: recorded (unless made from inside another recorded
// call) when text is given, and counted so that the platform's inner calls stay out of the log.
class Call {
 public:
  // Raises the depth even when text is empty: a wrapper that has nothing to log still has to keep
  // the platform's inner calls out.
  explicit Call(const std::string& text = {})
  {
    // The depth goes up before GetRunningCommand is called, so a wrapped function reached from
    // there counts as nested.
    if (g_depth++ == 0 && !text.empty()) {
      index_ = g_log.size();
      g_log.push_back({Utf8(g_VemoMainInfo.GetRunningCommand()), text});
    }
  }
  ~Call() { --g_depth; }
  // A copy would lower the depth a second time when destroyed.
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  // Does nothing for a nested or unnamed call, which has no entry. The entry is found by index
  // because push_back may move the log's storage.
  void AppendResult(const std::string& result)
  {
    if (index_ != kNone) g_log[index_].text += "=" + result;
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t index_ = kNone;
};

// The platform's own definition of a function this program defines anew: in the libraries the
// program is linked with, or in the module itself (its parameter objects).
template <class Fn>
Fn Real(const char* mangled)
{
  // RTLD_NEXT searches the libraries after this program. A default lookup would find the wrapper
  // itself, which would then call itself without end.
  void* symbol = dlsym(RTLD_NEXT, mangled);
  // The module's own functions are looked up through its library handle, in case the search above
  // does not reach them.
  if (!symbol) symbol = ModuleExport(mangled);
  if (!symbol) {
    std::fprintf(stderr, "HostRecorder: the platform has no %s\n", mangled);
    std::abort();
  }
  // The cast is unchecked: Fn must match the real signature. For a member function the object
  // comes first, as the Itanium C++ ABI passes it.
  return reinterpret_cast<Fn>(symbol);
}

}  // namespace

size_t HostRecorder::Mark() { return g_log.size(); }

// Keeps the order of the log and compares the command exactly. With mark 5 and 8 entries it looks
// at entries 5, 6 and 7; a mark at the end gives an empty list.
std::vector<std::string> HostRecorder::CallsSince(size_t mark, const std::string& command)
{
  std::vector<std::string> calls;
  for (size_t i = mark; i < g_log.size(); ++i)
    if (g_log[i].command == command) calls.push_back(WithHandleNames(g_log[i].text));
  return calls;
}

// Names are looked up when the log is read, so this also names handles in entries made earlier.
void HostRecorder::NameHandles(HINSTANCE module, HINSTANCE host)
{
  g_module = module;
  g_host = host;
}

std::string HostRecorder::HandleName(HINSTANCE handle)
{
  // Has to come first: g_module and g_host are null until NameHandles runs and would otherwise
  // claim a null handle.
  if (!handle) return "null";
  if (handle == g_module) return "module";
  if (handle == g_host) return "host";
  if (handle == AfxGetInstanceHandle()) return "program";
  return "other";
}

void HostRecorder::SetOnShow(std::function<void()> action) { g_onShow = std::move(action); }

// The name is one given by RecordName. The failure stays planted until the next call of this
// function, so a test has to clear it.
void HostRecorder::FailExtensionModuleInit(const std::string& record) { g_failingRecord = record; }

// Each platform function below is defined under its mangled name, records the module's call
// and forwards it. `self` stands for the object a member function is called on.
#define PLATFORM_SYMBOL(mangled) __asm__(mangled)

namespace interposed {

// Module start-up.

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
    PLATFORM_SYMBOL("_Z22AfxInitExtensionModuleR20AFX_EXTENSION_MODULEP11HINSTANCE__");
// The label makes this definition the symbol that other libraries bind to. It must equal the
// string given to Real, or the call would be forwarded to another function.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
  const std::string record = RecordName(state);
  Call call("AfxInitExtensionModule(" + record + ", " + Handle(hModule) + ")");
  static const auto real = Real<BOOL (*)(AFX_EXTENSION_MODULE&, HMODULE)>(
      "_Z22AfxInitExtensionModuleR20AFX_EXTENSION_MODULEP11HINSTANCE__");
  // A planted failure skips the platform's function altogether, so the record is not initialised
  // and the entry ends in "=0".
  const BOOL result = record == g_failingRecord ? FALSE : real(state, hModule);
  call.AppendResult(std::to_string(result));
  return result;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
    PLATFORM_SYMBOL("_Z22AfxTermExtensionModuleR20AFX_EXTENSION_MODULEi");
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
  Call call("AfxTermExtensionModule(" + RecordName(state) + ", all " + std::to_string(bAll) + ")");
  static const auto real =
      Real<void (*)(AFX_EXTENSION_MODULE&, BOOL)>("_Z22AfxTermExtensionModuleR20AFX_EXTENSION_MODULEi");
  real(state, bAll);
}

void InitAcUiDLL() PLATFORM_SYMBOL("_Z11InitAcUiDLLv");
void InitAcUiDLL()
{
  Call call("InitAcUiDLL");
  static const auto real = Real<void (*)()>("_Z11InitAcUiDLLv");
  real();
}

void CDynLinkLibraryCtor(CDynLinkLibrary* self, AFX_EXTENSION_MODULE& state, BOOL bSystem)
    PLATFORM_SYMBOL("_ZN15CDynLinkLibraryC1ER20AFX_EXTENSION_MODULEi");
// C1 in the symbol is the complete-object constructor, the one used when a CDynLinkLibrary itself
// is created rather than a class derived from it.
void CDynLinkLibraryCtor(CDynLinkLibrary* self, AFX_EXTENSION_MODULE& state, BOOL bSystem)
{
  Call call("CDynLinkLibrary(" + RecordName(state) + ", system " + std::to_string(bSystem) + ")");
  static const auto real = Real<void (*)(CDynLinkLibrary*, AFX_EXTENSION_MODULE&, BOOL)>(
      "_ZN15CDynLinkLibraryC1ER20AFX_EXTENSION_MODULEi");
  real(self, state, bSystem);
}

void AddCaltFunc(CVemoMainInfo* self, const _tagCaltInfo& info)
    PLATFORM_SYMBOL("_ZN13CVemoMainInfo11AddCaltFuncERK12_tagCaltInfo");
void AddCaltFunc(CVemoMainInfo* self, const _tagCaltInfo& info)
{
  Call call("AddCaltFunc(" + Utf8(info.strCmdName) + ")");
  static const auto real =
      Real<void (*)(CVemoMainInfo*, const _tagCaltInfo&)>("_ZN13CVemoMainInfo11AddCaltFuncERK12_tagCaltInfo");
  real(self, info);
}

// Opening and closing a command.

int gVemo_Begin() PLATFORM_SYMBOL("_Z11gVemo_Beginv");
int gVemo_Begin()
{
  // The entry is made before forwarding and the result added afterwards, so the log follows the
  // order in which calls begin.
  Call call("gVemo_Begin");
  static const auto real = Real<int (*)()>("_Z11gVemo_Beginv");
  const int result = real();
  call.AppendResult(std::to_string(result));
  return result;
}

void gVemo_End() PLATFORM_SYMBOL("_Z9gVemo_Endv");
void gVemo_End()
{
  Call call("gVemo_End");
  static const auto real = Real<void (*)()>("_Z9gVemo_Endv");
  real();
}

HINSTANCE GetResourceHandle() PLATFORM_SYMBOL("_ZN13CVemoInsTance17GetResourceHandleEv");
// There is no self here: the function is forwarded as a static member, which takes no object.
HINSTANCE GetResourceHandle()
{
  Call call("GetResourceHandle");
  static const auto real = Real<HINSTANCE (*)()>("_ZN13CVemoInsTance17GetResourceHandleEv");
  const HINSTANCE result = real();
  call.AppendResult(Handle(result));
  return result;
}

void SetResourceHandle(HINSTANCE hInstance) PLATFORM_SYMBOL("_ZN13CVemoInsTance17SetResourceHandleEP11HINSTANCE__");
void SetResourceHandle(HINSTANCE hInstance)
{
  Call call("SetResourceHandle(" + Handle(hInstance) + ")");
  static const auto real = Real<void (*)(HINSTANCE)>("_ZN13CVemoInsTance17SetResourceHandleEP11HINSTANCE__");
  real(hInstance);
}

// The registry's description line and calculation-book record.

#define RECORD_TEXT_SETTER(Name, mangled)                                        \
  void Name(CVemoMainInfo* self, const CString& text) PLATFORM_SYMBOL(mangled); \
  void Name(CVemoMainInfo* self, const CString& text)                           \
  {                                                                             \
    Call call(#Name "(" + Utf8(text) + ")");                                    \
    static const auto real = Real<void (*)(CVemoMainInfo*, const CString&)>(mangled); \
    real(self, text);                                                           \
  }
// The first argument is both the function's name and the logged text, so this one logs
// "SetDescription(...)". The macro suits setters that take one const CString&; a setter with
// another parameter type needs its own definition.
RECORD_TEXT_SETTER(SetDescription, "_ZN13CVemoMainInfo14SetDescriptionERK7CString")
RECORD_TEXT_SETTER(SetCurCmdType, "_ZN13CVemoMainInfo13SetCurCmdTypeERK7CString")
RECORD_TEXT_SETTER(SetCurCmdNumber, "_ZN13CVemoMainInfo15SetCurCmdNumberERK7CString")
RECORD_TEXT_SETTER(SetCurCmdDimInfo, "_ZN13CVemoMainInfo16SetCurCmdDimInfoERK7CString")
RECORD_TEXT_SETTER(SetCurCmdLoadInfo, "_ZN13CVemoMainInfo17SetCurCmdLoadInfoERK7CString")
RECORD_TEXT_SETTER(SetCurCmdResultInfo, "_ZN13CVemoMainInfo19SetCurCmdResultInfoERK7CString")

void SetCurCmdBPrint(CVemoMainInfo* self, int flag) PLATFORM_SYMBOL("_ZN13CVemoMainInfo15SetCurCmdBPrintEi");
void SetCurCmdBPrint(CVemoMainInfo* self, int flag)
{
  Call call("SetCurCmdBPrint(" + std::to_string(flag) + ")");
  static const auto real = Real<void (*)(CVemoMainInfo*, int)>("_ZN13CVemoMainInfo15SetCurCmdBPrintEi");
  real(self, flag);
}

// Pages, parameter objects and the tab frame.

void CVemoCaltDlgCtor(CVemoCaltDlg* self, UINT nIDTemplate, CWnd* pParent)
    PLATFORM_SYMBOL("_ZN12CVemoCaltDlgC2EjP4CWnd");
// C2 is the base-object constructor, which a derived page class runs for its CVemoCaltDlg part.
// That lets one wrapper see pages of different classes.
void CVemoCaltDlgCtor(CVemoCaltDlg* self, UINT nIDTemplate, CWnd* pParent)
{
  Call call("page(" + std::to_string(nIDTemplate) + ", parent " + (pParent ? "set" : "null") + ")");
  // The Call above has already raised the depth, so 1 means the outermost call. Pages the platform
  // builds inside another recorded call are not remembered.
  if (g_depth == 1) g_page = self;
  static const auto real = Real<void (*)(CVemoCaltDlg*, UINT, CWnd*)>("_ZN12CVemoCaltDlgC2EjP4CWnd");
  real(self, nIDTemplate, pParent);
}

void CDialogDtor(CDialog* self) PLATFORM_SYMBOL("_ZN7CDialogD2Ev");
// Runs for the CDialog part of derived dialogs, so the address decides whether this is the
// remembered page. The comparison relies on CDialog lying at the start of the page object. Base
// destructors run last, so "~page" is logged after the page's own destructor body.
void CDialogDtor(CDialog* self)
{
  Call call(self == g_page ? "~page" : "");
  static const auto real = Real<void (*)(CDialog*)>("_ZN7CDialogD2Ev");
  real(self);
}

// Logs the destructor just for the object last given to SetParam. Others pass an empty text but
// still count towards the depth. "~" and ClassName are joined as string literals, so ClassName
// must be a literal.
#define PARAM_DTOR(Name, ClassName, mangled)             \
  void Name(CVemoParam* self) PLATFORM_SYMBOL(mangled); \
  void Name(CVemoParam* self)                           \
  {                                                     \
    Call call(self == g_param ? "~" ClassName : "");    \
    static const auto real = Real<void (*)(CVemoParam*)>(mangled); \
    real(self);                                         \
  }
PARAM_DTOR(EquationParamDtor, "CQuarnEquationCtrlParam", "_ZN23CQuarnEquationCtrlParamD1Ev")
PARAM_DTOR(InterpltParamDtor, "CQuarnInterpltParam", "_ZN19CQuarnInterpltParamD1Ev")
PARAM_DTOR(UnitConverParamDtor, "CQuarnUnitConverParam", "_ZN21CQuarnUnitConverParamD1Ev")

void CVemoWorkDlgCtor(CVemoWorkDlg* self, CWnd* pParent) PLATFORM_SYMBOL("_ZN12CVemoWorkDlgC2EP4CWnd");
// As with pages, C2 and the D2 below belong to the base part of a derived frame.
void CVemoWorkDlgCtor(CVemoWorkDlg* self, CWnd* pParent)
{
  Call call(std::string("frame(parent ") + (pParent ? "set" : "null") + ")");
  static const auto real = Real<void (*)(CVemoWorkDlg*, CWnd*)>("_ZN12CVemoWorkDlgC2EP4CWnd");
  real(self, pParent);
}

void CVemoWorkDlgDtor(CVemoWorkDlg* self) PLATFORM_SYMBOL("_ZN12CVemoWorkDlgD2Ev");
void CVemoWorkDlgDtor(CVemoWorkDlg* self)
{
  Call call("~frame");
  static const auto real = Real<void (*)(CVemoWorkDlg*)>("_ZN12CVemoWorkDlgD2Ev");
  real(self);
}

void SetBeAddList(CVemoWorkDlg* self, int flag) PLATFORM_SYMBOL("_ZN12CVemoWorkDlg12SetBeAddListEi");
void SetBeAddList(CVemoWorkDlg* self, int flag)
{
  Call call("SetBeAddList(" + std::to_string(flag) + ")");
  static const auto real = Real<void (*)(CVemoWorkDlg*, int)>("_ZN12CVemoWorkDlg12SetBeAddListEi");
  real(self, flag);
}

void SetTitle(CVemoWorkDlg* self, const CString& title) PLATFORM_SYMBOL("_ZN12CVemoWorkDlg8SetTitleERK7CString");
void SetTitle(CVemoWorkDlg* self, const CString& title)
{
  Call call("SetTitle(" + Utf8(title) + ")");
  static const auto real = Real<void (*)(CVemoWorkDlg*, const CString&)>("_ZN12CVemoWorkDlg8SetTitleERK7CString");
  real(self, title);
}

void SetCaltTypeFromFrame(CVemoWorkDlg* self) PLATFORM_SYMBOL("_ZN12CVemoWorkDlg20SetCaltTypeFromFrameEv");
void SetCaltTypeFromFrame(CVemoWorkDlg* self)
{
  Call call("SetCaltTypeFromFrame");
  static const auto real = Real<void (*)(CVemoWorkDlg*)>("_ZN12CVemoWorkDlg20SetCaltTypeFromFrameEv");
  real(self);
}

int AddPage(CVemoWorkDlg* self, CVemoCaltDlg* pPage, const CString& name, UINT nIDTemplate, HINSTANCE hInstance)
    PLATFORM_SYMBOL("_ZN12CVemoWorkDlg7AddPageEP12CVemoCaltDlgRK7CStringjP11HINSTANCE__");
int AddPage(CVemoWorkDlg* self, CVemoCaltDlg* pPage, const CString& name, UINT nIDTemplate, HINSTANCE hInstance)
{
  Call call("AddPage(" + PageName(pPage) + ", " + Utf8(name) + ", " + std::to_string(nIDTemplate) + ", " +
            Handle(hInstance) + ")");
  static const auto real = Real<int (*)(CVemoWorkDlg*, CVemoCaltDlg*, const CString&, UINT, HINSTANCE)>(
      "_ZN12CVemoWorkDlg7AddPageEP12CVemoCaltDlgRK7CStringjP11HINSTANCE__");
  return real(self, pPage, name, nIDTemplate, hInstance);
}

void SetParam(CVemoWorkDlg* self, CVemoParam* pParam, HINSTANCE hInstance)
    PLATFORM_SYMBOL("_ZN12CVemoWorkDlg8SetParamEP10CVemoParamP11HINSTANCE__");
void SetParam(CVemoWorkDlg* self, CVemoParam* pParam, HINSTANCE hInstance)
{
  // The class name comes from the object's runtime class, so the log shows the actual parameter
  // type and not the base type in the signature.
  Call call(std::string("SetParam(") + (pParam ? pParam->GetRuntimeClass()->m_lpszClassName : "null") + ", " +
            Handle(hInstance) + ")");
  // Remembered so that the parameter destructors above can recognise this object; a null parameter
  // clears the memory.
  if (g_depth == 1) g_param = pParam;
  static const auto real = Real<void (*)(CVemoWorkDlg*, CVemoParam*, HINSTANCE)>(
      "_ZN12CVemoWorkDlg8SetParamEP10CVemoParamP11HINSTANCE__");
  real(self, pParam, hInstance);
}

// Records the resource handle the frame is shown with, and runs the test's action first.
INT_PTR Show(CVemoWorkDlg* self) PLATFORM_SYMBOL("_ZN12CVemoWorkDlg4ShowEv");
INT_PTR Show(CVemoWorkDlg* self)
{
  Call call("Show(resources " + Handle(AfxGetResourceHandle()) + ")");
  if (g_onShow && g_depth == 1) {
    // This Call holds the depth at 1, which would hide what the action does. At 0 the action's
    // calls are recorded as outermost ones. The depth must return to 1 before forwarding:
    // otherwise the frame's inner calls would be logged and ~Call would leave -1, after which the
    // next outermost call would go unrecorded.
    g_depth = 0;
    g_onShow();
    g_depth = 1;
  }
  static const auto real = Real<INT_PTR (*)(CVemoWorkDlg*)>("_ZN12CVemoWorkDlg4ShowEv");
  return real(self);
}

// The section-database browser.

void CDataItemCtor(CDataItem* self) PLATFORM_SYMBOL("_ZN9CDataItemC1Ev");
void CDataItemCtor(CDataItem* self)
{
  Call call("CDataItem");
  static const auto real = Real<void (*)(CDataItem*)>("_ZN9CDataItemC1Ev");
  real(self);
}

void CDataItemDtor(CDataItem* self) PLATFORM_SYMBOL("_ZN9CDataItemD1Ev");
void CDataItemDtor(CDataItem* self)
{
  Call call("~CDataItem");
  static const auto real = Real<void (*)(CDataItem*)>("_ZN9CDataItemD1Ev");
  real(self);
}

int VisitDataBase(const CString& folder, CDataItem* item, long nSelect)
    PLATFORM_SYMBOL("_ZN14CLoadDataTable13VisitDataBaseERK7CStringP9CDataIteml");
int VisitDataBase(const CString& folder, CDataItem* item, long nSelect)
{
  // Includes the resource handle current at the time of the call, so a test can check which
  // resources the browser opens with.
  Call call("VisitDataBase(" + Utf8(folder) + ", " + (item ? "item" : "null") + ", " + std::to_string(nSelect) +
            ", resources " + Handle(AfxGetResourceHandle()) + ")");
  static const auto real =
      Real<int (*)(const CString&, CDataItem*, long)>("_ZN14CLoadDataTable13VisitDataBaseERK7CStringP9CDataIteml");
  return real(folder, item, nSelect);
}

}  // namespace interposed
