#include "CQuarnEquation4Param.h"

#include <cmath>

#include <orba/KelMath.h>

#include "CQuarnEquation2Param.h"
#include "CQuarnEquation3Param.h"
#include "QuarnTolerance.h"

IMPLEMENT_DYNAMIC(CQuarnEquation4Param, CVemoParam)

CQuarnEquation4Param::CQuarnEquation4Param() = default;

CQuarnEquation4Param::CQuarnEquation4Param(double a, double b, double c, double d, double e)
    : CoefA(a), CoefB(b), CoefC(c), CoefD(d), CoefE(e) {}

double CQuarnEquation4Param::CalcResolventRoot(double a, double b, double c, double d, double e) {
  double B = b / a;
  double C = c / a;
  double D = d / a;
  double E = e / a;
  double c3 = 8;
  double c2 = C * (-4);
  double c1 = B * 2 * D - E * 8;
  double c0 = (C * 4 - B * B) * E - D * D;
  // X1 is a real root in every case the cubic takes.
  CQuarnEquation3Param resolvent(c3, c2, c1, c0);
  resolvent.Solve(c3, c2, c1, c0);
  return resolvent.X1;
}

CComplex CQuarnEquation4Param::CalcResolventSqrt(double a, double b, double c, double d, double e) {
  double B = b / a;
  double C = c / a;
  double y = CalcResolventRoot(a, b, c, d, e);
  CArray<CComplex, CComplex> list;
  CComplex(y * 8 + B * B - C * 4, 0).Roots(list, 2);
  return list.GetAt(1);
}

BOOL CQuarnEquation4Param::Solve() {
  double a = CoefA;
  double b = CoefB;
  double c = CoefC;
  double d = CoefD;
  double e = CoefE;

  // Pure quartic x^4 = -e/a (exact zeros, no tolerance). Its four roots are r, -r, ir and -ir
  // with r the real fourth root; the imaginary pair is stored as itself, so the real roots are
  // each reported once. -e/a = 0 is a quadruple root 0: the roots keep (0, 0).
  if (b == 0 && c == 0 && d == 0) {
    double v = -e / a;
    if (v > 0) {
      double r = pow(v, 0.25);
      Root[0] = CComplex(r, 0);
      Root[1] = CComplex(-r, 0);
      Root[2] = CComplex(0, r);
      Root[3] = CComplex(0, -r);
    } else if (v != 0) {  // negative or NaN
      for (CComplex& root : Root) root = QUARN_NONREAL_ROOT;
    }
    return TRUE;
  }

  // Biquadratic: z = x^2 solves z^2 + (c/a)z + e/a = 0; x = +-sqrt(z) for each real z >= 0.
  if (b == 0 && d == 0) {
    CQuarnEquation2Param square(a / a, c / a, e / a);
    int code = square.Solve();
    if (code == 2) {
      double z[2] = {square.X1, square.X2};
      for (int i = 0; i < 2; i++) {
        if (z[i] >= 0) {
          Root[2 * i] = CComplex(sqrt(z[i]), 0);
          Root[2 * i + 1] = CComplex(-sqrt(z[i]), 0);
        } else {
          Root[2 * i] = QUARN_NONREAL_ROOT;
          Root[2 * i + 1] = QUARN_NONREAL_ROOT;
        }
      }
    } else if (code == -1) {
      for (CComplex& root : Root) root = QUARN_NONREAL_ROOT;
    }
    // Code 0, x^2 = 0: the roots keep (0, 0).
    return TRUE;
  }

  // Ferrari: x^4 + Bx^3 + Cx^2 + Dx + E = (x^2 + Bx/2 + y)^2 - (tx/2 + k)^2
  // with y a root of the resolvent, t^2 = 8y + B^2 - 4C, tk = By - D and k^2 = y^2 - E.
  double B = b / a;
  double D = d / a;
  double E = e / a;
  double y = CalcResolventRoot(a, b, c, d, e);
  CComplex t = CalcResolventSqrt(a, b, c, d, e);
  CComplex S1 = (CComplex(B, 0) + t) / CComplex(2, 0);
  CComplex S2 = (CComplex(B, 0) - t) / CComplex(2, 0);
  CComplex k;
  if (t.Real != 0 || t.Imag != 0) {
    k = (CComplex(B, 0) * CComplex(y, 0) - CComplex(D, 0)) / t;
  } else if (!CKelMath::IsZero(y * y - E, QUARN_TOLERANCE)) {
    // t = 0 leaves tk = By - D silent: k comes from k^2 = y^2 - E. Taking k = 0 here would
    // make (x + 1)^4 - 1 look like (x + 1)^4. Where y^2 = E within the tolerance, as for
    // (x + 1)^4 or (x - 8.9)^4, k stays 0, so rounding does not split a quadruple root.
    CArray<CComplex, CComplex> list;
    CComplex(y * y - E, 0).Roots(list, 2);
    k = list.GetAt(1);
  }
  CComplex R1 = CComplex(y, 0) + k;
  CComplex R2 = CComplex(y, 0) - k;

  // The two factors x^2 + S1*x + R1 and x^2 + S2*x + R2.
  CQuarnEquation2Param factor1;
  factor1.SolveComplex(CComplex(1, 0), S1, R1);
  Root[0] = factor1.Root1;
  Root[1] = factor1.Root2;
  CQuarnEquation2Param factor2;
  factor2.SolveComplex(CComplex(1, 0), S2, R2);
  Root[2] = factor2.Root1;
  Root[3] = factor2.Root2;
  return TRUE;
}
