// The equation tool's texts for the calculation book: numbers as the sheet writes them, the
// equation in mathematical notation and the check of each real root by its residual.
#pragma once
#include <vemo/VemoDll.h>

// value with up to 15 significant digits, more where that does not read back as value (so a
// number typed shows as typed): "0.0012345", "-3", "1.5×10⁻²⁰".
CString QuarnNumberText(double value);
// value rounded to digits significant digits, trailing zeros left out: "0.000145", "1.2×10¹²".
CString QuarnNumberText(long double value, int digits);

// The polynomial coef[0..degree], highest power first, as an equation: "2x⁴ − 3x³ + x − 5 = 0".
CString QuarnEquationText(const double* coef, int degree);

// The root numbered number (from 1) with its residual p(x), and when that is not 0 its size
// against the sum of the terms' sizes: "x₁ = 2，p(x₁) = 0". The root is a long double, so one
// beyond the range of a double is checked at its own value.
CString QuarnRootCheckText(const double* coef, int degree, long double root, int number);
