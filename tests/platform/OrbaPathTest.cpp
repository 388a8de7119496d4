#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <orba/OrbaPath.h>
#include <tests/support/TestSupport.h>

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one test and puts the old value back after it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_old) setenv(m_name, m_old->c_str(), 1);
    else unsetenv(m_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string PathText(int type) { return ToUtf8(gKel_GetOrbaPath(type).str()); }

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Prepares the data folder in a child process whose files may grow to maxFileBytes at most, as
// in a folder that fills up during the copy; returns the child's OrbaPathError().
std::string PrepareWithFileLimit(rlim_t maxFileBytes) {
  int report[2];
  if (pipe(report) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{maxFileBytes, maxFileBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    gKel_GetOrbaPath(ORBA_PATH_DATA);
    const std::string error = OrbaPathError();
    _exit(write(report[1], error.data(), error.size()) == static_cast<ssize_t>(error.size()) ? 0 : 1);
  }
  close(report[1]);
  const std::string error = ReadAndClose(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return error;
}

// A shipped folder with two data files and the help pages, which are no data file.
class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(share / "QuakeFortify.dat", "shipped towns");
    WriteFile(share / "Sections.db", "shipped sections");
    WriteFile(share / "help/index.html", "<html></html>");
  }

  fs::path share = fs::path(TestHome()) / "shipped";
  ScopedEnv shareEnv{"VEMO_SHARE", share.c_str()};
  fs::path data = fs::path(TestHome()) / "data";
};

}  // namespace

TEST(OrbaPath, HomeFollowsTheEnvironment) {
  {
    ScopedEnv home("VEMO_HOME", "/srv/vemo");
    EXPECT_EQ(PathText(ORBA_PATH_HOME), "/srv/vemo/");
  }
  ScopedEnv home("VEMO_HOME", nullptr);
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/share");
    EXPECT_EQ(PathText(ORBA_PATH_HOME), "/xdg/share/vemo/");
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv user("HOME", "/home/someone");
  EXPECT_EQ(PathText(ORBA_PATH_HOME), "/home/someone/.local/share/vemo/");
}

TEST(OrbaPath, TrailingSeparatorIsNotDoubled) {
  ScopedEnv home("VEMO_HOME", "/srv/vemo/");
  ScopedEnv share("VEMO_SHARE", "/opt/vemo/share/");
  EXPECT_EQ(PathText(ORBA_PATH_HOME), "/srv/vemo/");
  EXPECT_EQ(PathText(ORBA_PATH_SHARE), "/opt/vemo/share/");
}

TEST(OrbaPath, ShippedFolderLiesBesideTheProgram) {
  ScopedEnv share("VEMO_SHARE", nullptr);
  fs::path programFolder = fs::canonical("/proc/self/exe").parent_path();
  EXPECT_EQ(PathText(ORBA_PATH_SHARE), (programFolder.parent_path() / "share/vemo/").string());
}

TEST_F(DataFolderTest, FirstUseCreatesAndSeedsTheDataFolder) {
  ASSERT_FALSE(fs::exists(data));
  EXPECT_EQ(PathText(ORBA_PATH_DATA), TestHome() + "data/");
  EXPECT_EQ(OrbaPathError(), "");
  EXPECT_EQ(ReadFile(data / "QuakeFortify.dat"), "shipped towns");
  EXPECT_EQ(ReadFile(data / "Sections.db"), "shipped sections");
  EXPECT_EQ(Names(data), (std::vector<std::string>{"QuakeFortify.dat", "Sections.db"})) << "no temporary file left";
}

// A copy that cannot be finished leaves no file, so that the next start copies it whole.
TEST_F(DataFolderTest, ASeedThatFailsHalfWayLeavesNothing) {
  const std::string towns(20000, 't');
  WriteFile(share / "QuakeFortify.dat", towns);
  const std::string error = PrepareWithFileLimit(5000);
  EXPECT_NE(error.find("QuakeFortify.dat"), std::string::npos) << error;
  EXPECT_NE(error.find("文件超出了允许的大小"), std::string::npos) << error;
  ASSERT_TRUE(fs::exists(data));
  for (const std::string& name : Names(data)) EXPECT_EQ(name, "Sections.db") << "left behind";

  EXPECT_EQ(PathText(ORBA_PATH_DATA), TestHome() + "data/");
  EXPECT_EQ(OrbaPathError(), "");
  EXPECT_EQ(ReadFile(data / "QuakeFortify.dat"), towns);
}

