#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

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
  EXPECT_FALSE(fs::exists(data / "help"));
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
    EXPECT_NE(OrbaPathError().find("cannot create the data folder " + testHome + "plainfile/home/data/"),
              std::string::npos)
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
