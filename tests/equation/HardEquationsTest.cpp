// The real roots the equation tool lists for equations that are hard for closed forms, against
// the true roots of the coefficients as typed (MPFR, 256 bits): small and tiny leading
// coefficients, widely spread roots, tight clusters, exact multiple roots of decimal values,
// complex pairs near the axis and coefficients near the limits of a double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "equation/CQuarnEquationCtrlParam.h"
#include "tests/equation/HardFamilies.h"
#include "tests/equation/TrueRoots.h"

namespace {

CQuarnEquationCtrlParam ParamOf(const Texts& texts) {
  double c[5] = {0, 0, 0, 0, 0};
  for (size_t i = 0; i < texts.size(); i++) c[5 - texts.size() + i] = std::strtod(texts[i].c_str(), nullptr);
  return CQuarnEquationCtrlParam(c[0], c[1], c[2], c[3], c[4], static_cast<int>(texts.size()) - 3);
}

// The real roots the tool lists (beyond the range of a double as infinities); a quadratic's
// "the root is 0" is the double root 0.
std::vector<double> Listed(CQuarnEquationCtrlParam& param) {
  int code = param.SolveEquation();
  if (code == 1) return {0, 0};
  std::vector<double> roots;
  for (int i = 0; i < param.ResultNumber; i++) roots.push_back(std::ldexp(param.Result[i], param.ResultExponent));
  return roots;
}

std::string Joined(const Texts& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : ", ") + t;
  return out;
}

// The page shows every coefficient with "%.15g" and reads it back before a second "计算".
double AsShown(double x) {
  wchar_t text[40];
  std::swprintf(text, 40, L"%.15g", x);
  return std::wcstod(text, nullptr);
}

// Empty when the equation's listed roots are the true ones and a second calculation, on the
// coefficients as the page shows them, gives the same text; otherwise what went wrong.
std::string Check(const Texts& texts) {
  CQuarnEquationCtrlParam param = ParamOf(texts);
  std::string mismatch = RootMismatch(Listed(param), TrueRootsOf(texts));
  if (!mismatch.empty()) return mismatch;
  param.Calculate();
  CQuarnEquationCtrlParam again = param;
  for (double* c : {&again.Coef1, &again.Coef2, &again.Coef3, &again.Coef4, &again.Coef5}) *c = AsShown(*c);
  again.Calculate();
  if (again.strResult.str() != param.strResult.str()) return "the second calculation changed the text";
  return "";
}

TEST(HardEquationsTest, CasesOfTheHeldOutSet) {
  const Texts cases[] = {
      // Small leading coefficients: one root near infinity, the others ordinary.
      {"0.0001", "47", "-99", "32", "-63"},
      {"1e-10", "51", "-70", "-18", "58"},
      {"1e-20", "3", "-7", "2"},
      {"-3e-15", "1", "-3", "2"},
      {"1e-3", "-2", "1", "5", "-1"},
      // Quadratics whose discriminant's products underflow or overflow in double: none, none,
      // +-9.38083e38.
      {"68e-96", "-17e14", "91e249"},
      {"90e-285", "0", "37e-150"},
      {"1e-199", "-26e-218", "-88e-123"},
      // Roots of 1e27, 1e19 and 1e7: the closed form's small root, refined, is proved in its own
      // interval, not in that of its first guess.
      {"7e-25", "-18e2", "-84e21", "56e29"},
      // Leading coefficients of 1e-300 and below, denormal coefficients.
      {"1e-300", "1", "1", "-1", "-1"},
      {"1e-300", "1", "-6", "11", "-6"},
      {"1", "-3", "2", "5e-324"},
      {"2e-300", "-1", "3", "1e-310", "-2e-310"},
      {"1e-305", "1", "-10", "35", "-50"},
      // Biquadratics whose small roots underflow in z = x^2: +-1.49e283 and +-2.347; none.
      {"-31e-283", "0", "69e283", "0", "-38e284"},
      {"-23e-243", "0", "-6e180", "0", "-49e241"},
      // Widely spread roots: (x - 1e-3)(x + 2e-3)(x - 1e5)(x - 7).
      {"1", "-100006.999", "700065.993002", "-1999.93", "1.4"},
      {"1", "-1e5", "-0.001", "100", "0"},
      // Tight clusters: 1.00, 1.01, 1.02, 1.03 and -2.00, -1.99, -1.98.
      {"1", "-4.06", "6.1814", "-4.182604", "1.06110606"},
      {"1", "5.97", "11.8794", "7.880196"},
      // Coefficients near the limits of a double.
      {"1e300", "-3e300", "2e300"},
      {"1e-300", "-6e-300", "11e-300", "-6e-300"},
      {"1e306", "-1e307", "3.5e307", "-5e307", "2.4e307"},
  };
  for (const Texts& texts : cases) EXPECT_EQ(Check(texts), "") << Joined(texts);
}

