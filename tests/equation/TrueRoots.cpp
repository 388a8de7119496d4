#include "tests/equation/TrueRoots.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

const mpfr_prec_t kBits = 256;

// A critical point where |p| is below 2^-200 of the sum of its terms' sizes is a multiple root:
// the decimal coefficients read at 256 bits split an exact multiple root by far less, and no
// equation of doubles comes near it otherwise.
const double kVanishExponent = -200;

const double kNearAxis = 0.02;

class Big {
 public:
  Big() { mpfr_init2(v, kBits), mpfr_set_zero(v, 1); }
  Big(const Big& other) { mpfr_init2(v, kBits), mpfr_set(v, other.v, MPFR_RNDN); }
  Big& operator=(const Big& other) {
    mpfr_set(v, other.v, MPFR_RNDN);
    return *this;
  }
  ~Big() { mpfr_clear(v); }
  mpfr_t v;
};

using Poly = std::vector<Big>;  // highest power first

// p(x) and the sum of the sizes of its terms.
void Evaluate(const Poly& p, const Big& x, Big& value, Big& terms) {
  Big ax, t;
  mpfr_abs(ax.v, x.v, MPFR_RNDN);
  mpfr_set(value.v, p[0].v, MPFR_RNDN);
  mpfr_abs(terms.v, p[0].v, MPFR_RNDN);
  for (size_t i = 1; i < p.size(); i++) {
    mpfr_mul(value.v, value.v, x.v, MPFR_RNDN);
    mpfr_add(value.v, value.v, p[i].v, MPFR_RNDN);
    mpfr_abs(t.v, p[i].v, MPFR_RNDN);
    mpfr_mul(terms.v, terms.v, ax.v, MPFR_RNDN);
    mpfr_add(terms.v, terms.v, t.v, MPFR_RNDN);
  }
}

int Sign(const Poly& p, const Big& x) {
  Big value, terms;
  Evaluate(p, x, value, terms);
  return mpfr_sgn(value.v);
}

bool Vanishes(const Poly& p, const Big& x) {
  Big value, terms;
  Evaluate(p, x, value, terms);
  if (mpfr_zero_p(value.v)) return true;
  mpfr_mul_2si(terms.v, terms.v, static_cast<long>(kVanishExponent), MPFR_RNDN);
  mpfr_abs(value.v, value.v, MPFR_RNDN);
  return mpfr_lessequal_p(value.v, terms.v);
}

Poly Derivative(const Poly& p) {
  Poly d(p.size() - 1);
  for (size_t i = 0; i + 1 < p.size(); i++) mpfr_mul_ui(d[i].v, p[i].v, p.size() - 1 - i, MPFR_RNDN);
  return d;
}

// The root of p in (a, b), where p is monotone and p(a) has sign signA: bisection, with Newton
// steps where they stay inside, to 2^-160 of its size (far beyond the doubles compared).
// The point that halves the search in (a, b): 0 between roots of both signs, the geometric
// mean of bounds decades apart (a root of 1e-200 in (0, 1e100) takes a few dozen steps, not a
// thousand), else the middle.
void Split(const Big& a, const Big& b, Big& mid) {
  if (mpfr_sgn(a.v) < 0 && mpfr_sgn(b.v) > 0) {
    mpfr_set_zero(mid.v, 1);
    return;
  }
  Big low, high, ratio;
  mpfr_abs(low.v, a.v, MPFR_RNDN);
  mpfr_abs(high.v, b.v, MPFR_RNDN);
  if (mpfr_greater_p(low.v, high.v)) mpfr_swap(low.v, high.v);
  // A bound of 0: the smallest magnitude any root of these equations can have.
  if (mpfr_zero_p(low.v)) mpfr_set_str(low.v, "1e-400", 10, MPFR_RNDN);
  mpfr_div(ratio.v, high.v, low.v, MPFR_RNDN);
  if (mpfr_cmp_ui(ratio.v, 4) > 0) {
    mpfr_mul(mid.v, low.v, high.v, MPFR_RNDN);
    mpfr_sqrt(mid.v, mid.v, MPFR_RNDN);
    if (mpfr_sgn(b.v) <= 0) mpfr_neg(mid.v, mid.v, MPFR_RNDN);
  } else {
    mpfr_add(mid.v, a.v, b.v, MPFR_RNDN);
    mpfr_div_2ui(mid.v, mid.v, 1, MPFR_RNDN);
  }
}

