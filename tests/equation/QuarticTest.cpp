#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "equation/CQuarnEquation4Param.h"

namespace {

const CComplex kMarker(0, 0.01);

struct QuarticCase {
  double a, b, c, d, e;
  std::vector<CComplex> roots;  // in the order reported
};

void ExpectRoots(const CQuarnEquation4Param& solver, const std::vector<CComplex>& roots) {
  for (size_t i = 0; i < 4; i++) {
    EXPECT_NEAR(solver.Root[i].Real, roots[i].Real, 1e-6) << "root " << i;
    EXPECT_NEAR(solver.Root[i].Imag, roots[i].Imag, 1e-6) << "root " << i;
  }
}

TEST(CQuarnEquation4ParamTest, PureQuarticListsEachRootOnce) {
  const QuarticCase cases[] = {
      // x^4 = 16: 2, -2, 2i, -2i.
      {1, 0, 0, 0, -16, {{2, 0}, {-2, 0}, {0, 2}, {0, -2}}},
      {-1, 0, 0, 0, 16, {{2, 0}, {-2, 0}, {0, 2}, {0, -2}}},
      // x^4 = -16: no real root.
      {1, 0, 0, 0, 16, {kMarker, kMarker, kMarker, kMarker}},
      {-1, 0, 0, 0, -16, {kMarker, kMarker, kMarker, kMarker}},
      // x^4 = 0: a quadruple root 0.
      {1, 0, 0, 0, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {3, 0, 0, 0, 0.0625 * -3, {{0.5, 0}, {-0.5, 0}, {0, 0.5}, {0, -0.5}}},
  };
  for (const QuarticCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", 0, 0, 0, " << c.e);
    CQuarnEquation4Param solver(c.a, c.b, c.c, c.d, c.e);
    ASSERT_TRUE(solver.Solve());
    ExpectRoots(solver, c.roots);
  }
}

TEST(CQuarnEquation4ParamTest, QuadrupleZeroRootsAreExactZeros) {
  CQuarnEquation4Param solver(1, 0, 0, 0, 0);
  solver.Solve();
  for (const CComplex& root : solver.Root) {
    EXPECT_FALSE(std::signbit(root.Real));
    EXPECT_EQ(root.Imag, 0);
  }
}

TEST(CQuarnEquation4ParamTest, Biquadratic) {
  const QuarticCase cases[] = {
      {1, 0, -10, 0, 9, {{3, 0}, {-3, 0}, {1, 0}, {-1, 0}}},
      {1, 0, -5, 0, -36, {{3, 0}, {-3, 0}, kMarker, kMarker}},
      {1, 0, 1, 0, 1, {kMarker, kMarker, kMarker, kMarker}},
      {2, 0, -8, 0, 0, {{2, 0}, {-2, 0}, {0, 0}, {0, 0}}},  // x^2 = 4 or 0
      // z^2 + 5z + 4: both values of x^2 negative.
      {1, 0, 5, 0, 4, {kMarker, kMarker, kMarker, kMarker}},
      // Every term positive: no real root, however small c and e are.
      {1, 0, 1e-7, 0, 1e-7, {kMarker, kMarker, kMarker, kMarker}},
      // (x^2 - 2.25)^2: a double value of x^2, two double roots.
      {1, 0, -4.5, 0, 5.0625, {{1.5, 0}, {-1.5, 0}, {1.5, 0}, {-1.5, 0}}},
  };
  for (const QuarticCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", 0, " << c.c << ", 0, " << c.e);
    CQuarnEquation4Param solver(c.a, c.b, c.c, c.d, c.e);
    ASSERT_TRUE(solver.Solve());
    ExpectRoots(solver, c.roots);
  }
}

