/*
 * Compares doubles with an absolute tolerance; a NaN argument makes each comparison false.
 */
#include "KelMath.h"

#include <cmath>

BOOL CKelMath::IsZero(double x, double tol) { return std::fabs(x) <= tol; }

BOOL CKelMath::EqualTo(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

BOOL CKelMath::EqualMore(double a, double b, double tol) { return a >= b - tol; }
