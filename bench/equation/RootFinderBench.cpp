// Quadratic, cubic and quartic solves per second, the closed-form solvers beside
// gsl_poly_complex_solve on the same polynomials, and the largest root error of each against a
// long double Newton polish of the known roots (counters max_abs_err, max_rel_err, missed).
#include <benchmark/benchmark.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "equation/CQuarnEquation2Param.h"
#include "equation/CQuarnEquation3Param.h"
#include "equation/CQuarnEquation4Param.h"

namespace {

// Coefficients from the highest power down, and the roots the polynomial was built from.
struct Polynomial {
  std::vector<double> coef;
  std::vector<double> roots;
};

const int kPolynomialsPerDegree = 1000;
const double kRootRange = 10;
const double kMinSeparation = 0.5;
// A reported root counts as real as the equation tool counts a quartic root.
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
    if (std::fabs(root.Imag) < kRealImagBound) real.push_back(root.Real);
  return real;
}

using Solver = std::vector<double> (*)(const std::vector<double>&);
const Solver kClosedForm[3] = {QuadraticRoots, CubicRoots, QuarticRoots};

// The closed-form solver of the degree, timed on its bare Solve.
void BM_ClosedForm(benchmark::State& state) {
  const int degree = static_cast<int>(state.range(0));
  const std::vector<Polynomial>& set = Polynomials(degree);
  size_t i = 0;
  for (auto _ : state) {
    const std::vector<double>& k = set[i].coef;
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
    i = (i + 1) % set.size();
  }
  state.SetItemsProcessed(state.iterations());

  Accuracy accuracy;
  for (const Polynomial& poly : set) accuracy.Add(poly, kClosedForm[degree - 2](poly.coef));
  accuracy.Report(state);
}

// GSL's general solver: eigenvalues of the companion matrix. Ascending coefficients, one
// workspace per degree made outside the timing.
void BM_GslCompanion(benchmark::State& state) {
  const int degree = static_cast<int>(state.range(0));
  const std::vector<Polynomial>& set = Polynomials(degree);
  std::vector<std::vector<double>> ascending;
  for (const Polynomial& poly : set) ascending.emplace_back(poly.coef.rbegin(), poly.coef.rend());
  gsl_poly_complex_workspace* work = gsl_poly_complex_workspace_alloc(degree + 1);
  std::vector<double> z(2 * degree);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gsl_poly_complex_solve(ascending[i].data(), degree + 1, work, z.data()));
    benchmark::DoNotOptimize(z.data());
    i = (i + 1) % set.size();
  }
  state.SetItemsProcessed(state.iterations());

  Accuracy accuracy;
  for (size_t p = 0; p < set.size(); p++) {
    gsl_poly_complex_solve(ascending[p].data(), degree + 1, work, z.data());
    std::vector<double> real;
    for (int r = 0; r < degree; r++)
      if (std::fabs(z[2 * r + 1]) < kRealImagBound) real.push_back(z[2 * r]);
    accuracy.Add(set[p], real);
  }
  accuracy.Report(state);
  gsl_poly_complex_workspace_free(work);
}

// Where the closed-form time goes: the polar-form roots of a complex number (acos, pow, a
// cos and sin per root, the list rebuilt), which the cubic takes three times on its
// three-real-root path, and the quartic's resolvent cubic, which it solves twice.
void BM_ComplexRoots(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CArray<CComplex, CComplex> list;
  CComplex z(-0.3, 1.7);
  for (auto _ : state) {
    z.Roots(list, n);
    benchmark::DoNotOptimize(list.GetData());
  }
  state.SetItemsProcessed(state.iterations());
}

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

BENCHMARK(BM_ClosedForm)->DenseRange(2, 4)->ArgName("degree");
BENCHMARK(BM_GslCompanion)->DenseRange(2, 4)->ArgName("degree");
BENCHMARK(BM_ComplexRoots)->DenseRange(2, 3)->ArgName("n");
BENCHMARK(BM_QuarticResolventRoot);

}  // namespace

BENCHMARK_MAIN();
