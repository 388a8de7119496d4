// Families of equations hard for closed forms, shared by the tests and the benchmark: each a
// fixed seed and a maker of coefficient texts, as a user types them.
#pragma once
#include <string>
#include <vector>

// Coefficient texts from the highest power down: 3 for a quadratic, 4 for a cubic, 5 for a
// quartic, as typed into the page's edits.
using Texts = std::vector<std::string>;

class Maker;

struct HardFamily {
  const char* name;
  unsigned seed;
  Texts (*make)(Maker& maker, int n);
  // The family's first count equations.
  std::vector<Texts> Make(int count) const;
};

// Small leading coefficients, tiny ones, widely spread roots, tight clusters, exact multiple
// roots of decimal values, near-axis pairs, coefficients near the limits of a double, and
// coefficients of any magnitudes.
const std::vector<HardFamily>& HardFamilies();
