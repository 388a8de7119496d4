#include "CQuarnEquation2Param.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "QuarnPolynomial.h"

IMPLEMENT_DYNAMIC(CQuarnEquation2Param, CVemoParam)

namespace {

// At or below this the imaginary part of a computed complex square is rounding: set to 0.
const double SQUARE_IMAG_BOUND = 1e-10;

// A discriminant b^2 - 4ac counts as zero down to -(DISPLAY_DELTA a^2 + roundings of its terms).
// In the roots u +- iv that is 4v^2 <= 1e-6, v <= 0.0005: a pair closer to the real axis than
// half a unit of the shown last digit is shown as its double real root u. The second part is
// the rounding of the coefficients and of the two products, which alone can split a double root.
const double DISPLAY_DELTA = 1e-6;
const double DELTA_ROUNDINGS = 16 * (DBL_EPSILON / 2);

// The coefficients are multiplied by the power of two that brings the largest to [1, 2), which
// is exact: then no square overflows, and only a coefficient below 1e-150 of the largest
// can lose a product to underflow. Every comparison below is homogeneous, so the scale changes
// no decision.
const int SAFE_SMALLEST_EXPONENT = -498;  // 2^-498, about 1e-150

// In double, or in long double where the scaled coefficients still lie too far apart for
// their products (1e-300 x^2 - 1e15 x + 1e250: a c underflows beside b^2), whose range holds
// every product of doubles.
template <class Real>
struct ScaledQuadratic {
  Real a, b, c;
  ScaledQuadratic(double a0, double b0, double c0) : a(a0), b(b0), c(c0) {
    double largest = std::max({std::fabs(a0), std::fabs(b0), std::fabs(c0)});
    if (!(largest > 0) || !std::isfinite(largest)) return;
    int e = BinaryExponent(largest);
    double down = e > -1000 && e < 1000 ? PowerOfTwo(-e) : std::ldexp(1.0, -e);
    a *= down;
    b *= down;
    c *= down;
  }
  Real Delta() const { return b * b - a * 4 * c; }
  Real Rounding() const { return DELTA_ROUNDINGS * (b * b + std::fabs(a * 4 * c)); }
  Real DeltaTolerance() const { return DISPLAY_DELTA * a * a + Rounding(); }
};

// Whether the coefficients, brought to a largest of about 1, hold one below 1e-150 that
// is not 0: then the products of the discriminant may underflow in double.
bool NeedsWideRange(double a, double b, double c) {
  double largest = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
  if (!(largest > 0) || !std::isfinite(largest)) return false;
  // By the binary exponents (cheaper than quotients).
  int top = BinaryExponent(largest);
  for (double k : {a, b, c}) {
    if (k != 0 && BinaryExponent(k) - top < SAFE_SMALLEST_EXPONENT) return true;
  }
  return false;
}

template <class Real>
bool DeltaNonNegative(double a, double b, double c) {
  ScaledQuadratic<Real> q(a, b, c);
  return q.Delta() >= -q.DeltaTolerance();
}

// The roots, X1 first as the formula gives it, in Real.
template <class Real>
void RealRoots(double a, double b, double c, Real* x1, Real* x2) {
  ScaledQuadratic<Real> q(a, b, c);
  Real d = q.Delta();
  if (d <= q.Rounding()) {
    *x1 = *x2 = -q.b / (q.a * 2);
    return;
  }
  Real s = std::sqrt(d);
  if (q.b >= 0) {
    Real h = -(q.b + s) * 0.5;
    *x1 = q.c / h;
    *x2 = h / q.a;
  } else {
    Real h = (s - q.b) * 0.5;
    *x1 = h / q.a;
    *x2 = q.c / h;
  }
}

// X1 and X2 from the roots x1, x2 (long double, where 1e-320 x^2 + x + 1 has its root -1e320):
// divided by 2^Exponent, which brings them into the range of a double.
void StoreRoots(CQuarnEquation2Param& q, long double x1, long double x2) {
  if (std::fabs(x1) <= DBL_MAX && std::fabs(x2) <= DBL_MAX) {
    q.X1 = static_cast<double>(x1);
    q.X2 = static_cast<double>(x2);
    return;
  }
  q.Exponent = RangeShift(std::fmax(std::fabs(x1), std::fabs(x2)));
  q.X1 = static_cast<double>(std::ldexp(x1, -q.Exponent));
  q.X2 = static_cast<double>(std::ldexp(x2, -q.Exponent));
}

}  // namespace

