// Quartic equations a*x^4 + b*x^3 + c*x^2 + d*x + e = 0 (a not zero): the pure quartic and the
// biquadratic directly, every other one by Ferrari's method.
#pragma once
#include <vemo/VemoDll.h>

#include "CComplex.h"

// Stored in place of a root that is not real (pure quartic and biquadratic).
const CComplex QUARN_NONREAL_ROOT(0, 0.01);

class CQuarnEquation4Param : public CVemoParam {
  DECLARE_DYNAMIC(CQuarnEquation4Param)

 public:
  CQuarnEquation4Param();
  CQuarnEquation4Param(double a, double b, double c, double d, double e);

  // The largest real root y of the resolvent cubic 8y^3 - 4Cy^2 + (2BD - 8E)y + (4C - B^2)E - D^2 = 0
  // of the normalised quartic x^4 + Bx^3 + Cx^2 + Dx + E.
  double CalcResolventRoot(double a, double b, double c, double d, double e);
  // t = sqrt(8y + B^2 - 4C) of the resolvent root y, real and >= 0 for the largest one.
  double CalcResolventSqrt(double y, double B, double C);
  // Writes the four roots, a real root with an imaginary part of exactly 0; TRUE in every case.
  BOOL Solve();

  double CoefA = 0;
  double CoefB = 0;
  double CoefC = 0;
  double CoefD = 0;
  double CoefE = 0;
  CComplex Root[4];
  // Root hold the roots divided by 2^Exponent: 0 unless a root lies beyond the range of a
  // double (1e-320 x^2 + x + 1 has the root -1e320).
  int Exponent = 0;
};
