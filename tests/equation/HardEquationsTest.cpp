// The real roots the equation tool lists for equations that are hard for closed forms, against
// the true roots of the coefficients as typed (MPFR, 256 bits): small and tiny leading
// coefficients, widely spread roots, tight clusters, exact multiple roots of decimal values,
// complex pairs near the axis and coefficients near the limits of a double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "equation/CQuarnEquationCtrlParam.h"
#include "tests/equation/TrueRoots.h"

namespace {

// Coefficient texts from the highest power down: 3 for a quadratic, 4 for a cubic, 5 for a
// quartic, as typed into the page's edits.
using Texts = std::vector<std::string>;

CQuarnEquationCtrlParam ParamOf(const Texts& texts) {
  double c[5] = {0, 0, 0, 0, 0};
  for (size_t i = 0; i < texts.size(); i++) c[5 - texts.size() + i] = std::strtod(texts[i].c_str(), nullptr);
  return CQuarnEquationCtrlParam(c[0], c[1], c[2], c[3], c[4], static_cast<int>(texts.size()) - 3);
}

// The real roots the tool lists; a quadratic's "the root is 0" is the double root 0.
std::vector<double> Listed(CQuarnEquationCtrlParam& param) {
  int code = param.SolveEquation();
  if (code == 1) return {0, 0};
  return std::vector<double>(param.Result, param.Result + param.ResultNumber);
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
      // Leading coefficients of 1e-300 and below, denormal coefficients.
      {"1e-300", "1", "1", "-1", "-1"},
      {"1e-300", "1", "-6", "11", "-6"},
      {"1", "-3", "2", "5e-324"},
      {"2e-300", "-1", "3", "1e-310", "-2e-310"},
      {"1e-305", "1", "-10", "35", "-50"},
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

class Maker {
 public:
  explicit Maker(unsigned seed) : random_(seed) {}
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  int Sign() { return Int(0, 1) ? 1 : -1; }
  // A short decimal: digits 1..99 times a power of ten.
  std::string Short(int exponent) { return std::to_string(Sign() * Int(1, 99)) + "e" + std::to_string(exponent); }

 private:
  std::mt19937 random_;
};

// The coefficients of lead * prod(x - r_i) * prod((x - u)^2 + v^2), multiplied out in double
// and typed as the shortest decimals of those doubles.
Texts FromRoots(double lead, const std::vector<double>& roots, const std::vector<std::pair<double, double>>& pairs) {
  std::vector<double> coef{lead};
  auto multiply = [&coef](const std::vector<double>& factor) {
    std::vector<double> product(coef.size() + factor.size() - 1, 0);
    for (size_t i = 0; i < coef.size(); i++)
      for (size_t j = 0; j < factor.size(); j++) product[i + j] += coef[i] * factor[j];
    coef = product;
  };
  for (double r : roots) multiply({1, -r});
  for (auto [u, v] : pairs) multiply({1, -2 * u, u * u + v * v});
  Texts texts;
  for (double c : coef) texts.push_back(DecimalText(c));
  return texts;
}

void ExpectFamilyRight(const char* name, unsigned seed, const std::function<Texts(Maker&, int)>& make) {
  Maker maker(seed);
  int wrong = 0;
  for (int n = 0; n < kFamilySize; n++) {
    Texts texts = make(maker, n);
    std::string mismatch = Check(texts);
    if (mismatch.empty()) continue;
    if (++wrong <= 5) ADD_FAILURE() << name << ": " << Joined(texts) << ": " << mismatch;
  }
  EXPECT_EQ(wrong, 0) << name << ", of " << kFamilySize;
}

TEST(HardEquationsTest, SmallLeadingCoefficients) {
  // a from 1e-20 to 1e-3 of the other coefficients, integers from -99 to 99, as in 1e-4 x^4 +
  // 47 x^3 - 99 x^2 + 32 x - 63.
  ExpectFamilyRight("small leading", 1001, [](Maker& m, int n) {
    Texts texts{m.Short(-m.Int(5, 22))};
    for (int i = 0; i < 3 + n % 2; i++) texts.push_back(std::to_string(m.Int(-99, 99)));
    if (texts[1] == "0") texts[1] = "1";
    return texts;
  });
}

TEST(HardEquationsTest, TinyLeadingCoefficients) {
  // a from 1e-290 down to the smallest doubles (denormals) beside ordinary coefficients, some of
  // them denormal too; roots stay within the range of a double.
  ExpectFamilyRight("tiny leading", 1002, [](Maker& m, int n) {
    Texts texts{m.Short(-m.Int(25, 290))};
    for (int i = 0; i < 3 + n % 2; i++) texts.push_back(m.Int(0, 4) ? std::to_string(m.Int(-99, 99)) : m.Short(-m.Int(300, 322)));
    if (texts[1] == "0") texts[1] = "1";
    return texts;
  });
}

TEST(HardEquationsTest, WidelySpreadRoots) {
  // Two roots near 1e-3, one near 1e5, and an ordinary root or a complex pair.
  ExpectFamilyRight("widely spread", 1003, [](Maker& m, int n) {
    std::vector<double> roots{m.Sign() * m.Real(0.5e-3, 5e-3), m.Sign() * m.Real(0.5e-3, 5e-3), m.Sign() * m.Real(0.5e5, 5e5)};
    if (n % 2) return FromRoots(m.Sign() * m.Real(0.1, 10), roots, {});
    if (n % 4 == 0) return FromRoots(m.Sign() * m.Real(0.1, 10), {roots[0], roots[1], roots[2], m.Real(-100, 100)}, {});
    return FromRoots(m.Sign() * m.Real(0.1, 10), {roots[0], roots[2]}, {{m.Real(-100, 100), m.Real(0.1, 10)}});
  });
}

TEST(HardEquationsTest, TightClusters) {
  // Two to four real roots at steps of 0.01 or 0.02 around a centre from -5 to 5 (distinct at
  // the second decimal), the rest ordinary roots or a pair.
  ExpectFamilyRight("tight clusters", 1004, [](Maker& m, int n) {
    int degree = 3 + n % 2;
    int size = m.Int(2, degree);
    double centre = m.Int(-500, 500) / 100.0;
    std::vector<double> roots;
    double offset = 0;
    for (int k = 0; k < size; k++, offset += m.Int(1, 2) * 0.01) roots.push_back(centre + offset);
    std::vector<std::pair<double, double>> pairs;
    if (degree - size == 2 && m.Int(0, 1)) {
      pairs.push_back({m.Real(-10, 10), m.Real(0.5, 5)});
    } else {
      while (static_cast<int>(roots.size()) < degree) roots.push_back(m.Real(-10, 10));
    }
    return FromRoots(m.Sign() * m.Real(0.1, 10), roots, pairs);
  });
}

// The exact coefficients of k * prod(x - n_i / 100) as decimal texts: integer products of the
// numerators, each times 10^(-2 * degree).
Texts ExactFromHundredths(int k, const std::vector<int>& numerators) {
  std::vector<int64_t> coef{k};
  for (int root : numerators) {
    coef.push_back(0);
    for (size_t i = coef.size() - 1; i > 0; i--) coef[i] = coef[i] * 100 - root * coef[i - 1];
    coef[0] *= 100;
  }
  Texts texts;
  for (int64_t c : coef) texts.push_back(std::to_string(c) + "e-" + std::to_string(2 * numerators.size()));
  return texts;
}

TEST(HardEquationsTest, ExactMultipleRootsOfDecimalValues) {
  // A double, triple or quadruple root of two decimals from -5 to 5, the rest simple roots;
  // the coefficients as exact decimals.
  ExpectFamilyRight("exact multiple roots", 1005, [](Maker& m, int n) {
    int degree = 3 + n % 2;
    int multiplicity = m.Int(2, degree);
    std::vector<int> numerators(multiplicity, m.Int(-500, 500));
    while (static_cast<int>(numerators.size()) < degree) numerators.push_back(m.Int(-500, 500));
    return ExactFromHundredths(m.Sign() * m.Int(1, 9), numerators);
  });
}

TEST(HardEquationsTest, ComplexPairsNearTheAxis) {
  // u +- iv with v from 1e-4 to 0.05: below 0.02 it may be shown as a double root or not at all,
  // above it never.
  ExpectFamilyRight("near-axis pairs", 1006, [](Maker& m, int n) {
    double v = std::pow(10, m.Real(-4, std::log10(0.05)));
    std::pair<double, double> pair{m.Real(-10, 10), v};
    if (n % 2) return FromRoots(m.Sign() * m.Real(0.1, 10), {m.Real(-10, 10)}, {pair});
    if (n % 4 == 0) return FromRoots(m.Sign() * m.Real(0.1, 10), {m.Real(-10, 10), m.Real(-10, 10)}, {pair});
    // A second pair anywhere but close to the first, which would make four roots within 0.01.
    double u = m.Real(-10, 10);
    if (std::fabs(u - pair.first) < 0.5) u += 1;
    return FromRoots(m.Sign() * m.Real(0.1, 10), {}, {pair, {u, m.Real(0, 0.05)}});
  });
}

TEST(HardEquationsTest, CoefficientsNearTheLimitsOfADouble) {
  // Integer coefficients times 10^E, E within 20 of either end of the range (the roots are
  // ordinary), and with a denormal constant term (a root within 1e-300 of 0).
  ExpectFamilyRight("limits", 1007, [](Maker& m, int n) {
    int degree = 2 + n % 3;
    int exponent = m.Int(0, 1) ? m.Int(288, 306) : -m.Int(288, 306);
    Texts texts;
    for (int i = 0; i <= degree; i++) texts.push_back(std::to_string(m.Int(-99, 99)) + "e" + std::to_string(exponent));
    if (texts[0][0] == '0') texts[0] = "1e" + std::to_string(exponent);
    if (n % 5 == 0) texts.back() = m.Short(-m.Int(310, 322));
    return texts;
  });
}

}  // namespace
