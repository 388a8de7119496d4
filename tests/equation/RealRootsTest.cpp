// The real roots the equation tool lists, checked against roots known by construction: each
// real root once per multiplicity, none missed, none invented, whatever the scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <vector>

#include "equation/CQuarnEquationCtrlParam.h"
#include "tests/equation/RootFamily.h"

namespace {

// Coefficients from the highest power down, as the page's five edits hold them.
struct Equation {
  int type;  // 0 quadratic, 1 cubic, 2 quartic
  double coef[5];
};

// The real roots of a solved equation, in the order listed. A quadratic's "the root is 0"
// (a x^2 = 0 when a is not zero) is the double root 0.
std::vector<double> ListedRoots(const Equation& eq, int* code = nullptr) {
  CQuarnEquationCtrlParam param(eq.coef[0], eq.coef[1], eq.coef[2], eq.coef[3], eq.coef[4], eq.type);
  int result = param.SolveEquation();
  if (code) *code = result;
  if (result == 1) return {0, 0};
  return std::vector<double>(param.Result, param.Result + param.ResultNumber);
}

// Empty when the listed roots are the true ones, each within 0.001 + 1e-6 relative;
// otherwise what went wrong.
std::string Mismatch(std::vector<double> listed, std::vector<double> truth) {
  std::sort(listed.begin(), listed.end());
  std::sort(truth.begin(), truth.end());
  bool same = listed.size() == truth.size();
  for (size_t i = 0; same && i < truth.size(); i++)
    same = std::fabs(listed[i] - truth[i]) <= 1e-3 + 1e-6 * std::fabs(truth[i]);
  if (same) return "";
  std::ostringstream out;
  out.precision(17);
  out << "listed";
  for (double x : listed) out << " " << x;
  out << " | true";
  for (double x : truth) out << " " << x;
  return out.str();
}

Equation Scaled(Equation eq, double factor) {
  for (double& c : eq.coef) c *= factor;
  return eq;
}

// (x - 8.9)^4 with its coefficients multiplied out in double: 475.26000000000005, not 475.26.
Equation QuarticOfProducts(double r) {
  Equation eq{2, {1, 0, 0, 0, 0}};
  for (int k = 1; k <= 4; k++)
    for (int i = k; i > 0; i--) eq.coef[i] -= r * eq.coef[i - 1];
  return eq;
}

struct KnownCase {
  Equation eq;
  std::vector<double> roots;
};

const KnownCase kKnownCases[] = {
    {{2, {1, 8, 23, 28, 12}}, {-1, -2, -2, -3}},
    {{2, {1, -4, 5, -2, 0}}, {0, 1, 1, 2}},
    {{2, {1, -4, 7, -6, 2}}, {1, 1}},  // (x - 1)^2 (x^2 - 2x + 2)
    {{2, {-5, 4, -1.2, 0.16, -0.008}}, {0.2, 0.2, 0.2, 0.2}},
    {{2, {1, -4006, 6018011, -4018022006, 1006011006000}}, {1000, 1001, 1002, 1003}},
    {{1, {0, 1, -0.6, 0.11, -0.006}}, {0.1, 0.2, 0.3}},
    {{1, {0, 1, 0, 0, 1e-9}}, {-0.001}},
    {{0, {0, 0, 1e-7, -3e-7, 2e-7}}, {1, 2}},
    {{0, {0, 0, 1, 1e200, 1}}, {-1e200, -1e-200}},
    {{2, {1, 0, 0, 0, -1e-30}}, {3.1622776601683794e-8, -3.1622776601683794e-8}},
    {QuarticOfProducts(8.9), {8.9, 8.9, 8.9, 8.9}},
    {QuarticOfProducts(-1000.3), {-1000.3, -1000.3, -1000.3, -1000.3}},
    {{2, {1, -35.6, 475.26, -2819.876, 6274.2241}}, {8.9, 8.9, 8.9, 8.9}},
    // x^2 (x^2 + 1): the pair +-i around the double root 0 is no part of it.
    {{2, {1, 0, 1, 0, 0}}, {0, 0}},
    // (x - 1)^3 (x - 2) and (x + 3)^2 (x^2 + 0.01): multiple roots beside other roots.
    {{2, {1, -5, 9, -7, 2}}, {1, 1, 1, 2}},
    {{2, {1, 6, 9.01, 0.06, 0.09}}, {-3, -3}},
    // Cubics: a triple root of products, a double root next to a simple one.
    {{1, {0, 1, -3000.9, 3000.9 * 1000.3, -1000.3 * 1000.3 * 1000.3}}, {1000.3, 1000.3, 1000.3}},
    {{1, {0, 2, -2, -2, 2}}, {-1, 1, 1}},
    // (x - 1)^2 ((x - 1)^2 + 1e-5) and (x + 2)^2 ((x + 2)^2 + 4e-6): the pair close around a
    // double root is no second double root there.
    {{2, {1, -4, 6.00001, -4.00002, 1.00001}}, {1, 1}},
    {{2, {1, 8, 24.000004, 32.000016, 16.000016}}, {-2, -2}},
    // Two complex pairs that (nearly) coincide, ((x - 1)^2 + 0.01)^2 and the same around -2.7076
    // with 1.3 % between the pairs' centres: the resolvent's largest root is (nearly) double.
    {{2, {1, -4, 6.02, -4.04, 1.0201}}, {}},
    {{2, {3.0, 32.4912, 132.00257798282095, 238.4280332131481, 161.5490410478502}}, {}},
    // Biquadratics: x^2 = 0.0001 +- 0.000316i gives no real x (x = +-0.0147 +- 0.0107i), while
    // (x^2 - 0.3)^2 has the double roots +-sqrt(0.3).
    {{2, {1, 0, -2e-4, 0, 1.1e-7}}, {}},
    {{2, {1, 0, -0.6, 0, 0.09}}, {0.5477225575051661, 0.5477225575051661, -0.5477225575051661, -0.5477225575051661}},
    // Complex pairs close to the axis, 1 +- 0.0001i and +-0.0001i, are not double real roots.
    {{2, {1, 6, 1e-8, -21.99999992, 15.00000015}}, {-3, -5}},
    {{1, {0, 1, -2, 1e-8, -2e-8}}, {2}},
};

TEST(RealRootsTest, EquationsWithKnownRoots) {
  for (const KnownCase& c : kKnownCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.eq.type << ": " << c.eq.coef[0] << ", " << c.eq.coef[1] << ", "
                                    << c.eq.coef[2] << ", " << c.eq.coef[3] << ", " << c.eq.coef[4]);
    std::vector<double> listed = ListedRoots(c.eq);
    EXPECT_EQ(Mismatch(listed, c.roots), "");
    // Within 1e-9 relative, far inside the shown precision.
    std::sort(listed.begin(), listed.end());
    std::vector<double> truth = c.roots;
    std::sort(truth.begin(), truth.end());
    for (size_t i = 0; i < std::min(listed.size(), truth.size()); i++)
      EXPECT_NEAR(listed[i], truth[i], 1e-9 * std::max(1e-6, std::fabs(truth[i])));
  }
}