TEST(CQuarnEquation4ParamTest, FerrariFactorOrder) {
  const QuarticCase cases[] = {
      {1, -10, 35, -50, 24, {{2, 0}, {1, 0}, {4, 0}, {3, 0}}},
      {1, 4, 6, 4, 1, {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}},
      // (x + 1)^4 - 1 = (x^2 + 2x + 2)(x^2 + 2x): t is exactly 0 here too, but y^2 != E.
      {1, 4, 6, 4, 0, {{-1, 1}, {-1, -1}, {0, 0}, {-2, 0}}},
      // (x + 1)^4 = 1e-5: y^2 - E = 1e-5 lies beyond the tolerance, x = -1 +- 1e-5^(1/4).
      {1, 4, 6, 4, 1 - 1e-5, {{-1, 0.0562341}, {-1, -0.0562341}, {-0.9437659, 0}, {-1.0562341, 0}}},
      // (x - 8.9)^4: t is exactly 0 and y^2 - E is rounding only; the quadruple root stays whole.
      {1, -35.6, 475.26, -2819.876, 6274.2241, {{8.9, 0}, {8.9, 0}, {8.9, 0}, {8.9, 0}}},
      // x^4 + x = x(x + 1)(x^2 - x + 1).
      {1, 0, 0, 1, 0, {{0, 0}, {-1, 0}, {0.5, std::sqrt(3.0) / 2}, {0.5, -std::sqrt(3.0) / 2}}},
  };
  for (const QuarticCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c << ", " << c.d << ", " << c.e);
    CQuarnEquation4Param solver(c.a, c.b, c.c, c.d, c.e);
    ASSERT_TRUE(solver.Solve());
    ExpectRoots(solver, c.roots);
  }
}

TEST(CQuarnEquation4ParamTest, ResolventOfTheTripleCase) {
  // x^4 + 4x^3 + 6x^2 + 4x + 1 = (x + 1)^4: resolvent 8(y - 1)^3, y = 1 and t exactly 0.
  CQuarnEquation4Param solver;
  EXPECT_NEAR(solver.CalcResolventRoot(1, 4, 6, 4, 1), 1, 1e-12);
  EXPECT_EQ(solver.CalcResolventSqrt(1, 4, 6), 0);
}

// The quartic evaluated at x.
std::complex<double> Residual(const CQuarnEquation4Param& s, std::complex<double> x) {
  return (((s.CoefA * x + s.CoefB) * x + s.CoefC) * x + s.CoefD) * x + s.CoefE;
}

TEST(CQuarnEquation4ParamTest, FerrariRootsSatisfyTheQuartic) {
  const double cases[][5] = {
      {1, 1, 1, 1, 1}, {2, -3, 0.5, 7, -1}, {1, 4, 6, 4, 0}, {-1, 2, 0, -3, 5}, {1, -2, 3, -4, 5}, {1, 1, 0, 0, -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k[0] << ", " << k[1] << ", " << k[2] << ", " << k[3] << ", " << k[4]);
    CQuarnEquation4Param solver(k[0], k[1], k[2], k[3], k[4]);
    ASSERT_TRUE(solver.Solve());
    for (const CComplex& root : solver.Root) {
      EXPECT_LT(std::abs(Residual(solver, {root.Real, root.Imag})), 1e-8) << root.Real << " " << root.Imag;
    }
  }
}

TEST(CQuarnEquation4ParamTest, NoRootOfXFourPlusLowerTermsIsRealForAllOnes) {
  CQuarnEquation4Param solver(1, 1, 1, 1, 1);
  solver.Solve();
  for (const CComplex& root : solver.Root) EXPECT_GE(std::fabs(root.Imag), 1e-6);
}

TEST(CQuarnEquation4ParamTest, NonFiniteCoefficientsNeverCrash) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double cases[][5] = {
      {1, 0, 0, 0, nan}, {1, 0, 0, 0, -inf}, {1, 0, nan, 0, 1}, {1, 0, inf, 0, 1},
      {1, nan, 1, 1, 1}, {1, 1, 1, inf, 1},  {nan, 1, 1, 1, 1}, {inf, 0, 0, 0, 1},
      {0, 1, 2, 3, 4},   {0, 0, 1, 0, 1},    {1e-300, 1e300, 1, 1, 1},
  };
  for (const auto& k : cases) {
    CQuarnEquation4Param solver(k[0], k[1], k[2], k[3], k[4]);
    EXPECT_TRUE(solver.Solve());
  }
}

}  // namespace
