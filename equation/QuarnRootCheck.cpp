#include "QuarnRootCheck.h"

#include <cfloat>
#include <cmath>

#include "QuarnPolynomial.h"

namespace {

// The check and the search work in long double: its exponent range holds the scaled
// coefficients of every equation of doubles (1e-320 x^4 + x^3 + ... makes coefficients of
// 1e-960 where the closed forms' doubles underflow to 0), and its 64-bit mantissa evaluates the
// polynomial more closely than the doubles it was typed in.
using Wide = long double;

const Wide WIDE_ROUNDOFF = LDBL_EPSILON / 2;

// The coefficients are doubles: a multiple root is accepted where the polynomial and its
// derivatives vanish within the roundings of doubles, not those of the evaluation.
const Wide ROOT_ROUNDINGS = QUARN_MULTIPLE_ROOT_ROUNDINGS * QUARN_ROUNDOFF;

// Horner's method on degree n errs by less than 2n roundoffs of the sum of its terms' sizes
// (n roundoffs more in complex arithmetic); a sign or a size is trusted beyond twice that.
Wide RealEvaluationError(int n, Wide terms) { return 4 * n * WIDE_ROUNDOFF * terms; }
Wide ComplexEvaluationError(int n, Wide terms) { return 8 * n * WIDE_ROUNDOFF * terms; }

// A simple real root x is proved by a change of sign between x -+ 2^-30 |x|, 1e-9 relative: far
// inside the shown digits, far outside the rounding of a root that is not ill-conditioned.
const Wide BRACKET = 0x1p-30L;

// A multiple root, accepted where the polynomial vanishes to the coefficients' rounding, is one
// of the roots that such a rounding can split it into, within rho = (roundings / |T_m|)^(1/m) of
// it; its place reaches this many times rho.
const Wide MULTIPLE_ROOT_REACH = 2;

// Bisection and Newton steps on one interval. Bisection halves the exponent range first (a
// geometric mean, 15 steps for the whole range of a long double), then the interval (64 steps);
// Newton's steps end most searches far sooner.
const int SEARCH_STEPS = 200;

// taylor[j] = p^(j)(x) / j! for j < levels, and terms[j] the same sum over the absolute values
// of the coefficients and of x (not computed when terms is null): repeated synthetic division.
void WideTaylor(const Wide* coef, int n, Wide x, int levels, Wide* taylor, Wide* terms) {
  Wide t[QUARN_MAX_DEGREE + 1];
  for (int i = 0; i <= n; i++) t[i] = coef[i];
  for (int j = 0; j < levels; j++) {
    for (int i = 1; i <= n - j; i++) t[i] += x * t[i - 1];
    taylor[j] = t[n - j];
  }
  if (!terms) return;
  Wide ax = std::fabs(x);
  for (int i = 0; i <= n; i++) t[i] = std::fabs(coef[i]);
  for (int j = 0; j < levels; j++) {
    for (int i = 1; i <= n - j; i++) t[i] += ax * t[i - 1];
    terms[j] = t[n - j];
  }
}

// p(x) by Horner's method with the rounding of every step recovered exactly (Dekker's product,
// Knuth's sum) and added back: as accurate as Horner's method in twice the precision, within a
// roundoff of |p(x)| plus 4 n^2 roundoffs squared of the sum of the terms' sizes.
Wide CompensatedValue(const Wide* coef, int n, Wide x) {
  // Dekker's splitting of a 64-bit mantissa into two halves of 32 bits, whose products are exact.
  const Wide SPLITTER = 4294967297.0L;  // 2^32 + 1
  Wide xc = SPLITTER * x;
  Wide xHigh = xc - (xc - x);
  Wide xLow = x - xHigh;
  Wide sum = coef[0];
  Wide error = 0;
  for (int i = 1; i <= n; i++) {
    // product + productError = sum * x exactly (TwoProduct).
    Wide product = sum * x;
    Wide sc = SPLITTER * sum;
    Wide sHigh = sc - (sc - sum);
    Wide sLow = sum - sHigh;
    Wide productError = ((sHigh * xHigh - product) + sHigh * xLow + sLow * xHigh) + sLow * xLow;
    // next + sumError = product + coef[i] exactly (TwoSum).
    Wide next = product + coef[i];
    Wide back = next - product;
    Wide sumError = (product - (next - back)) + (coef[i] - back);
    sum = next;
    error = error * x + (productError + sumError);
  }
  return sum + error;
}

// The sign of p(x), 0 where even the compensated value leaves it open. The plain value decides
// most signs; close to an ill-conditioned root (1000, 1001, 1002, 1003) only the compensated one.
int SignAt(const Wide* coef, int n, Wide x) {
  Wide value = 0;
  Wide terms = 0;
  WideTaylor(coef, n, x, 1, &value, &terms);
  if (std::fabs(value) > RealEvaluationError(n, terms)) return value > 0 ? 1 : -1;
  value = CompensatedValue(coef, n, x);
  if (std::fabs(value) * (1 - 2 * WIDE_ROUNDOFF) <= 16 * n * n * WIDE_ROUNDOFF * WIDE_ROUNDOFF * terms) return 0;
  return value > 0 ? 1 : -1;
}

// Whether p changes sign across x -+ radius.
bool ChangesSign(const Wide* coef, int n, Wide x, Wide radius) {
  return SignAt(coef, n, x - radius) * SignAt(coef, n, x + radius) < 0;
}

// Newton's method with the compensated value: the root to nearly a roundoff where the closed
// forms' rounding (or the plain value's, which polishing uses) left it farther off.
Wide RefineRoot(const Wide* coef, int n, Wide x) {
  for (int step = 0; step < 3; step++) {
    Wide taylor[2];
    WideTaylor(coef, n, x, 2, taylor, nullptr);
    Wide value = CompensatedValue(coef, n, x);
    if (value == 0 || taylor[1] == 0) break;
    x -= value / taylor[1];
  }
  return x;
}

// The disk around z in which the polynomial has a root: every polynomial of degree n has one
// within n |p(z) / p'(z)| of any z (the product of the distances to the roots bounds it). False
// when rounding leaves |p'(z)| unknown.
bool RootDisk(const Wide* coef, int n, Wide re, Wide im, Wide* radius) {
  Wide pRe = coef[0], pIm = 0, dRe = 0, dIm = 0;
  Wide pTerms = std::fabs(coef[0]), dTerms = 0;
  Wide size = std::hypot(re, im);
  for (int i = 1; i <= n; i++) {
    Wide nextDRe = dRe * re - dIm * im + pRe;
    dIm = dRe * im + dIm * re + pIm;
    dRe = nextDRe;
    Wide nextPRe = pRe * re - pIm * im + coef[i];
    pIm = pRe * im + pIm * re;
    pRe = nextPRe;
    dTerms = dTerms * size + pTerms;
    pTerms = pTerms * size + std::fabs(coef[i]);
  }
  Wide slope = std::hypot(dRe, dIm) - ComplexEvaluationError(n, dTerms);
  if (!(slope > 0)) return false;
  *radius = n * (std::hypot(pRe, pIm) + ComplexEvaluationError(n, pTerms)) / slope;
  return std::isfinite(*radius);
}

// A place that holds count roots: an interval of the real axis around re, or a disk around a
// non-real root re + i im and, by symmetry, the disk around its conjugate.
struct Place {
  Wide re, im, radius;
  int count;
};

bool Apart(const Place& a, const Place& b) {
  // Each disk stands for itself and its conjugate: the nearer of b and its conjugate counts.
  return std::hypot(a.re - b.re, std::fabs(a.im) - std::fabs(b.im)) > a.radius + b.radius;
}

// Whether roots (real ones with an imaginary part of exactly 0, a multiple root as equal
// values, non-real roots in conjugate pairs) are provably the n roots of coef: each simple real
// root in an interval where the polynomial changes sign, each non-real pair in disks off the
// real axis that hold a root, a multiple root where the polynomial and its derivatives vanish
// within the coefficients' rounding, no two of these places overlapping, and their roots adding
// up to n. A simple real root that the closed forms' rounding left outside its interval is
// refined in refined[i] first.
bool ProveRoots(const Wide* coef, int n, const CComplex* roots, Wide* refined) {
  Place places[QUARN_MAX_DEGREE];
  int placeCount = 0;
  int rootCount = 0;
  for (int i = 0; i < n; i++) {
    const CComplex& root = roots[i];
    refined[i] = root.Real;
    if (!std::isfinite(root.Real) || !std::isfinite(root.Imag)) return false;
    if (root.Imag < 0) continue;  // the conjugate of a pair, checked with its partner
    Place place{root.Real, root.Imag, 0, 1};
    if (root.Imag > 0) {
      bool paired = false;
      for (int j = 0; j < n; j++) paired = paired || (roots[j].Real == root.Real && roots[j].Imag == -root.Imag);
      // The disk must lie off the axis: then it holds a non-real root, and its mirror image the
      // conjugate.
      if (!paired || !RootDisk(coef, n, place.re, place.im, &place.radius) || !(place.radius < place.im)) return false;
      place.count = 2;
    } else {
      int multiplicity = 0;
      bool counted = false;
      for (int j = 0; j < n; j++) {
        if (roots[j].Imag == 0 && roots[j].Real == root.Real) {
          multiplicity++;
          counted = counted || j < i;
        }
      }
      if (counted) continue;
      Wide x = root.Real;
      if (multiplicity == 1) {
        // An exact zero constant term: 0 is a root as it stands.
        if (!(x == 0 && coef[n] == 0)) {
          place.radius = BRACKET * std::fabs(x);
          if (!ChangesSign(coef, n, x, place.radius)) {
            place.re = refined[i] = RefineRoot(coef, n, x);
            if (!ChangesSign(coef, n, place.re, place.radius)) return false;
          }
        }
      } else {
        Wide taylor[QUARN_MAX_DEGREE + 1];
        Wide terms[QUARN_MAX_DEGREE + 1];
        WideTaylor(coef, n, x, multiplicity + 1, taylor, terms);
        for (int j = 0; j < multiplicity; j++) {
          if (!(std::fabs(taylor[j]) <= ROOT_ROUNDINGS * terms[j])) return false;
        }
        if (taylor[multiplicity] == 0) return false;
        place.radius = MULTIPLE_ROOT_REACH *
                       std::pow(ROOT_ROUNDINGS * terms[0] / std::fabs(taylor[multiplicity]), 1.0L / multiplicity);
        place.count = multiplicity;
      }
    }
    for (int j = 0; j < placeCount; j++) {
      if (!Apart(place, places[j])) return false;
    }
    places[placeCount++] = place;
    rootCount += place.count;
  }
  return rootCount == n;
}

// The point that halves the search between a and b (a < b): 0 between roots of both signs; the
// geometric mean while the two lie decades apart, so a bisection from [1e-300, 1] reaches 1e-10
// in a few steps; the plain middle once they are close.
Wide SplitPoint(Wide a, Wide b) {
  if (a < 0 && b > 0) return 0;
  if (b <= 0) return -SplitPoint(-b, -a);
  Wide low = a > 0 ? a : LDBL_TRUE_MIN;
  if (b > 4 * low) return std::sqrt(low) * std::sqrt(b);
  return a + (b - a) / 2;
}

// The root of f in (a, b), where f is monotone and changes sign (f(a) of sign signA): Newton's
// method where its step stays in the bracket and is at most a quarter of the step before (it
// converges fast), bisection otherwise (near a double root of f', where Newton's method only
// halves its step, and far from the root). The
// sign of the compensated value moves the bracket, so the root is as close as it gets.
Wide RootInBracket(const Wide* f, int k, Wide a, Wide b, int signA) {
  Wide x = SplitPoint(a, b);
  Wide lastStep = b - a;
  for (int step = 0; step < SEARCH_STEPS; step++) {
    Wide taylor[2];
    WideTaylor(f, k, x, 2, taylor, nullptr);
    Wide value = CompensatedValue(f, k, x);
    if (value == 0) return x;
    if ((value > 0) == (signA > 0)) {
      a = x;
    } else {
      b = x;
    }
    Wide next = x - value / taylor[1];
    Wide newton = std::fabs(next - x);
    if (newton <= 2 * WIDE_ROUNDOFF * std::fabs(x) && next >= a && next <= b) return next;
    if (!(next > a && next < b) || 4 * newton > lastStep) next = SplitPoint(a, b);
    if (next <= a || next >= b) return x;
    lastStep = std::fabs(next - x);
    x = next;
  }
  return x;
}

// The distinct real roots of f (degree k, leading coefficient not 0) inside (low, high), in
// ascending order, with their multiplicities; returns their count. Between neighbouring
// critical points f is monotone: one root where it changes sign, none where it does not. At a
// critical point where f vanishes within rounding f has a multiple root, one more than the
// multiplicity there of f'; the intervals on either side of it hold no other root.
int DistinctRealRoots(const Wide* f, int k, Wide low, Wide high, Wide* roots, int* multiplicity) {
  if (k == 1) {
    Wide root = -f[1] / f[0];
    if (!(root > low && root < high)) return 0;
    roots[0] = root;
    multiplicity[0] = 1;
    return 1;
  }
  Wide slope[QUARN_MAX_DEGREE];
  for (int i = 0; i < k; i++) slope[i] = f[i] * (k - i);
  Wide critical[QUARN_MAX_DEGREE];
  int criticalMultiplicity[QUARN_MAX_DEGREE];
  int criticalCount = DistinctRealRoots(slope, k - 1, low, high, critical, criticalMultiplicity);

  int count = 0;
  Wide left = low;
  int leftSign = SignAt(f, k, low);
  for (int i = 0; i <= criticalCount; i++) {
    Wide right = i < criticalCount ? critical[i] : high;
    Wide value = 0;
    Wide terms = 0;
    WideTaylor(f, k, right, 1, &value, &terms);
    bool vanishes = i < criticalCount && std::fabs(value) <= ROOT_ROUNDINGS * terms;
    int rightSign = vanishes ? 0 : SignAt(f, k, right);
    if (leftSign * rightSign < 0) {
      roots[count] = RootInBracket(f, k, left, right, leftSign);
      multiplicity[count++] = 1;
    }
    if (vanishes) {
      roots[count] = right;
      multiplicity[count++] = criticalMultiplicity[i] + 1;
    }
    left = right;
    leftSign = rightSign;
  }
  return count;
}

// The real roots of the monic coef, each once per multiplicity, largest first; returns their
// count. Every root lies inside |z| < 1 + max |c_i| (Cauchy), and no root of p' outside it.
int IsolateRealRoots(const Wide* coef, int n, Wide* roots) {
  Wide bound = 0;
  for (int i = 1; i <= n; i++) bound = std::fmax(bound, std::fabs(coef[i]));
  bound = 2 * (1 + bound);
  Wide distinct[QUARN_MAX_DEGREE];
  int multiplicity[QUARN_MAX_DEGREE];
  int distinctCount = DistinctRealRoots(coef, n, -bound, bound, distinct, multiplicity);
  int count = 0;
  for (int i = distinctCount - 1; i >= 0; i--) {
    for (int k = 0; k < multiplicity[i] && count < n; k++) roots[count++] = distinct[i];
  }
  return count;
}

}  // namespace

