// Real polynomials of degree 2 to 4 for the root finders, coefficients from the highest power
// down: scaling, Taylor expansion with rounding bounds, Newton polishing, and the settling of
// computed roots into real roots with their multiplicities.
#pragma once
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

// taylor[j] = p^(j)(x) / j! for j = 0..levels-1 (levels <= n + 1), and bound[j], the same sum
// over the absolute values of the coefficients and of x: the size of the terms whose rounding
// taylor[j] carries (not computed when bound is null).
void TaylorAt(const double* coef, int n, double x, int levels, double* taylor, double* bound);

// Newton's method on p^(m-1), of which an m-fold root of p is a simple root.
double PolishRealRoot(const double* coef, int n, double x, int multiplicity);

// Settles n computed roots of the monic coef (non-real roots in exact conjugate pairs):
// groups that are the rounding split of one multiple real root become that root, repeated;
// every real root is polished and has an imaginary part of exactly 0. Positions are kept, except
// where a multiple root was joined: then the real roots come first, in descending order.
void SettleRoots(const double* coef, int n, CComplex* roots);
