#include "QuarnRootCheck.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "QuarnPolynomial.h"

namespace {

// The proof runs in double where the scaled coefficients are doubles as typed, in long double
// where they are not (1e-320 x^4 + x^3 + ... makes coefficients of 1e-960, which underflow in a
// double): its exponent range holds the scaled coefficients of every equation of doubles. The
// search runs in long double, whose 64-bit mantissa also evaluates the polynomial more closely
// than the doubles it was typed in.
using Wide = long double;

template <class Real>
const Real ROUNDOFF = std::numeric_limits<Real>::epsilon() / 2;

// The coefficients are doubles: a multiple root is accepted where the polynomial and its
// derivatives vanish within the roundings of doubles, not those of the evaluation.
const double ROOT_ROUNDINGS = QUARN_MULTIPLE_ROOT_ROUNDINGS * QUARN_ROUNDOFF;

// Terms smaller than this are near underflow, where rounding is no longer relative: nothing is
// proved from them (the long double proof takes over).
template <class Real>
const Real SMALLEST_TERMS = std::numeric_limits<Real>::min() / std::numeric_limits<Real>::epsilon();

// Horner's method on degree n errs by less than 2n roundoffs of the sum of its terms' sizes
// (n roundoffs more in complex arithmetic); a sign or a size is trusted beyond twice that.
template <class Real>
Real RealEvaluationError(int n, Real terms) {
  return 4 * n * ROUNDOFF<Real> * terms;
}
template <class Real>
Real ComplexEvaluationError(int n, Real terms) {
  return 8 * n * ROUNDOFF<Real> * terms;
}

// A simple real root x is proved by a change of sign between x -+ 2^-30 |x|, 1e-9 relative: far
// inside the shown digits, far outside the rounding of a root that is not ill-conditioned.
const double BRACKET = 0x1p-30;

// A multiple root, accepted where the polynomial vanishes to the coefficients' rounding, is one
// of the roots that such a rounding can split it into, within rho = (roundings / |T_m|)^(1/m) of
// it; its place reaches this many times rho.
const double MULTIPLE_ROOT_REACH = 2;

// Bisection and Newton steps on one interval. Bisection halves the exponent range first (a
// geometric mean, 15 steps for the whole range of a long double), then the interval (64 steps);
// Newton's steps end most searches far sooner.
const int SEARCH_STEPS = 200;

// p(x) by Horner's method with the rounding of every step recovered exactly (Dekker's product,
// Knuth's sum) and added back: as accurate as Horner's method in twice the precision, within a
// roundoff of |p(x)| plus 4 n^2 roundoffs squared of the sum of the terms' sizes.
template <class Real>
Real CompensatedValue(const Real* coef, int n, Real x) {
  // Dekker's splitting of a mantissa into two halves, whose products are exact.
  const Real SPLITTER = std::ldexp(Real(1), (std::numeric_limits<Real>::digits + 1) / 2) + 1;
  Real xc = SPLITTER * x;
  Real xHigh = xc - (xc - x);
  Real xLow = x - xHigh;
  Real sum = coef[0];
  Real error = 0;
  for (int i = 1; i <= n; i++) {
    // product + productError = sum * x exactly (TwoProduct).
    Real product = sum * x;
    Real sc = SPLITTER * sum;
    Real sHigh = sc - (sc - sum);
    Real sLow = sum - sHigh;
    Real productError = ((sHigh * xHigh - product) + sHigh * xLow + sLow * xHigh) + sLow * xLow;
    // next + sumError = product + coef[i] exactly (TwoSum).
    Real next = product + coef[i];
    Real back = next - product;
    Real sumError = (product - (next - back)) + (coef[i] - back);
    sum = next;
    error = error * x + (productError + sumError);
  }
  return sum + error;
}

// The sign of p(x), 0 where even the compensated value leaves it open. The plain value decides
// most signs; close to an ill-conditioned root (1000, 1001, 1002, 1003) only the compensated one.
template <class Real>
int SignAt(const Real* coef, int n, Real x) {
  Real value = 0;
  Real terms = 0;
  TaylorAt(coef, n, x, 1, &value, &terms);
  if (!(terms >= SMALLEST_TERMS<Real>)) return 0;
  if (std::fabs(value) > RealEvaluationError(n, terms)) return value > 0 ? 1 : -1;
  value = CompensatedValue(coef, n, x);
  const Real u = ROUNDOFF<Real>;
  if (std::fabs(value) * (1 - 2 * u) <= 16 * n * n * u * u * terms) return 0;
  return value > 0 ? 1 : -1;
}

// Whether p changes sign across x -+ radius: both values at once, with one bound for their
// rounding (that at |x| + radius), the compensated values only where that leaves a sign open.
template <class Real>
bool ChangesSign(const Real* coef, int n, Real x, Real radius) {
  Real low = x - radius;
  Real high = x + radius;
  Real size = std::fabs(x) + radius;
  Real lowValue = coef[0], highValue = coef[0], terms = std::fabs(coef[0]);
  for (int i = 1; i <= n; i++) {
    lowValue = lowValue * low + coef[i];
    highValue = highValue * high + coef[i];
    terms = terms * size + std::fabs(coef[i]);
  }
  Real error = RealEvaluationError(n, terms);
  if (terms >= SMALLEST_TERMS<Real> && std::fabs(lowValue) > error && std::fabs(highValue) > error) {
    return (lowValue > 0) != (highValue > 0);
  }
  return SignAt(coef, n, low) * SignAt(coef, n, high) < 0;
}

// Newton's method with the compensated value: the root to nearly a roundoff where the closed
// forms' rounding (or the plain value's, which polishing uses) left it farther off.
template <class Real>
Real RefineRoot(const Real* coef, int n, Real x) {
  for (int step = 0; step < 3; step++) {
    Real taylor[2] = {};
    TaylorAt(coef, n, x, 2, taylor, nullptr);
    Real value = CompensatedValue(coef, n, x);
    if (value == 0 || taylor[1] == 0) break;
    x -= value / taylor[1];
  }
  return x;
}

// |re + i im| without the cost of hypot where the squares can neither overflow nor underflow.
template <class Real>
Real Magnitude(Real re, Real im) {
  Real larger = std::fmax(std::fabs(re), std::fabs(im));
  if (larger > Real(1e-150) && larger < Real(1e150)) return std::sqrt(re * re + im * im);
  return std::hypot(re, im);
}

// The disk around z in which the polynomial has a root: every polynomial of degree n has one
// within n |p(z) / p'(z)| of any z (the product of the distances to the roots bounds it). False
// when rounding leaves |p'(z)| unknown.
template <class Real>
bool RootDisk(const Real* coef, int n, Real re, Real im, Real* radius) {
  Real pRe = coef[0], pIm = 0, dRe = 0, dIm = 0;
  Real pTerms = std::fabs(coef[0]), dTerms = 0;
  Real size = Magnitude(re, im);
  for (int i = 1; i <= n; i++) {
    Real nextDRe = dRe * re - dIm * im + pRe;
    dIm = dRe * im + dIm * re + pIm;
    dRe = nextDRe;
    Real nextPRe = pRe * re - pIm * im + coef[i];
    pIm = pRe * im + pIm * re;
    pRe = nextPRe;
    dTerms = dTerms * size + pTerms;
    pTerms = pTerms * size + std::fabs(coef[i]);
  }
  Real slope = Magnitude(dRe, dIm) - ComplexEvaluationError(n, dTerms);
  if (!(slope > 0) || !(pTerms >= SMALLEST_TERMS<Real>) || !(dTerms >= SMALLEST_TERMS<Real>)) return false;
  *radius = n * (Magnitude(pRe, pIm) + ComplexEvaluationError(n, pTerms)) / slope;
  return std::isfinite(*radius);
}

// A place that holds count roots: an interval of the real axis around re, or a disk around a
// non-real root re + i im and, by symmetry, the disk around its conjugate.
template <class Real>
struct Place {
  Real re, im, radius;
  int count;
};

template <class Real>
bool Apart(const Place<Real>& a, const Place<Real>& b) {
  // Each disk stands for itself and its conjugate: the nearer of b and its conjugate counts.
  // (|z| < 2 here, so the squares neither overflow nor lose what matters to underflow.)
  Real dRe = a.re - b.re;
  Real dIm = std::fabs(a.im) - std::fabs(b.im);
  Real reach = a.radius + b.radius;
  return dRe * dRe + dIm * dIm > reach * reach;
}

// Whether roots (real ones with an imaginary part of exactly 0, a multiple root as equal
// values, non-real roots in conjugate pairs) are provably the n roots of coef: each simple real
// root in an interval where the polynomial changes sign, each non-real pair in disks off the
// real axis that hold a root, a multiple root where the polynomial and its derivatives vanish
// within the coefficients' rounding, no two of these places overlapping, and their roots adding
// up to n. A simple real root that the closed forms' rounding left outside its interval is
// refined in refined[i] first.
template <class Real>
bool ProveRoots(const Real* coef, int n, const CComplex* roots, Real* refined) {
  Place<Real> places[QUARN_MAX_DEGREE];
  int placeCount = 0;
  int rootCount = 0;
  for (int i = 0; i < n; i++) {
    const CComplex& root = roots[i];
    refined[i] = root.Real;
    if (!std::isfinite(root.Real) || !std::isfinite(root.Imag)) return false;
    if (root.Imag < 0) continue;  // the conjugate of a pair, checked with its partner
    // Filled in place: a copy of a half-written place stalls the processor's store forwarding.
    Place<Real>& place = places[placeCount];
    place.re = root.Real;
    place.im = root.Imag;
    place.radius = 0;
    place.count = 1;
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
      Real x = root.Real;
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
        Real taylor[QUARN_MAX_DEGREE + 1] = {};
        Real terms[QUARN_MAX_DEGREE + 1] = {};
        TaylorAt(coef, n, x, multiplicity + 1, taylor, terms);
        for (int j = 0; j < multiplicity; j++) {
          // Exactly 0 (x = 0 with zero low coefficients), or within rounding of terms that are
          // no rounding of underflow.
          bool vanishes = (x == 0 && taylor[j] == 0) || (std::fabs(taylor[j]) <= ROOT_ROUNDINGS * terms[j] && terms[j] >= SMALLEST_TERMS<Real>);
          if (!vanishes) return false;
        }
        if (taylor[multiplicity] == 0) return false;
        place.radius = MULTIPLE_ROOT_REACH *
                       std::pow(ROOT_ROUNDINGS * terms[0] / std::fabs(taylor[multiplicity]), Real(1) / multiplicity);
        place.count = multiplicity;
      }
    }
    for (int j = 0; j < placeCount; j++) {
      if (!Apart(place, places[j])) return false;
    }
    placeCount++;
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
    Wide taylor[2] = {};
    TaylorAt(f, k, x, 2, taylor, nullptr);
    Wide value = CompensatedValue(f, k, x);
    if (value == 0) return x;
    if ((value > 0) == (signA > 0)) {
      a = x;
    } else {
      b = x;
    }
    Wide next = x - value / taylor[1];
    Wide newton = std::fabs(next - x);
    if (newton <= 2 * ROUNDOFF<Wide> * std::fabs(x) && next >= a && next <= b) return next;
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
    TaylorAt(f, k, right, 1, &value, &terms);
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

namespace {

// Whether the scaled doubles z are the equation as typed: none of its coefficients lost to
// underflow (0 or subnormal where the typed one is not 0).
bool IsUndamaged(const double* coef, const double* z, int n) {
  for (int i = 0; i <= n; i++) {
    if (!std::isfinite(z[i]) || (coef[i] != 0 && !(std::fabs(z[i]) >= DBL_MIN))) return false;
  }
  return true;
}

}  // namespace

int SecureRoots(const double* coef, const double* z, int n, int exponent, CComplex* roots, const CComplex& nonReal) {
  Wide wide[QUARN_MAX_DEGREE + 1] = {};
  bool finite = true;
  for (int i = 0; i <= n; i++) finite = finite && std::isfinite(coef[i]);
  double refinedDouble[QUARN_MAX_DEGREE];
  Wide refinedWide[QUARN_MAX_DEGREE];
  bool proved = finite && IsUndamaged(coef, z, n) && ProveRoots(z, n, roots, refinedDouble);
  const double* refined = proved ? refinedDouble : nullptr;
  if (!proved && finite) {
    // The monic coefficients of z in long double: exact up to the rounding of the quotient, and
    // none lost to underflow.
    for (int i = 0; i <= n; i++) wide[i] = std::ldexp(static_cast<Wide>(coef[i]) / coef[0], -i * exponent);
    for (int i = 0; i <= n; i++) finite = finite && std::isfinite(wide[i]);
    proved = finite && ProveRoots(wide, n, roots, refinedWide);
  }
  // Back to x, by a power of two: exact.
  if (refined) {
    double largest = 0;
    for (int i = 0; i < n; i++) largest = std::max(largest, std::fabs(refinedDouble[i]));
    if (exponent > -900 && exponent < 900 && (largest == 0 || BinaryExponent(largest) + exponent < DBL_MAX_EXP - 1)) {
      double factor = PowerOfTwo(exponent);
      for (int i = 0; i < n; i++) {
        double re = roots[i].Imag == 0 ? refinedDouble[i] : roots[i].Real;
        roots[i] = CComplex(re * factor, roots[i].Imag * factor);
      }
      return 0;
    }
  }
  Wide values[QUARN_MAX_DEGREE];
  int count = n;
  if (proved) {
    for (int i = 0; i < n; i++) {
      Wide re = refined ? refined[i] : refinedWide[i];
      values[i] = roots[i].Imag == 0 ? re : static_cast<Wide>(roots[i].Real);
    }
  } else if (finite) {
    count = IsolateRealRoots(wide, n, values);
  } else {
    for (int i = 0; i < n; i++) values[i] = roots[i].Real;
  }
  Wide largest = 0;
  for (int i = 0; i < count; i++) largest = std::fmax(largest, std::fabs(values[i]));
  int shift = RangeShift(std::ldexp(largest, exponent));
  Wide factor = std::ldexp(Wide(1), exponent - shift);
  if (proved || !finite) {
    for (int i = 0; i < n; i++) {
      roots[i] = CComplex(static_cast<double>(values[i] * factor), static_cast<double>(roots[i].Imag * factor));
    }
  } else {
    for (int i = 0; i < n; i++) roots[i] = i < count ? CComplex(static_cast<double>(values[i] * factor), 0) : nonReal;
  }
  return shift;
}
