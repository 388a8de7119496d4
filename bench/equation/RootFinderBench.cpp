// Quadratic, cubic and quartic solves per second, the closed-form solvers beside
// gsl_poly_complex_solve on the same polynomials, and the largest root error of each against a
// long double Newton polish of the known roots (counters max_abs_err, max_rel_err, missed).
// BM_Family*: the same on the test family (any multiplicity, complex pairs, leading
// coefficients 1e-8 .. 1e8): wrong_counts is the number of equations whose real roots were not
// listed once per multiplicity, max_abs_err and max_rel_err the largest error of the others.
// BM_Hard*: the hard families of the tests (small and tiny leading coefficients, spread roots,
// clusters, exact multiple roots, near-axis pairs, extreme coefficients, coefficients of any
// magnitudes), 10,000 equations each,
// against MPFR's roots of the coefficients as typed: wrong is the number of equations whose
// listed roots are not the true ones (tests/equation/TrueRoots.h), max_abs_err and max_rel_err
// the largest distance of a listed root from the nearest true one.
#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "equation/CQuarnEquation2Param.h"
#include "equation/CQuarnEquation3Param.h"
#include "equation/CQuarnEquation4Param.h"
#include "equation/CQuarnEquationCtrlParam.h"
#include "tests/equation/HardFamilies.h"
#include "tests/equation/RootFamily.h"
#include "tests/equation/TrueRoots.h"

namespace {

// Coefficients from the highest power down, and the roots the polynomial was built from.
struct Polynomial {
  std::vector<double> coef;
  std::vector<double> roots;
};

const int kPolynomialsPerDegree = 1000;
const double kRootRange = 10;
const double kMinSeparation = 0.5;
// GSL's roots count as real as the equation tool counted a quartic root before it decided
// realness itself: an imaginary part below 1e-6. Our solvers mark a real root by an imaginary
// part of exactly 0.
const double kRealImagBound = 1e-6;

// Fixed random polynomials a * prod(x - r_i) with real roots in [-10, 10], at least 0.5 apart.
std::vector<Polynomial> MakePolynomials(int degree) {
  std::mt19937_64 random(20240601 + degree);
  std::uniform_real_distribution<double> root(-kRootRange, kRootRange);
  std::uniform_real_distribution<double> lead(0.5, 2);
  std::vector<Polynomial> set;
  while (static_cast<int>(set.size()) < kPolynomialsPerDegree) {
    std::vector<double> roots(degree);
    for (double& r : roots) r = root(random);
    std::sort(roots.begin(), roots.end());
    if (std::adjacent_find(roots.begin(), roots.end(), [](double a, double b) { return b - a < kMinSeparation; }) !=
        roots.end())
      continue;
    std::vector<double> coef{random() % 2 ? lead(random) : -lead(random)};
    for (double r : roots) {
      coef.push_back(0);
      for (size_t i = coef.size() - 1; i > 0; i--) coef[i] -= r * coef[i - 1];
    }
    set.push_back({coef, roots});
  }
  return set;
}

const std::vector<Polynomial>& Polynomials(int degree) {
  static const std::vector<Polynomial> sets[3] = {MakePolynomials(2), MakePolynomials(3), MakePolynomials(4)};
  return sets[degree - 2];
}

// The root of the double coefficients near a known root, by Newton's method in long double.
long double PolishedRoot(const std::vector<double>& coef, double start) {
  long double x = start;
  for (int i = 0; i < 50; i++) {
    long double p = 0;
    long double dp = 0;
    for (double c : coef) {
      dp = dp * x + p;
      p = p * x + c;
    }
    long double step = p / dp;
    x -= step;
    if (std::fabs(step) <= 1e-21L * std::max(1.0L, std::fabs(x))) break;
  }
  return x;
}

struct Accuracy {
  double maxAbs = 0;
  double maxRel = 0;
  int missed = 0;  // roots not reported as real

