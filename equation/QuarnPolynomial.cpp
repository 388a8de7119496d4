#include "QuarnPolynomial.h"

#include <bit>
#include <cfloat>
#include <cmath>

namespace {

const double ROUNDOFF = QUARN_ROUNDOFF;
const double MULTIPLE_ROOT_ROUNDINGS = QUARN_MULTIPLE_ROOT_ROUNDINGS;

// The computed members of an m-fold root lie within rho = (roundings * S / |T_m|)^(1/m) of it
// when rounding alone split it, S the size of the terms at |z| = 1 or more, where the closed
// forms' own rounding arises (splits seen on the test family: up to 0.2 rho). Members up to this
// many times rho away still count as the split root; farther ones, such as a complex pair
// around a real double root, do not.
const double SPLIT_RADIUS_FACTOR = 10;

// Newton steps are bounded; each is taken only while it reduces |p^(m-1)|.
const int POLISH_STEPS = 8;

// Roots farther apart than twice this (the roots z are of order 1) are no rounding split of
// one root and are not tested together: the widest splits of the closed forms, those of a
// quadruple root, are about 1e-4.
const double SPLIT_WIDTH_LIMIT = 1e-2;

}  // namespace

namespace {

// ceil(a / i) for the degrees i = 1 .. 4, by constant divisors (a division by a variable is slow).
int CeilDivide(int a, int i) {
  switch (i) {
    case 1:
      return a;
    case 2:
      return a > 0 ? (a + 1) / 2 : a / 2;
    case 3:
      return a > 0 ? (a + 2) / 3 : a / 3;
    default:
      return a > 0 ? (a + 3) / 4 : a / 4;
  }
}

// The exponent of sigma from the quotient c_i / c_0 = quotient * 2^quotientExponent.
int RootScaleExponent(const double* quotient, const int* quotientExponent, int n) {
  // The roots of a monic polynomial are bounded by twice max |c_i|^(1/i) (Fujiwara); sigma is
  // a power of two near that bound, from the binary exponents, so no rounding is involved.
  int exponent = 0;
  bool first = true;
  for (int i = 1; i <= n; i++) {
    if (quotient[i] == 0 || !std::isfinite(quotient[i])) continue;
    // ceil((ilogb + 1) / i): |c_i| < 2^(i e), so |c_i|^(1/i) < 2^e.
    int log = BinaryExponent(quotient[i]) + quotientExponent[i] + 1;
    int root = CeilDivide(log, i);
    if (first || root > exponent) exponent = root;
    first = false;
  }
  return exponent;
}

}  // namespace

int NormaliseRootScale(double* coef, int n) {
  // Usually c_i / c_0 is a double and the powers of sigma are too: one division and one
  // multiplication by a power of two (exact) per coefficient.
  double quotient[QUARN_MAX_DEGREE + 1];
  int quotientExponent[QUARN_MAX_DEGREE + 1] = {};
  bool plain = std::isnormal(coef[0]);
  for (int i = 1; i <= n && plain; i++) {
    quotient[i] = coef[i] / coef[0];
    plain = coef[i] == 0 || std::isnormal(quotient[i]);
  }
  if (plain) {
    int exponent = RootScaleExponent(quotient, quotientExponent, n);
    if (exponent > -250 && exponent < 250) {
      double down = PowerOfTwo(-exponent);
      double power = 1;
      coef[0] = 1;
      for (int i = 1; i <= n; i++) {
        power *= down;
        coef[i] = quotient[i] * power;
      }
      return exponent;
    }
  }
  // Otherwise c_i / c_0 as mantissa quotient and binary exponent, so that a leading coefficient
  // near the bottom of the double range (1e-310 x^3 + x^2 ...) overflows nothing: the one
  // rounding is that of the quotient (the same as that of c_i / c_0 where it is a double), and
  // the scaling by powers of two is exact.
  int leadExponent = 0;
  double leadMantissa = std::frexp(coef[0], &leadExponent);
  for (int i = 1; i <= n; i++) {
    int e = 0;
    quotient[i] = std::frexp(coef[i], &e) / leadMantissa;
    quotientExponent[i] = e - leadExponent;
  }
  int exponent = RootScaleExponent(quotient, quotientExponent, n);
  coef[0] = 1;
  for (int i = 1; i <= n; i++) coef[i] = std::ldexp(quotient[i], quotientExponent[i] - i * exponent);
  return exponent;
}

int RangeShift(long double magnitude) {
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return 0;
  int top = std::ilogb(magnitude);
  return top >= DBL_MAX_EXP - 1 ? top - (DBL_MAX_EXP - 2) : 0;
}

double PolishRealRoot(const double* coef, int n, double x, int multiplicity) {
  double taylor[QUARN_MAX_DEGREE + 1] = {};
  int m = multiplicity;
  TaylorAt(coef, n, x, m + 1, taylor, nullptr);
  for (int step = 0; step < POLISH_STEPS; step++) {
    double f = taylor[m - 1];
    double slope = m * taylor[m];
    // Steps continue while they reduce |f|, also within rounding: a root 0 becomes exactly 0.
    if (f == 0 || slope == 0) break;
    double delta = f / slope;
    // A step within the last bits of x needs no check: x is as good as a double gets.
    if (std::fabs(delta) <= 2 * ROUNDOFF * std::fabs(x)) return x - delta;
    double next = x - delta;
    double nextTaylor[QUARN_MAX_DEGREE + 1] = {};
    TaylorAt(coef, n, next, m + 1, nextTaylor, nullptr);
    if (!(std::fabs(nextTaylor[m - 1]) < std::fabs(f))) break;
    x = next;
    for (int j = 0; j <= m; j++) taylor[j] = nextTaylor[j];
  }
  return x;
}

