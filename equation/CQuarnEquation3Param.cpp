#include "CQuarnEquation3Param.h"

#include <algorithm>
#include <cmath>

#include "QuarnPolynomial.h"
#include "QuarnRootCheck.h"

IMPLEMENT_DYNAMIC(CQuarnEquation3Param, CVemoParam)

namespace {

const double PI = 3.141592653589793;
const double SQRT3 = 1.7320508075688772;

// A complex pair of the scaled cubic (roots of order 1) this close to the axis may be the
// rounding split of a double root: the widest splits of a double root are far smaller.
const double NEAR_AXIS = 1e-2;

// s = b/3a: x = t - s.
double Shift(double a, double b) { return (b / a) / 3; }

// Cardano's cube roots of U = -q/2 + i sqrt(-Delta) and of its conjugate V, in polar form:
// |U|^(1/3) = rho = sqrt(-p/3) and arg U = theta in [0, pi], so t_k = 2 rho cos((theta + 2k pi)/3).
struct CardanoPolar {
  double rho, theta;
  CardanoPolar(double p, double q, double delta)
      : rho(sqrt(std::fmax(0, -p / 3))), theta(atan2(sqrt(std::fmax(0, -delta)), -q * 0.5)) {}
  double Root(int k) const { return rho * 2 * cos((theta + 2 * k * PI) / 3); }
  // t_0, t_1, t_-1 from one cosine and one sine of phi = theta/3:
  // cos(phi +- 2pi/3) = -cos(phi)/2 -+ sin(phi) sqrt(3)/2.
  void Roots(double* t) const {
    double phi = theta / 3;
    double c = rho * cos(phi);
    double s = rho * sin(phi) * SQRT3;
    t[0] = c * 2;
    t[1] = -c - s;
    t[2] = -c + s;
  }
};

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
  // The closed forms work on the monic cubic in z = x / sigma, whose roots are of order 1, so
  // that neither the size of the coefficients nor that of the roots enters any comparison.
  const double coef[4] = {a, b, c, d};
  double z[4] = {a, b, c, d};
  int exponent = NormaliseRootScale(z, 3);

  // The sign of Delta only chooses the formula: near Delta = 0 both give the roots to within
  // their rounding, and SettleRoots decides from the cubic itself whether two or three of them
  // are one multiple root.
  CComplex roots[3];
  // p, q and Delta once, by CalcP's, CalcQ's and CalcDelta's formulas for the monic z (a = 1).
  double p = z[2] - (z[1] * z[1]) / 3;
  double q = z[3] + ((z[1] * z[1] * z[1] * 2) / 27 - (z[1] * z[2]) / 3);
  double delta = (p / 3) * (p / 3) * (p / 3) + (q * 0.5) * (q * 0.5);
  if (delta > 0) {
    SolveOneRealRoot(z[0], z[1], z[2], z[3], delta);
    X1 = PolishRealRoot(z, 3, X1, 1);
    // The other two from the deflated quadratic z^2 + beta z + gamma, gamma = -d / X1 from the
    // product of the roots (no cancellation); a real pair here is two roots that rounding
    // moved off a double root, and SettleRoots joins them again.
    double beta = z[1] + X1;
    double gamma = X1 != 0 ? -z[3] / X1 : z[2];
    double disc = beta * beta - 4 * gamma;
    double u = -beta * 0.5;
    double v = sqrt(std::fabs(disc)) * 0.5;
    roots[0] = CComplex(X1, 0);
    roots[1] = disc < 0 ? CComplex(u, v) : CComplex(u + v, 0);
    roots[2] = disc < 0 ? CComplex(u, -v) : CComplex(u - v, 0);
  } else {
    double t[3];
    CardanoPolar(p, q, delta).Roots(t);
    double s = z[1] / 3;
    roots[0] = CComplex(t[0] - s, 0);
    roots[1] = CComplex(t[1] - s, 0);
    roots[2] = CComplex(t[2] - s, 0);
  }
  SettleRoots(z, 3, roots);
  // Cardano's formulas lose the small roots beside a large one (a small leading coefficient)
  // and roots close together; where the roots are not proved, the real roots are searched for.
  Exponent = SecureRoots(coef, z, 3, exponent, roots, CComplex(0, 1));