TEST(RealRootsTest, ResultTextsOfMultipleRoots) {
  CQuarnEquationCtrlParam quartic(1, 8, 23, 28, 12, 2);
  quartic.Calculate();
  EXPECT_EQ(quartic.strResult.str(), L"X=-1.000\r\nX=-2.000\r\nX=-2.000\r\nX=-3.000\r\n");
  CQuarnEquationCtrlParam cubic(0, 1, 0, 0, 1e-9, 1);
  cubic.Calculate();
  EXPECT_EQ(cubic.strResult.str(), L"X=-0.001 \r\n");
  CQuarnEquationCtrlParam none(1, 0, 0, 0, 1e-30, 2);
  none.Calculate();
  EXPECT_EQ(none.strResult.str(), L"方程无实根！");
}

// The coefficient as a user types it at another scale: the shortest decimal of the product, so
// rounded afresh rather than the product's double.
double Typed(double coef, double factor) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", coef * factor);
  return std::strtod(text, nullptr);
}

// Equations with a multiple root list their real roots in one order, largest first, whatever
// the scale they are typed at: which closed-form position a split root falls into is rounding.
TEST(RealRootsTest, MultipleRootsKeepTheirOrderAtEveryScale) {
  const struct {
    Equation eq;
    const wchar_t* text;
  } cases[] = {
      // (x + 1)(x + 2)^2 (x + 3) and x (x - 1)^2 (x - 2): a double root between two simple ones.
      {{2, {1, 8, 23, 28, 12}}, L"X=-1.000\r\nX=-2.000\r\nX=-2.000\r\nX=-3.000\r\n"},
      {{2, {1, -4, 5, -2, 0}}, L"X=2.000\r\nX=1.000\r\nX=1.000\r\nX=0.000\r\n"},
      // (x - 1)^3 (x - 2) and (x - 2)^3 (x + 1): triple roots.
      {{2, {1, -5, 9, -7, 2}}, L"X=2.000\r\nX=1.000\r\nX=1.000\r\nX=1.000\r\n"},
      {{2, {1, -5, 6, 4, -8}}, L"X=2.000\r\nX=2.000\r\nX=2.000\r\nX=-1.000\r\n"},
      // (x - 1)^2 (x - 3)^2 and (x + 1)^2 (x - 2)^2: two double roots.
      {{2, {1, -8, 22, -24, 9}}, L"X=3.000\r\nX=3.000\r\nX=1.000\r\nX=1.000\r\n"},
      {{2, {1, -2, -3, 4, 4}}, L"X=2.000\r\nX=2.000\r\nX=-1.000\r\nX=-1.000\r\n"},
      // (x - 1)^2 (x^2 - 2x + 2) and (x + 3)^2 (x^2 + 1): a double root beside a complex pair.
      {{2, {1, -4, 7, -6, 2}}, L"X=1.000\r\nX=1.000\r\n"},
      {{2, {1, 6, 10, 6, 9}}, L"X=-3.000\r\nX=-3.000\r\n"},
      // Cubics (x - 1)^2 (x + 2) and (x + 1)^2 (x - 3): the simple root, then the double one.
      {{1, {0, 1, 0, -3, 2}}, L"X=-2.000 \r\nX=1.000 \r\nX=1.000 \r\n"},
      {{1, {0, 1, -1, -5, -3}}, L"X=3.000 \r\nX=-1.000 \r\nX=-1.000 \r\n"},
  };
  for (const auto& c : cases) {
    for (double factor : {1e-8, 1e-3, 1.0, 7.3, 1e8, -1e-8, -1e-3, -1.0, -7.3, -1e8}) {
      const double* k = c.eq.coef;
      SCOPED_TRACE(testing::Message() << "type " << c.eq.type << ": " << k[0] << ", " << k[1] << ", " << k[2] << ", "
                                      << k[3] << ", " << k[4] << " times " << factor);
      CQuarnEquationCtrlParam param(Typed(k[0], factor), Typed(k[1], factor), Typed(k[2], factor), Typed(k[3], factor),
                                    Typed(k[4], factor), c.eq.type);
      param.Calculate();
      EXPECT_EQ(param.strResult.str(), c.text);
    }
  }
}