  void Add(const Polynomial& poly, const std::vector<double>& found) {
    missed += static_cast<int>(poly.roots.size()) - static_cast<int>(found.size());
    for (double x : found) {
      double best = HUGE_VAL;
      double ref = 0;
      for (double r : poly.roots) {
        long double polished = PolishedRoot(poly.coef, r);
        double err = static_cast<double>(std::fabs(x - polished));
        if (err < best) best = err, ref = static_cast<double>(polished);
      }
      maxAbs = std::max(maxAbs, best);
      maxRel = std::max(maxRel, best / std::max(1.0, std::fabs(ref)));
    }
  }
  void Report(benchmark::State& state) const {
    state.counters["max_abs_err"] = maxAbs;
    state.counters["max_rel_err"] = maxRel;
    state.counters["missed"] = missed;
  }
};

// The real roots each solver reports, as the equation tool takes them.
std::vector<double> QuadraticRoots(const std::vector<double>& k) {
  CQuarnEquation2Param solver(k[0], k[1], k[2]);
  if (solver.Solve() != 2) return {};
  return {solver.X1, solver.X2};
}

std::vector<double> CubicRoots(const std::vector<double>& k) {
  CQuarnEquation3Param solver(k[0], k[1], k[2], k[3]);
  int code = solver.Solve(k[0], k[1], k[2], k[3]);
  if (code == 1) return {solver.X1};
  return {solver.X1, solver.X2, solver.X3};
}

std::vector<double> QuarticRoots(const std::vector<double>& k) {
  CQuarnEquation4Param solver(k[0], k[1], k[2], k[3], k[4]);
  solver.Solve();
  std::vector<double> real;
  for (const CComplex& root : solver.Root)
    if (root.Imag == 0) real.push_back(root.Real);
  return real;
}

using Solver = std::vector<double> (*)(const std::vector<double>&);
const Solver kClosedForm[3] = {QuadraticRoots, CubicRoots, QuarticRoots};

// The closed-form solver of the degree, its bare Solve: what is timed.
void SolveOnce(int degree, const std::vector<double>& k) {
  if (degree == 2) {
    CQuarnEquation2Param solver(k[0], k[1], k[2]);
    benchmark::DoNotOptimize(solver.Solve());
    benchmark::DoNotOptimize(solver.X2);
  } else if (degree == 3) {
    CQuarnEquation3Param solver(k[0], k[1], k[2], k[3]);
    benchmark::DoNotOptimize(solver.Solve(k[0], k[1], k[2], k[3]));
    benchmark::DoNotOptimize(solver.X3);
  } else {
    CQuarnEquation4Param solver(k[0], k[1], k[2], k[3], k[4]);
    benchmark::DoNotOptimize(solver.Solve());
    benchmark::DoNotOptimize(solver.Root[3]);
  }
}

void BM_ClosedForm(benchmark::State& state) {
  const int degree = static_cast<int>(state.range(0));
  const std::vector<Polynomial>& set = Polynomials(degree);
  size_t i = 0;
  for (auto _ : state) {
    SolveOnce(degree, set[i].coef);
    i = (i + 1) % set.size();
  }
  state.SetItemsProcessed(state.iterations());

  Accuracy accuracy;
  for (const Polynomial& poly : set) accuracy.Add(poly, kClosedForm[degree - 2](poly.coef));
  accuracy.Report(state);
}

// GSL's general solver: eigenvalues of the companion matrix, the real ones those the old tool
// counted real (|imaginary part| < kRealImagBound).
std::vector<double> GslRoots(const std::vector<double>& k, gsl_poly_complex_workspace* work) {
  std::vector<double> ascending(k.rbegin(), k.rend());
  std::vector<double> z(2 * (k.size() - 1));
  // A failed solve lists a root that matches nothing.
  if (gsl_poly_complex_solve(ascending.data(), k.size(), work, z.data()) != GSL_SUCCESS) return {NAN};
  std::vector<double> real;
  for (size_t r = 0; r + 1 < k.size(); r++)
    if (std::fabs(z[2 * r + 1]) < kRealImagBound) real.push_back(z[2 * r]);
  return real;
}

// Times GSL's solver over the set's polynomials: ascending coefficients and the workspace are
// made outside the timing.
template <class Set>
void TimeGslCompanion(benchmark::State& state, const Set& set, int degree, gsl_poly_complex_workspace* work) {
  std::vector<std::vector<double>> ascending;
  for (const auto& poly : set) ascending.emplace_back(poly.coef.rbegin(), poly.coef.rend());
  std::vector<double> z(2 * degree);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gsl_poly_complex_solve(ascending[i].data(), degree + 1, work, z.data()));
    benchmark::DoNotOptimize(z.data());
    i = (i + 1) % set.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GslCompanion(benchmark::State& state) {
  const int degree = static_cast<int>(state.range(0));
  const std::vector<Polynomial>& set = Polynomials(degree);
  gsl_poly_complex_workspace* work = gsl_poly_complex_workspace_alloc(degree + 1);
  TimeGslCompanion(state, set, degree, work);
  Accuracy accuracy;
  for (const Polynomial& poly : set) accuracy.Add(poly, GslRoots(poly.coef, work));
  accuracy.Report(state);
  gsl_poly_complex_workspace_free(work);
}

// Where the quartic's time goes: its resolvent cubic, solved once per quartic.
void BM_QuarticResolventRoot(benchmark::State& state) {
  const std::vector<Polynomial>& set = Polynomials(4);
  CQuarnEquation4Param solver;
  size_t i = 0;
  for (auto _ : state) {
    const std::vector<double>& k = set[i].coef;
    benchmark::DoNotOptimize(solver.CalcResolventRoot(k[0], k[1], k[2], k[3], k[4]));
    i = (i + 1) % set.size();
  }
  state.SetItemsProcessed(state.iterations());
}

// The test family, 2,000 equations per degree, and the real roots each solver lists for them.
const int kFamilyPerDegree = 2000;

const std::vector<FamilyMember>& FamilyOf(int degree) {
  static std::vector<FamilyMember> sets[3];
  std::vector<FamilyMember>& set = sets[degree - 2];
  if (set.empty()) {
    Family family(20261218 + degree);
    for (int i = 0; i < kFamilyPerDegree; i++) set.push_back(family.Next(degree));
  }
  return set;
}

// As the equation tool lists them: a quadratic's "the root is 0" is the double root 0.
std::vector<double> ToolRoots(const std::vector<double>& k) {
  double c[5] = {0, 0, 0, 0, 0};
  std::copy(k.begin(), k.end(), c + (5 - k.size()));
  CQuarnEquationCtrlParam param(c[0], c[1], c[2], c[3], c[4], static_cast<int>(k.size()) - 3);
  if (param.SolveEquation() == 1) return {0, 0};
  // A root beyond the range of a double as an infinity, as the true roots give it.
  std::vector<double> roots;
  for (int i = 0; i < param.ResultNumber; i++) roots.push_back(std::ldexp(param.Result[i], param.ResultExponent));
  return roots;
}

struct FamilyAccuracy {
  int wrongCounts = 0;
  double maxAbs = 0;
  double maxRel = 0;

