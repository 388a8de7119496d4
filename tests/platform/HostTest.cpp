/*
 * Checks the host services that commands rely on: the guard against nesting, the list of tools,
 * the parameter object with its store, the resource handle and a start-up counter. Much of this
 * state is global to the process, so the tests set a known start, compare with an earlier value or
 * put the old one back.
 */
#include <gtest/gtest.h>

#include <acui/AcUi.h>
#include <mfc/Module.h>
#include <vemo/CVemoInsTance.h>
#include <vemo/CVemoMainInfo.h>
#include <vemo/CVemoParam.h>
#include <vemo/CVemoSave.h>
#include <vemo/VemoCommand.h>

namespace {

// What the running command saw of the host.
CString g_seenRunning;
int g_seenBegin = 0;

// Notes the host's state from inside a running command. It ends only a command it managed to
// begin, so a refused begin cannot release somebody else's.
void RecordingCommand() {
  g_seenRunning = g_VemoMainInfo.GetRunningCommand();
  g_seenBegin = gVemo_Begin();
  if (g_seenBegin >= 0) gVemo_End();
}

class RegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    g_VemoMainInfo.AddCaltFunc(_tagCaltInfo(L"TESTA", 0, 0, L"组", L"第一个", RecordingCommand, 1, L'A'));
    // Has no function: the record can be found by name, but running it must fail.
    g_VemoMainInfo.AddCaltFunc(_tagCaltInfo(L"TESTB", 0, 1, L"组", L"第二个", nullptr, 2, L'B'));
  }
  void TearDown() override { g_VemoMainInfo.RemoveAllCaltFuncs(); }
};

}  // namespace

TEST(VemoCommand, CommandsNeverNest) {
  EXPECT_EQ(gVemo_Begin(), 0);
  // A refused begin takes nothing, so after two refusals a single gVemo_End is enough to make the
  // next begin succeed.
  EXPECT_LT(gVemo_Begin(), 0);
  EXPECT_LT(gVemo_Begin(), 0);
  gVemo_End();
  EXPECT_EQ(gVemo_Begin(), 0);
  gVemo_End();
}

TEST_F(RegistryTest, KeepsRecordsInRegistrationOrder) {
  const auto& tools = g_VemoMainInfo.GetCaltFuncs();
  ASSERT_EQ(tools.size(), 2u);
  EXPECT_EQ(tools[0].strCmdName, L"TESTA");
  EXPECT_EQ(tools[1].strCmdName, L"TESTB");
  ASSERT_NE(g_VemoMainInfo.FindCaltFunc(L"TESTB"), nullptr);
  EXPECT_EQ(g_VemoMainInfo.FindCaltFunc(L"TESTB")->chLetter, L'B');
  EXPECT_EQ(g_VemoMainInfo.FindCaltFunc(L"TESTC"), nullptr);
}

TEST_F(RegistryTest, RunCommandNamesTheRunningCommandWhileItRuns) {
  // Clears what an earlier run may have left, so the name seen below must come from this one.
  g_seenRunning.Empty();
  EXPECT_TRUE(g_VemoMainInfo.RunCommand(L"TESTA"));
  EXPECT_EQ(g_seenRunning, L"TESTA");
  EXPECT_EQ(g_seenBegin, 0);
  EXPECT_TRUE(g_VemoMainInfo.GetRunningCommand().IsEmpty());
}

TEST_F(RegistryTest, RunCommandRefusesUnknownOrEmptyCommands) {
  EXPECT_FALSE(g_VemoMainInfo.RunCommand(L"NOSUCH"));
  EXPECT_FALSE(g_VemoMainInfo.RunCommand(L"TESTB"));
  EXPECT_TRUE(g_VemoMainInfo.GetRunningCommand().IsEmpty());
}

TEST(VemoParam, GetListDataFillsTheCommandRecord) {
  CVemoParam param;
  param.strCmdType = L"解N次方程";
  param.strNumber = L"JS-01";
  param.strDimInfo = L"a=1\r\n";
  // Cleared first, so that the 1 checked below can only come from GetListData.
  g_VemoMainInfo.SetCurCmdBPrint(0);
  param.GetListData();
  const CurCmdRecord& record = g_VemoMainInfo.GetCurCmd();
  EXPECT_EQ(record.strType, L"解N次方程");
  EXPECT_EQ(record.strNumber, L"JS-01");
  EXPECT_EQ(record.strDimInfo, L"a=1\r\n");
  EXPECT_EQ(record.nBPrint, 1);
}

TEST(VemoParam, ReadAndWriteOpenTheDefaultStore) {
  // Closed before each call, so that an open store afterwards was opened by that very call: first
  // by ReadParam, then by WriteParam.
  CVemoSave::Close();
  CVemoParam param;
  EXPECT_TRUE(param.ReadParam(L"QFCHG"));
  EXPECT_TRUE(CVemoSave::IsOpen());
  CVemoSave::Close();
  EXPECT_TRUE(param.WriteParam(L"QFCHG"));
  EXPECT_TRUE(CVemoSave::IsOpen());
  CVemoSave::Close();
  EXPECT_TRUE(param.IsKindOf(RUNTIME_CLASS(CObject)));
}

TEST(VemoParam, AssignmentCopiesTheRecordTexts) {
  CVemoParam source;
  source.strNumber = L"1";
  source.strCmdType = L"类型";
  source.strDimInfo = L"输入";
  CVemoParam copy;
  copy = source;
  EXPECT_EQ(copy.strNumber, L"1");
  EXPECT_EQ(copy.strCmdType, L"类型");
  EXPECT_EQ(copy.strDimInfo, L"输入");
}

TEST(VemoInsTance, SwitchesTheResourceHandle) {
  HINSTANCE saved = CVemoInsTance::GetResourceHandle();
  HINSTANCE module = AfxRegisterModule(nullptr, "test module");
  CVemoInsTance::SetResourceHandle(module);
  EXPECT_EQ(AfxGetResourceHandle(), module);
  EXPECT_EQ(CVemoInsTance::GetResourceHandle(), module);
  // The old handle goes back before the module is unregistered; otherwise the current handle would
  // name a module that is gone.
  CVemoInsTance::SetResourceHandle(saved);
  EXPECT_EQ(AfxGetResourceHandle(), saved);
  AfxUnregisterModule(module);
}

TEST(AcUi, CountsItsInitialisations) {
  // Other code in the process may have initialised it already, so only the difference counts: two
  // calls add two.
  int before = AcUiInitCount();
  InitAcUiDLL();
  InitAcUiDLL();
  EXPECT_EQ(AcUiInitCount(), before + 2);
}
