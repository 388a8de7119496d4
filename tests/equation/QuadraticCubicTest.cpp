#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "equation/CQuarnEquation2Param.h"
#include "equation/CQuarnEquation3Param.h"

namespace {

const double kNear = 1e-9;

struct QuadraticCase {
  double a, b, c;
  int code;
  std::vector<double> roots;  // X1, X2 as far as the code writes them
};

TEST(CQuarnEquation2ParamTest, SolveCodesAndRoots) {
  const QuadraticCase cases[] = {
      {1, -3, 2, 2, {2, 1}},
      {1, -2, 1, 2, {1, 1}},
      {1, 0, 1, -1, {}},
      {0, 2, 4, 1, {-2}},
      {0, 0, 0, 3, {}},
      {0, 0, 5, -1, {}},
      {1, 0, 0, 0, {}},
      {0, 3, 0, 0, {}},
      {1, 0, -4, 2, {2, -2}},
      {-1, 0, 4, 2, {-2, 2}},  // X1 is the larger root only for a positive a
      // Discriminant about -4e-7, roots 1 +- 0.00032i: closer to the axis than half a unit of
      // the shown last digit, so shown as the double root 1.
      {1, -2, 1 + 1e-7, 2, {1, 1}},
      // The same boundary, v = 0.0005 in x^2 + v^2, is included; beyond it there is no real root.
      {1, 0, 2.5e-7, 2, {0, 0}},
      {1e-8, 0, 2.5e-15, 2, {0, 0}},
      {1, 0, 2.6e-7, -1, {}},
      {0.125, 0, 2e-6, -1, {}},  // +-0.004i
      // Small coefficients are coefficients: only exact zeros make the degenerate cases.
      {1e-7, 2, 4, 2, {-2.00000020000004, -19999997.9999998}},
      {2, 1e-7, -1e-7, 2, {0.000223581799147521, -0.000223631799147521}},
      {1e-7, -3e-7, 2e-7, 2, {2, 1}},
      {1e-300, 0, 0, 0, {}},
      // No overflow of b^2 and no cancellation: roots -1e-200 and -1e200.
      {1, 1e200, 1, 2, {-1e-200, -1e200}},
      {1e-200, -1, 1e-200, 2, {1e200, 1e-200}},
  };
  for (const QuadraticCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c);
    CQuarnEquation2Param solver(c.a, c.b, c.c);
    ASSERT_EQ(solver.Solve(), c.code);
    const double found[2] = {solver.X1, solver.X2};
    for (size_t i = 0; i < c.roots.size(); i++)
      EXPECT_NEAR(found[i], c.roots[i], kNear * std::max(1e-300, std::fabs(c.roots[i]))) << "root " << i;
  }
}

TEST(CQuarnEquation2ParamTest, ADoubleRootSplitByRoundingIsOneDoubleRoot) {
  // (x - r)^2 with b and c the double products: b^2 - 4ac is rounding, of either sign, and far
  // beyond 1e-6 for large r.
  for (double r : {8.9, 1000.1, 123456.7, 1e-5 * 3.3}) {
    for (double a : {1.0, -3e-8, 7e7}) {
      CQuarnEquation2Param solver(a, -2 * r * a, r * r * a);
      ASSERT_EQ(solver.Solve(), 2) << r << " " << a;
      EXPECT_NEAR(solver.X1, r, 1e-9 * r);
      EXPECT_NEAR(solver.X2, r, 1e-9 * r);
    }
  }
}

TEST(CQuarnEquation2ParamTest, LinearRoot) {
  CQuarnEquation2Param solver;
  EXPECT_DOUBLE_EQ(solver.LinearRoot(4, 2), -0.5);
}

struct ComplexCase {
  CComplex a, b, c;
  CComplex root1, root2;
};

TEST(CQuarnEquation2ParamTest, SolveComplexRootsInPrincipalOrder) {
  const ComplexCase cases[] = {
      // x^2 - 3x + 2: Delta 1, s1 = 1 first.
      {{1, 0}, {-3, 0}, {2, 0}, {2, 0}, {1, 0}},
      // x^2 + 1: Delta -4, s1 = 2i.
      {{1, 0}, {0, 0}, {1, 0}, {0, 1}, {0, -1}},
      // x^2 - (3 + i)x + (2 + 2i) = (x - 2)(x - 1 - i): Delta = (3+i)^2 - 4(2+2i) = -2i.
      {{1, 0}, {-3, -1}, {2, 2}, {2, 0}, {1, 1}},
      // 2x^2 + 4ix - 2 = 2(x + i)^2: a double root -i.
      {{2, 0}, {0, 4}, {-2, 0}, {0, -1}, {0, -1}},
  };
  for (const ComplexCase& c : cases) {
    CQuarnEquation2Param solver;
    ASSERT_TRUE(solver.SolveComplex(c.a, c.b, c.c));
    EXPECT_NEAR(solver.Root1.Real, c.root1.Real, kNear);
    EXPECT_NEAR(solver.Root1.Imag, c.root1.Imag, kNear);
    EXPECT_NEAR(solver.Root2.Real, c.root2.Real, kNear);
    EXPECT_NEAR(solver.Root2.Imag, c.root2.Imag, kNear);
  }
}

