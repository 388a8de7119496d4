// The proof that the closed forms' roots are all the roots of an equation, and the search for
// the real roots that replaces them where no proof is found.
#pragma once
#include "CComplex.h"

// roots: the closed forms' roots of z, the monic coefficients of z = x / 2^exponent (coef the
// equation's own, highest power first), as SettleRoots leaves them. On return the roots of x,
// divided by 2^shift, the shift returned (0 unless a root lies beyond the range of a double):
// - where the roots are proved to be all n roots (each simple real root in an interval where the
//   polynomial changes sign, each non-real pair in disks off the axis that hold a root, each
//   multiple root where the polynomial and its derivatives vanish within the coefficients'
//   rounding, no two of these places overlapping, their roots adding up to n), the same roots;
// - otherwise the real roots searched for from the derivatives down, which cannot miss one: the
//   real roots of p lie one in each interval between neighbouring real roots of p' where p
//   changes sign, or at a root of p' where p vanishes within rounding (a multiple root); they
//   come first, largest first, and the other places hold nonReal.
// Coefficients that are not all finite leave the roots as they are, scaled back to x.
int SecureRoots(const double* coef, const double* z, int n, int exponent, CComplex* roots, const CComplex& nonReal);
