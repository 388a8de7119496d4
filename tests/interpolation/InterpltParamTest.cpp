// The interpolation parameter: its checks, the result, the guard against a second message box,
// and the store.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <mfc/HeadlessDriver.h>
#include <vemo/CVemoMainInfo.h>
#include <vemo/CVemoSave.h>

#include "interpolation/CQuarnInterpltParam.h"

namespace {

// The tests compare these texts whole with the recorded boxes, so a change of wording in the
// messages must be repeated here.
const wchar_t* const kTooClose = L"两点横坐标距离太近,请重新输入!";
const wchar_t* const kOutside = L"请在两点之间给出插值点!";
const wchar_t* const kOverflow = L"插值结果Y超出了数值范围，请检查输入的数据!";

// Answers message boxes at once and records them; onMessage runs while a box is "open".
class RecordingDriver : public CHeadlessDriver {
 public:
  void RunModal(CDialog&) override {}
  // The text is recorded before onMessage runs, so a box opened from inside the handler would be
  // listed after the one that is still open. Returning IDOK at once keeps a test from waiting for
  // a user.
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
    // The driver is a member of the fixture and dies with it. TearDown puts the previous pointer
    // back first, since the global one would otherwise point at a destroyed object.
    previous = AfxGetHeadlessDriver();
    AfxSetHeadlessDriver(&driver);
  }
  void TearDown() override { AfxSetHeadlessDriver(previous); }

  RecordingDriver driver;
  CHeadlessDriver* previous = nullptr;
};

// An expected value of -1 is ambiguous: it marks a failure but can also be a true ordinate. The
// calculated member tells the two apart, as in the row "valid result of -1".
struct InterpolationCase {
  const char* name;
  double x1, y1, x2, y2, x0;
  double expected;
  BOOL calculated;
  const wchar_t* message;  // nullptr: none
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two tests share these rows, one through Calculate and one through the constructor. The row
// "slope other than one" works out as 0 + (1 - 0) × (10 - 0) / (4 - 0) = 2.5. Every ordered
// comparison with NaN is false, so a check that refuses only when a comparison is true would let
// the NaN rows through.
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
    // 10 × (-1e308 - 10) is beyond a double before the division.
    {"result beyond a double", 10, 10, 30, -1e308, 20, -1, FALSE, kOverflow},
    {"large ordinates within a double", 10, 10, 30, -1e307, 20, -5e306, TRUE, nullptr},
};

