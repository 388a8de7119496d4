// The interpolation parameter: its checks, the result, the guard against a second message box,
// and the store.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include <mfc/HeadlessDriver.h>

#include "interpolation/CQuarnInterpltParam.h"

namespace {

const wchar_t* const kTooClose = L"两点横坐标距离太近,请重新输入!";
const wchar_t* const kOutside = L"请在两点之间给出插值点!";

// Answers message boxes at once and records them; onMessage runs while a box is "open".
class RecordingDriver : public CHeadlessDriver {
 public:
  void RunModal(CDialog&) override {}
  int MessageBox(const CString& text, UINT) override {
    messages.push_back(text);
    if (onMessage) onMessage();
    return IDOK;
  }
  void Output(const std::string& jsonObject) override { outputs.push_back(jsonObject); }

  std::vector<CString> messages;
  std::vector<std::string> outputs;
  std::function<void()> onMessage;
};

class InterpltParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = AfxGetHeadlessDriver();
    AfxSetHeadlessDriver(&driver);
  }
  void TearDown() override { AfxSetHeadlessDriver(previous); }

  RecordingDriver driver;
  CHeadlessDriver* previous = nullptr;
};

struct InterpolationCase {
  const char* name;
  double x1, y1, x2, y2, x0;
  double expected;
  BOOL calculated;
  const wchar_t* message;  // nullptr: none
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

const InterpolationCase kCases[] = {
    {"defaults", 10, 10, 30, 30, 20, 20, TRUE, nullptr},
    {"first end belongs to the interval", 10, 10, 30, 30, 10, 10, TRUE, nullptr},
    {"second end belongs to the interval", 10, 10, 30, 30, 30, 30, TRUE, nullptr},
    {"descending abscissae", 30, 30, 10, 10, 15, 15, TRUE, nullptr},
    {"descending, upper end", 30, 30, 10, 10, 30, 30, TRUE, nullptr},
    {"descending, lower end", 30, 30, 10, 10, 10, 10, TRUE, nullptr},
    {"slope other than one", 0, 0, 4, 10, 1, 2.5, TRUE, nullptr},
    {"valid result of -1", 0, -1, 2, 1, 0, -1, TRUE, nullptr},
    {"above the interval", 10, 10, 30, 30, 40, -1, FALSE, kOutside},
    {"below the interval", 10, 10, 30, 30, 5, -1, FALSE, kOutside},
    {"below, descending", 30, 30, 10, 10, 5, -1, FALSE, kOutside},
    {"above, descending", 30, 30, 10, 10, 31, -1, FALSE, kOutside},
    {"same abscissa", 10, 10, 10, 20, 10, -1, FALSE, kTooClose},
    {"abscissae 1e-6 apart are too close", 0, 0, 1e-6, 1, 0, -1, FALSE, kTooClose},
    {"abscissae 2e-6 apart give a result", 0, 0, 2e-6, 2, 1e-6, 1, TRUE, nullptr},
    {"NaN abscissa of a point", kNaN, 10, 30, 30, 20, -1, FALSE, kTooClose},
    {"NaN abscissa to interpolate at", 10, 10, 30, 30, kNaN, -1, FALSE, kOutside},
    {"infinite abscissa to interpolate at", 10, 10, 30, 30, kInf, -1, FALSE, kOutside},
};

TEST_F(InterpltParamTest, CalculateGivesTheOrdinateOrTheFailureMark) {
  for (const InterpolationCase& c : kCases) {
    SCOPED_TRACE(c.name);
    driver.messages.clear();
    CQuarnInterpltParam param;
    param.dX1 = c.x1;
    param.dY1 = c.y1;
    param.dX2 = c.x2;
    param.dY2 = c.y2;
    param.dX0 = c.x0;
    EXPECT_EQ(param.Calculate(), c.calculated);
    EXPECT_DOUBLE_EQ(param.dDepthInEarth, c.expected);
    if (c.message) {
      ASSERT_EQ(driver.messages.size(), 1u);
      EXPECT_EQ(driver.messages[0], c.message);
    } else {
      EXPECT_TRUE(driver.messages.empty());
    }
  }
}

TEST_F(InterpltParamTest, FiveValueConstructorInterpolatesWithoutMessages) {
  for (const InterpolationCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CQuarnInterpltParam param(c.x1, c.y1, c.x2, c.y2, c.x0);
    EXPECT_DOUBLE_EQ(param.dDepthInEarth, c.expected);
  }
  EXPECT_TRUE(driver.messages.empty());
}

TEST_F(InterpltParamTest, DefaultsAreRestored) {
  CQuarnInterpltParam param(1, 2, 3, 4, 2);
  param.InitDefaultParam();
  EXPECT_EQ(param.dX1, 10);
  EXPECT_EQ(param.dY1, 10);
  EXPECT_EQ(param.dX2, 30);
  EXPECT_EQ(param.dY2, 30);
  EXPECT_EQ(param.dX0, 20);
  EXPECT_EQ(param.dDepthInEarth, 20);
}

// While a message box of Interpolate is open, its loop may run another calculation: that one
// returns the value it has, shows nothing and leaves the flag to the first.
TEST_F(InterpltParamTest, NoSecondMessageBoxWhileOneIsOpen) {
  CQuarnInterpltParam other(10, 10, 30, 30, 20);
  other.dX0 = 40;
  double otherResult = 0;
  BOOL otherCalculated = TRUE;
  driver.onMessage = [&] {
    EXPECT_EQ(g_bCalculating, 1);
    otherResult = other.Interpolate(1);
    otherCalculated = other.Calculate();
    EXPECT_EQ(g_bCalculating, 1);
  };
  CQuarnInterpltParam param;
  param.dX0 = 50;
  EXPECT_FALSE(param.Calculate());
  EXPECT_EQ(driver.messages.size(), 1u);
  EXPECT_EQ(otherResult, 20);
  EXPECT_EQ(other.dDepthInEarth, 20);
  EXPECT_FALSE(otherCalculated);
  EXPECT_EQ(g_bCalculating, 0);

  driver.onMessage = nullptr;
  EXPECT_FALSE(other.Calculate());
  EXPECT_EQ(other.dDepthInEarth, -1);
  EXPECT_EQ(driver.messages.size(), 2u);
}

TEST_F(InterpltParamTest, StoresItsFieldsUnderTheToolKey) {
  CQuarnInterpltParam param(1, 2, 5, 10, 3);
  param.strNumber = L"NC-7";
  ASSERT_TRUE(param.WriteParam(L"NCHF"));

  struct Stored {
    const wchar_t* key;
    double value;
  };
  for (const Stored& s : {Stored{L"NCHF/dX1", 1}, Stored{L"NCHF/dY1", 2}, Stored{L"NCHF/dX2", 5},
                          Stored{L"NCHF/dY2", 10}, Stored{L"NCHF/dX0", 3}, Stored{L"NCHF/dDepthInEarth", 6}}) {
    double value = -12345;
    CVemoSave::GetValue(s.key, value, -12345);
    EXPECT_EQ(value, s.value) << ToUtf8(s.key);
  }
  CString number;
  CVemoSave::GetValue(L"NCHF/strNumber", number, L"");
  EXPECT_EQ(number, L"NC-7");

  CQuarnInterpltParam loaded;
  ASSERT_TRUE(loaded.ReadParam(L"NCHF"));
  EXPECT_EQ(loaded.strNumber, L"NC-7");
  EXPECT_EQ(loaded.dX1, 1);
  EXPECT_EQ(loaded.dY1, 2);
  EXPECT_EQ(loaded.dX2, 5);
  EXPECT_EQ(loaded.dY2, 10);
  EXPECT_EQ(loaded.dX0, 3);
  EXPECT_EQ(loaded.dDepthInEarth, 6);
}

TEST_F(InterpltParamTest, ReadingAnEmptyStoreKeepsTheDefaults) {
  CQuarnInterpltParam param;
  param.ReadParam(L"NCHF");
  EXPECT_EQ(param.dX1, 10);
  EXPECT_EQ(param.dX2, 30);
  EXPECT_EQ(param.dX0, 20);
  EXPECT_EQ(param.dDepthInEarth, 20);
}

TEST_F(InterpltParamTest, HelpOpensTheToolTopic) {
  CQuarnInterpltParam param;
  EXPECT_TRUE(param.OnHelpInfo(nullptr));
  ASSERT_EQ(driver.outputs.size(), 1u);
  EXPECT_NE(driver.outputs[0].find("\"NCHF\""), std::string::npos);
  EXPECT_TRUE(param.BuildWordS());
  EXPECT_TRUE(param.BuildWordC());
}

}  // namespace
