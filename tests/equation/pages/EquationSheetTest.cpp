// What the equation tool hands to its calculation sheet after "计算书".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tests/support/TestSupport.h>
#include <vemo/CVemoMainInfo.h>

namespace {

// Returns the current command record by reference, as the run left it. Finish reading one record
// before the next call, which may refill it.
const CurCmdRecord& BookOf(const std::vector<std::string>& steps) {
  Drive("QFCHG", steps);
  return g_VemoMainInfo.GetCurCmd();
}

// Line n counted from 0, without its line end. For "a\r\nb", 1 gives "b" and 2 gives "(missing
// line)"; a text ending in a line end has an empty last line instead.
std::wstring Line(const CString& text, size_t n) {
  std::wstring rest = text.str();
  for (; n > 0; --n) {
    const size_t end = rest.find(L"\r\n");
    if (end == std::wstring::npos) return L"(missing line)";
    rest.erase(0, end + 2);
  }
  return rest.substr(0, rest.find(L"\r\n"));
}

}  // namespace

TEST(EquationSheet, QuarticShowsTheEquationAndEachRealRootWithItsResidual) {
  const CurCmdRecord& record = BookOf({"click", "594", "type", "432", "2", "type", "433", "-3", "type", "434", "0",
                                       "type", "435", "1", "type", "436", "-5", "book"});
  // The input summary keeps the zero x² term, while the equation line below leaves it out and
  // writes x without its coefficient 1.
  EXPECT_EQ(record.strDimInfo.str(), L"四次项 2 \r\n三次项 -3\r\n二次项 0\r\n一次项 1\r\n常数项 -5\r\n");
  EXPECT_EQ(Line(record.strBasis, 0),
            L"一元四次方程费拉里法（化为三次预解方程与两个二次因式），实根经牛顿迭代修正并逐个校核（变号区间、根的包含圆），"
            L"校核不通过时按导数的零点分段搜索实根；各实根代入方程验算残差 p(x)");
  EXPECT_EQ(Line(record.strCalcInfo, 0), L"方程：2x⁴ − 3x³ + x − 5 = 0");
  // The real roots by mpmath at 40 digits: 1.783492139962919564… and −1.057956174036439691…;
  // a root rounded to a double leaves a relative residual below 1e-13 (10⁻¹⁴ to 10⁻¹⁹ shown).
  const std::wstring first = Line(record.strCalcInfo, 1), second = Line(record.strCalcInfo, 2);
  // rfind from position 0 matches a prefix only, so the residual's digits stay free. The roots
  // have ten significant digits: 1.783492140 loses its final zero.
  EXPECT_EQ(first.rfind(L"x₁ = 1.78349214，p(x₁) = ", 0), 0u) << first;
  EXPECT_EQ(second.rfind(L"x₂ = −1.057956174，p(x₂) = ", 0), 0u) << second;
  for (const std::wstring& line : {first, second}) {
    const size_t relative = line.find(L"相对残差 ");
    // A line without a relative residual is passed over, as for the exact root in the cubic below.
    if (relative == std::wstring::npos) continue;
    const size_t power = line.find(L"×10⁻¹", relative);
    ASSERT_NE(power, std::wstring::npos) << line;
    // "×10⁻¹" is five characters long, so this is the exponent's second digit: 10⁻¹⁶ passes, 10⁻¹³
    // does not.
    EXPECT_NE(std::wstring(L"⁴⁵⁶⁷⁸⁹").find(line.at(power + 5)), std::wstring::npos) << line;
  }
  EXPECT_EQ(Line(record.strCalcInfo, 3), L"(missing line)");
}

TEST(EquationSheet, SmallInputsAndRootsKeepTheirDigits) {
  // (x − 1)(x − 0.000145) = x² − 1.000145x + 0.000145: the page shows the small root as 0.000.
  const CurCmdRecord& record =
      BookOf({"click", "592", "type", "434", "1", "type", "435", "-1.000145", "type", "436", "0.000145", "book"});
  EXPECT_EQ(record.strDimInfo.str(), L"二次项 1\r\n一次项 -1.000145\r\n常数项 0.000145\r\n");
  EXPECT_EQ(Line(record.strCalcInfo, 0), L"方程：x² − 1.000145x + 0.000145 = 0");
  const std::wstring calc = record.strCalcInfo.str();
  // Searched in the whole text, as the order of the two roots is not fixed here.
  EXPECT_NE(calc.find(L"= 0.000145，p("), std::wstring::npos) << calc;
  EXPECT_NE(calc.find(L"= 1，p("), std::wstring::npos) << calc;
  EXPECT_EQ(calc.find(L"0.000，"), std::wstring::npos) << calc;
}

TEST(EquationSheet, AnEquationWithoutRealRootsStatesTheOutcome) {
  const CurCmdRecord& record = BookOf({"book"});  // the default x² + x + 1
  EXPECT_EQ(record.strCalcInfo.str(), L"方程：x² + x + 1 = 0\r\n方程无解！");
  EXPECT_EQ(Line(record.strBasis, 0).rfind(L"一元二次方程求根公式", 0), 0u);
  EXPECT_EQ(Line(record.strBasis, 1), L"相对残差：|p(x)| 与方程各项绝对值之和的比");

  // At x = 2 the value is exactly 0, so the line ends there with no relative residual.
  const CurCmdRecord& cubic = BookOf({"click", "593", "type", "433", "1", "type", "434", "0", "type", "435", "0",
                                      "type", "436", "-8", "book"});
  EXPECT_EQ(cubic.strCalcInfo.str(), L"方程：x³ − 8 = 0\r\nx₁ = 2，p(x₁) = 0");
}
