#include "CQuarnEquation2Param.h"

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

// Coefficients whose squares can neither overflow nor lose a term to underflow are used as
// they are; others are multiplied by the power of two that brings the largest to [1, 2), which
// is exact. Every comparison below is homogeneous, so the scale changes no decision.
const double SAFE_LARGEST = 1e150;
const double SAFE_SMALLEST = 1e-150;

struct ScaledQuadratic {
  double a, b, c;
  ScaledQuadratic(double a0, double b0, double c0) : a(a0), b(b0), c(c0) {
    double largest = std::fmax(std::fabs(a0), std::fmax(std::fabs(b0), std::fabs(c0)));
    if (largest <= SAFE_LARGEST && largest >= SAFE_SMALLEST) return;
    if (!(largest > 0) || !std::isfinite(largest)) return;
    double down = std::ldexp(1.0, -std::ilogb(largest));
    a *= down;
    b *= down;
    c *= down;
  }
  double Delta() const { return b * b - a * 4 * c; }
  double Rounding() const { return DELTA_ROUNDINGS * (b * b + std::fabs(a * 4 * c)); }
  double DeltaTolerance() const { return DISPLAY_DELTA * a * a + Rounding(); }
};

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
  ScaledQuadratic q(a, b, c);
  return q.Delta() >= -q.DeltaTolerance();
}

void CQuarnEquation2Param::CalcRealRoots(double a, double b, double c) {
  // X1 = (-b + s) / 2a and X2 = (-b - s) / 2a with s = sqrt(b^2 - 4ac). The one of the two in
  // which -b and -s have the same sign is computed so, the other as c / (a * it) from the
  // product of the roots: no cancellation, so neither a tiny root next to a large one nor
  // 1e200 x next to x^2 and 1 loses its digits. A discriminant that is negative within its
  // tolerance, or positive within its rounding, gives the double root -b / 2a: two real roots
  // that only rounding set apart are one double root, two that the equation sets apart stay two.
  ScaledQuadratic q(a, b, c);
  double d = q.Delta();
  if (d <= q.Rounding()) {
    long double root = -static_cast<long double>(q.b) / (q.a * 2);
    StoreRoots(*this, root, root);
    return;
  }
  double s = sqrt(d);
  if (q.b >= 0) {
    double h = -(q.b + s) * 0.5;
    StoreRoots(*this, q.c / h, static_cast<long double>(h) / q.a);
  } else {
    double h = (s - q.b) * 0.5;
    StoreRoots(*this, static_cast<long double>(h) / q.a, q.c / h);
  }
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