CQuarnEquation2Param::CQuarnEquation2Param() = default;

CQuarnEquation2Param::CQuarnEquation2Param(double a, double b, double c) : CoefA(a), CoefB(b), CoefC(c) {}

CQuarnEquation2Param::CQuarnEquation2Param(CComplex a, CComplex b, CComplex c)
    : ComplexA(a), ComplexB(b), ComplexC(c) {}

int CQuarnEquation2Param::Solve() {
  double a = CoefA;
  double b = CoefB;
  double c = CoefC;

  // The cases by exact zeros: a typed coefficient is what it is, and a fixed tolerance on it
  // would change the answer when the whole equation is scaled (1e-7 x^2 - 3e-7 x + 2e-7).
  if (a == 0) {
    if (b == 0) return c == 0 ? 3 : -1;
    if (c == 0) return 0;
    StoreRoots(*this, -static_cast<long double>(c) / b, 0);
    return 1;
  }
  // a*x^2 = 0.
  if (b == 0 && c == 0) return 0;
  if (!IsDeltaNonNegative(a, b, c)) return -1;
  CalcRealRoots(a, b, c);
  return 2;
}

BOOL CQuarnEquation2Param::IsDeltaNonNegative(double a, double b, double c) {
  return NeedsWideRange(a, b, c) ? DeltaNonNegative<long double>(a, b, c) : DeltaNonNegative<double>(a, b, c);
}

void CQuarnEquation2Param::CalcRealRoots(double a, double b, double c) {
  // X1 = (-b + s) / 2a and X2 = (-b - s) / 2a with s = sqrt(b^2 - 4ac). The one of the two in
  // which -b and -s have the same sign is computed so, the other as c / (a * it) from the
  // product of the roots: no cancellation, so neither a tiny root next to a large one nor
  // 1e200 x next to x^2 and 1 loses its digits. A discriminant that is negative within its
  // tolerance, or positive within its rounding, gives the double root -b / 2a: two real roots
  // that only rounding set apart are one double root, two that the equation sets apart stay two.
  // In double; in long double where the products would underflow there, or a root lies beyond
  // the range of a double (1e-320 x^2 + x + 1 has the root -1e320).
  if (!NeedsWideRange(a, b, c)) {
    RealRoots<double>(a, b, c, &X1, &X2);
    if (std::isfinite(X1) && std::isfinite(X2)) return;
  }
  long double x1 = 0;
  long double x2 = 0;
  RealRoots<long double>(a, b, c, &x1, &x2);
  StoreRoots(*this, x1, x2);
}

BOOL CQuarnEquation2Param::CalcDelta(CComplex a, CComplex b, CComplex c) {
  // Delta = b^2 - 4ac, the square by the polar form with its rounding imaginary part cleaned.
  CComplex square = b.Pow(2);
  if (fabs(square.Imag) <= SQUARE_IMAG_BOUND) square.Imag = 0;
  Delta = square - (CComplex(4, 0) * a) * c;
  return TRUE;
}

BOOL CQuarnEquation2Param::SolveComplex(CComplex a, CComplex b, CComplex c) {
  CalcDelta(a, b, c);
  CArray<CComplex, CComplex> list;
  Delta.Roots(list, 2);
  const CComplex& s1 = list.GetAt(1);
  const CComplex& s2 = list.GetAt(2);

  // x = (-b + s) / a / 2 for each square root s of Delta.
  CComplex nb(-b.Real, -b.Imag);
  Root1 = ((nb + s1) / a) / CComplex(2, 0);
  Root2 = ((nb + s2) / a) / CComplex(2, 0);
  return TRUE;
}

double CQuarnEquation2Param::LinearRoot(double a, double b) { return -b / a; }
