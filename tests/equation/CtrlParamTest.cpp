/*
 * Pins how the equation tool solves, words, records and stores a quadratic, cubic or quartic. The
 * type and coefficients go into the fields; SolveEquation returns a result code and fills the
 * roots and their count, and Calculate solves and writes the result text. GetListData hands the
 * input summary and that text to the current record in g_VemoMainInfo, which the tests share and
 * read back. WriteParam and ReadParam carry the fields through the CVemoSave store, which the
 * store tests open first and close afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <vemo/VemoDll.h>

#include "equation/CQuarnEquationCtrlParam.h"

namespace {

// Types 0, 1 and 2 are the quadratic, cubic and quartic. Coefficients are aligned to the end,
// constant term last, so a quadratic uses coef[2] to coef[4] and a cubic coef[1] to coef[4]; the
// slots before them must not affect the result.
struct CalcCase {
  int type;
  double coef[5];
  int code;
  std::wstring text;
  int resultNumber;
};

// Only sets fields, so nothing is solved until the test asks for it, unlike the constructor that
// takes coefficients.
CQuarnEquationCtrlParam MakeParam(int type, const double (&coef)[5]) {
  CQuarnEquationCtrlParam param;
  param.EquationType = type;
  param.Coef1 = coef[0];
  param.Coef2 = coef[1];
  param.Coef3 = coef[2];
  param.Coef4 = coef[3];
  param.Coef5 = coef[4];
  return param;
}

TEST(CQuarnEquationCtrlParamTest, DefaultsAreTheQuadraticXSquaredPlusXPlusOne) {
  CQuarnEquationCtrlParam param;
  EXPECT_EQ(param.Coef1, 0);
  EXPECT_EQ(param.Coef2, 0);
  EXPECT_EQ(param.Coef3, 1);
  EXPECT_EQ(param.Coef4, 1);
  EXPECT_EQ(param.Coef5, 1);
  EXPECT_EQ(param.EquationType, 0);
  EXPECT_EQ(param.ResultNumber, 0);
  EXPECT_TRUE(param.strResult.IsEmpty());
  // The discriminant is 1 - 4 = -3, hence the text for no solution.
  EXPECT_TRUE(param.Calculate());
  EXPECT_EQ(param.strResult.str(), L"方程无解！\r\n");
}

TEST(CQuarnEquationCtrlParamTest, ResultTextOfEveryCode) {
  // The 9s fill slots the type does not use. For 1, -3, 2 the discriminant is 9 - 8 = 1 and the
  // roots are (3 ± 1) / 2, larger first. Code 1 names the root 0 in its text but leaves
  // ResultNumber at 0, so the count alone does not tell whether a root exists. The blanks before
  // the line break are part of the expected text: two for a quadratic, one for a cubic, none for a
  // quartic, and the linear case has no line break.
  const CalcCase cases[] = {
      {0, {9, 9, 1, 0, 1}, 0, L"方程无解！\r\n", 0},
      {0, {9, 9, 1, 0, 0}, 1, L"方程的根为 0 \r\n", 0},
      {0, {9, 9, 0, 2, 4}, 2, L"X=-2.000", 1},
      {0, {9, 9, 1, -3, 2}, 3, L"X=2.000  \r\nX=1.000  \r\n", 2},
      {0, {9, 9, 0, 0, 0}, 4, L"方程的根为任意实数 \r\n", 0},
      {1, {9, 1, 0, 0, -8}, 5, L"X=2.000 \r\n", 1},
      {1, {9, 1, -3, 3, -1}, 6, L"X=1.000 \r\nX=1.000 \r\nX=1.000 \r\n", 3},
      {1, {9, 1, -6, 11, -6}, 7, L"X=3.000 \r\nX=1.000 \r\nX=2.000 \r\n", 3},
      {2, {1, 0, 1, 0, 1}, 8, L"方程无实根！", 0},
      {2, {1, 1, 1, 1, 1}, 8, L"方程无实根！", 0},
      {2, {1, 0, -10, 0, 9}, 9, L"X=3.000\r\nX=-3.000\r\nX=1.000\r\nX=-1.000\r\n", 4},
      {2, {1, 0, 0, 1, 0}, 9, L"X=0.000\r\nX=-1.000\r\n", 2},
      {2, {1, -10, 35, -50, 24}, 9, L"X=2.000\r\nX=1.000\r\nX=4.000\r\nX=3.000\r\n", 4},
      // A repeated root is listed as often as the solver lists it.
      {2, {1, 4, 6, 4, 1}, 9, L"X=-1.000\r\nX=-1.000\r\nX=-1.000\r\nX=-1.000\r\n", 4},
      // (x + 1)^4 - 1: its real roots 0 and -2, not -1 four times.
      {2, {1, 4, 6, 4, 0}, 9, L"X=0.000\r\nX=-2.000\r\n", 2},
      // (x - 8.9)^4 and (x - 6.9)^4: rounding does not split the quadruple root.
      {2, {1, -35.6, 475.26, -2819.876, 6274.2241}, 9, L"X=8.900\r\nX=8.900\r\nX=8.900\r\nX=8.900\r\n", 4},
      {2, {1, -27.6, 285.66, -1314.036, 2266.7121}, 9, L"X=6.900\r\nX=6.900\r\nX=6.900\r\nX=6.900\r\n", 4},
      // The pure quartic reports its two real roots once each, and 0 four times.
      {2, {1, 0, 0, 0, -16}, 9, L"X=2.000\r\nX=-2.000\r\n", 2},
      {2, {-1, 0, 0, 0, 16}, 9, L"X=2.000\r\nX=-2.000\r\n", 2},
      {2, {1, 0, 0, 0, 16}, 8, L"方程无实根！", 0},
      {2, {1, 0, 0, 0, 0}, 9, L"X=0.000\r\nX=0.000\r\nX=0.000\r\nX=0.000\r\n", 4},
  };
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " code " << c.code);
    CQuarnEquationCtrlParam param = MakeParam(c.type, c.coef);
    EXPECT_EQ(param.SolveEquation(), c.code);
    // Calculate solves again on the same object, so the count checked below also shows that a
    // second run replaces the roots instead of adding to them.
    EXPECT_TRUE(param.Calculate());
    EXPECT_EQ(param.strResult.str(), c.text);
    EXPECT_EQ(param.ResultNumber, c.resultNumber);
  }
}

TEST(CQuarnEquationCtrlParamTest, StoredRootsFollowTheReportedOrder) {
  // x⁴ - 5x² - 36 = (x² - 9)(x² + 4): the factor x² + 4 has no real root, so two of the four roots
  // remain.
  CQuarnEquationCtrlParam param = MakeParam(2, {1, 0, -5, 0, -36});
  ASSERT_EQ(param.SolveEquation(), 9);
  ASSERT_EQ(param.ResultNumber, 2);
  EXPECT_NEAR(param.Result[0], 3, 1e-9);
  EXPECT_NEAR(param.Result[1], -3, 1e-9);
}

TEST(CQuarnEquationCtrlParamTest, ConstructorWithCoefficientsSolvesAtOnce) {
  // The coefficients come first and the type last; the leading 0 is the quartic slot a cubic
  // ignores. The roots are ready after construction, but the text stays empty until Calculate
  // runs.
  CQuarnEquationCtrlParam param(0, 1, -6, 11, -6, 1);
  EXPECT_EQ(param.ResultNumber, 3);
  EXPECT_NEAR(param.Result[0], 3, 1e-6);
  EXPECT_NEAR(param.Result[1], 1, 1e-6);
  EXPECT_NEAR(param.Result[2], 2, 1e-6);
  EXPECT_TRUE(param.strResult.IsEmpty());
}

TEST(CQuarnEquationCtrlParamTest, NonFiniteCoefficientsGiveAResultText) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  // NaN and infinity must end in the ordinary codes for no root, 0 for the quadratic and 8 for the
  // quartic, so that no "nan" or "inf" reaches the text.
  const CalcCase cases[] = {
      {0, {0, 0, nan, 1, 1}, 0, L"方程无解！\r\n", 0},
      {2, {1, 1, 1, inf, 1}, 8, L"方程无实根！", 0},
      {2, {1, 0, 0, 0, nan}, 8, L"方程无实根！", 0},
  };
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    CQuarnEquationCtrlParam param = MakeParam(c.type, c.coef);
    EXPECT_EQ(param.SolveEquation(), c.code);
    param.Calculate();
    EXPECT_EQ(param.strResult.str(), c.text);
  }
}

TEST(CQuarnEquationCtrlParamTest, InputSummaryByType) {
  struct Case {
    int type;
    std::wstring dimInfo;
  };
  // The same five coefficients serve each type, so the summary must drop the ones above the
  // equation's degree. Inputs keep their digits, as 0.0012345 shows, whereas roots are worded with
  // three decimals.
  const Case cases[] = {
      {0, L"二次项 3\r\n一次项 -4.5\r\n常数项 0.0012345\r\n"},
      {1, L"三次项 2\r\n二次项 3\r\n一次项 -4.5\r\n常数项 0.0012345\r\n"},
      {2, L"四次项 1 \r\n三次项 2\r\n二次项 3\r\n一次项 -4.5\r\n常数项 0.0012345\r\n"},
  };
  for (const Case& c : cases) {
    CQuarnEquationCtrlParam param = MakeParam(c.type, {1, 2, 3, -4.5, 0.0012345});
    // A text no solve would produce shows that GetListData passes on strResult as it stands.
    param.strResult = L"R";
    param.GetListData();
    const CurCmdRecord& record = g_VemoMainInfo.GetCurCmd();
    EXPECT_EQ(record.strType.str(), L"方程求根");
    EXPECT_EQ(record.strDimInfo.str(), c.dimInfo);
    EXPECT_EQ(record.strLoadInfo.str(), L"");
    EXPECT_EQ(record.strResultInfo.str(), L"R");
    EXPECT_EQ(record.nBPrint, 1);
    EXPECT_EQ(param.strCmdType.str(), L"方程求根");
    EXPECT_EQ(param.strDimInfo.str(), c.dimInfo);
  }
}

TEST(CQuarnEquationCtrlParamTest, UnknownTypeLeavesTheResultEmptyAfterHandingThePreviousRecord) {
  CQuarnEquationCtrlParam param;
  param.EquationType = 3;
  param.strDimInfo = L"earlier summary";
  param.strResult = L"X=1.000 \r\n";
  EXPECT_EQ(param.SolveEquation(), -1);
  // Calculate returns true even for a type it cannot solve; the -1 from SolveEquation and the
  // empty text are what tell the caller.
  EXPECT_TRUE(param.Calculate());
  EXPECT_TRUE(param.strResult.IsEmpty());
  EXPECT_EQ(param.ResultNumber, 0);
  // GetListData ran inside SolveEquation, before the text was cleared.
  const CurCmdRecord& record = g_VemoMainInfo.GetCurCmd();
  EXPECT_EQ(record.strType.str(), L"方程求根");
  EXPECT_EQ(record.strDimInfo.str(), L"earlier summary");
  EXPECT_EQ(record.strResultInfo.str(), L"X=1.000 \r\n");
}

// 4.9e-324 x³ + x² − 3x + 2: the roots 1 and 2, and one near −1/4.9e-324 = −2.04e323, beyond a
// double, which the sheet must check at its own value, not at the scaled one the page stores.
TEST(CQuarnEquationCtrlParamTest, TheSheetChecksARootBeyondADoubleAtItsValue) {
  CQuarnEquationCtrlParam param = MakeParam(1, {0, 4.9e-324, 1, -3, 2});
  param.Calculate();
  // A non-zero exponent means Result holds scaled roots: the true root is Result times
  // 2^ResultExponent, which may lie beyond about 1.8e308, the largest double.
  ASSERT_NE(param.ResultExponent, 0);
  param.GetListData();
  const std::wstring calc = g_VemoMainInfo.GetCurCmd().strCalcInfo.str();
  EXPECT_NE(calc.find(L"×10³²³"), std::wstring::npos) << calc;
  // The typed 4.9e-324 is stored as the nearest double, 2^-1074 or about 4.94e-324, so the root's
  // digits are 2.02 and not the 2.04 that the decimal as typed would give.
  EXPECT_NE(calc.find(L" = −2.02"), std::wstring::npos) << calc;
}

TEST(CQuarnEquationCtrlParamTest, InitDefaultParamRestoresTheDefaults) {
  CQuarnEquationCtrlParam param = MakeParam(2, {5, 4, 3, 2, 1});
  param.strResult = L"x";
  param.ResultNumber = 3;
  // The reset must clear the last result and its count as well as the inputs, or an old text would
  // stand beside the default equation.
  param.InitDefaultParam();
  EXPECT_EQ(param.Coef1, 0);
  EXPECT_EQ(param.Coef2, 0);
  EXPECT_EQ(param.Coef3, 1);
  EXPECT_EQ(param.Coef4, 1);
  EXPECT_EQ(param.Coef5, 1);
  EXPECT_EQ(param.EquationType, 0);
  EXPECT_EQ(param.ResultNumber, 0);
  EXPECT_TRUE(param.strResult.IsEmpty());
}

TEST(CQuarnEquationCtrlParamTest, BuildWordDoesNothing) {
  CQuarnEquationCtrlParam param;
  EXPECT_TRUE(param.BuildWordS());
  EXPECT_TRUE(param.BuildWordC());
}

// Opens the default store before each test and closes it after. The static CVemoSave calls work on
// that shared store, and a failed open ends the test before its body runs.
class CQuarnEquationCtrlParamStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(CVemoSave::OpenDefault(error)) << error;
  }
  void TearDown() override { CVemoSave::Close(); }
};

TEST_F(CQuarnEquationCtrlParamStoreTest, WritesEveryFieldUnderTheKey) {
  // Values that a rounded text form would spoil: 1/3 needs more than 15 digits to come back as the
  // same double, and -2.5e-300 needs its exponent. The checks below compare exactly.
  CQuarnEquationCtrlParam param = MakeParam(2, {0.1, -2.5e-300, 1.0 / 3, 7, -0.0});
  param.strResult = L"X=2.000\r\nX=-2.000\r\n";
  param.ResultNumber = 2;
  ASSERT_TRUE(param.WriteParam(L"QFCHG"));

  double d = 99;
  // The fallback 99 differs from every value written, so a missing or misnamed key shows up as 99.
  CVemoSave::GetValue(L"QFCHG/Coef1", d, 99.0);
  EXPECT_EQ(d, 0.1);
  CVemoSave::GetValue(L"QFCHG/Coef2", d, 99.0);
  EXPECT_EQ(d, -2.5e-300);
  CVemoSave::GetValue(L"QFCHG/Coef3", d, 99.0);
  EXPECT_EQ(d, 1.0 / 3);
  CVemoSave::GetValue(L"QFCHG/Coef4", d, 99.0);
  EXPECT_EQ(d, 7);
  CVemoSave::GetValue(L"QFCHG/Coef5", d, 99.0);
  // -0.0 equals 0 in this comparison, so the sign of a stored zero is not pinned.
  EXPECT_EQ(d, 0);
  int n = 99;
  CVemoSave::GetValue(L"QFCHG/EquationType", n, 99);
  EXPECT_EQ(n, 2);
  CVemoSave::GetValue(L"QFCHG/ResultNumber", n, 99);
  EXPECT_EQ(n, 2);
  CString text;
  CVemoSave::GetValue(L"QFCHG/strResult", text, CString(L"none"));
  EXPECT_EQ(text.str(), L"X=2.000\r\nX=-2.000\r\n");
}

TEST_F(CQuarnEquationCtrlParamStoreTest, ReadBackRestoresTheInputsAndTheLastResult) {
  CQuarnEquationCtrlParam written = MakeParam(1, {0, 1, -6, 11, -6});
  // Solved before writing, so that the text and count are stored too; the reading object never
  // solves and can have them only from the store.
  written.Calculate();
  ASSERT_TRUE(written.WriteParam(L"QFCHG"));

  CQuarnEquationCtrlParam read;
  ASSERT_TRUE(read.ReadParam(L"QFCHG"));
  EXPECT_EQ(read.EquationType, 1);
  EXPECT_EQ(read.Coef2, 1);
  EXPECT_EQ(read.Coef3, -6);
  EXPECT_EQ(read.Coef4, 11);
  EXPECT_EQ(read.Coef5, -6);
  EXPECT_EQ(read.ResultNumber, 3);
  EXPECT_EQ(read.strResult.str(), L"X=3.000 \r\nX=1.000 \r\nX=2.000 \r\n");
}

TEST_F(CQuarnEquationCtrlParamStoreTest, MissingKeysKeepTheFieldsAndKeysAreSeparate) {
  CQuarnEquationCtrlParam other = MakeParam(2, {4, 4, 4, 4, 4});
  ASSERT_TRUE(other.WriteParam(L"OTHER"));
  // Leaves the key FRESH with a single value, so that reading it meets both a present and several
  // missing entries.
  CVemoSave::SetValue(L"FRESH/Coef4", -9.0);

  // These values differ from the defaults and from those under OTHER. A Coef3 of 1 after reading
  // would mean a reset to the default, and a 4 would mean a leak from the other key; 7 means the
  // field was left alone.
  CQuarnEquationCtrlParam read = MakeParam(1, {5, 6, 7, 8, 9});
  read.strResult = L"kept";
  ASSERT_TRUE(read.ReadParam(L"FRESH"));
  EXPECT_EQ(read.Coef1, 5);
  EXPECT_EQ(read.Coef3, 7);
  EXPECT_EQ(read.Coef4, -9);
  EXPECT_EQ(read.EquationType, 1);
  EXPECT_EQ(read.strResult.str(), L"kept");
}

}  // namespace
