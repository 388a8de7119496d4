#include "CQuarnEquation4Param.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "CQuarnEquation2Param.h"
#include "CQuarnEquation3Param.h"
#include "QuarnPolynomial.h"
#include "QuarnRootCheck.h"

IMPLEMENT_DYNAMIC(CQuarnEquation4Param, CVemoParam)

namespace {

// The roundings that t^2 = 8y + B^2 - 4C carries: of y, of the coefficients and of the sum.
const double RESOLVENT_ROUNDINGS = 16 * DBL_EPSILON;

// The roundings that the discriminant c^2 - 4e of a biquadratic carries: of the coefficients, of
// the scaling and of the products.
const double DISC_ROUNDINGS = 16 * DBL_EPSILON;

}  // namespace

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
  // The largest real root. The resolvent equals (8y + B^2 - 4C)(y^2 - E) - (By - D)^2, which is
  // <= 0 where 8y + B^2 - 4C = 0 and grows without bound: so its largest root y has
  // t^2 = 8y + B^2 - 4C >= 0 and then y^2 - E >= 0, and both factors below are real. Any other
  // root may give complex factors, or a tiny t whose k = (By - D)/t is rounding noise.
  CQuarnEquation3Param resolvent(c3, c2, c1, c0);
  return resolvent.LargestRealRoot(c3, c2, c1, c0);
}

double CQuarnEquation4Param::CalcResolventSqrt(double y, double B, double C) {
  // t^2 >= 0 for the largest resolvent root. A t^2 within the rounding of its three terms is
  // taken as 0: its square root would turn a rounding of 1e-16 into a t of 1e-8.
  double square = y * 8 + B * B - C * 4;
  double rounding = RESOLVENT_ROUNDINGS * (std::fabs(y * 8) + B * B + std::fabs(C * 4));
  return square > rounding ? sqrt(square) : 0;
}

namespace {

// The roots of the real factor z^2 + S z + R: Root1 = (-S + sqrt(S^2 - 4R)) / 2 first, as the
// principal square root gives it, each real root without cancellation (the other one from
// the product R), a complex pair as (u, v), (u, -v).
void SolveFactor(double S, double R, CComplex* roots) {
  double disc = S * S - R * 4;
  if (!(disc >= 0)) {  // negative, or NaN from non-finite coefficients: not real
    double v = sqrt(-disc) * 0.5;
    roots[0] = CComplex(-S * 0.5, v);
    roots[1] = CComplex(-S * 0.5, -v);
    return;
  }
  double s = sqrt(disc);
  if (S > 0) {
    double h = -(S + s) * 0.5;
    roots[0] = CComplex(R / h, 0);
    roots[1] = CComplex(h, 0);
  } else {
    double h = (s - S) * 0.5;
    roots[0] = CComplex(h, 0);
    roots[1] = CComplex(h != 0 ? R / h : 0, 0);
  }
}

// How far the factors (z^2 + S1 z + R1)(z^2 + S2 z + R2) miss the quartic's D and E.
double FactorResidual(double S1, double S2, double R1, double R2, double D, double E) {
  return std::fabs(S1 * R2 + S2 * R1 - D) + std::fabs(R1 * R2 - E);
}

// The real roots' places among the four and their values, largest first (an insertion sort of at
// most four); returns how many are real.
int RealRootsLargestFirst(const CComplex* roots, int (&places)[4], double (&real)[4]) {
  int count = 0;
  for (int i = 0; i < 4; i++) {
    if (roots[i].Imag == 0) real[count] = roots[i].Real, places[count++] = i;
  }
  for (int i = 1; i < count; i++) {
    for (int j = i; j > 0 && real[j] > real[j - 1]; j--) std::swap(real[j], real[j - 1]);
  }
  return count;
}

// Ferrari's order, from the roots themselves, in the places of the real roots: the largest
// resolvent root pairs the two largest roots r1 >= r2 (of the three pairings y = (r1 r2 + r3 r4)/2
// is the largest, as (r1 - r4)(r2 - r3) >= 0), the factor with the smaller sum, holding r3 and
// r4, comes first, and each factor lists its larger root first: r3, r4, r1, r2; two real roots
// from one factor, the larger first. So neither rounding near a tie nor a root found by the
// search reorders them. With a multiple root the real roots are listed largest first: which
// place a root split by rounding fell into is noise.
void OrderRealRoots(CComplex* roots) {
  int places[4];
  double real[4];
  const int count = RealRootsLargestFirst(roots, places, real);
  bool multiple = false;
  for (int i = 1; i < count; i++) multiple = multiple || real[i] == real[i - 1];
  if (count == 4 && !multiple) {
    const double ferrari[4] = {real[2], real[3], real[0], real[1]};
    for (int i = 0; i < 4; i++) real[i] = ferrari[i];
  }
  for (int i = 0; i < count; i++) roots[places[i]].Real = real[i];
}

// The biquadratic's order, from the roots themselves, in the places of the real roots: for each
// real value of z^2, the larger first, +sqrt then -sqrt (3, -3, 1, -1). The roots of an even
// polynomial come in pairs of opposite sign, so the k-th largest non-negative root pairs with
// the k-th smallest negative one; otherwise the real roots are listed largest first.
void OrderBiquadraticRoots(CComplex* roots) {
  int places[4];
  double real[4];
  // Largest first, then the negative ones from the smallest: p1, p2, .., n2, n1.
  const int count = RealRootsLargestFirst(roots, places, real);
  int positive = 0;
  while (positive < count && !std::signbit(real[positive])) positive++;
  if (2 * positive != count) {
    for (int i = 0; i < count; i++) roots[places[i]].Real = real[i];
    return;
  }
  for (int k = 0; k < positive; k++) {
    roots[places[2 * k]].Real = real[k];
    roots[places[2 * k + 1]].Real = real[count - 1 - k];
  }
}

}  // namespace