// Equations of every kind, among them the tool's own examples: the same code and the same
// roots, in the same order, when every coefficient is multiplied by one factor.
TEST(RealRootsTest, ScalingEveryCoefficientChangesNothing) {
  std::vector<Equation> equations;
  for (const KnownCase& c : kKnownCases) equations.push_back(c.eq);
  const Equation examples[] = {
      {0, {0, 0, 1, -3, 2}},       {0, {0, 0, 0, 2, 4}},       {0, {0, 0, 1, 0, 1}},      {0, {0, 0, 1, -2, 1 + 1e-7}},
      {1, {0, 1, -6, 11, -6}},     {1, {0, 2, -4, -22, 24}},   {1, {0, 1, 0, -1e-4, 1}},  {1, {0, 1, 0, -3, 2}},
      {1, {0, 1, -3, 3, -1}},      {2, {1, 0, -10, 0, 9}},     {2, {1, -10, 35, -50, 24}}, {2, {1, 4, 6, 4, 1}},
      {2, {1, 0, 0, 1, 0}},        {2, {1, 4, 6, 4, 0}},       {2, {1, 1, 1, 1, 1}},      {2, {1, 0, 0, 0, -16}},
  };
  equations.insert(equations.end(), std::begin(examples), std::end(examples));
  for (const Equation& eq : equations) {
    int code = 0;
    std::vector<double> roots = ListedRoots(eq, &code);
    for (double factor : {1e-8, -1e-3, 7.3, 1e8}) {
      SCOPED_TRACE(testing::Message() << "type " << eq.type << ": " << eq.coef[0] << ", " << eq.coef[1] << ", "
                                      << eq.coef[2] << ", " << eq.coef[3] << ", " << eq.coef[4] << " times " << factor);
      int scaledCode = 0;
      std::vector<double> scaled = ListedRoots(Scaled(eq, factor), &scaledCode);
      EXPECT_EQ(scaledCode, code);
      // The scaled coefficients are rounded again, so ill-conditioned roots (1000 .. 1003) move
      // within their conditioning; what is shown must not. A negative factor reverses the
      // quadratic formula's order, as a negative leading coefficient does.
      EXPECT_EQ(Mismatch(scaled, roots), "");
      if (factor > 0 && scaled.size() == roots.size()) {
        for (size_t i = 0; i < roots.size(); i++) EXPECT_NEAR(scaled[i], roots[i], 1e-3 + 1e-6 * std::fabs(roots[i]));
      }
    }
  }
}

TEST(RealRootsTest, FamilyOfProductsListsEveryRealRootWithItsMultiplicity) {
  const int kPerDegree = 20000;
  for (int degree = 2; degree <= 4; degree++) {
    Family family(20261218 + degree);
    int wrong = 0;
    for (int n = 0; n < kPerDegree; n++) {
      FamilyMember member = family.Next(degree);
      Equation eq{degree - 2, {0, 0, 0, 0, 0}};
      std::copy(member.coef.begin(), member.coef.end(), eq.coef + (4 - degree));
      std::string mismatch = Mismatch(ListedRoots(eq), member.roots);
      if (mismatch.empty()) continue;
      if (++wrong <= 5) {
        const double* k = eq.coef;
        ADD_FAILURE() << "degree " << degree << ": " << std::setprecision(17) << k[0] << ", " << k[1] << ", " << k[2]
                      << ", " << k[3] << ", " << k[4] << ": " << mismatch;
      }
    }
    EXPECT_EQ(wrong, 0) << "degree " << degree << ", of " << kPerDegree;
  }
}

}  // namespace
