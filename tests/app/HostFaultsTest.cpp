// The toolbox under faults from outside: a file size limit, a shipped file that cannot be
// copied, texts with control characters.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <orba/OrbaPath.h>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Finished {
  bool exited = false;  // false: ended by a signal
  int code = -1;        // exit status, or the signal
  std::string output;   // stdout and stderr
};

// Runs the vemo program with args in a child whose files may grow to fileLimit bytes at most, with
// the signal a larger write raises at its default (ending the process).
Finished RunVemo(const std::vector<std::string>& args, rlim_t fileLimit = RLIM_INFINITY) {
  const std::string vemo = fs::read_symlink("/proc/self/exe").parent_path() / "vemo";
  const std::string outputFile = TestHome() + "vemo.out";
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(120);
    signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{fileLimit, fileLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<std::string> all = {vemo};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(vemo.c_str(), argv.data());
    _exit(121);
  }
  Finished finished;
  int status = 0;
  waitpid(child, &status, 0);
  finished.exited = WIFEXITED(status);
  finished.code = finished.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  std::ifstream in(outputFile, std::ios::binary);
  finished.output.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(outputFile);
  return finished;
}

// The hidden temporary files of seeding left in the data folder.
std::vector<std::string> SeedLeftovers() {
  std::vector<std::string> left;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(TestHome() + "data", error))
    if (entry.path().filename().string().find(".seed-") != std::string::npos) left.push_back(entry.path());
  return left;
}

// A write beyond the file size limit is a failed write like any other: the program goes on, says
// why, leaves no half-written file and, when "确定" could not store the record, exits with 1.
TEST(HostFaults, AFileSizeLimitGivesAMessageNotASignal) {
  struct Case {
    rlim_t blocks;  // of 1024 bytes, as `ulimit -f` counts
    std::vector<std::string> args;
    int code;
    const char* shown;  // a text of the output, or nullptr
  };
  const Case cases[] = {
      // A fresh store cannot be made whole (its -shm is larger): it is not taken for a damaged one.
      {12, {"run", "NCHF", "type", "559", "2", "ok"}, 1, "文件超出了允许的大小"},
      // The town files are larger: seeding fails, the tool that needs no town works and stores.
      {100, {"run", "NCHF", "type", "559", "3", "ok"}, 0, nullptr},
      {100, {"run", "SHFLD"}, 0, "文件超出了允许的大小"},
      // The store cannot grow by the record: "确定" fails and says why, nothing is stored.
      {12, {"run", "NCHF", "type", "559", "4", "ok"}, 1, "文件超出了允许的大小"},
      {8, {"run", "NCHF", "type", "559", "4", "ok"}, 1, "文件超出了允许的大小"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " at " + std::to_string(c.blocks) + " blocks");
    const Finished run = RunVemo(c.args, c.blocks * 1024);
    ASSERT_TRUE(run.exited) << "ended by signal " << run.code << ": " << run.output;
    EXPECT_EQ(run.code, c.code) << run.output;
    if (c.shown) {
      EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
    }
    if (c.code == 1) {
      EXPECT_NE(run.output.find("这次的输入都没有保存。"), std::string::npos) << run.output;
    }
    EXPECT_EQ(SeedLeftovers(), std::vector<std::string>{});
    EXPECT_EQ(run.output.find("已损坏"), std::string::npos) << "a store that cannot grow is not damaged: " << run.output;
  }
  const Finished shown = RunVemo({"run", "NCHF", "show", "559"});
  EXPECT_NE(shown.output.find(R"("text":"3")"), std::string::npos) << "the last stored record: " << shown.output;
}

