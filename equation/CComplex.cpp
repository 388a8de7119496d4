#include "CComplex.h"

#include <cmath>

namespace {

const double PI = 3.141592653589793;

// The argument of (re, im) from acos(re / r), r non-zero: negated only for a strictly negative
// imaginary part, so the negative real axis with an imaginary part of +0 or -0 gives pi.
double ArgumentOf(double re, double im, double r) {
  double theta = acos(re / r);
  if (im < 0) theta = -theta;
  return theta;
}

}  // namespace

CComplex CComplex::operator+(const CComplex& b) const { return CComplex(Real + b.Real, Imag + b.Imag); }

CComplex CComplex::operator-(const CComplex& b) const { return CComplex(Real - b.Real, Imag - b.Imag); }

CComplex CComplex::operator*(const CComplex& b) const {
  return CComplex(Real * b.Real - Imag * b.Imag, b.Imag * Real + Imag * b.Real);
}

CComplex CComplex::operator/(const CComplex& b) const {
  // An exact zero divisor (either sign of zero) gives (0, 0); a NaN divisor is no zero.
  if (b.Real == 0 && b.Imag == 0) return CComplex(0, 0);
  double norm = b.Real * b.Real + b.Imag * b.Imag;
  return CComplex((Imag * b.Imag + Real * b.Real) / norm, (Imag * b.Real - Real * b.Imag) / norm);
}

CComplex CComplex::Pow(int n) const {
  double r = sqrt(Real * Real + Imag * Imag);
  if (r == 0) return CComplex(0, 0);
  double theta = ArgumentOf(Real, Imag, r);

  // m = r^|n| by repeated squaring over the bits of |n| (unsigned, so that INT_MIN has one).
  unsigned bits = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  double m = 1;
  double square = r;
  while (bits != 0) {
    if (bits & 1u) m *= square;
    bits >>= 1;
    if (bits != 0) square *= square;
  }
  if (n < 0) m = 1 / m;

  double phi = static_cast<double>(n) * theta;
  return CComplex(cos(phi) * m, sin(phi) * m);
}

BOOL CComplex::Roots(CArray<CComplex, CComplex>& list, int n) const {
  list.RemoveAll();
  list.SetSize(1);
  list[0] = *this;

  double r = sqrt(Real * Real + Imag * Imag);
  double theta = r == 0 ? 0 : ArgumentOf(Real, Imag, r);
  double h = pow(r, 1.0 / n);
  if (n <= 0) return TRUE;

  // phi_k = (2k*pi + theta) / n, k = 0 .. n-1, appended counter-clockwise from the principal
  // root. Each angle is computed as its root is appended, so n is not bounded by a table.
  for (int k = 0; k < n; k++) {
    double phi = (static_cast<double>(2 * k) * PI + theta) / n;
    list.Add(CComplex(cos(phi) * h, sin(phi) * h));
  }
  return TRUE;
}

CComplex ComplexPow(CComplex z, int n) { return z.Pow(n); }

BOOL ComplexRoots(CArray<CComplex, CComplex>& list, CComplex z, int n) { return z.Roots(list, n); }