  void Add(const FamilyMember& member, std::vector<double> found) {
    if (found.size() != member.roots.size()) {
      wrongCounts++;
      return;
    }
    std::vector<double> truth = member.roots;
    std::sort(found.begin(), found.end());
    std::sort(truth.begin(), truth.end());
    for (size_t i = 0; i < truth.size(); i++) {
      double err = std::fabs(found[i] - truth[i]);
      maxAbs = std::max(maxAbs, err);
      maxRel = std::max(maxRel, err / std::max(1.0, std::fabs(truth[i])));
    }
  }
  void Report(benchmark::State& state) const {
    state.counters["wrong_counts"] = wrongCounts;
    state.counters["max_abs_err"] = maxAbs;
    state.counters["max_rel_err"] = maxRel;
  }
};

void BM_FamilyClosedForm(benchmark::State& state) {
  const int degree = static_cast<int>(state.range(0));
  const std::vector<FamilyMember>& set = FamilyOf(degree);
  size_t i = 0;
  for (auto _ : state) {
    SolveOnce(degree, set[i].coef);
    i = (i + 1) % set.size();
  }
  state.SetItemsProcessed(state.iterations());
  FamilyAccuracy accuracy;
  for (const FamilyMember& member : set) accuracy.Add(member, ToolRoots(member.coef));
  accuracy.Report(state);
}

void BM_FamilyGslCompanion(benchmark::State& state) {
  const int degree = static_cast<int>(state.range(0));
  const std::vector<FamilyMember>& set = FamilyOf(degree);
  gsl_poly_complex_workspace* work = gsl_poly_complex_workspace_alloc(degree + 1);
  TimeGslCompanion(state, set, degree, work);
  FamilyAccuracy accuracy;
  for (const FamilyMember& member : set) accuracy.Add(member, GslRoots(member.coef, work));
  accuracy.Report(state);
  gsl_poly_complex_workspace_free(work);
}

// A hard family: its equations as doubles, their true roots, and the real roots each solver lists.
struct HardSet {
  std::vector<std::vector<double>> coef;
  std::vector<TrueRoots> truth;
};

const int kHardPerFamily = 10000;

const HardSet& HardSetOf(int family) {
  static std::vector<HardSet> sets(HardFamilies().size());
  HardSet& set = sets[family];
  if (set.coef.empty()) {
    for (const Texts& texts : HardFamilies()[family].Make(kHardPerFamily)) {
      std::vector<double> coef;
      for (const std::string& t : texts) coef.push_back(std::strtod(t.c_str(), nullptr));
      set.coef.push_back(coef);
      set.truth.push_back(TrueRootsOf(texts));
    }
  }
  return set;
}

struct HardAccuracy {
  int wrong = 0;
  double maxAbs = 0;
  double maxRel = 0;