Big RootInBracket(const Poly& p, Big a, Big b, int signA) {
  Poly d = Derivative(p);
  Big x, value, terms, slope, next, step, lastStep, limit;
  Split(a, b, x);
  mpfr_sub(lastStep.v, b.v, a.v, MPFR_RNDN);
  for (int iteration = 0; iteration < 2000; iteration++) {
    Evaluate(p, x, value, terms);
    if (mpfr_zero_p(value.v)) return x;
    if ((mpfr_sgn(value.v) > 0) == (signA > 0)) {
      a = x;
    } else {
      b = x;
    }
    mpfr_abs(limit.v, x.v, MPFR_RNDN);
    mpfr_mul_2si(limit.v, limit.v, -160, MPFR_RNDN);
    Evaluate(d, x, slope, terms);
    bool newton = !mpfr_zero_p(slope.v);
    if (newton) {
      mpfr_div(step.v, value.v, slope.v, MPFR_RNDN);
      mpfr_abs(step.v, step.v, MPFR_RNDN);
      // A Newton step this small: x is the root to far more digits than compared.
      if (mpfr_lessequal_p(step.v, limit.v)) return x;
      mpfr_div(next.v, value.v, slope.v, MPFR_RNDN);
      mpfr_sub(next.v, x.v, next.v, MPFR_RNDN);
      // Inside the bracket and at most half the step before: Newton's method converges.
      mpfr_mul_2ui(step.v, step.v, 1, MPFR_RNDN);
      newton = mpfr_greater_p(next.v, a.v) && mpfr_less_p(next.v, b.v) && mpfr_lessequal_p(step.v, lastStep.v);
    }
    if (!newton) Split(a, b, next);
    mpfr_sub(lastStep.v, next.v, x.v, MPFR_RNDN);
    mpfr_abs(lastStep.v, lastStep.v, MPFR_RNDN);
    if (mpfr_lessequal_p(lastStep.v, limit.v)) return next;
    x = next;
  }
  return x;
}

struct Found {
  std::vector<Big> roots;
  std::vector<int> multiplicity;
  std::vector<double> nearAxis;
};

// The distinct real roots of p in (low, high), ascending, from the roots of p' (between two of
// them p is monotone); near-axis pairs where p has a local extreme that does not reach 0.
Found RealRoots(const Poly& p, const Big& low, const Big& high) {
  Found found;
  if (p.size() == 2) {
    Big r;
    mpfr_div(r.v, p[1].v, p[0].v, MPFR_RNDN);
    mpfr_neg(r.v, r.v, MPFR_RNDN);
    if (mpfr_greater_p(r.v, low.v) && mpfr_less_p(r.v, high.v)) {
      found.roots.push_back(r);
      found.multiplicity.push_back(1);
    }
    return found;
  }
  Poly d = Derivative(p);
  Poly dd = Derivative(d);
  Found critical = RealRoots(d, low, high);
  Big left = low;
  int leftSign = Sign(p, low);
  for (size_t i = 0; i <= critical.roots.size(); i++) {
    const Big& right = i < critical.roots.size() ? critical.roots[i] : high;
    bool vanishes = i < critical.roots.size() && Vanishes(p, right);
    int rightSign = vanishes ? 0 : Sign(p, right);
    if (leftSign * rightSign < 0) {
      found.roots.push_back(RootInBracket(p, left, right, leftSign));
      found.multiplicity.push_back(1);
    }
    if (vanishes) {
      found.roots.push_back(right);
      found.multiplicity.push_back(critical.multiplicity[i] + 1);
    } else if (i < critical.roots.size() && critical.multiplicity[i] % 2 == 1) {
      // A local extreme short of 0: p ~ p(c) + p''(c)/2 (x - c)^2 has the pair c +- i v with
      // v^2 = 2 p(c) / p''(c) when the signs agree.
      Big value, terms, curve;
      Evaluate(p, right, value, terms);
      Evaluate(dd, right, curve, terms);
      if (mpfr_sgn(value.v) * mpfr_sgn(curve.v) > 0) {
        double v = std::sqrt(2 * mpfr_get_d(value.v, MPFR_RNDN) / mpfr_get_d(curve.v, MPFR_RNDN));
        if (v < kNearAxis) found.nearAxis.push_back(mpfr_get_d(right.v, MPFR_RNDN));
      }
    }
    left = right;
    leftSign = rightSign;
  }
  return found;
}

}  // namespace