// A shipped entry that cannot be read whole is reported and not copied; nothing blocks on a FIFO.
TEST_F(DataFolderTest, AShippedFileThatCannotBeReadWholeIsReportedNotCopied) {
  fs::remove(share / "Sections.db");
  fs::remove(share / "QuakeFortify.dat");
  ASSERT_EQ(mkfifo((share / "QuakeFortify.dat").c_str(), 0644), 0);
  EXPECT_EQ(PathText(ORBA_PATH_DATA), TestHome() + "data/");
  EXPECT_NE(OrbaPathError().find("QuakeFortify.dat 不是普通文件。"), std::string::npos) << OrbaPathError();
  EXPECT_EQ(Names(data), std::vector<std::string>{});

  // A link out of the shipped folder (here to a file whose size says less than it holds, as files
  // under /proc do) is not read.
  fs::remove(share / "QuakeFortify.dat");
  fs::create_symlink("/proc/self/status", share / "QuakeFortify.dat");
  gKel_GetOrbaPath(ORBA_PATH_DATA);
  EXPECT_NE(OrbaPathError().find("是指向安装目录以外的链接"), std::string::npos) << OrbaPathError();
  EXPECT_EQ(Names(data), std::vector<std::string>{});
}

// A link the user left in the data folder is the user's, even when it points nowhere: the seed
// writes nothing through it.
TEST_F(DataFolderTest, ALinkInTheDataFolderIsNotWrittenThrough) {
  fs::create_directories(data);
  const fs::path elsewhere = fs::path(TestHome()) / "elsewhere.dat";
  fs::create_symlink(elsewhere, data / "QuakeFortify.dat");
  gKel_GetOrbaPath(ORBA_PATH_DATA);
  EXPECT_EQ(OrbaPathError(), "");
  EXPECT_FALSE(fs::exists(elsewhere));
  EXPECT_TRUE(fs::is_symlink(data / "QuakeFortify.dat"));
}

// A seed whose process was killed half way leaves its temporary file; the next start removes it,
// and only it: a live process's temporary file and the user's files stay.
TEST_F(DataFolderTest, StaleTemporaryFilesOfSeedingAreRemoved) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string stale = ".QuakeFortify.dat.seed-" + std::to_string(gone) + "-12345";
  const std::string live = ".Sections.db.seed-" + std::to_string(getppid()) + "-7";
  const std::vector<std::string> kept = {live, ".notes.seed-draft", "QuakeFortify.dat.seed-1-1"};
  for (const std::string& name : kept) WriteFile(data / name, "x");
  WriteFile(data / stale, "half a copy");
  gKel_GetOrbaPath(ORBA_PATH_DATA);
  EXPECT_EQ(OrbaPathError(), "");
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {"QuakeFortify.dat", "Sections.db"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(data), expected);
}

TEST_F(DataFolderTest, UsersFilesAreNeverOverwritten) {
  WriteFile(data / "QuakeFortify.dat", "the user's towns");
  EXPECT_EQ(PathText(ORBA_PATH_DATA), TestHome() + "data/");
  EXPECT_EQ(OrbaPathError(), "");
  EXPECT_EQ(ReadFile(data / "QuakeFortify.dat"), "the user's towns");
  EXPECT_EQ(ReadFile(data / "Sections.db"), "shipped sections");

  // A file the user removed later comes back; the user's changes stay.
  fs::remove(data / "Sections.db");
  WriteFile(data / "QuakeFortify.dat", "changed again");
  gKel_GetOrbaPath(ORBA_PATH_DATA);
  EXPECT_EQ(ReadFile(data / "Sections.db"), "shipped sections");
  EXPECT_EQ(ReadFile(data / "QuakeFortify.dat"), "changed again");
}

TEST_F(DataFolderTest, UncreatableFolderIsReported) {
  const std::string testHome = TestHome();
  WriteFile(testHome + "plainfile", "x");
  {
    ScopedEnv home("VEMO_HOME", (testHome + "plainfile/home").c_str());
    EXPECT_EQ(PathText(ORBA_PATH_DATA), testHome + "plainfile/home/data/");
    EXPECT_NE(OrbaPathError().find("无法建立数据文件夹 " + testHome + "plainfile/home/data/"), std::string::npos)
        << OrbaPathError();
  }
  // The next successful preparation clears the report.
  gKel_GetOrbaPath(ORBA_PATH_DATA);
  EXPECT_EQ(OrbaPathError(), "");
}

TEST_F(DataFolderTest, MissingShippedFolderIsReported) {
  ScopedEnv missing("VEMO_SHARE", (TestHome() + "nowhere").c_str());
  gKel_GetOrbaPath(ORBA_PATH_DATA);
  EXPECT_NE(OrbaPathError().find(TestHome() + "nowhere/"), std::string::npos) << OrbaPathError();
}

TEST(OrbaPath, UnknownTypeIsReported) {
  EXPECT_EQ(PathText(7), "");
  EXPECT_NE(OrbaPathError(), "");
}