  void Add(const TrueRoots& truth, const std::vector<double>& listed) {
    if (!RootMismatch(listed, truth).empty()) {
      wrong++;
      return;
    }
    for (double x : listed) {
      if (std::isinf(x)) continue;  // beyond a double: matched by the count
      double best = HUGE_VAL;
      double ref = 0;
      for (const std::vector<double>* values : {&truth.real, &truth.nearAxis}) {
        for (double r : *values) {
          if (std::fabs(x - r) < best) best = std::fabs(x - r), ref = r;
        }
      }
      maxAbs = std::max(maxAbs, best);
      maxRel = std::max(maxRel, best / std::max(1.0, std::fabs(ref)));
    }
  }
  void Report(benchmark::State& state) const {
    state.counters["wrong"] = wrong;
    state.counters["max_abs_err"] = maxAbs;
    state.counters["max_rel_err"] = maxRel;
  }
};

void BM_HardClosedForm(benchmark::State& state) {
  const HardSet& set = HardSetOf(static_cast<int>(state.range(0)));
  state.SetLabel(HardFamilies()[state.range(0)].name);
  size_t i = 0;
  for (auto _ : state) {
    SolveOnce(static_cast<int>(set.coef[i].size()) - 1, set.coef[i]);
    i = (i + 1) % set.coef.size();
  }
  state.SetItemsProcessed(state.iterations());
  HardAccuracy accuracy;
  for (size_t n = 0; n < set.coef.size(); n++) accuracy.Add(set.truth[n], ToolRoots(set.coef[n]));
  accuracy.Report(state);
}

void BM_HardGslCompanion(benchmark::State& state) {
  const HardSet& set = HardSetOf(static_cast<int>(state.range(0)));
  state.SetLabel(HardFamilies()[state.range(0)].name);
  // An equation GSL's iteration does not converge on counts as wrong, rather than aborting.
  gsl_set_error_handler_off();
  gsl_poly_complex_workspace* work[3] = {gsl_poly_complex_workspace_alloc(3), gsl_poly_complex_workspace_alloc(4),
                                         gsl_poly_complex_workspace_alloc(5)};
  std::vector<std::vector<double>> ascending;
  for (const std::vector<double>& k : set.coef) ascending.emplace_back(k.rbegin(), k.rend());
  std::vector<double> z(8);
  size_t i = 0;
  for (auto _ : state) {
    size_t size = ascending[i].size();
    benchmark::DoNotOptimize(gsl_poly_complex_solve(ascending[i].data(), size, work[size - 3], z.data()));
    benchmark::DoNotOptimize(z.data());
    i = (i + 1) % ascending.size();
  }
  state.SetItemsProcessed(state.iterations());
  HardAccuracy accuracy;
  for (size_t n = 0; n < set.coef.size(); n++) {
    const std::vector<double>& k = set.coef[n];
    accuracy.Add(set.truth[n], GslRoots(k, work[k.size() - 3]));
  }
  accuracy.Report(state);
  for (gsl_poly_complex_workspace* w : work) gsl_poly_complex_workspace_free(w);
}

BENCHMARK(BM_ClosedForm)->DenseRange(2, 4)->ArgName("degree");
BENCHMARK(BM_GslCompanion)->DenseRange(2, 4)->ArgName("degree");
BENCHMARK(BM_QuarticResolventRoot);
BENCHMARK(BM_FamilyClosedForm)->DenseRange(2, 4)->ArgName("degree");
BENCHMARK(BM_FamilyGslCompanion)->DenseRange(2, 4)->ArgName("degree");
BENCHMARK(BM_HardClosedForm)->DenseRange(0, 7)->ArgName("family");
// Not on the family of any magnitudes: GSL's iteration does not end on some of its companion
// matrices (entries up to 1e600 overflow).
BENCHMARK(BM_HardGslCompanion)->DenseRange(0, 6)->ArgName("family");

}  // namespace

BENCHMARK_MAIN();