TrueRoots TrueRootsOf(const std::vector<std::string>& coef) {
  Poly p;
  for (const std::string& text : coef) {
    Big c;
    if (mpfr_set_str(c.v, text.c_str(), 10, MPFR_RNDN) != 0) std::abort();
    if (p.empty() && mpfr_zero_p(c.v)) continue;
    p.push_back(c);
  }
  TrueRoots truth;
  if (p.size() < 2) return truth;
  // Every root lies within 1 + max |a_i / a_0| (Cauchy).
  Big bound, t;
  for (size_t i = 1; i < p.size(); i++) {
    mpfr_div(t.v, p[i].v, p[0].v, MPFR_RNDN);
    mpfr_abs(t.v, t.v, MPFR_RNDN);
    mpfr_max(bound.v, bound.v, t.v, MPFR_RNDN);
  }
  mpfr_add_ui(bound.v, bound.v, 1, MPFR_RNDN);
  mpfr_mul_2ui(bound.v, bound.v, 1, MPFR_RNDN);
  Big low;
  mpfr_neg(low.v, bound.v, MPFR_RNDN);
  Found found = RealRoots(p, low, bound);
  // The real roots divided out: a quadratic left over holds the one complex pair, near the axis
  // or not (a triple root split by the decimals into a real root and a pair has no local
  // extreme to show the pair); otherwise the pairs are those the local extremes show.
  Poly rest = p;
  for (size_t i = 0; i < found.roots.size(); i++) {
    for (int k = 0; k < found.multiplicity[i]; k++) {
      truth.real.push_back(mpfr_get_d(found.roots[i].v, MPFR_RNDN));
      for (size_t j = 1; j + 1 < rest.size(); j++) mpfr_fma(rest[j].v, rest[j - 1].v, found.roots[i].v, rest[j].v, MPFR_RNDN);
      rest.pop_back();
    }
  }
  if (rest.size() == 3) {
    // u +- iv with u = -b/2a and v^2 = c/a - u^2.
    Big u, v;
    mpfr_div(u.v, rest[1].v, rest[0].v, MPFR_RNDN);
    mpfr_div_si(u.v, u.v, -2, MPFR_RNDN);
    mpfr_div(v.v, rest[2].v, rest[0].v, MPFR_RNDN);
    mpfr_fms(v.v, u.v, u.v, v.v, MPFR_RNDN);
    mpfr_neg(v.v, v.v, MPFR_RNDN);
    if (mpfr_sgn(v.v) > 0 && std::sqrt(mpfr_get_d(v.v, MPFR_RNDN)) < kNearAxis) truth.nearAxis = {mpfr_get_d(u.v, MPFR_RNDN)};
  } else if (rest.size() > 3) {
    truth.nearAxis = found.nearAxis;
  }
  return truth;
}

namespace {

bool SameRoots(const std::vector<double>& listed, std::vector<double> truth) {
  std::sort(truth.begin(), truth.end());
  if (listed.size() != truth.size()) return false;
  for (size_t i = 0; i < truth.size(); i++) {
    // Equal infinities: roots beyond the range of a double, compared by their count.
    if (listed[i] == truth[i]) continue;
    if (!(std::fabs(listed[i] - truth[i]) <= 1e-3 + 1e-6 * std::fabs(truth[i]))) return false;
  }
  return true;
}

}  // namespace

std::string RootMismatch(std::vector<double> listed, const TrueRoots& truth) {
  std::sort(listed.begin(), listed.end());
  // Each near-axis pair may be listed as a double root or not at all.
  size_t pairs = truth.nearAxis.size();
  for (unsigned shown = 0; shown < (1u << pairs); shown++) {
    std::vector<double> expected = truth.real;
    for (size_t k = 0; k < pairs; k++) {
      if (shown & (1u << k)) expected.insert(expected.end(), 2, truth.nearAxis[k]);
    }
    if (SameRoots(listed, expected)) return "";
  }
  std::ostringstream out;
  out.precision(17);
  out << "listed";
  for (double x : listed) out << " " << x;
  out << " | true";
  for (double x : truth.real) out << " " << x;
  if (pairs) out << " | near-axis pairs at";
  for (double x : truth.nearAxis) out << " " << x;
  return out.str();
}

std::string DecimalText(double x) {
  char text[40];
  for (int digits = 1; digits <= 17; digits++) {
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    if (std::strtod(text, nullptr) == x) break;
  }
  return text;
}
