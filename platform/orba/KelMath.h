// Tolerance comparisons of doubles. Each comparison includes its boundary.
#pragma once
#include <mfc/WinTypes.h>

class CKelMath {
 public:
  static BOOL IsZero(double x, double tol);            // |x| <= tol
  static BOOL EqualTo(double a, double b, double tol);  // |a - b| <= tol
  static BOOL EqualMore(double a, double b, double tol);  // a >= b - tol
};
