// The module entry: what loading registers, the API version, and loads the module refuses.
#include <algorithm>

#include <acui/AcUi.h>
#include <mfc/Module.h>
#include <vemo/VemoDll.h>

#include "HostRecorder.h"
#include "LoadedModule.h"

namespace {

using EntryFn = BOOL (*)(HINSTANCE, DWORD, LPVOID);

// The values expected of one registered tool; uValue and pFunc are left out because the test
// checks them by rules common to the tools.
struct ToolRecord {
  const char* command;
  int first, second;
  const char* group;
  const char* title;
  wchar_t letter;
};

// The order matters: entries are compared with the registry by position, and the expected
// AddCaltFunc calls of a later test are built from them. The number of entries is also the
// expected registry size.
const ToolRecord kTools[] = {
    {"NCHF", 0, 0, "实用小工具部分", "内插法", L'N'},
    {"QFCHG", 0, 0, "实用小工具部分", "解N次方程", L'F'},
    {"DWHS", 0, 0, "实用小工具部分", "单位换算", L'D'},
    {"SHFLD", 0, 0, "结构设计工具箱", "抗震设防烈度查询", L'K'},
    {"KZHDJ", 0, 0, "结构设计工具箱", "抗震等级查询", L'C'},
    {"GJMTXJS", 0, 1, "结构设计工具箱", "截面几何特性计算", L'J'},
};

using ModuleEntryTest = LoadedModuleTest;

TEST_F(ModuleEntryTest, RegistersTheSixToolsInOrderWithTheirValues)
{
  const auto& tools = g_VemoMainInfo.GetCaltFuncs();
  // Must stop the test on a mismatch, since the loop below uses the registry's index on kTools.
  ASSERT_EQ(tools.size(), std::size(kTools));
  for (size_t i = 0; i < tools.size(); ++i) {
    SCOPED_TRACE(kTools[i].command);
    EXPECT_EQ(Utf8(tools[i].strCmdName), kTools[i].command);
    EXPECT_EQ(tools[i].nFirst, kTools[i].first);
    EXPECT_EQ(tools[i].nSecond, kTools[i].second);
    EXPECT_EQ(Utf8(tools[i].strGroup), kTools[i].group);
    EXPECT_EQ(Utf8(tools[i].strTitle), kTools[i].title);
    EXPECT_EQ(tools[i].uValue, 0xFFFFFFFFu);
    EXPECT_EQ(tools[i].chLetter, kTools[i].letter);
    EXPECT_NE(tools[i].pFunc, nullptr);
    // Compares with the earlier tools only, so each pair is checked once: 15 pairs for six tools.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(tools[i].pFunc, tools[j].pFunc) << "shares the function of " << j;
  }
}

TEST_F(ModuleEntryTest, ProcessAttachRunsItsStepsInOrder)
{
  std::vector<std::string> load;
  // Reads from the start of the log, because the module was loaded before a test could take a
  // mark. Calls before the first AfxInitExtensionModule are skipped, and reading stops at the last
  // tool, so attaches repeated by other tests do not count.
  for (const std::string& call : HostRecorder::CallsSince(0, "")) {
    if (load.empty() && call.rfind("AfxInitExtensionModule", 0) != 0) continue;
    load.push_back(call);
    if (call == "AddCaltFunc(GJMTXJS)") break;
  }
  const std::vector<std::string> expected = {
      "AfxInitExtensionModule(record1, module)=1",
      "InitAcUiDLL",
      "AfxInitExtensionModule(record2, module)=1",
      "CDynLinkLibrary(record2, system 0)",
      "CDynLinkLibrary(record1, system 0)",
      "AddCaltFunc(NCHF)",
      "AddCaltFunc(QFCHG)",
      "AddCaltFunc(DWHS)",
      "AddCaltFunc(SHFLD)",
      "AddCaltFunc(KZHDJ)",
      "AddCaltFunc(GJMTXJS)",
  };
  EXPECT_EQ(load, expected);
}

TEST_F(ModuleEntryTest, ReportsApiRelease18)
{
  auto version = reinterpret_cast<int (*)()>(ModuleExport("acrxGetApiVersion"));
  ASSERT_NE(version, nullptr);
  // 0x12 is 18 and stands above the low 16 bits, which are zero.
  EXPECT_EQ(version(), 0x120000);
}

// An extension module cannot be initialised without an instance handle: the entry then refuses
// the load before anything else happens.
TEST_F(ModuleEntryTest, FailedExtensionModuleInitialisationRefusesTheLoad)
{
  auto entry = reinterpret_cast<EntryFn>(ModuleExport("DllMain"));
  ASSERT_NE(entry, nullptr);
  // The state before the call is kept and compared afterwards, so the test does not depend on what
  // earlier tests left in the registry.
  const size_t tools = g_VemoMainInfo.GetCaltFuncs().size();
  const int acUiInits = AcUiInitCount();
  const HINSTANCE instance = ModuleInstance();
  const size_t mark = HostRecorder::Mark();

  // No failure is planted here: the "=0" expected in the log is the platform's own answer to the
  // null handle.
  EXPECT_EQ(entry(nullptr, DLL_PROCESS_ATTACH, nullptr), FALSE);

  EXPECT_EQ(g_VemoMainInfo.GetCaltFuncs().size(), tools);
  EXPECT_EQ(AcUiInitCount(), acUiInits);
  EXPECT_EQ(HostRecorder::CallsSince(mark, ""), std::vector<std::string>{"AfxInitExtensionModule(record1, null)=0"});
  // The refused load must not overwrite the stored instance with the null it was given.
  EXPECT_EQ(ModuleInstance(), instance);
}

TEST_F(ModuleEntryTest, ThreadAttachAndDetachOnlyAnswerTrue)
{
  auto entry = reinterpret_cast<EntryFn>(ModuleExport("DllMain"));
  ASSERT_NE(entry, nullptr);
  const size_t tools = g_VemoMainInfo.GetCaltFuncs().size();
  const size_t mark = HostRecorder::Mark();
  // Neither reason may register a tool or make a recorded call, which the two checks below
  // confirm.
  for (DWORD reason : {DLL_THREAD_ATTACH, DLL_THREAD_DETACH}) EXPECT_EQ(entry(ModuleInstance(), reason, nullptr), TRUE);
  EXPECT_EQ(g_VemoMainInfo.GetCaltFuncs().size(), tools);
  EXPECT_TRUE(HostRecorder::CallsSince(mark, "").empty());
}

// Detaching takes both records out of the resource chain; attaching again restores the module.
TEST_F(ModuleEntryTest, ProcessDetachTerminatesBothRecords)
{
  auto entry = reinterpret_cast<EntryFn>(ModuleExport("DllMain"));
  ASSERT_NE(entry, nullptr);
  // With the program as the current resource handle, template 960 has to be found through the
  // module's place in the resource chain. The same search can then show that detaching removed it.
  AfxSetResourceHandle(AfxGetInstanceHandle());
  ASSERT_NE(AfxFindDialogTemplate(960), nullptr) << "found through the module's CDynLinkLibrary";
  const size_t mark = HostRecorder::Mark();

  EXPECT_EQ(entry(ModuleInstance(), DLL_PROCESS_DETACH, nullptr), TRUE);

  const std::vector<std::string> expected = {"AfxTermExtensionModule(record1, all 0)",
                                             "AfxTermExtensionModule(record2, all 0)"};
  EXPECT_EQ(HostRecorder::CallsSince(mark, ""), expected);
  EXPECT_EQ(AfxFindDialogTemplate(960), nullptr);

  // Empties the registry so that the count below comes from the new attach alone.
  g_VemoMainInfo.RemoveAllCaltFuncs();
  // The other tests of this process use the same loaded module, so it has to be attached again
  // before this test ends.
  ASSERT_EQ(entry(ModuleInstance(), DLL_PROCESS_ATTACH, nullptr), TRUE);
  EXPECT_NE(AfxFindDialogTemplate(960), nullptr);
  EXPECT_EQ(g_VemoMainInfo.GetCaltFuncs().size(), std::size(kTools));
}

// The second record's failure is only remembered: the load goes on without its CDynLinkLibrary,
// and detaching leaves that record alone.
TEST_F(ModuleEntryTest, FailedSecondRecordOnlyClearsItsFlag)
{
  auto entry = reinterpret_cast<EntryFn>(ModuleExport("DllMain"));
  ASSERT_NE(entry, nullptr);
  // Starts from a detached module, so the attach below initialises both records anew.
  ASSERT_EQ(entry(ModuleInstance(), DLL_PROCESS_DETACH, nullptr), TRUE);
  g_VemoMainInfo.RemoveAllCaltFuncs();
  HostRecorder::FailExtensionModuleInit("record2");
  size_t mark = HostRecorder::Mark();

  const BOOL loaded = entry(ModuleInstance(), DLL_PROCESS_ATTACH, nullptr);
  // Cleared straight after the attach, before any check can end the test, so the planted failure
  // cannot reach a later attach.
  HostRecorder::FailExtensionModuleInit("");

  EXPECT_EQ(loaded, TRUE);
  // Differs from a normal load in two places: record2 answers 0, and there is no CDynLinkLibrary
  // for it. The tools are still registered.
  std::vector<std::string> expected = {"AfxInitExtensionModule(record1, module)=1", "InitAcUiDLL",
                                       "AfxInitExtensionModule(record2, module)=0", "CDynLinkLibrary(record1, system 0)"};
  for (const ToolRecord& tool : kTools) expected.push_back(std::string("AddCaltFunc(") + tool.command + ")");
  EXPECT_EQ(HostRecorder::CallsSince(mark, ""), expected);
  EXPECT_NE(AfxFindDialogTemplate(960), nullptr);

  mark = HostRecorder::Mark();
  EXPECT_EQ(entry(ModuleInstance(), DLL_PROCESS_DETACH, nullptr), TRUE);
  // Only record1 is terminated, since record2 was never initialised in this attach.
  EXPECT_EQ(HostRecorder::CallsSince(mark, ""), std::vector<std::string>{"AfxTermExtensionModule(record1, all 0)"});

  // The last attach runs without a planted failure. It shows that record2 is tried again and
  // leaves the module complete for other tests.
  g_VemoMainInfo.RemoveAllCaltFuncs();
  mark = HostRecorder::Mark();
  ASSERT_EQ(entry(ModuleInstance(), DLL_PROCESS_ATTACH, nullptr), TRUE);
  const std::vector<std::string> reattach = HostRecorder::CallsSince(mark, "");
  EXPECT_NE(std::find(reattach.begin(), reattach.end(), "AfxInitExtensionModule(record2, module)=1"), reattach.end())
      << "a cleared flag lets the next attach try the record again";
}

}  // namespace
