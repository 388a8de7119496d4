#include "QuarnEquationRecord.h"

#include <cmath>
#include <cwchar>

namespace {

CString Superscript(int n) {
  static const wchar_t digits[] = L"⁰¹²³⁴⁵⁶⁷⁸⁹";
  CString plain;
  plain.Format(L"%d", n);
  CString text;
  for (wchar_t c : plain.str()) text += c == L'-' ? L'⁻' : digits[c - L'0'];
  return text;
}

// A printf "%g" text with its exponent as a power of ten: "1.5e-20" reads "1.5×10⁻²⁰".
CString WithPowerOfTen(const CString& printed) {
  const int e = printed.Find(L'e');
  if (e < 0) return printed;
  return printed.Left(e) + L"×10" + Superscript(static_cast<int>(std::wcstol(printed.GetString() + e + 1, nullptr, 10)));
}

// A number inside a formula takes the minus sign, not the hyphen.
CString MathText(CString text) {
  text.Replace(L"-", L"−");
  return text;
}

}  // namespace

CString QuarnNumberText(double value) {
  CString text;
  // 15 digits give back every number typed with up to 15; at most 17 are ever needed.
  for (int digits = 15; digits <= 17; ++digits) {
    text.Format(L"%.*g", digits, value);
    if (std::wcstod(text, nullptr) == value) break;
  }
  return WithPowerOfTen(text);
}

CString QuarnNumberText(long double value, int digits) {
  CString text;
  text.Format(L"%.*Lg", digits, value);
  return WithPowerOfTen(text);
}

CString QuarnEquationText(const double* coef, int degree) {
  static const LPCTSTR powers[] = {L"", L"x", L"x²", L"x³", L"x⁴"};
  CString text;
  for (int i = 0; i <= degree; ++i) {
    if (coef[i] == 0) continue;
    const int power = degree - i;
    CString magnitude = QuarnNumberText(std::fabs(coef[i]));
    if (power > 0 && magnitude == L"1") magnitude.Empty();
    else if (power > 0 && magnitude.Find(L'×') >= 0) magnitude += L"·";
    const bool negative = std::signbit(coef[i]);
    if (text.IsEmpty()) text = negative ? L"−" : L"";
    else text += negative ? L" − " : L" + ";
    text += magnitude + powers[power];
  }
  return (text.IsEmpty() ? CString(L"0") : text) + L" = 0";
}

CString QuarnRootCheckText(const double* coef, int degree, long double root, int number) {
  // Horner's rule in extended precision: the residual shown is the root's own, not the rounding
  // of its evaluation in double.
  const long double x = root;
  long double p = 0;
  long double terms = 0;  // the sum of |coef[i]|·|x|^(degree - i)
  for (int i = 0; i <= degree; ++i) {
    p = p * x + coef[i];
    terms = terms * std::fabs(x) + std::fabs(coef[i]);
  }
  const CString rootName = CString(L'x') + static_cast<wchar_t>(L'₀' + number);
  CString text = rootName + L" = " + MathText(QuarnNumberText(x, 10)) + L"，p(" + rootName + L") = " + MathText(QuarnNumberText(p, 3));
  if (p != 0) text += L"，相对残差 " + QuarnNumberText(std::fabs(p) / terms, 2);
  return text;
}