namespace {

// Whether roots of mean centre, at most spread from it, are the rounding split of one m-fold
// real root; returns that root. The mean of computed roots carries the closed form's absolute
// error (a few roundings of the largest root), which for a small multiple root beside a large
// simple one is far more than the polynomial's own rounding there; Newton's method on
// p^(m-1), of which the multiple root is a simple root, removes it first. Then p, p', ...,
// p^(m-1) must vanish there within the rounding of their terms, and no member may lie farther
// off than such a split reaches.
bool IsSplitMultipleRoot(const double* coef, int n, double centre, int m, double spread, double* root) {
  double c = PolishRealRoot(coef, n, centre, m);
  double taylor[QUARN_MAX_DEGREE + 1] = {};
  double bound[QUARN_MAX_DEGREE + 1] = {};
  TaylorAt(coef, n, c, m + 1, taylor, bound);
  for (int j = 0; j < m; j++) {
    if (!(std::fabs(taylor[j]) <= MULTIPLE_ROOT_ROUNDINGS * ROUNDOFF * bound[j])) return false;
  }
  double terms = 0;
  for (int i = 0; i <= n; i++) terms = terms * std::fmax(1, std::fabs(c)) + std::fabs(coef[i]);
  double reach = std::pow(SPLIT_RADIUS_FACTOR, m) * MULTIPLE_ROOT_ROUNDINGS * ROUNDOFF * terms;
  if (!(std::pow(spread + std::fabs(c - centre), m) * std::fabs(taylor[m]) <= reach)) return false;
  *root = c;
  return true;
}

// Whether a root already settled lies within spread of root. The polynomial and its derivatives
// vanish there because of that root, so a group around it (a complex pair close around a double
// root) passes the test by that root's multiplicity, not its own; were the group part of a root
// of the joint multiplicity, that larger group would have been settled whole before.
bool ReachesSettledRoot(const CComplex* roots, int n, int settled, double root, double spread) {
  for (int i = 0; i < n; i++) {
    if ((settled & (1 << i)) && std::fabs(roots[i].Real - root) <= spread) return true;
  }
  return false;
}

}  // namespace

void SettleRoots(const double* coef, int n, CComplex* roots) {
  // near[i]: the roots close enough to root i to share a split with it. Most equations have
  // none, and then no group is tested at all.
  int near[QUARN_MAX_DEGREE] = {};
  bool anyNear = false;
  for (int i = 0; i < n; i++) {
    near[i] = 1 << i;
    for (int j = 0; j < n; j++) {
      double dr = roots[i].Real - roots[j].Real;
      double di = roots[i].Imag - roots[j].Imag;
      if (j != i && dr * dr + di * di <= 4 * SPLIT_WIDTH_LIMIT * SPLIT_WIDTH_LIMIT) {
        near[i] |= 1 << j;
        anyNear = true;
      }
    }
  }
  int settled = 0;
  // Largest groups first, and among groups of one size the tightest, so that a root of
  // multiplicity m is found whole before any part of it could pass as a smaller group.
  for (int m = n; m >= 2 && anyNear; m--) {
    for (;;) {
      int best = 0;
      double bestSpread = HUGE_VAL;
      double bestRoot = 0;
      for (int mask = 1; mask < (1 << n); mask++) {
        if ((mask & settled) || std::popcount(static_cast<unsigned>(mask)) != m) continue;
        int count = 0;
        double sumReal = 0;
        double sumImag = 0;
        for (int i = 0; i < n; i++) {
          if (!(mask & (1 << i))) continue;
          if ((mask & near[i]) != mask) count = -QUARN_MAX_DEGREE;
          count++;
          sumReal += roots[i].Real;
          sumImag += roots[i].Imag;
        }
        // Members all near each other, and only whole conjugate pairs: their imaginary parts
        // cancel exactly.
        if (count != m || sumImag != 0) continue;
        double centre = sumReal / m;
        double spreadSquare = 0;
        for (int i = 0; i < n; i++) {
          double dr = roots[i].Real - centre;
          if (mask & (1 << i)) spreadSquare = std::fmax(spreadSquare, dr * dr + roots[i].Imag * roots[i].Imag);
        }
        double spread = sqrt(spreadSquare);
        double root = 0;
        if (spread < bestSpread && IsSplitMultipleRoot(coef, n, centre, m, spread, &root) &&
            !ReachesSettledRoot(roots, n, settled, root, spread)) {
          best = mask;
          bestSpread = spread;
          bestRoot = root;
        }
      }
      if (best == 0) break;
      for (int i = 0; i < n; i++) {
        if (best & (1 << i)) roots[i] = CComplex(bestRoot + 0.0, 0);
      }
      settled |= best;
    }
  }
  // Adding +0 turns a root -0 (as R / h gives it) into 0, which is not shown as "-0.000". The
  // other real roots are refined where the proof of them needs it (SecureRoots).
  for (int i = 0; i < n; i++) {
    if (roots[i].Imag == 0) roots[i].Real += 0.0;
  }
}
