// The command functions, as the recording host sees them called.
#include <algorithm>

#include <QJsonArray>
#include <QJsonObject>

#include <mfc/Module.h>
#include "tests/support/TestSupport.h"
#include <vemo/VemoDll.h>

#include "HostRecorder.h"
#include "LoadedModule.h"

namespace {

// Runs each tool's command against a recording host and compares the calls it made, in order, with
// a list built from the tool's table row. ExpectedCalls turns a row of kFrameCommands into that
// list. A test takes a mark, drives the command and reads the calls recorded since the mark, so
// earlier commands don't count. The fixture installs a separate host module as resource handle,
// which makes switching to the tool's module and back visible.
struct FrameCommand {
  const char* command;
  int nIDTemplate;
  const char* title;
  const char* description;
  const char* paramClass;  // nullptr: the tool has no parameter object
};

// The test of a nested command takes entry 0 as QFCHG, so that row must stay first.
const FrameCommand kFrameCommands[] = {
    {"QFCHG", 960, "求解方程", "根据用户输入初始值，计算方程的二、三、四次根。", "CQuarnEquationCtrlParam"},
    {"NCHF", 1681, "内插法计算", "根据用户输入两端点数值，使用内插法计算插值。", "CQuarnInterpltParam"},
    {"DWHS", 962, "单位换算", "根据用户输入初始值，进行长度、面积、体积、容积类常用单位换算。",
     "CQuarnUnitConverParam"},
    {"SHFLD", 1001, "抗震设防烈度查询",
     "根据用户需要，查询我国主要城镇抗震设防烈度、设计基本地震加速度和设计地震分组。"
     "查询范围包括我国抗震设防区各县级及县级以上城镇的中心地区。",
     nullptr},
    {"KZHDJ", 1002, "抗震等级查询",
     "根据用户需要，查询建筑物的抗震等级、结构类型房屋适用的最大高度、抗震措施和抗震构造措施。", nullptr},
};

// The host calls of the command pattern, in order, for one tool.
std::vector<std::string> ExpectedCalls(const FrameCommand& tool)
{
  const std::string command = tool.command;
  const std::string id = std::to_string(tool.nIDTemplate);
  std::vector<std::string> calls = {"gVemo_Begin=0"};
  // These two tools empty the book texts before anything else; KZHDJ also sets the print flag.
  if (command == "SHFLD" || command == "KZHDJ") {
    for (const char* setter : {"SetCurCmdType", "SetCurCmdNumber", "SetCurCmdDimInfo", "SetCurCmdLoadInfo",
                               "SetCurCmdResultInfo"})
      calls.push_back(std::string(setter) + "()");
    if (command == "KZHDJ") calls.push_back("SetCurCmdBPrint(1)");
  }
  // The host's handle is read before the module's is set, because it has to be put back after
  // Show.
  calls.insert(calls.end(), {
                                "GetResourceHandle=host",
                                "SetResourceHandle(module)",
                                "SetDescription(" + std::string(tool.description) + ")",
                                "page(" + id + ", parent null)",
                                "frame(parent null)",
                                "SetBeAddList(0)",
                                "SetTitle(" + std::string(tool.title) + ")",
                                "SetCaltTypeFromFrame",
                                "AddPage(page, 基本参数, " + id + ", module)",
                            });
  // The parameter object is handed over after the page is added and before Show. A tool without
  // one has neither this call nor the matching destructor.
  if (tool.paramClass) calls.push_back("SetParam(" + std::string(tool.paramClass) + ", module)");
  calls.insert(calls.end(), {"Show(resources module)", "SetResourceHandle(host)", "gVemo_End", "~frame"});
  // Destruction runs frame, parameter object, page. QFCHG thus comes to 17 calls in all, and
  // SHFLD, with five setters but no parameter object, to 20.
  if (tool.paramClass) calls.push_back(std::string("~").append(tool.paramClass));
  calls.push_back("~page");
  return calls;
}

// Each test starts its commands with the resource handle of a host module of its own.
class CommandTest : public LoadedModuleTest {
 protected:
  void SetUp() override
  {
    LoadedModuleTest::SetUp();
    host_ = AfxRegisterModule(nullptr, "host");
    // Gives the two handles the names "module" and "host" under which the expected calls list
    // them.
    HostRecorder::NameHandles(ModuleInstance(), host_);
    AfxSetResourceHandle(host_);
  }
  void TearDown() override
  {
    // Without this, the callback set by one test would start its second command in the next test's
    // Show.
    HostRecorder::SetOnShow(nullptr);
    AfxUnregisterModule(host_);
  }