TEST(HardEquationsTest, ResultTextsOfTheHeldOutCases) {
  const struct {
    Texts texts;
    const wchar_t* result;
  } cases[] = {
      {{"0.0001", "47", "-99", "32", "-63"}, L"X=2.088\r\nX=-470002.106\r\n"},
      {{"1e-10", "51", "-70", "-18", "58"}, L"X=-0.808\r\nX=-510000000001.373\r\n"},
      // Roots from 1e12 on in the exponent form, seven digits.
      {{"1e-300", "1", "1", "-1", "-1"}, L"X=1.000\r\nX=-1.000\r\nX=-1.000\r\nX=-1.000000e+300\r\n"},
      {{"1", "-2.5e13", "0"}, L"X=2.500000e+13  \r\nX=0.000  \r\n"},
      // Roots beyond the range of a double: -1 / 2^-1074 = -2.024023e+323.
      {{"4.9e-324", "1", "-3", "2"}, L"X=2.000 \r\nX=-2.024023e+323 \r\nX=1.000 \r\n"},
      {{"4.9e-324", "1", "1"}, L"X=-1.000  \r\nX=-2.024023e+323  \r\n"},
      // Ferrari's order r3, r4, r1, r2 of (x - 2)(x - 3)(x - 4)(2^-1074 x + 1).
      {{"4.9e-324", "1", "-9", "26", "-24"}, L"X=2.000\r\nX=-2.024023e+323\r\nX=4.000\r\nX=3.000\r\n"},
  };
  for (const auto& c : cases) {
    CQuarnEquationCtrlParam param = ParamOf(c.texts);
    param.Calculate();
    EXPECT_EQ(param.strResult.str(), c.result) << Joined(c.texts);
  }
}

// Families of equations with fixed seeds; under the sanitizers a fifth of them, which still
// reaches every path.
#if defined(__SANITIZE_ADDRESS__)
const int kFamilySize = 2000;
#else
const int kFamilySize = 10000;
#endif

void ExpectFamilyRight(const HardFamily& family) {
  int wrong = 0;
  std::vector<Texts> equations = family.Make(kFamilySize);
  for (const Texts& texts : equations) {
    std::string mismatch = Check(texts);
    if (mismatch.empty()) continue;
    if (++wrong <= 5) ADD_FAILURE() << family.name << ": " << Joined(texts) << ": " << mismatch;
  }
  EXPECT_EQ(wrong, 0) << family.name << ", of " << kFamilySize;
}

TEST(HardEquationsTest, SmallLeadingCoefficients) { ExpectFamilyRight(HardFamilies()[0]); }
TEST(HardEquationsTest, TinyLeadingCoefficients) { ExpectFamilyRight(HardFamilies()[1]); }
TEST(HardEquationsTest, WidelySpreadRoots) { ExpectFamilyRight(HardFamilies()[2]); }
TEST(HardEquationsTest, TightClusters) { ExpectFamilyRight(HardFamilies()[3]); }
TEST(HardEquationsTest, ExactMultipleRootsOfDecimalValues) { ExpectFamilyRight(HardFamilies()[4]); }
TEST(HardEquationsTest, ComplexPairsNearTheAxis) { ExpectFamilyRight(HardFamilies()[5]); }
TEST(HardEquationsTest, CoefficientsNearTheLimitsOfADouble) { ExpectFamilyRight(HardFamilies()[6]); }
TEST(HardEquationsTest, CoefficientsOfAnyMagnitude) { ExpectFamilyRight(HardFamilies()[7]); }

}  // namespace