TEST_F(InterpltParamTest, CalculateGivesTheOrdinateOrTheFailureMark) {
  for (const InterpolationCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The driver lives for the whole test, so the boxes of the row before must go for the count of
    // one to hold for each row.
    driver.messages.clear();
    // The fields are set one by one because the five-value constructor would already interpolate,
    // leaving a result before Calculate is called.
    CQuarnInterpltParam param;
    param.dX1 = c.x1;
    param.dY1 = c.y1;
    param.dX2 = c.x2;
    param.dY2 = c.y2;
    param.dX0 = c.x0;
    EXPECT_EQ(param.Calculate(), c.calculated);
    EXPECT_DOUBLE_EQ(param.dDepthInEarth, c.expected);
    if (c.message) {
      // This has to be an ASSERT: with no message recorded, the next line would read past the end
      // of an empty vector.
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
  // Checked once after the loop, as nothing is cleared in between: a box from any row fails it.
  // The refused rows must still give -1, only silently.
  EXPECT_TRUE(driver.messages.empty());
}

TEST_F(InterpltParamTest, DefaultsAreRestored) {
  // These values give a result of 2 + (2 - 1) × (4 - 2) / (3 - 1) = 3, and every field differs
  // from its default, so a field that InitDefaultParam forgot would show.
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
  // Moving X outside the points without recalculating leaves the old result of 20 in place. A
  // calculation that really ran would turn it into -1, so 20 proves that the nested calls computed
  // nothing.
  other.dX0 = 40;
  // Both variables start with values the nested calls must not give, so the checks below also fail
  // if the handler never runs.
  double otherResult = 0;
  BOOL otherCalculated = TRUE;
  driver.onMessage = [&] {
    EXPECT_EQ(g_bCalculating, 1);
    otherResult = other.Interpolate(1);
    otherCalculated = other.Calculate();
    // The flag is looked at again because a nested call that cleared it on its way out would let a
    // further box open over the first.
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

  // The handler is removed so that the next box does not run the nested calls again. With the flag
  // back at 0, the same object now calculates in earnest: 40 lies outside 10 to 30, which gives -1
  // and the second box.
  driver.onMessage = nullptr;
  EXPECT_FALSE(other.Calculate());
  EXPECT_EQ(other.dDepthInEarth, -1);
  EXPECT_EQ(driver.messages.size(), 2u);
}

TEST_F(InterpltParamTest, StoresItsFieldsUnderTheToolKey) {
  // The result is 2 + (3 - 1) × (10 - 2) / (5 - 1) = 6. All six stored numbers differ, so two
  // fields swapped between keys would be noticed.
  CQuarnInterpltParam param(1, 2, 5, 10, 3);
  param.strNumber = L"NC-7";
  ASSERT_TRUE(param.WriteParam(L"NCHF"));

  struct Stored {
    const wchar_t* key;
    double value;
  };
  for (const Stored& s : {Stored{L"NCHF/dX1", 1}, Stored{L"NCHF/dY1", 2}, Stored{L"NCHF/dX2", 5},
                          Stored{L"NCHF/dY2", 10}, Stored{L"NCHF/dX0", 3}, Stored{L"NCHF/dDepthInEarth", 6}}) {
    // The fallback is a number that no field holds, so a key that was never written cannot pass
    // for a stored value.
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
  // The test before writes under this same key, so this one holds only if it starts from a store
  // without those values.
  param.ReadParam(L"NCHF");
  EXPECT_EQ(param.dX1, 10);
  EXPECT_EQ(param.dX2, 30);
  EXPECT_EQ(param.dX0, 20);
  EXPECT_EQ(param.dDepthInEarth, 20);
}

struct StoredCase {
  const char* name;
  std::vector<std::pair<const wchar_t*, double>> stored;
  double x1, y2, result;
};

// An infinity or NaN an older version stored reads as absent: an input gets its default, the
// result is the one the inputs give.
TEST_F(InterpltParamTest, AValueThatIsNoNumberInTheStoreCountsAsAbsent) {
  const std::vector<std::pair<const wchar_t*, double>> points = {
      {L"/dX1", 1}, {L"/dY1", 2}, {L"/dX2", 5}, {L"/dY2", 10}, {L"/dX0", 3}};
  auto with = [&](std::vector<std::pair<const wchar_t*, double>> more) {
    // The common points go in front because the pairs are stored in order: in "input infinite"
    // /dX1 is written as 1 first and then replaced by the infinity.
    more.insert(more.begin(), points.begin(), points.end());
    return more;
  };
  const StoredCase cases[] = {
      {"result stored", with({{L"/dDepthInEarth", 6}}), 1, 10, 6},
      {"result infinite", with({{L"/dDepthInEarth", -kInf}}), 1, 10, 6},
      {"result NaN", with({{L"/dDepthInEarth", kNaN}}), 1, 10, 6},
      {"result missing", with({}), 1, 10, 6},
      // (10, 10) and (5, 10) with X = 3: outside, the failure mark.
      {"input infinite", with({{L"/dX1", kInf}, {L"/dDepthInEarth", -kInf}}), 10, 10, -1},
      {"inputs whose result overflows", {{L"/dY2", -1e308}, {L"/dDepthInEarth", -kInf}}, 10, -1e308, -1},
  };
  int next = 0;
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    CString key;
    // Each case gets its own key, NCHF0, NCHF1 and so on. Under a shared key, "result missing"
    // would find the result a case before it had stored.
    key.Format(L"NCHF%d", next++);
    for (const auto& [suffix, value] : c.stored) ASSERT_TRUE(CVemoSave::SetValue(key + suffix, value));
    CQuarnInterpltParam param;
    param.ReadParam(key);
    EXPECT_EQ(param.dX1, c.x1);
    EXPECT_EQ(param.dY2, c.y2);
    EXPECT_EQ(param.dDepthInEarth, c.result);
  }
  // Reading works the result out again without a box, even in the last two cases, where it ends in
  // the failure mark.
  EXPECT_TRUE(driver.messages.empty());
}

struct CalcTextCase {
  const char* name;
  double x1, y1, x2, y2, x0;
  const wchar_t* text;
};

// The sheet's calculation: the formula, the numbers substituted (negative ones in brackets after
// an operator) and the result, worked out by hand: 2 + 2 × 8 / 4 = 6; -1 + 2 × 8 / 4 = 3.
TEST_F(InterpltParamTest, CalcTextSubstitutesTheNumbersOrSaysWhyThereIsNoResult) {
  const CalcTextCase cases[] = {
      {"result", 1, 2, 5, 10, 3, L"y = y₁ + (x − x₁)(y₂ − y₁)/(x₂ − x₁)\r\n  = 2 + (3 − 1)(10 − 2)/(5 − 1)\r\n  = 6"},
      {"negative numbers", -3, -1, 1, 7, -1,
       L"y = y₁ + (x − x₁)(y₂ − y₁)/(x₂ − x₁)\r\n  = -1 + ((-1) − (-3))(7 − (-1))/(1 − (-3))\r\n  = 3"},
      {"outside", 10, 10, 30, 30, 50, L"X = 50 不在 X1 = 10 与 X2 = 30 之间，无插值结果"},
      {"too close", 10, 10, 10, 30, 10, L"X1 = 10 与 X2 = 10 相距太近，无插值结果"},
      {"beyond a double", 10, 10, 30, -1e308, 20, L"插值结果超出了数值范围，无插值结果"},
  };
  for (const CalcTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    CQuarnInterpltParam param(c.x1, c.y1, c.x2, c.y2, c.x0);
    // The constructor stays silent for the refused rows, so the text is the one place that gives
    // the reason for them.
    EXPECT_EQ(ToUtf8(param.GetCalcText().str()), ToUtf8(c.text));
  }
}

// The host's record as the base builds it, with the basis and the calculation for the sheet.
TEST_F(InterpltParamTest, ListDataHandsTheBasisAndTheCalculation) {
  // These leftovers of an earlier command are planted so that the checks below show GetListData
  // replacing them: the text must become empty and the print flag 1.
  g_VemoMainInfo.SetCurCmdResultInfo(L"上一个");
  g_VemoMainInfo.SetCurCmdBPrint(0);
  CQuarnInterpltParam param(1, 2, 5, 10, 3);
  param.strNumber = L"NC-1";
  param.GetListData();
  const CurCmdRecord& record = g_VemoMainInfo.GetCurCmd();
  EXPECT_EQ(record.strNumber, L"NC-1");
  EXPECT_EQ(record.strResultInfo, L"");
  EXPECT_EQ(record.nBPrint, 1);
  // Only this phrase is looked for, so the rest of the basis may be reworded freely.
  EXPECT_NE(record.strBasis.Find(L"线性内插"), -1);
  EXPECT_EQ(record.strCalcInfo, param.GetCalcText());
}

TEST_F(InterpltParamTest, HelpOpensTheToolTopic) {
  CQuarnInterpltParam param;
  EXPECT_TRUE(param.OnHelpInfo(nullptr));
  ASSERT_EQ(driver.outputs.size(), 1u);
  // The topic reaches the driver as a line of JSON. Searching with the quotes included matches
  // NCHF as a complete string and not as part of a longer one.
  EXPECT_NE(driver.outputs[0].find("\"NCHF\""), std::string::npos);
  EXPECT_TRUE(param.BuildWordS());
  EXPECT_TRUE(param.BuildWordC());
}

}  // namespace
