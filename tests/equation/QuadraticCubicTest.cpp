#include <gtest/gtest.h>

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
      // Discriminant about -4e-7: negative within the tolerance, taken as 0.
      {1, -2, 1 + 1e-7, 2, {1, 1}},
      // Coefficients zero within 1e-6 count as zero in the case analysis.
      {1e-7, 2, 4, 1, {-2}},
      {2, 1e-7, -1e-7, 0, {}},
      // The tolerance includes its boundary: b^2 - 4ac = -1e-6 still counts as non-negative.
      {0.125, 0, 2e-6, 2, {0, 0}},
  };
  for (const QuadraticCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c);
    CQuarnEquation2Param solver(c.a, c.b, c.c);
    ASSERT_EQ(solver.Solve(), c.code);
    const double found[2] = {solver.X1, solver.X2};
    for (size_t i = 0; i < c.roots.size(); i++) EXPECT_NEAR(found[i], c.roots[i], kNear) << "root " << i;
  }
}

TEST(CQuarnEquation2ParamTest, DiscriminantJustBeyondTheToleranceHasNoRealRoot) {
  CQuarnEquation2Param solver(0.125, 0, 2.02e-6);
  EXPECT_EQ(solver.Solve(), -1);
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

TEST(CQuarnEquation3ParamTest, DeltaWithinTheToleranceOnEitherSideTakesTheRepeatedRoot) {
  // x^3 - 3x + 2 + eps: Delta = (q/2)^2 - 1 with q = 2 + eps, about eps, for eps of both signs.
  for (double eps : {4e-7, -4e-7}) {
    CQuarnEquation3Param solver(1, 0, -3, 2 + eps);
    EXPECT_EQ(solver.Solve(1, 0, -3, 2 + eps), 2) << eps;
  }
  CQuarnEquation3Param beyond(1, 0, -3, 2 + 4e-6);
  EXPECT_EQ(beyond.Solve(1, 0, -3, 2 + 4e-6), 1);
  CQuarnEquation3Param below(1, 0, -3, 2 - 4e-6);
  EXPECT_EQ(below.Solve(1, 0, -3, 2 - 4e-6), 3);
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
