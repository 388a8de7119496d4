#include <gtest/gtest.h>

#include <QTextBrowser>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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
  EXPECT_EQ(driver.lines, (std::vector<std::string>{R"({"help": ["Orba.chm", "QFCHG"]})"}));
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
