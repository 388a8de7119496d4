#include "CQuarnEquation2Param.h"

#include <cmath>

#include <orba/KelMath.h>

#include "QuarnTolerance.h"

IMPLEMENT_DYNAMIC(CQuarnEquation2Param, CVemoParam)

namespace {

// At or below this the imaginary part of a computed complex square is rounding: set to 0.
const double SQUARE_IMAG_BOUND = 1e-10;

}  // namespace

CQuarnEquation2Param::CQuarnEquation2Param() = default;

CQuarnEquation2Param::CQuarnEquation2Param(double a, double b, double c) : CoefA(a), CoefB(b), CoefC(c) {}

CQuarnEquation2Param::CQuarnEquation2Param(CComplex a, CComplex b, CComplex c)
    : ComplexA(a), ComplexB(b), ComplexC(c) {}

int CQuarnEquation2Param::Solve() {
  double a = CoefA;
  double b = CoefB;
  double c = CoefC;

  // Degenerate: b*x + c = 0.
  if (CKelMath::IsZero(a, QUARN_TOLERANCE)) {
    if (CKelMath::IsZero(b, QUARN_TOLERANCE)) return CKelMath::IsZero(c, QUARN_TOLERANCE) ? 3 : -1;
    if (CKelMath::IsZero(c, QUARN_TOLERANCE)) return 0;
    X1 = -c / b;
    return 1;
  }
  // a*x^2 = 0.
  if (CKelMath::IsZero(b, QUARN_TOLERANCE) && CKelMath::IsZero(c, QUARN_TOLERANCE)) return 0;
  if (!IsDeltaNonNegative(a, b, c)) return -1;
  CalcRealRoots(a, b, c);
  return 2;
}

BOOL CQuarnEquation2Param::IsDeltaNonNegative(double a, double b, double c) {
  return CKelMath::EqualMore(b * b - a * 4 * c, 0, QUARN_TOLERANCE);
}

void CQuarnEquation2Param::CalcRealRoots(double a, double b, double c) {
  // x = (-b +- sqrt(b^2 - 4ac)) / 2a; a discriminant negative within the tolerance counts as 0.
  double d = b * b - a * 4 * c;
  if (d < 0) d = 0;
  double s = sqrt(d);
  X1 = (s - b) * 0.5 / a;
  X2 = (-b - s) * 0.5 / a;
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
