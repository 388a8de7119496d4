// The test main: an offscreen QApplication, and a fresh temporary VEMO_HOME for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <vemo/CVemoSave.h>

#include "TestSupport.h"

namespace {

std::string g_home;

class FreshHome : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    char pattern[] = "/tmp/vemo-test-XXXXXX";
    g_home = std::string(mkdtemp(pattern)) + "/";
    setenv("VEMO_HOME", g_home.c_str(), 1);
    CVemoSave::Close();
  }
  void OnTestEnd(const testing::TestInfo&) override {
    CVemoSave::Close();
    std::error_code ignored;
    std::filesystem::remove_all(g_home, ignored);
  }
};

}  // namespace

std::string TestHome() { return g_home; }

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // Qt takes the user's locale; numbers are written and read with a decimal point whatever it is.
  std::setlocale(LC_NUMERIC, "C");
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
  return RUN_ALL_TESTS();
}
