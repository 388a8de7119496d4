// Cubic equations a*x^3 + b*x^2 + c*x + d = 0 (a not zero) by Cardano's method.
#pragma once
#include <vemo/VemoDll.h>

#include "CComplex.h"

class CQuarnEquation3Param : public CVemoParam {
  DECLARE_DYNAMIC(CQuarnEquation3Param)

 public:
  CQuarnEquation3Param();
  CQuarnEquation3Param(double a, double b, double c, double d);

  // Depressed cubic t^3 + p*t + q = 0 with x = t - b/3a, and its discriminant.
  double CalcP(double a, double b, double c);
  double CalcQ(double a, double b, double c, double d);
  double CalcDelta(double a, double b, double c, double d);
  void SolveOneRealRoot(double a, double b, double c, double d, double delta);
  void SolveRepeatedRoots(double a, double b, double c, double d);
  void SolveThreeRealRoots(double a, double b, double c, double d);
  // 1 one real root (X1), 2 a repeated root (X1 simple, X2 = X3), 3 three distinct real roots.
  int Solve(double a, double b, double c, double d);

  double CoefA = 0;
  double CoefB = 0;
  double CoefC = 0;
  double CoefD = 0;
  double X1 = 0;
  double X2 = 0;
  double X3 = 0;
  CArray<CComplex, CComplex> RootList;
};
