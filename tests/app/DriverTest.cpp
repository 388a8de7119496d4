// The vemo application's driver and start-up, through the loaded module.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <QJsonArray>

#include "TestSupport.h"

namespace {

// The exit code tells two kinds of refusal apart: 2 when the command itself is unknown, 1 when a
// known command meets a step it cannot carry out.
TEST(Driver, RefusesUnknownCommandsStepsAndControls) {
  struct Case {
    std::string command;
    std::vector<std::string> steps;
    int exitCode;
    const char* error;
  };
  // 4294967296 is 2^32, which becomes 0 when cut to 32 bits; the case fails if the driver narrows
  // the number without a range check and picks item 0. In the "steps left" case, cancel closes the
  // window, so show has nothing left to act on.
  const Case cases[] = {
      {"NOSUCH", {}, 2, "unknown command"},
      {"QFCHG", {"wiggle"}, 1, "unknown step"},
      {"QFCHG", {"click", "4711"}, 1, "no control with id 4711"},
      {"QFCHG", {"type", "432", "5"}, 1, "disabled"},           // x^4 edit is disabled for a quadratic
      {"KZHDJ", {"type", "653", "x"}, 1, "read-only"},          // the result box
      {"QFCHG", {"cancel", "show"}, 1, "steps left"},
      {"QFCHG", {"pick", "592", "0"}, 1, "no combo box"},
      {"DWHS", {"pick", "334", "4294967296"}, 1, "not a number"},  // not item 0
  };
  for (const Case& c : cases) {
    const DriverRun run = RunHeadless(c.command, c.steps);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.command;
    // Only a part of the message is compared, so the wording around it may change freely.
    EXPECT_NE(run.error.find(c.error), std::string::npos) << run.error;
  }
}

// An error line names the step or command, but a long text is cut, at a character boundary.
TEST(Driver, ErrorLinesCutLongStepTexts) {
  // The character takes three bytes in UTF-8, so the loop ends at 6667 of them, 20001 bytes. A cut
  // made at a byte count alone could split one.
  std::string longText;
  while (longText.size() < 20000) longText += "长";
  const DriverRun badNumber = RunHeadless("QFCHG", {"click", longText});
  EXPECT_NE(badNumber.error.find("step 1 (click 长长"), std::string::npos) << badNumber.error.substr(0, 400);
  // Cancel returns from the command first, so the type step and its long text end up in the list
  // of steps left.
  const DriverRun left = RunHeadless("QFCHG", {"cancel", "type", "433", longText});
  EXPECT_NE(left.error.find("steps left when the command returned: type 433 长长"), std::string::npos)
      << left.error.substr(0, 400);
  EXPECT_EQ(badNumber.exitCode, 1);
  EXPECT_EQ(left.exitCode, 1);
  const DriverRun command = RunHeadless(longText, {});
  EXPECT_EQ(command.exitCode, 2);
  EXPECT_NE(command.error.find("unknown command: 长长"), std::string::npos) << command.error.substr(0, 400);
  // The three runs take different paths to an error line: a bad number, leftover steps and an
  // unknown command. Each has to shorten its text.
  for (const DriverRun& run : {badNumber, left, command}) {
    EXPECT_LT(run.error.size(), 400u) << run.error.substr(0, 400);
    // The ellipsis must follow a whole character directly; half a character before it would break
    // this match.
    EXPECT_NE(run.error.find("长长…"), std::string::npos) << run.error.substr(0, 400);
  }
}

// State left over from the failed run, such as an open window or unused steps, would disturb the
// second run. No step types the 20, so it comes from the page itself.
TEST(Driver, AStepThatFailsEndsTheCommandSoTheNextOneRuns) {
  EXPECT_EQ(RunHeadless("QFCHG", {"click", "4711"}).exitCode, 1);
  const DriverRun next = Drive("NCHF", {"click", "224", "show", "563"});
  EXPECT_EQ(Shown(next, 563)["text"].toString(), "20");
}

TEST(Driver, ShowPrintsEveryControlOfTheTemplateWithItsRectangle) {
  const DriverRun run = Drive("NCHF", {"show"});
  const auto lines = JsonLines(run);
  // Stops the test here when nothing was printed, since front() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front()["title"].toString(), "内插法计算");
  const QJsonObject x = Shown(run, 558);
  EXPECT_EQ(x["kind"].toString(), "edit");
  // The rectangle is in the template's dialog units, exactly as listed for the X edit in template
  // 1681, not in screen pixels.
  EXPECT_EQ(x["rect"].toArray(), (QJsonArray{174, 88, 42, 14}));
  EXPECT_EQ(Shown(run, 680)["kind"].toString(), "picture");
  EXPECT_FALSE(Shown(run, 563)["enabled"].toBool());
  EXPECT_EQ(lines.size(), 1u + 17u);  // the title, then the 17 controls of template 1681
}

TEST(Driver, WindowsStillOpenWhenTheStepsRunOutAreCancelled) {
  // Nothing typed reaches the store without "确定".
  Drive("NCHF", {"type", "559", "12"});
  // The 10 is what the field shows while no value is saved for it, so this has to run before the
  // "ok" below stores 12.
  EXPECT_EQ(Shown(Drive("NCHF", {"show", "559"}), 559)["text"].toString(), "10");
  Drive("NCHF", {"type", "559", "12", "ok"});
  EXPECT_EQ(Shown(Drive("NCHF", {"show", "559"}), 559)["text"].toString(), "12");
}

TEST(Driver, ShotWritesAPicture) {
  const std::string file = TestHome() + "shot.png";
  const DriverRun run = RunShot("KZHDJ", file, {});
  EXPECT_EQ(run.exitCode, 0) << run.error;
  // The size bound rules out an empty or stub file. file_size throws when the file does not exist,
  // which fails the test as well.
  EXPECT_GT(std::filesystem::file_size(file), 1000u);

  // Steps that close the window leave nothing to take a picture of.
  const std::string closed = TestHome() + "closed.png";
  // Here the command runs but leaves no window, hence exit code 1; the empty file name further
  // down is a wrong call and gives 2.
  const DriverRun none = RunShot("NCHF", closed, {"ok"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.error.find("no picture"), std::string::npos) << none.error;
  EXPECT_FALSE(std::filesystem::exists(closed));

  const DriverRun unnamed = RunShot("KZHDJ", "", {});
  EXPECT_EQ(unnamed.exitCode, 2);
  EXPECT_NE(unnamed.error.find("no file name"), std::string::npos) << unnamed.error;
}

// The application itself, as a user starts it.
int RunVemo(const std::string& args, std::string& output, const std::string& env = "") {
  // The program is looked for beside the test binary, so the tests do not depend on the working
  // directory.
  const std::string vemo = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vemo";
  // The shell splits args into words, so a caller cannot pass a text with spaces or shell
  // characters unquoted. env stands before timeout and can hold assignments or a whole "env -u
  // NAME" prefix. A run that hangs is ended after 60 seconds with code 124, which no test expects,
  // and error output is merged into the same text.
  const std::string command = "VEMO_HOME=" + TestHome() + " " + env + " timeout 60 " + vemo + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  // Reads until the program closes its output, so it cannot block on a full pipe while pclose
  // waits for it. The text is appended, so callers that reuse a string clear it between runs.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  return WEXITSTATUS(pclose(pipe));
}

TEST(Application, ListsTheToolsInRegistrationOrder) {
  // One line per tool with tab-separated fields. A tool added, renamed or registered in another
  // place changes this text.
  const std::string tools =
      "NCHF\t0\t0\t实用小工具部分\t内插法\t0xFFFFFFFF\tN\n"
      "QFCHG\t0\t0\t实用小工具部分\t解N次方程\t0xFFFFFFFF\tF\n"
      "DWHS\t0\t0\t实用小工具部分\t单位换算\t0xFFFFFFFF\tD\n"
      "SHFLD\t0\t0\t结构设计工具箱\t抗震设防烈度查询\t0xFFFFFFFF\tK\n"
      "KZHDJ\t0\t0\t结构设计工具箱\t抗震等级查询\t0xFFFFFFFF\tC\n"
      "GJMTXJS\t0\t1\t结构设计工具箱\t截面几何特性计算\t0xFFFFFFFF\tJ\n";
  std::string bare;
  ASSERT_EQ(RunVemo("list --tsv", bare), 0) << bare;
  // The whole output is compared, error stream included, so even a stray warning fails the test.
  EXPECT_EQ(bare, tools);
  std::string headed;
  ASSERT_EQ(RunVemo("list", headed), 0) << headed;
  // Without --tsv the same lines follow a heading line; nothing else differs.
  EXPECT_EQ(headed, "命令\t整数1\t整数2\t分组\t工具\t数值\t字母\n" + tools);
}

TEST(Application, HelpAndVersion) {
  for (const char* option : {"--help", "-h"}) {
    std::string help;
    EXPECT_EQ(RunVemo(option, help), 0) << option;
    for (const char* usage : {"vemo list [--tsv]", "vemo run COMMAND [STEP ...]", "vemo shot COMMAND FILE.png",
                              "vemo book [--json] COMMAND FILE.pdf|FILE.odt", "vemo project show", "vemo project set FIELD TEXT", "click ID", "type ID TEXT", "focus ID", "pick ID N",
                              "ok, cancel, book, help", "enter", "show [ID]", "VEMO_HOME"})
      EXPECT_NE(help.find(usage), std::string::npos) << usage;
  }
  for (const char* option : {"--version", "-V"}) {
    std::string version;
    EXPECT_EQ(RunVemo(option, version), 0);
    // The version is a string literal supplied by the build and joined at compile time, so it
    // needs no edit here when it changes.
    EXPECT_EQ(version, "vemo " VEMO_PROJECT_VERSION "\n");
  }
}

TEST(Application, RefusesAWrongCommandLineWithAUsageLine) {
  struct Case {
    const char* args;
    const char* why;
  };
  // Qt would normally take "-platform offscreen" out of the arguments for itself; the case shows
  // that it is refused like any other unknown option.
  const Case cases[] = {
      {"--frobnicate", "unknown option: --frobnicate"},
      {"-platform offscreen list", "unknown option: -platform"},  // no Qt options
      {"list extra", "list takes only --tsv"},
      {"run", "COMMAND is missing"},
      {"shot NCHF", "the file is missing"},
      {"frobnicate", "unknown command: frobnicate"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(RunVemo(c.args, output), 2) << c.args;
    EXPECT_NE(output.find(c.why), std::string::npos) << output;
    // Each refusal has to give both the particular reason and the usage line.
    EXPECT_NE(output.find("usage: vemo"), std::string::npos) << output;
  }
}

// Qt sees none of the steps: texts such as Qt's options are typed as they are.
TEST(Application, StepsThatLookLikeQtOptionsAreTexts) {
  // The texts contain no spaces, so each reaches the program as one argument. Even --help counts
  // as text once it follows a type step.
  for (const char* text : {"-platform", "-stylesheet=/etc/passwd", "-platformpluginpath", "-reverse", "--help"}) {
    std::string output;
    EXPECT_EQ(RunVemo(std::string("run KZHDJ type 616 ") + text + " show 616", output), 0) << output;
    EXPECT_NE(output.find(std::string(R"("text":")") + text + '"'), std::string::npos) << output;
  }
  std::string output;
  EXPECT_EQ(RunVemo("run KZHDJ type 616 -platform ok", output), 0) << output;
  output.clear();
  // In the place of a step name the same kind of text is refused as an unknown step, with code 1
  // because the command had already started.
  EXPECT_EQ(RunVemo("run NCHF -platformpluginpath /tmp", output), 1) << output;
  EXPECT_NE(output.find("unknown step"), std::string::npos) << output;
}

// A store.sqlite that is no database is set aside with its bytes; the tool runs on a fresh store
// and says where the old file is, once.
TEST(Application, AStoreThatIsNoDatabaseIsSetAsideAndTheToolRuns) {
  const std::string store = TestHome() + "store.sqlite";
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the program starts.
  std::ofstream(store) << "not a database, the user's own file";
  std::string output;
  EXPECT_EQ(RunVemo("run NCHF type 559 3 ok", output), 0) << output;
  // The doubled backslashes match the escaped line break as the program prints it in JSON, not a
  // real one.
  const size_t notice = output.find("存储文件已损坏，已移到一旁：\\r\\n" + store + ".damaged-");
  EXPECT_NE(notice, std::string::npos) << output;
  EXPECT_EQ(output.find("存储文件已损坏", notice + 1), std::string::npos) << "told once";
  std::vector<std::string> aside;
  // The rest of the name after "damaged-" varies, so the files are found by prefix: rfind with
  // position 0 matches at the start only.
  for (const auto& entry : std::filesystem::directory_iterator(TestHome()))
    if (entry.path().filename().string().rfind("store.sqlite.damaged-", 0) == 0) aside.push_back(entry.path());
  // Exactly one file may be set aside, and the check must stop the test before aside[0] is read.
  ASSERT_EQ(aside.size(), 1u);
  std::ifstream in(aside[0]);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a database, the user's own file");
  output.clear();
  // The second run proves that the first one saved its 3 in the fresh store, and that the notice
  // does not come back.
  EXPECT_EQ(RunVemo("run NCHF show 559", output), 0) << output;
  EXPECT_NE(output.find("\"text\":\"3\""), std::string::npos) << output;
  EXPECT_EQ(output.find("msgbox"), std::string::npos) << output;
}

TEST(Application, WithoutADisplayItSaysHowToRunHeadless) {
  // No display named, and one named that no server answers.
  for (const char* env : {"env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY",
                          "env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=:4711"}) {
    std::string output;
    const int code = RunVemo("", output, env);
    EXPECT_EQ(code, 2) << env;
    EXPECT_NE(output.find("vemo run"), std::string::npos) << output;
  }
}

// A data folder that cannot be made concerns the tools that read its files only.
TEST(Application, ADataFolderThatCannotBeMadeIsReportedByTheToolThatNeedsIt) {
  // A plain file under the folder's name makes creating the folder fail whatever rights the user
  // has, which removing write permission would not do for root.
  std::ofstream(TestHome() + "data") << "a file where the data folder should be";
  std::string output;
  EXPECT_EQ(RunVemo("list", output), 0) << output;
  output.clear();
  EXPECT_EQ(RunVemo("run NCHF type 559 3 ok", output), 0) << output;
  output.clear();
  // The exit code is left unchecked; what counts is that the message names the folder.
  RunVemo("run SHFLD", output);
  EXPECT_NE(output.find("无法建立数据文件夹 " + TestHome() + "data/"), std::string::npos) << output;
}

}  // namespace
