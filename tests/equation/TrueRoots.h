// The true real roots of an equation whose coefficients are given as the decimal texts a user
// types, computed with MPFR at 256 bits, and the comparison of the roots a solver lists with
// them.
#pragma once
#include <string>
#include <vector>

struct TrueRoots {
  std::vector<double> real;      // each real root once per multiplicity, ascending
  std::vector<double> nearAxis;  // real parts of the complex pairs closer than 0.02 to the axis
};

// coef: decimal texts from the highest power down; leading zeros lower the degree.
TrueRoots TrueRootsOf(const std::vector<std::string>& coef);

// Empty when listed holds each true real root once per multiplicity within 0.001 + 1e-6 |r|,
// and nothing else but, optionally, a near-axis pair as a double root at its real part;
// otherwise what went wrong.
std::string RootMismatch(std::vector<double> listed, const TrueRoots& truth);

// The shortest decimal text that reads back as the double x ("%.17g" at most): what a user
// types to give the solver exactly x.
std::string DecimalText(double x);