  // A multiple root comes out as equal real values: X1 the simple root, X2 = X3 the repeated one
  // (all three for a triple root).
  int simple = -1;
  for (int i = 0; i < 3 && simple < 0; i++) {
    const CComplex& other1 = roots[(i + 1) % 3];
    const CComplex& other2 = roots[(i + 2) % 3];
    if (other1.Imag == 0 && other2.Imag == 0 && other1.Real == other2.Real) simple = i;
  }
  if (simple >= 0) {
    X1 = roots[simple].Real;
    X2 = X3 = roots[(simple + 1) % 3].Real;
    return 2;
  }
  X1 = roots[0].Real;
  if (roots[1].Imag != 0) return 1;
  // The polar form's order, from the roots themselves: k = 0 gives the largest root
  // 2 rho cos(theta/3) (theta/3 in [0, pi/3]), k = 1 the smallest, k = -1 the middle one. So
  // neither rounding near a tie nor a root found by the search reorders them.
  double largest = std::max({roots[0].Real, roots[1].Real, roots[2].Real});
  double smallest = std::min({roots[0].Real, roots[1].Real, roots[2].Real});
  X1 = largest;
  X2 = smallest;
  // The three are distinct here: equal ones were a multiple root.
  for (const CComplex& root : roots) {
    if (root.Real != largest && root.Real != smallest) X3 = root.Real;
  }
  return 3;
}

double CQuarnEquation3Param::LargestRealRoot(double a, double b, double c, double d) {
  // As Solve, without the search for a multiple root where it cannot matter. X1 is the largest
  // real root in both cases: the only one, or 2 rho cos(theta/3) - s with theta/3 in [0, pi/3].
  double z[4] = {a, b, c, d};
  int exponent = NormaliseRootScale(z, 3);
  double delta = CalcDelta(z[0], z[1], z[2], z[3]);
  if (delta > 0) {
    SolveOneRealRoot(z[0], z[1], z[2], z[3], delta);
    // The complex pair u +- iv, from the sum and the product of the roots. A pair close to the
    // axis right of X1 may be a double root that rounding moved off it (Delta a little above 0),
    // and then it is the largest root: Solve decides. Taking X1 there would give the quartic's
    // resolvent a root with t^2 = 8y + B^2 - 4C < 0, which turned two coinciding complex pairs
    // into two real double roots.
    double u = -(z[1] + X1) * 0.5;
    double v = sqrt(std::fmax(0, (X1 != 0 ? -z[3] / X1 : z[2]) - u * u));
    if (u > X1 && v < NEAR_AXIS) {
      if (Solve(a, b, c, d) == 1) return X1;
      return std::fmax(X1, std::fmax(X2, X3));
    }
  } else {
    X1 = CardanoPolar(CalcP(z[0], z[1], z[2]), CalcQ(z[0], z[1], z[2], z[3]), delta).Root(0) - Shift(z[0], z[1]);
  }
  return std::ldexp(PolishRealRoot(z, 3, X1, 1), exponent);
}

void CQuarnEquation3Param::SolveOneRealRoot(double a, double b, double c, double d, double delta) {
  // t = A + B with A = cbrt(-q/2 - sign(q) sqrt(Delta)) and B = -p / 3A, since AB = -p/3: the
  // radicand that adds two terms of one sign is taken, the one that cancels is never formed.
  double p = CalcP(a, b, c);
  double q = CalcQ(a, b, c, d);
  double r = sqrt(delta);
  double A = -std::cbrt(q >= 0 ? q * 0.5 + r : q * 0.5 - r);
  double B = A != 0 ? -p / (A * 3) : 0;
  X1 = A + B - Shift(a, b);
}

void CQuarnEquation3Param::SolveThreeRealRoots(double a, double b, double c, double d) {
  // X1 = ru + rv, X2 = w2 rv + w1 ru and X3 = w1 rv + w2 ru in that order, ru and rv the
  // principal cube roots of U and V, w the cube roots of 1: k = 0, 1 and -1.
  double t[3];
  CardanoPolar(CalcP(a, b, c), CalcQ(a, b, c, d), CalcDelta(a, b, c, d)).Roots(t);
  double s = Shift(a, b);
  X1 = t[0] - s;
  X2 = t[1] - s;
  X3 = t[2] - s;
}
