// Real polynomials of degree 2 to 4 for the root finders, coefficients from the highest power
// down: scaling, Taylor expansion with rounding bounds, Newton polishing, and the settling of
// computed roots into real roots with their multiplicities.
#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "CComplex.h"

const int QUARN_MAX_DEGREE = 4;

// Unit roundoff of a double.
const double QUARN_ROUNDOFF = 0x1p-53;

// A multiple root is accepted where the polynomial and its derivatives vanish to within this
// many roundoffs of their terms: the coefficients carry a few roundings each (typed decimals,
// or products computed in double), the evaluation a few more.
const double QUARN_MULTIPLE_ROOT_ROUNDINGS = 64;

// Makes coef[0..n] monic and substitutes x = sigma * z, sigma a power of two chosen so that the
// roots z are of order 1, |z| < 2; returns the exponent of sigma (x = ldexp(z, exponent)). The
// substitution is exact in binary (no rounding), so every later tolerance is relative to the
// equation's own scale.
int NormaliseRootScale(double* coef, int n);

// ilogb(x), from the bits where x is a normal double (cheaper than ilogb).
inline int BinaryExponent(double x) {
  if (!std::isnormal(x)) return std::ilogb(x);
  return static_cast<int>((std::bit_cast<uint64_t>(x) >> 52) & 0x7ff) - 1023;
}

// 2^e for |e| < 1000, from the bits (cheaper than ldexp).
inline double PowerOfTwo(int e) { return std::bit_cast<double>(static_cast<uint64_t>(1023 + e) << 52); }

// The e >= 0 for which magnitude / 2^e lies within the range of a double: 0 unless a root is
// beyond it (1e-320 x + 1 = 0), where the roots are kept as doubles divided by 2^e.
int RangeShift(long double magnitude);

// taylor[j] = p^(j)(x) / j! for j = 0..levels-1 (levels <= n + 1), and bound[j], the same sum
// over the absolute values of the coefficients and of x: the size of the terms whose rounding
// taylor[j] carries (not computed when bound is null).
// Repeated synthetic division by (z - x): after pass j the remainder t[n - j] is p^(j)(x)/j!. In
// double or long double.
template <class Real>
void TaylorAt(const Real* coef, int n, Real x, int levels, Real* taylor, std::type_identity_t<Real>* bound) {
  Real t[QUARN_MAX_DEGREE + 1] = {};
  for (int i = 0; i <= n; i++) t[i] = coef[i];
  for (int j = 0; j < levels; j++) {
    for (int i = 1; i <= n - j; i++) t[i] += x * t[i - 1];
    taylor[j] = t[n - j];
  }
  if (!bound) return;
  Real ax = std::fabs(x);
  for (int i = 0; i <= n; i++) t[i] = std::fabs(coef[i]);
  for (int j = 0; j < levels; j++) {
    for (int i = 1; i <= n - j; i++) t[i] += ax * t[i - 1];
    bound[j] = t[n - j];
  }
}

// Newton's method on p^(m-1), of which an m-fold root of p is a simple root.
double PolishRealRoot(const double* coef, int n, double x, int multiplicity);

// Settles n computed roots of the monic coef (non-real roots in exact conjugate pairs):
// groups that are the rounding split of one multiple real root become that root, repeated,
// polished, with an imaginary part of exactly 0, in the places of the group.
void SettleRoots(const double* coef, int n, CComplex* roots);