TEST(CQuarnEquation2ParamTest, CalcDeltaCleansTheSquaresRoundingOnly) {
  CQuarnEquation2Param solver;
  // (-3)^2 by the polar form carries about -2.2e-15 in its imaginary part: cleaned to 0.
  solver.CalcDelta(CComplex(1, 0), CComplex(-3, 0), CComplex(2, 0));
  EXPECT_EQ(solver.Delta.Imag, 0);
  EXPECT_NEAR(solver.Delta.Real, 1, kNear);
  // A real imaginary part of the square is kept: (1 + i)^2 = 2i.
  solver.CalcDelta(CComplex(1, 0), CComplex(1, 1), CComplex(0, 0));
  EXPECT_NEAR(solver.Delta.Imag, 2, kNear);
}

struct CubicCase {
  double a, b, c, d;
  int code;
  std::vector<double> roots;  // in the order reported
};

TEST(CQuarnEquation3ParamTest, SolveCodesAndRootOrder) {
  const CubicCase cases[] = {
      {1, -6, 11, -6, 3, {3, 1, 2}},
      {2, -4, -22, 24, 3, {4, -3, 1}},
      {1, 0, 0, -8, 1, {2}},
      // u is a tiny negative number here; its real cube root is taken.
      {1, 0, -1e-4, 1, 1, {-1.0000333}},
      {1, -3, 3, -1, 2, {1, 1, 1}},
      {1, 0, -3, 2, 2, {-2, 1, 1}},
      {1, 0, -3, -2, 2, {2, -1, -1}},  // q < 0
      {-1, 0, 0, 27, 1, {3}},
  };
  for (const CubicCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c << ", " << c.d);
    CQuarnEquation3Param solver(c.a, c.b, c.c, c.d);
    ASSERT_EQ(solver.Solve(c.a, c.b, c.c, c.d), c.code);
    const double found[3] = {solver.X1, solver.X2, solver.X3};
    for (size_t i = 0; i < c.roots.size(); i++) EXPECT_NEAR(found[i], c.roots[i], 1e-6) << "root " << i;
  }
}

TEST(CQuarnEquation3ParamTest, DepressedCubicTerms) {
  CQuarnEquation3Param solver;
  // 2x^3 - 4x^2 - 22x + 24 by hand: p = c/a - b^2/(3a^2) = -11 - 16/12,
  // q = d/a + 2b^3/(27a^3) - bc/(3a^2) = 12 - 16/27 - 88/12.
  EXPECT_NEAR(solver.CalcP(2, -4, -22), -11 - 16.0 / 12, 1e-12);
  EXPECT_NEAR(solver.CalcQ(2, -4, -22, 24), 12 - 16.0 / 27 - 88.0 / 12, 1e-12);
  double p = -11 - 16.0 / 12;
  double q = 12 - 16.0 / 27 - 88.0 / 12;
  EXPECT_NEAR(solver.CalcDelta(2, -4, -22, 24), std::pow(p / 3, 3) + std::pow(q / 2, 2), 1e-12);
}

TEST(CQuarnEquation3ParamTest, ANearDoubleRootIsDecidedByTheCubicNotByAFixedDelta) {
  // x^3 - 3x + 2 + eps = (x - 1)^2 (x + 2) + eps: roots 1 +- sqrt(-eps/3) near 1, and about -2.
  const CubicCase cases[] = {
      {1, 0, -3, 2 + 4e-7, 1, {-2.00000004444}},  // 1 +- 0.000365i: no real root there
      {1, 0, -3, 2 - 4e-7, 3, {1.00036512615, -1.99999995556, 0.999634829403}},
      {1, 0, -3, 2 + 4e-6, 1, {-2.00000044444}},
      {1, 0, -3, 2 - 4e-6, 3, {1.00115447842, -1.99999955556, 0.998845077132}},
  };
  for (const CubicCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d);
    CQuarnEquation3Param solver(c.a, c.b, c.c, c.d);
    ASSERT_EQ(solver.Solve(c.a, c.b, c.c, c.d), c.code);
    const double found[3] = {solver.X1, solver.X2, solver.X3};
    for (size_t i = 0; i < c.roots.size(); i++) EXPECT_NEAR(found[i], c.roots[i], 1e-10) << "root " << i;
  }
  // Rounding alone: (x - 1.1)^2 (x + 2.2) and (x - 1000.3)^3 with double products.
  double r = 1.1;
  double s = -2.2;
  CQuarnEquation3Param doubled;
  ASSERT_EQ(doubled.Solve(1, -2 * r - s, r * r + 2 * r * s, -r * r * s), 2);
  EXPECT_NEAR(doubled.X1, s, 1e-12);
  EXPECT_NEAR(doubled.X2, r, 1e-9);
  EXPECT_EQ(doubled.X2, doubled.X3);
  r = 1000.3;
  CQuarnEquation3Param tripled;
  ASSERT_EQ(tripled.Solve(-2, 6 * r, -6 * r * r, 2 * r * r * r), 2);
  for (double x : {tripled.X1, tripled.X2, tripled.X3}) EXPECT_NEAR(x, r, 1e-9 * r);
}

TEST(CQuarnEquation3ParamTest, NonFiniteCoefficientsPropagateWithoutHanging) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {nan, inf, -inf}) {
    CQuarnEquation3Param solver(1, bad, 1, 1);
    int code = solver.Solve(1, bad, 1, 1);
    EXPECT_TRUE(code >= 1 && code <= 3);
    EXPECT_FALSE(std::isfinite(solver.X1));
  }
}

}  // namespace