void SecureRoots(const double* coef, int n, int exponent, CComplex* roots, const CComplex& nonReal) {
  // The monic coefficients of z = x / 2^exponent, as NormaliseRootScale makes them, in long
  // double: exact up to the rounding of the quotient, and none lost to underflow.
  Wide wide[QUARN_MAX_DEGREE + 1] = {};
  bool finite = true;
  for (int i = 0; i <= n; i++) {
    wide[i] = std::ldexp(static_cast<Wide>(coef[i]) / coef[0], -i * exponent);
    finite = finite && std::isfinite(wide[i]);
  }
  Wide refined[QUARN_MAX_DEGREE];
  if (!finite || ProveRoots(wide, n, roots, refined)) {
    for (int i = 0; i < n; i++) {
      Wide re = roots[i].Imag == 0 && finite ? refined[i] : static_cast<Wide>(roots[i].Real);
      roots[i] = CComplex(static_cast<double>(std::ldexp(re, exponent)),
                          static_cast<double>(std::ldexp(static_cast<Wide>(roots[i].Imag), exponent)));
    }
    return;
  }
  Wide real[QUARN_MAX_DEGREE];
  int count = IsolateRealRoots(wide, n, real);
  for (int i = 0; i < n; i++) roots[i] = i < count ? CComplex(static_cast<double>(std::ldexp(real[i], exponent)), 0) : nonReal;
}
