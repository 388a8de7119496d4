#include "tests/equation/HardFamilies.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

#include "tests/equation/TrueRoots.h"

class Maker {
 public:
  explicit Maker(unsigned seed) : random_(seed) {}
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  int Sign() { return Int(0, 1) ? 1 : -1; }
  // A short decimal: digits 1..99 times a power of ten.
  std::string Short(int exponent) { return std::to_string(Sign() * Int(1, 99)) + "e" + std::to_string(exponent); }

 private:
  std::mt19937 random_;
};

namespace {

// The coefficients of lead * prod(x - r_i) * prod((x - u)^2 + v^2), multiplied out in double
// and typed as the shortest decimals of those doubles.
Texts FromRoots(double lead, const std::vector<double>& roots, const std::vector<std::pair<double, double>>& pairs) {
  std::vector<double> coef{lead};
  auto multiply = [&coef](const std::vector<double>& factor) {
    std::vector<double> product(coef.size() + factor.size() - 1, 0);
    for (size_t i = 0; i < coef.size(); i++)
      for (size_t j = 0; j < factor.size(); j++) product[i + j] += coef[i] * factor[j];
    coef = product;
  };
  for (double r : roots) multiply({1, -r});
  for (auto [u, v] : pairs) multiply({1, -2 * u, u * u + v * v});
  Texts texts;
  for (double c : coef) texts.push_back(DecimalText(c));
  return texts;
}


// The exact coefficients of k * prod(x - n_i / 100) as decimal texts: integer products of the
// numerators, each times 10^(-2 * degree).
Texts ExactFromHundredths(int k, const std::vector<int>& numerators) {
  std::vector<int64_t> coef{k};
  for (int root : numerators) {
    coef.push_back(0);
    for (size_t i = coef.size() - 1; i > 0; i--) coef[i] = coef[i] * 100 - root * coef[i - 1];
    coef[0] *= 100;
  }
  Texts texts;
  for (int64_t c : coef) texts.push_back(std::to_string(c) + "e-" + std::to_string(2 * numerators.size()));
  return texts;
}

// a from 1e-20 to 1e-3 of the other coefficients, integers from -99 to 99, as in 1e-4 x^4 +
// 47 x^3 - 99 x^2 + 32 x - 63.
Texts SmallLeadingCoefficients(Maker& m, int n) {
  Texts texts{m.Short(-m.Int(5, 22))};
  for (int i = 0; i < 3 + n % 2; i++) texts.push_back(std::to_string(m.Int(-99, 99)));
  if (texts[1] == "0") texts[1] = "1";
  return texts;
}

// a from 1e-25 down to 1e-290 beside ordinary coefficients, some of them denormal; roots stay
// within the range of a double.
Texts TinyLeadingCoefficients(Maker& m, int n) {
  Texts texts{m.Short(-m.Int(25, 290))};
  for (int i = 0; i < 3 + n % 2; i++) texts.push_back(m.Int(0, 4) ? std::to_string(m.Int(-99, 99)) : m.Short(-m.Int(300, 322)));
  if (texts[1] == "0") texts[1] = "1";
  // Every tenth a biquadratic: its small roots come from z = x^2, whose range is twice as wide.
  if (n % 10 == 9) texts[1] = texts[3] = "0";
  return texts;
}

// Two roots near 1e-3, one near 1e5, and an ordinary root or a complex pair.
Texts WidelySpreadRoots(Maker& m, int n) {
  std::vector<double> roots{m.Sign() * m.Real(0.5e-3, 5e-3), m.Sign() * m.Real(0.5e-3, 5e-3), m.Sign() * m.Real(0.5e5, 5e5)};
  if (n % 2) return FromRoots(m.Sign() * m.Real(0.1, 10), roots, {});
  if (n % 4 == 0) return FromRoots(m.Sign() * m.Real(0.1, 10), {roots[0], roots[1], roots[2], m.Real(-100, 100)}, {});
  return FromRoots(m.Sign() * m.Real(0.1, 10), {roots[0], roots[2]}, {{m.Real(-100, 100), m.Real(0.1, 10)}});
}

// Two to four real roots at steps of 0.01 or 0.02 around a centre from -5 to 5 (distinct at
// the second decimal), the rest ordinary roots or a pair.
Texts TightClusters(Maker& m, int n) {
  int degree = 3 + n % 2;
  int size = m.Int(2, degree);
  double centre = m.Int(-500, 500) / 100.0;
  std::vector<double> roots;
  double offset = 0;
  for (int k = 0; k < size; k++, offset += m.Int(1, 2) * 0.01) roots.push_back(centre + offset);
  std::vector<std::pair<double, double>> pairs;
  if (degree - size == 2 && m.Int(0, 1)) {
    pairs.push_back({m.Real(-10, 10), m.Real(0.5, 5)});
  } else {
    while (static_cast<int>(roots.size()) < degree) roots.push_back(m.Real(-10, 10));
  }
  return FromRoots(m.Sign() * m.Real(0.1, 10), roots, pairs);
}

// A double, triple or quadruple root of two decimals from -5 to 5, the rest simple roots;
// the coefficients as exact decimals.
Texts ExactMultipleRootsOfDecimalValues(Maker& m, int n) {
  int degree = 3 + n % 2;
  int multiplicity = m.Int(2, degree);
  std::vector<int> numerators(multiplicity, m.Int(-500, 500));
  while (static_cast<int>(numerators.size()) < degree) numerators.push_back(m.Int(-500, 500));
  return ExactFromHundredths(m.Sign() * m.Int(1, 9), numerators);
}

// u +- iv with v from 1e-4 to 0.05: below 0.02 it may be shown as a double root or not at all,
// above it never.
Texts ComplexPairsNearTheAxis(Maker& m, int n) {
  double v = std::pow(10, m.Real(-4, std::log10(0.05)));
  std::pair<double, double> pair{m.Real(-10, 10), v};
  if (n % 2) return FromRoots(m.Sign() * m.Real(0.1, 10), {m.Real(-10, 10)}, {pair});
  if (n % 4 == 0) return FromRoots(m.Sign() * m.Real(0.1, 10), {m.Real(-10, 10), m.Real(-10, 10)}, {pair});
  // A second pair anywhere but close to the first, which would make four roots within 0.01.
  double u = m.Real(-10, 10);
  if (std::fabs(u - pair.first) < 0.5) u += 1;
  return FromRoots(m.Sign() * m.Real(0.1, 10), {}, {pair, {u, m.Real(0, 0.05)}});
}

// Integer coefficients times 10^E, E within 20 of either end of the range (the roots are
// ordinary), and with a denormal constant term (a root within 1e-300 of 0).
Texts CoefficientsNearTheLimitsOfADouble(Maker& m, int n) {
  int degree = 2 + n % 3;
  int exponent = m.Int(0, 1) ? m.Int(288, 306) : -m.Int(288, 306);
  Texts texts;
  for (int i = 0; i <= degree; i++) texts.push_back(std::to_string(m.Int(-99, 99)) + "e" + std::to_string(exponent));
  if (texts[0][0] == '0') texts[0] = "1e" + std::to_string(exponent);
  if (n % 5 == 0) texts.back() = m.Short(-m.Int(310, 322));
  return texts;
}

// Every coefficient a mantissa from -99 to 99 (a sixth of the lower ones 0) times 10^E, E from
// -30 to 30 or from -300 to 300: roots of every magnitude side by side, beyond the range of a
// double too.
Texts CoefficientsOfAnyMagnitude(Maker& m, int n) {
  int spread = n % 2 ? 30 : 300;
  int degree = 2 + (n / 2) % 3;
  Texts texts;
  for (int i = 0; i <= degree; i++) {
    int mantissa = m.Int(-99, 99);
    if (i == 0 && mantissa == 0) mantissa = 7;
    if (i > 0 && m.Int(0, 5) == 0) mantissa = 0;
    texts.push_back(std::to_string(mantissa) + "e" + std::to_string(m.Int(-spread, spread)));
  }
  return texts;
}

}  // namespace

std::vector<Texts> HardFamily::Make(int count) const {
  Maker maker(seed);
  std::vector<Texts> equations;
  for (int n = 0; n < count; n++) equations.push_back(make(maker, n));
  return equations;
}

const std::vector<HardFamily>& HardFamilies() {
  static const std::vector<HardFamily> families{
      {"small leading", 1001, SmallLeadingCoefficients},
      {"tiny leading", 1002, TinyLeadingCoefficients},
      {"widely spread", 1003, WidelySpreadRoots},
      {"tight clusters", 1004, TightClusters},
      {"exact multiple roots", 1005, ExactMultipleRootsOfDecimalValues},
      {"near-axis pairs", 1006, ComplexPairsNearTheAxis},
      {"limits", 1007, CoefficientsNearTheLimitsOfADouble},
      {"any magnitudes", 1008, CoefficientsOfAnyMagnitude},
  };
  return families;
}
