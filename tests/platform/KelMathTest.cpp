#include <gtest/gtest.h>

#include <limits>

#include <orba/KelMath.h>

namespace {

struct Comparison {
  double a, b, tol;
  bool isZero, equalTo, equalMore;  // IsZero(a, tol), EqualTo(a, b, tol), EqualMore(a, b, tol)
};

// Values are exact in binary, so each boundary case sits exactly on the boundary.
const Comparison kComparisons[] = {
    {0.25, 0.75, 0.25, true, false, false},
    {-0.25, -0.5, 0.25, true, true, true},
    {0.2500001, 0.0, 0.25, false, false, true},
    {1.0, 1.5, 0.5, false, true, true},    // a = b - tol: equal and not less, within tol
    {1.0, 1.5000001, 0.5, false, false, false},
    {2.0, 1.5, 0.5, false, true, true},    // a = b + tol
    {2.0000001, 1.5, 0.5, false, false, true},
    {0.0, 0.0, 0.0, true, true, true},
    {-3.0, 1.0, 0.0, false, false, false},
    {5.0, 1.0, 0.0, false, false, true},
};

}  // namespace

TEST(KelMath, ComparisonsIncludeTheirBoundary) {
  for (const Comparison& c : kComparisons) {
    SCOPED_TRACE(testing::Message() << "a=" << c.a << " b=" << c.b << " tol=" << c.tol);
    EXPECT_EQ(CKelMath::IsZero(c.a, c.tol), c.isZero);
    EXPECT_EQ(CKelMath::EqualTo(c.a, c.b, c.tol), c.equalTo);
    EXPECT_EQ(CKelMath::EqualMore(c.a, c.b, c.tol), c.equalMore);
  }
}

TEST(KelMath, NaNIsNeverWithinTolerance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(CKelMath::IsZero(nan, 1.0));
  EXPECT_FALSE(CKelMath::EqualTo(nan, 0.0, 1.0));
  EXPECT_FALSE(CKelMath::EqualMore(nan, 0.0, 1.0));
  EXPECT_FALSE(CKelMath::EqualMore(0.0, nan, 1.0));
}
