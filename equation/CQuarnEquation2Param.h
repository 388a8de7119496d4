// Quadratic equations a*x^2 + b*x + c = 0, with real coefficients or with complex ones.
#pragma once
#include <vemo/VemoDll.h>

#include "CComplex.h"

class CQuarnEquation2Param : public CVemoParam {
  DECLARE_DYNAMIC(CQuarnEquation2Param)

 public:
  CQuarnEquation2Param();
  CQuarnEquation2Param(double a, double b, double c);
  CQuarnEquation2Param(CComplex a, CComplex b, CComplex c);

  // Solves CoefA*x^2 + CoefB*x + CoefC = 0:
  // -1 no real root, 0 the root is 0, 1 linear (X1), 2 two real roots (X1, X2), 3 any number.
  int Solve();
  BOOL IsDeltaNonNegative(double a, double b, double c);
  void CalcRealRoots(double a, double b, double c);
  BOOL CalcDelta(CComplex a, CComplex b, CComplex c);
  // Writes Root1 and Root2 of a*x^2 + b*x + c = 0 with complex coefficients.
  BOOL SolveComplex(CComplex a, CComplex b, CComplex c);
  double LinearRoot(double a, double b);

  double X1 = 0;
  double X2 = 0;
  double CoefA = 0;
  double CoefB = 0;
  double CoefC = 0;
  CComplex Root1;
  CComplex Root2;
  CComplex ComplexA;
  CComplex ComplexB;
  CComplex ComplexC;
  CComplex Delta;
  // X1, X2 hold the roots divided by 2^Exponent: 0 unless a root lies beyond the range of a
  // double (1e-320 x^2 + x + 1 has the root -1e320).
  int Exponent = 0;
};
