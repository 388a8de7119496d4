// A family of test equations with known real roots, shared by the tests and the benchmark:
// a * prod(x - r_i) * prod((x - u)^2 + v^2) of degree 2 to 4, with any multiplicity of the real
// roots, and the coefficients the double values of the product.
#pragma once
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

struct FamilyMember {
  std::vector<double> coef;   // from the highest power down
  std::vector<double> roots;  // the real roots, each once per multiplicity
};

class Family {
 public:
  explicit Family(unsigned seed) : random_(seed) {}

  FamilyMember Next(int degree) {
    for (;;) {
      int pairs = Uniform(0, degree / 2);
      int realCount = degree - 2 * pairs;
      int distinct = realCount > 0 ? Uniform(1, realCount) : 0;
      // Distinct roots (the complex ones as u + iv), then multiplicities summing to realCount.
      std::vector<double> re, im;
      for (int i = 0; i < distinct; i++) re.push_back(RootValue()), im.push_back(0);
      for (int i = 0; i < pairs; i++) re.push_back(RootValue()), im.push_back(0.1 * std::pow(10, Real(0, 2)));
      if (!Separated(re, im)) continue;
      std::vector<int> multiplicity(distinct, 1);
      for (int extra = realCount - distinct; extra > 0; extra--) multiplicity[Uniform(0, distinct - 1)]++;

      FamilyMember member{{(Uniform(0, 1) ? 1 : -1) * std::pow(10, Real(-8, 8))}, {}};
      std::vector<double>& coef = member.coef;
      for (int i = 0; i < distinct; i++) {
        for (int k = 0; k < multiplicity[i]; k++) {
          MultiplyBy(coef, {1, -re[i]});
          member.roots.push_back(re[i]);
        }
      }
      for (int i = distinct; i < distinct + pairs; i++) MultiplyBy(coef, {1, -2 * re[i], re[i] * re[i] + im[i] * im[i]});
      return member;
    }
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

  // Large, small and tiny roots alike: uniform on [-1000, 1000], on [-1, 1], or of a magnitude
  // from 0.001 to 1000 spread evenly over the decades.
  double RootValue() {
    switch (Uniform(0, 2)) {
      case 0:
        return Real(-1000, 1000);
      case 1:
        return Real(-1, 1);
      default:
        return (Uniform(0, 1) ? 1 : -1) * std::pow(10, Real(-3, 3));
    }
  }

  // Distinct roots at least 1 % of max(1, |r|) apart, the complex roots u + iv counted too.
  static bool Separated(const std::vector<double>& re, const std::vector<double>& im) {
    for (size_t i = 0; i < re.size(); i++) {
      for (size_t j = i + 1; j < re.size(); j++) {
        double scale = std::max({1.0, std::hypot(re[i], im[i]), std::hypot(re[j], im[j])});
        if (std::hypot(re[i] - re[j], im[i] - im[j]) < 0.01 * scale) return false;
        if (im[i] > 0 && std::hypot(re[i] - re[j], im[i] + im[j]) < 0.01 * scale) return false;
      }
    }
    return true;
  }

  static void MultiplyBy(std::vector<double>& coef, const std::vector<double>& factor) {
    std::vector<double> product(coef.size() + factor.size() - 1, 0);
    for (size_t i = 0; i < coef.size(); i++)
      for (size_t j = 0; j < factor.size(); j++) product[i + j] += coef[i] * factor[j];
    coef = product;
  }

  std::mt19937 random_;
};

