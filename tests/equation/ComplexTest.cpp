/*
 * Pins complex arithmetic, integer powers and the listing of n-th roots to values worked out by
 * hand. The member and free forms of power and roots are held to the same conventions: a zero base
 * or divisor yields zero, and NaN passes through. Root lists hold the number itself at index 0 and
 * its roots from index 1, so n roots make n + 1 entries.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "equation/CComplex.h"

namespace {

// An absolute tolerance: at 1024, the largest value compared, neighbouring doubles lie about
// 2.3e-13 apart, which leaves room for roughly four steps of rounding.
const double kNear = 1e-12;

void ExpectNear(const CComplex& actual, double re, double im) {
  EXPECT_NEAR(actual.Real, re, kNear);
  EXPECT_NEAR(actual.Imag, im, kNear);
}

TEST(CComplexTest, ArithmeticLeavesOperandsAlone) {
  const CComplex a(1, 2);
  const CComplex b(3, -4);
  ExpectNear(a + b, 4, -2);
  ExpectNear(a - b, -2, 6);
  ExpectNear(a * b, 11, 2);      // (1 + 2i)(3 - 4i) = 3 - 4i + 6i + 8
  ExpectNear(a / b, -0.2, 0.4);  // (1 + 2i)(3 + 4i) / 25
  ExpectNear(a, 1, 2);
  ExpectNear(b, 3, -4);
  ExpectNear(CComplex(), 0, 0);
}

TEST(CComplexTest, DivisionByExactZeroGivesZero) {
  // Both signed zeros compare equal to 0, so they must take the zero branch and not yield
  // infinities or NaN.
  for (const CComplex& zero : {CComplex(0, 0), CComplex(0, -0.0), CComplex(-0.0, 0)}) {
    CComplex q = CComplex(5, 7) / zero;
    EXPECT_EQ(q.Real, 0);
    EXPECT_EQ(q.Imag, 0);
  }
  // A NaN divisor is no zero: it propagates.
  CComplex q = CComplex(5, 7) / CComplex(std::nan(""), 0);
  EXPECT_TRUE(std::isnan(q.Real));
  // A small divisor is divided by.
  EXPECT_NEAR((CComplex(1, 0) / CComplex(1e-3, 0)).Real, 1e3, 1e-9);
}

TEST(CComplexTest, PowByPolarForm) {
  struct Case {
    CComplex z;
    int n;
    double re, im;
  };
  // Negative exponents are reciprocals: (1 + i)^-2 = 1 / (2i) = -0.5i.
  const Case cases[] = {
      {{2, 0}, 10, 1024, 0},  {{2, 0}, -3, 0.125, 0}, {{0, 1}, 2, -1, 0},  {{1, 1}, 4, -4, 0},
      {{1, 1}, -2, 0, -0.5},  {{3, 4}, 0, 1, 0},      {{-2, 0}, 3, -8, 0}, {{0, -1}, 3, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.z.Real << ", " << c.z.Imag << ")^" << c.n);
    ExpectNear(c.z.Pow(c.n), c.re, c.im);
    ExpectNear(ComplexPow(c.z, c.n), c.re, c.im);
  }
}

TEST(CComplexTest, PowOfZeroIsZeroForEveryExponent) {
  // By this convention 0^0 is 0, not 1, and negative exponents give 0 instead of infinity.
  for (int n : {0, 1, -1, 5, INT_MIN}) {
    CComplex p = CComplex(0, 0).Pow(n);
    EXPECT_EQ(p.Real, 0);
    EXPECT_EQ(p.Imag, 0);
  }
}

TEST(CComplexTest, PowLeavesPolarRoundingInTheImaginaryPart) {
  // (-3)^2 by the polar form: theta = pi, phi = 2pi, sin(2pi) * 9 is about -2.2e-15.
  CComplex p = CComplex(-3, 0).Pow(2);
  EXPECT_NEAR(p.Real, 9, 1e-12);
  EXPECT_LT(p.Imag, 0);
  EXPECT_GT(p.Imag, -1e-14);
  // -0.0 is not negative: (-3, -0.0) also takes theta = pi.
  EXPECT_EQ(CComplex(-3, -0.0).Pow(1).Imag, CComplex(-3, 0).Pow(1).Imag);
}

TEST(CComplexTest, PowOfExtremeExponentsStaysFinite) {
  // |n| of INT_MIN is formed without overflow: 1^n = 1.
  ExpectNear(CComplex(1, 0).Pow(INT_MIN), 1, 0);
  ExpectNear(CComplex(1, 0).Pow(INT_MAX), 1, 0);
}

TEST(CComplexTest, RootsListTheNumberThenItsRootsCounterClockwise) {
  CArray<CComplex, CComplex> list;
  ASSERT_TRUE(CComplex(-4, 0).Roots(list, 2));
  ASSERT_EQ(list.GetSize(), 3);
  ExpectNear(list[0], -4, 0);
  ExpectNear(list[1], 0, 2);
  ExpectNear(list[2], 0, -2);
  // Compared exactly, since ExpectNear would also accept a residue that had been rounded away.
  EXPECT_NE(list[1].Real, 0);  // 2cos(pi/2): not cleaned to zero
  EXPECT_NE(list[2].Real, 0);

  ASSERT_TRUE(CComplex(8, 0).Roots(list, 3));
  ASSERT_EQ(list.GetSize(), 4);
  ExpectNear(list[0], 8, 0);
  ExpectNear(list[1], 2, 0);
  ExpectNear(list[2], -1, std::sqrt(3.0));
  ExpectNear(list[3], -1, -std::sqrt(3.0));

  // The principal root of a number below the real axis has argument theta / n < 0.
  ASSERT_TRUE(ComplexRoots(list, CComplex(0, -8), 3));
  // Here theta = -pi/2, so the first root is 2(cos(-pi/6) + i sin(-pi/6)) = sqrt(3) - i.
  ExpectNear(list[1], std::sqrt(3.0), -1);
}

TEST(CComplexTest, RootsOfZeroAndOfNonPositiveCounts) {
  CArray<CComplex, CComplex> list;
  CComplex(0, 0).Roots(list, 3);
  ASSERT_EQ(list.GetSize(), 4);
  for (const CComplex& z : list) ExpectNear(z, 0, 0);

  // The list still holds four zeros on entry; a count below 1 must leave just the number.
  for (int n : {0, -2}) {
    CComplex(5, 6).Roots(list, n);
    ASSERT_EQ(list.GetSize(), 1);
    ExpectNear(list[0], 5, 6);
  }
}

TEST(CComplexTest, RootsEmptiesTheListFirstAndAllowsLargeCounts) {
  CArray<CComplex, CComplex> list;
  list.Add(CComplex(9, 9));
  list.Add(CComplex(9, 9));
  // Were the two old entries kept, the size would be 67 instead of 65.
  CComplex(1, 0).Roots(list, 64);
  ASSERT_EQ(list.GetSize(), 65);
  for (INT_PTR k = 1; k < list.GetSize(); k++) {
    CComplex z = list[k];
    EXPECT_NEAR(z.Real * z.Real + z.Imag * z.Imag, 1, 1e-12);
  }
  // Index 17 is root k = 16, a quarter turn: the angle is pi/2 and the root is i.
  ExpectNear(list[17], std::cos(2 * M_PI * 16 / 64), std::sin(2 * M_PI * 16 / 64));
}

TEST(CComplexTest, NaNPropagates) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(CComplex(nan, 0).Pow(2).Real));
  CArray<CComplex, CComplex> list;
  CComplex(nan, 1).Roots(list, 2);
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_TRUE(std::isnan(list[1].Real));
}

}  // namespace