// Each control character of a step text reaches the error line escaped, never raw.
TEST(HostFaults, ErrorLinesEscapeControlCharacters) {
  struct Case {
    std::vector<std::string> args;
    const char* escaped;
  };
  const Case cases[] = {
      {{"run", "NCHF", "click", "\x1b[2J\x1b]0;title\x07"}, "\\x1B[2J\\x1B]0;title\\x07"},
      {{"run", "NCHF", "type", "559"}, nullptr},  // no control character: the line as it was
      {{"run", "NCHF", "click", "a\nb\rc\x7f"}, "a\\x0Ab\\x0Dc\\x7F"},
      {{"run", "NCHF", "click", "\xc2\x9b" "31m"}, "\\u009B31m"},
      {{"run", "NCHF", "click", "\x9b" "31m"}, "\\x9B31m"},
      {{"run", "\x1b[31mNCHF"}, "unknown command: \\x1B[31mNCHF"},
      {{"\x1b[31m"}, "unknown command: \\x1B[31m"},
  };
  for (const Case& c : cases) {
    const Finished run = RunVemo(c.args);
    EXPECT_TRUE(run.exited && run.code != 0) << run.output;
    if (c.escaped) {
      EXPECT_NE(run.output.find(c.escaped), std::string::npos) << run.output;
    }
    for (const unsigned char byte : run.output) {
      EXPECT_TRUE((byte >= 0x20 && byte != 0x7F) || byte == '\n') << "raw control byte " << int(byte) << " in " << run.output;
    }
    EXPECT_EQ(run.output.find("\xc2\x9b"), std::string::npos) << run.output;
  }
  // The JSON lines escape them too, DEL and C1 included.
  const Finished shown = RunVemo({"run", "NCHF", "type", "559", "1\x7f\xc2\x9b\x1b", "show", "559", "cancel"});
  EXPECT_NE(shown.output.find(R"("text":"1\u007f\u009b\u001b")"), std::string::npos) << shown.output;
}

// The shipped folder of the build, copied for a test, with QuakeFortify.dat replaced by a FIFO.
std::string ShippedFolderWithAFifo() {
  const fs::path shipped = ToUtf8(gKel_GetOrbaPath(ORBA_PATH_SHARE).str());
  const fs::path copy = TestHome() + "shipped";
  fs::copy(shipped, copy, fs::copy_options::recursive);
  fs::remove(copy / "QuakeFortify.dat");
  EXPECT_EQ(mkfifo((copy / "QuakeFortify.dat").c_str(), 0644), 0);
  return copy.string();
}

// A shipped file that cannot be copied into the data folder stops only the tools that read it:
// the others open and store; the two that need the town file say which file is missing and why.
TEST(HostFaults, AFailedSeedingConcernsOnlyTheToolsThatNeedTheFile) {
  const std::string share = ShippedFolderWithAFifo();
  setenv("VEMO_SHARE", share.c_str(), 1);
  struct Case {
    const char* command;
    std::vector<std::string> steps;
    bool needsTowns;
  };
  const Case cases[] = {
      {"NCHF", {"type", "559", "3", "ok"}, false},  {"DWHS", {"type", "501", "7", "ok"}, false},
      {"QFCHG", {"ok"}, false},                     {"GJMTXJS", {"show"}, false},
      {"SHFLD", {}, true},                          {"KZHDJ", {"click", "656"}, true},
  };
  const QString missing = QString::fromStdString("打开文件失败[OnInitData]\r\n" + TestHome() +
                                                 "data/QuakeFortify.dat 不存在。\r\n未能从安装目录复制：安装的文件 " +
                                                 share + "/QuakeFortify.dat 不是普通文件。");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const DriverRun run = RunHeadless(c.command, c.steps);
    const std::vector<QString> boxes = MessageBoxes(run);
    if (c.needsTowns) {
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxes[0], missing) << boxes[0].toStdString();
    } else {
      EXPECT_EQ(run.exitCode, 0) << run.error;
      EXPECT_TRUE(boxes.empty()) << boxes[0].toStdString();
    }
  }
  unsetenv("VEMO_SHARE");
  EXPECT_TRUE(fs::exists(TestHome() + "data/QuakeFortify-2010.dat")) << "the other files are copied";
}

}  // namespace
