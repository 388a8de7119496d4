// Cubic equations a*x^3 + b*x^2 + c*x + d = 0 (a not zero) by Cardano's method.
#pragma once
#include <vemo/VemoDll.h>

class CQuarnEquation3Param : public CVemoParam {
  DECLARE_DYNAMIC(CQuarnEquation3Param)

 public:
  CQuarnEquation3Param();
  CQuarnEquation3Param(double a, double b, double c, double d);

  // Depressed cubic t^3 + p*t + q = 0 with x = t - b/3a, and its discriminant.
  double CalcP(double a, double b, double c);
  double CalcQ(double a, double b, double c, double d);
  double CalcDelta(double a, double b, double c, double d);
  // Delta > 0: the real root X1.
  void SolveOneRealRoot(double a, double b, double c, double d, double delta);
  // Delta <= 0: X1, X2, X3, in the order of Cardano's cube roots.
  void SolveThreeRealRoots(double a, double b, double c, double d);
  // 1 one real root (X1), 2 a repeated root (X1 simple, X2 = X3), 3 three distinct real roots.
  // Each root is polished on the cubic itself; a multiple root is recognised from the cubic and
  // listed once per multiplicity.
  int Solve(double a, double b, double c, double d);
  // The largest real root, polished on the cubic; a double root that rounding moved off the axis
  // counts, as in Solve.
  double LargestRealRoot(double a, double b, double c, double d);

  double CoefA = 0;
  double CoefB = 0;
  double CoefC = 0;
  double CoefD = 0;
  double X1 = 0;
  double X2 = 0;
  double X3 = 0;
  // X1, X2, X3 hold the roots divided by 2^Exponent: 0 unless a root lies beyond the range of a
  // double (1e-320 x^2 + x + 1 has the root -1e320).
  int Exponent = 0;
};
