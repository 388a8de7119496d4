// Complex numbers for the root finders, and the root list they fill.
#pragma once
#include <mfc/afxwin.h>

class CComplex {
 public:
  // Inline: the root finders build many of them.
  CComplex() : Real(0), Imag(0) {}
  CComplex(double re, double im) : Real(re), Imag(im) {}

  CComplex operator+(const CComplex& b) const;
  CComplex operator-(const CComplex& b) const;
  CComplex operator*(const CComplex& b) const;
  CComplex operator/(const CComplex& b) const;

  // The number raised to the integer power n, by the polar form.
  CComplex Pow(int n) const;
  // Fills list with the number itself followed by its n n-th roots, the principal root first.
  BOOL Roots(CArray<CComplex, CComplex>& list, int n) const;

  double Real;
  double Imag;
};

CComplex ComplexPow(CComplex z, int n);
BOOL ComplexRoots(CArray<CComplex, CComplex>& list, CComplex z, int n);
