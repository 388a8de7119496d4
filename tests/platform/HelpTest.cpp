#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTextBrowser>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <tests/support/TestSupport.h>
#include <vemo/AdsHelp.h>
#include <vemo/HelpWindow.h>

#include "RecordingDriver.h"

namespace fs = std::filesystem;

namespace {

// A shipped folder of the test's own with a help page for QFCHG and a contents page.
class HelpTest : public testing::Test {
 protected:
  void SetUp() override {
    share = TestHome() + "shipped/";
    setenv("VEMO_SHARE", share.c_str(), 1);
    fs::create_directories(share + "help");
    std::ofstream(share + "help/QFCHG.html") << "<html><body><h1>解N次方程</h1></body></html>";
    std::ofstream(share + "help/index.html") << "<html><body><h1>帮助目录</h1></body></html>";
  }
  void TearDown() override {
    delete HelpWindow::Current();
    unsetenv("VEMO_SHARE");
  }

  QString Shown() const { return HelpWindow::Current()->Browser()->toPlainText(); }
  QString ShownFile() const { return HelpWindow::Current()->Browser()->source().toLocalFile(); }

  std::string share;
};

}  // namespace

TEST_F(HelpTest, HeadlessDriverPrintsTheHelpCall) {
  RecordingDriver driver;
  EXPECT_EQ(AdsHelp(L"Orba.chm", L"QFCHG", 0), 1);
  EXPECT_EQ(driver.lines, (std::vector<std::string>{R"({"help":["Orba.chm","QFCHG"]})"}));
  EXPECT_EQ(HelpWindow::Current(), nullptr);
}

TEST_F(HelpTest, OpensTheTopicsPage) {
  EXPECT_EQ(AdsHelp(L"Orba.chm", L"QFCHG", 0), 1);
  ASSERT_NE(HelpWindow::Current(), nullptr);
  EXPECT_TRUE(HelpWindow::Current()->isVisible());
  EXPECT_FALSE(HelpWindow::Current()->isModal());
  EXPECT_EQ(ShownFile().toStdString(), share + "help/QFCHG.html");
  EXPECT_TRUE(Shown().contains(QStringLiteral("解N次方程")));
}

TEST_F(HelpTest, UnknownTopicOrPathShowsTheContents) {
  for (const wchar_t* topic : {L"NOSUCH", L"../help/QFCHG", L""}) {
    AdsHelp(L"Orba.chm", topic, 0);
    ASSERT_NE(HelpWindow::Current(), nullptr);
    EXPECT_EQ(ShownFile().toStdString(), share + "help/index.html");
    EXPECT_TRUE(Shown().contains(QStringLiteral("帮助目录")));
  }
}

TEST_F(HelpTest, ReusesTheOpenWindow) {
  AdsHelp(L"Orba.chm", L"NOSUCH", 0);
  HelpWindow* first = HelpWindow::Current();
  AdsHelp(L"Orba.chm", L"QFCHG", 0);
  EXPECT_EQ(HelpWindow::Current(), first);
  EXPECT_EQ(ShownFile().toStdString(), share + "help/QFCHG.html");
}

TEST_F(HelpTest, MissingHelpFolderSaysSo) {
  fs::remove_all(share + "help");
  AdsHelp(L"Orba.chm", L"QFCHG", 0);
  ASSERT_NE(HelpWindow::Current(), nullptr);
  EXPECT_TRUE(Shown().contains(QStringLiteral("未找到帮助页面"))) << Shown().toStdString();
}

// A page is read like every shipped file: a FIFO, a device or a link out of the help folder in its
// place, or a page too large, shows why in the window at once instead of hanging or filling the
// memory; a link inside the folder is followed.
TEST_F(HelpTest, PagesThatAreNoPlainShippedFileShowWhy) {
  std::ofstream(TestHome() + "elsewhere.html") << "<html><body>a file of the user's</body></html>";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* shown;
  };
  const Case cases[] = {
      {"FIFO", [](const std::string& page) { mkfifo(page.c_str(), 0644); }, "不是普通文件。"},
      {"link to /dev/zero", [](const std::string& page) { fs::create_symlink("/dev/zero", page); },
       "是指向安装目录以外的链接"},
      {"link out of the folder", [](const std::string& page) { fs::create_symlink(TestHome() + "elsewhere.html", page); },
       "是指向安装目录以外的链接"},
      {"5 MB page", [](const std::string& page) { std::ofstream(page) << std::string(5 << 20, 'x'); },
       "文件过大（超过 4 MB）。"},
      {"link inside the folder", [](const std::string& page) { fs::create_symlink("index.html", page); }, "帮助目录"},
  };
  alarm(60);  // a page read without end fails the test instead of hanging it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string page = share + "help/QFCHG.html";
    fs::remove(page);
    c.make(page);
    AdsHelp(L"Orba.chm", L"QFCHG", 0);
    ASSERT_NE(HelpWindow::Current(), nullptr);
    EXPECT_TRUE(Shown().contains(QString::fromUtf8(c.shown))) << Shown().toStdString();
    EXPECT_FALSE(Shown().contains("a file of the user's"));
  }
  alarm(0);
}