BOOL CQuarnEquation4Param::Solve() {
  double a = CoefA;
  double b = CoefB;
  double c = CoefC;
  double d = CoefD;
  double e = CoefE;

  // Every branch works on the monic quartic in z = x / sigma, whose roots are of order 1, so
  // that no coefficient, however small or large (1e-310 x^4 + x^3 ...), overflows on the way.
  const double coef[5] = {a, b, c, d, e};
  double z[5] = {a, b, c, d, e};
  int exponent = NormaliseRootScale(z, 4);

  // Pure quartic x^4 = -e/a (exact zeros, no tolerance). Its four roots are r, -r, ir and -ir
  // with r the real fourth root; the imaginary pair is stored as itself (not real however small
  // r is), so the real roots are each reported once. -e/a = 0 is a quadruple root 0: the roots
  // keep (0, 0).
  if (b == 0 && c == 0 && d == 0) {
    double v = -z[4];
    if (v > 0) {
      double r = std::ldexp(pow(v, 0.25), exponent);
      Root[0] = CComplex(r, 0);
      Root[1] = CComplex(-r, 0);
      Root[2] = CComplex(0, r);
      Root[3] = CComplex(0, -r);
    } else if (v != 0) {  // negative or NaN
      for (CComplex& root : Root) root = QUARN_NONREAL_ROOT;
    }
    return TRUE;
  }

  // Biquadratic: u = z^2 solves u^2 + Cu + E = 0; z = +-sqrt(u) for each real u >= 0.
  // c is not zero here, so the quadratic has no degenerate case: two values of u or none. The
  // quadratic shows a pair within 0.0005 of the axis as its double root, a tolerance in units of
  // u = z^2, not of z: a pair of u = 0.0001 +- 0.0003i has no real square root near the axis.
  // So u is real only when its discriminant is negative by no more than its rounding.
  if (b == 0 && d == 0) {
    double disc = z[2] * z[2] - z[4] * 4;
    double rounding = DISC_ROUNDINGS * (z[2] * z[2] + std::fabs(z[4] * 4));
    CQuarnEquation2Param square(z[0], z[2], z[4]);
    if (disc >= -rounding && square.Solve() == 2) {
      // z = +-sqrt(u), or +-i sqrt(-u) for a negative u.
      double u[2] = {square.X1, square.X2};
      for (int i = 0; i < 2; i++) {
        double r = sqrt(std::fabs(u[i]));
        Root[2 * i] = u[i] >= 0 ? CComplex(r, 0) : CComplex(0, r);
        Root[2 * i + 1] = u[i] >= 0 ? CComplex(-r, 0) : CComplex(0, -r);
      }
    } else {
      // u = alpha +- i beta; its square roots s + i t (and their negatives and conjugates), from
      // whichever of s^2 = (|u| + alpha)/2 and t^2 = (|u| - alpha)/2 does not cancel, the other
      // from s t = beta/2.
      double alpha = -z[2] * 0.5;
      double beta = sqrt(-disc) * 0.5;
      double size = std::hypot(alpha, beta);
      double s = alpha >= 0 ? sqrt((size + alpha) * 0.5) : beta / (2 * sqrt((size - alpha) * 0.5));
      double t = beta / (2 * s);
      Root[0] = CComplex(s, t);
      Root[1] = CComplex(s, -t);
      Root[2] = CComplex(-s, -t);
      Root[3] = CComplex(-s, t);
    }
    // Underflow loses the small roots where the roots are widely spread (1e-283 x^4 + 69e283 x^2
    // - 38e284 has roots of 1e283 and 2.3): SecureRoots proves the roots or searches for them.
    Exponent = SecureRoots(coef, z, 4, exponent, Root, QUARN_NONREAL_ROOT);
    for (CComplex& root : Root) {
      if (root.Imag != 0) root = QUARN_NONREAL_ROOT;
    }
    OrderBiquadraticRoots(Root);
    return TRUE;
  }

  // Ferrari on the monic quartic in z, moved by h = -B/4 to w = z - h, where the cubic term
  // vanishes:
  // w^4 + Cw^2 + Dw + E = (w^2 + y)^2 - (tw/2 + k)^2
  // with y the largest resolvent root, t^2 = 8y - 4C, tk = -D and k^2 = y^2 - E.
  // Without the move, roots close together far from 0 (1000, 1001, 1002, 1003) give resolvent
  // roots that agree to six digits, and t^2 = 8y + B^2 - 4C is what is left of 1e7 after
  // cancellation; around their centre the same roots are -1.5 .. 1.5 and nothing cancels.
  // The coefficients at h come from synthetic division, which is stable.
  double h = -z[1] / 4;
  double moved[3];
  TaylorAt(z, 4, h, 3, moved, nullptr);
  double C = moved[2];
  double D = moved[1];
  double E = moved[0];
  double y = CalcResolventRoot(1, 0, C, D, E);
  double t = CalcResolventSqrt(y, 0, C);
  double S1 = t * 0.5;
  double S2 = -t * 0.5;
  // k from tk = -D loses everything when t is small (a multiple resolvent root, as for
  // (x + 1)^4 - 1 where t is exactly 0); k from k^2 = y^2 - E, its sign that of -D t, loses
  // digits when y^2 and E nearly cancel. Of the two the one whose factors reproduce the
  // quartic's D and E better is taken. With t = 0 the sign of k is free (D is 0 then, up to
  // rounding): k >= 0, the principal root.
  double k = sqrt(std::fmax(0, y * y - E));
  if (t != 0) {
    double kSquare = std::copysign(k, -D);
    double kLinear = -D / t;
    double linearMiss = FactorResidual(S1, S2, y + kLinear, y - kLinear, D, E);
    k = linearMiss <= FactorResidual(S1, S2, y + kSquare, y - kSquare, D, E) ? kLinear : kSquare;
  }

  // The two real factors w^2 + S1 w + (y + k) and w^2 + S2 w + (y - k); then each real root is
  // moved back and polished on the quartic, and the groups that rounding split off one multiple
  // root are joined.
  SolveFactor(S1, y + k, Root);
  SolveFactor(S2, y - k, Root + 2);
  for (CComplex& root : Root) root.Real += h;
  SettleRoots(z, 4, Root);
  // Ferrari's factors lose small roots beside large ones (a small leading coefficient), and
  // roots close together; where the roots are not proved, the real roots are searched for.
  Exponent = SecureRoots(coef, z, 4, exponent, Root, QUARN_NONREAL_ROOT);
  OrderRealRoots(Root);
  return TRUE;
}
