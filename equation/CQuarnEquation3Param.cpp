#include "CQuarnEquation3Param.h"

#include <cmath>

#include <orba/KelMath.h>

#include "QuarnTolerance.h"

IMPLEMENT_DYNAMIC(CQuarnEquation3Param, CVemoParam)

namespace {

const double ONE_THIRD = 0.3333333333333333;

// The real cube root.
double RealCubeRoot(double x) { return x >= 0 ? pow(x, ONE_THIRD) : -pow(-x, ONE_THIRD); }

// s = b/3a: x = t - s.
double Shift(double a, double b) { return (b / a) / 3; }

}  // namespace

CQuarnEquation3Param::CQuarnEquation3Param() = default;

CQuarnEquation3Param::CQuarnEquation3Param(double a, double b, double c, double d)
    : CoefA(a), CoefB(b), CoefC(c), CoefD(d) {}

double CQuarnEquation3Param::CalcP(double a, double b, double c) {
  // p = c/a - b^2/3a^2
  return c / a - (b * b / (a * a)) / 3;
}

double CQuarnEquation3Param::CalcQ(double a, double b, double c, double d) {
  // q = d/a + 2b^3/27a^3 - bc/3a^2
  return d / a + ((b * b * b * 2) / (a * a * a) / 27 - (b * c) / (a * a) / 3);
}

double CQuarnEquation3Param::CalcDelta(double a, double b, double c, double d) {
  // Delta = (p/3)^3 + (q/2)^2
  double p3 = CalcP(a, b, c) / 3;
  double q2 = CalcQ(a, b, c, d) * 0.5;
  return p3 * p3 * p3 + q2 * q2;
}

int CQuarnEquation3Param::Solve(double a, double b, double c, double d) {
  // Delta within the tolerance of zero on either side takes the repeated-root formula first.
  double delta = CalcDelta(a, b, c, d);
  if (CKelMath::EqualTo(delta, 0, QUARN_TOLERANCE)) {
    SolveRepeatedRoots(a, b, c, d);
    return 2;
  }
  if (CKelMath::EqualMore(delta, 0, QUARN_TOLERANCE)) {
    SolveOneRealRoot(a, b, c, d, delta);
    return 1;
  }
  SolveThreeRealRoots(a, b, c, d);
  return 3;
}

void CQuarnEquation3Param::SolveRepeatedRoots(double a, double b, double c, double d) {
  // Delta = 0: t = 2*cbrt(-q/2) simple, t = -cbrt(-q/2) double.
  double q = CalcQ(a, b, c, d);
  double s = Shift(a, b);
  if (q < 0) {
    double f = pow(-q * 0.5, ONE_THIRD);
    X2 = -f - s;
    X1 = f * 2 - s;
  } else {
    double f = pow(q * 0.5, ONE_THIRD);
    X2 = f - s;
    X1 = f * (-2) - s;
  }
  X3 = X2;
}

void CQuarnEquation3Param::SolveOneRealRoot(double a, double b, double c, double d, double delta) {
  // t = cbrt(-q/2 - sqrt(Delta)) + cbrt(-q/2 + sqrt(Delta))
  double q = CalcQ(a, b, c, d);
  double r = pow(delta, 0.5);
  double u = r - q * 0.5;
  double v = -q * 0.5 - r;
  X1 = RealCubeRoot(v) + RealCubeRoot(u) - Shift(a, b);
}

void CQuarnEquation3Param::SolveThreeRealRoots(double a, double b, double c, double d) {
  double q = CalcQ(a, b, c, d);
  double s = Shift(a, b);

  // z = sqrt(Delta), Delta < 0: nearly (0, sqrt(-Delta)).
  CComplex(CalcDelta(a, b, c, d), 0).Roots(RootList, 2);
  CComplex z = RootList.GetAt(1);

  // The Cardano radicands U = -q/2 + z and V = -q/2 - z, conjugate up to rounding.
  CComplex u(z.Real - q * 0.5, z.Imag);
  CComplex v(-q * 0.5 - z.Real, -z.Imag);
  u.Roots(RootList, 3);
  CComplex ru = RootList.GetAt(1);
  v.Roots(RootList, 3);
  CComplex rv = RootList.GetAt(1);

  // t_k = w^k cbrt(V) + w^-k cbrt(U) with w the cube roots of unity.
  CComplex w1(-0.5, sqrt(3.0) * 0.5);
  CComplex w2(-0.5, -(sqrt(3.0) * 0.5));
  X1 = rv.Real + ru.Real - s;
  X2 = (w2 * rv).Real + (w1 * ru).Real - s;
  X3 = (w1 * rv).Real + (w2 * ru).Real - s;
}
