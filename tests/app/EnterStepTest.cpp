// The driver's `enter` follows the key: the focused push button is pressed, elsewhere the
// frame's "确定" (through the page's OnOK).
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

TEST(EnterStep, PressesTheFocusedButtonElseConfirmsTheFrame) {
  struct Case {
    std::vector<std::string> steps;
    int exitCode;         // 1: steps were left, so the frame had closed
    const char* result;   // the result field afterwards; nullptr when the frame closed
  };
  const Case cases[] = {
      {{"type", "434", "1", "type", "435", "-3", "type", "436", "2", "focus", "224", "enter", "show", "462"}, 0,
       "X=2.000  \r\nX=1.000  \r\n"},
      {{"type", "434", "1", "enter", "show", "462"}, 1, nullptr},  // 确定 closed it
      {{"focus", "2", "enter", "show", "462"}, 1, nullptr},                        // 取消 focused
  };
  for (const Case& c : cases) {
    const DriverRun run = RunHeadless("QFCHG", c.steps);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.error;
    if (c.result) {
      EXPECT_EQ(Shown(run, 462)["text"].toString().toStdString(), c.result);
    }
  }
}

TEST(EnterStep, OnTheFramesCancelStoresNothing) {
  RunHeadless("QFCHG", {"type", "434", "7", "focus", "2", "enter"});
  EXPECT_NE(Shown(Drive("QFCHG", {"show", "434"}), 434)["text"].toString(), "7");
}

}  // namespace