  HINSTANCE host_ = nullptr;
};

TEST_F(CommandTest, EveryFrameCommandFollowsTheCommandPattern)
{
  for (const FrameCommand& tool : kFrameCommands) {
    SCOPED_TRACE(tool.command);
    const size_t mark = HostRecorder::Mark();
    Drive(tool.command, {});
    EXPECT_EQ(HostRecorder::CallsSince(mark, tool.command), ExpectedCalls(tool));
    // The recorded calls show the handle being set back; this checks the value that is really in
    // force afterwards.
    EXPECT_EQ(AfxGetResourceHandle(), host_);
  }
}

TEST_F(CommandTest, ACommandStartedWhileAnotherRunsBuildsNothing)
{
  // The callback runs inside the first command's Show, while that command is still between
  // gVemo_Begin and gVemo_End.
  HostRecorder::SetOnShow([] { g_VemoMainInfo.FindCaltFunc(L"NCHF")->pFunc(); });
  const size_t mark = HostRecorder::Mark();
  Drive("QFCHG", {});

  const std::vector<std::string> calls = HostRecorder::CallsSince(mark, "QFCHG");
  const auto show = std::find(calls.begin(), calls.end(), "Show(resources module)");
  ASSERT_NE(show, calls.end());
  ASSERT_NE(show + 1, calls.end());
  EXPECT_EQ(show[1], "gVemo_Begin=-1");
  EXPECT_EQ(show[2], "SetResourceHandle(host)") << "nothing else of the second command ran";
  // The refused gVemo_Begin is the one extra call: 17 for QFCHG alone, 18 here.
  EXPECT_EQ(calls.size(), ExpectedCalls(kFrameCommands[0]).size() + 1);
}

// The fortification query names only the edition of its town database.
TEST_F(CommandTest, SeismicQueryAfterTheEquationHandsEmptyBookTexts)
{
  // The book is filled first, so that the empty texts below prove that SHFLD cleared them and not
  // that they were never set.
  Drive("QFCHG", {"type", "434", "1", "type", "435", "-3", "type", "436", "2", "book"});
  ASSERT_FALSE(g_VemoMainInfo.GetCurCmd().strResultInfo.IsEmpty()) << "the equation filled the book";

  Drive("SHFLD", {});

  const CurCmdRecord& record = g_VemoMainInfo.GetCurCmd();
  EXPECT_TRUE(record.strType.IsEmpty());
  EXPECT_TRUE(record.strNumber.IsEmpty());
  EXPECT_TRUE(record.strDimInfo.IsEmpty());
  EXPECT_TRUE(record.strLoadInfo.IsEmpty());
  EXPECT_TRUE(record.strResultInfo.IsEmpty());
}

TEST_F(CommandTest, SectionBrowserRunsWithTheHostsResourceHandleAndBook)
{
  // Texts planted beforehand show that this command, unlike SHFLD and KZHDJ, leaves the book
  // record alone.
  g_VemoMainInfo.SetCurCmdType(L"earlier type");
  g_VemoMainInfo.SetCurCmdResultInfo(L"earlier result");
  const size_t mark = HostRecorder::Mark();

  Drive("GJMTXJS", {});

  // No call here switches the resource handle, so the database visit runs with the host's. The
  // item is destroyed only after gVemo_End.
  const std::vector<std::string> expected = {
      "gVemo_Begin=0",
      "SetDescription(根据用户需要，查询构件截面基本参数，或创建用户需要的构件截面，并加入截面库保存。)",
      "CDataItem",
      "VisitDataBase(" + TestHome() + "data/, item, -1, resources host)",
      "gVemo_End",
      "~CDataItem",
  };
  EXPECT_EQ(HostRecorder::CallsSince(mark, "GJMTXJS"), expected);
  EXPECT_EQ(AfxGetResourceHandle(), host_);
  EXPECT_EQ(g_VemoMainInfo.GetCurCmd().strType, L"earlier type");
  EXPECT_EQ(g_VemoMainInfo.GetCurCmd().strResultInfo, L"earlier result");
}

TEST_F(CommandTest, HelpOpensTheTopicOfTheCommandName)
{
  for (const FrameCommand& tool : kFrameCommands) {
    SCOPED_TRACE(tool.command);
    const DriverRun run = Drive(tool.command, {"help"});
    std::vector<QJsonValue> help;
    for (const QJsonObject& line : JsonLines(run))
      if (line.contains("help")) help.push_back(line["help"]);
    // Exactly one help line may appear; the assertion also guards the access to help[0].
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].toArray(), (QJsonArray{"Orba.chm", tool.command}));
  }
}

}  // namespace
