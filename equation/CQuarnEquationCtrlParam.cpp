#include "CQuarnEquationCtrlParam.h"

#include <cmath>

#include "CQuarnEquation2Param.h"
#include "CQuarnEquation3Param.h"
#include "CQuarnEquation4Param.h"
#include "QuarnEquationRecord.h"

IMPLEMENT_DYNAMIC(CQuarnEquationCtrlParam, CVemoParam)

namespace {

// From this magnitude on a root is shown with seven significant digits and an exponent: "%.3lf"
// would print every digit of the double, most of them not significant (1e300 has 301).
const double EXPONENT_FORM_FROM = 1e12;

// A root, stored as a double divided by 2^exponent, as the result text shows it: "%.3lf", or
// "%.6e" from 1e12 on, which keeps it within a millionth of its value.
CString RootText(double stored, int exponent) {
  long double root = std::ldexp(static_cast<long double>(stored), exponent);
  CString text;
  text.Format(std::fabs(root) >= EXPONENT_FORM_FROM ? L"%.6Le" : L"%.3Lf", root);
  return text;
}

}  // namespace

CQuarnEquationCtrlParam::CQuarnEquationCtrlParam() = default;

CQuarnEquationCtrlParam::CQuarnEquationCtrlParam(double c1, double c2, double c3, double c4, double c5, int type)
    : Coef1(c1), Coef2(c2), Coef3(c3), Coef4(c4), Coef5(c5), EquationType(type) {
  SolveEquation();
}

CQuarnEquationCtrlParam::~CQuarnEquationCtrlParam() = default;

int CQuarnEquationCtrlParam::SolveEquation() {
  ResultNumber = 0;
  ResultExponent = 0;
  switch (EquationType) {
    case 0: {
      CQuarnEquation2Param quadratic(Coef3, Coef4, Coef5);
      switch (quadratic.Solve()) {
        case -1:
          return 0;
        case 0:
          return 1;
        case 1:
          Result[0] = quadratic.X1;
          ResultNumber = 1;
          ResultExponent = quadratic.Exponent;
          return 2;
        case 2:
          ResultExponent = quadratic.Exponent;
          Result[0] = quadratic.X1;
          Result[1] = quadratic.X2;
          ResultNumber = 2;
          return 3;
        case 3:
          return 4;
      }
      break;
    }
    case 1: {
      CQuarnEquation3Param cubic(Coef2, Coef3, Coef4, Coef5);
      int code = cubic.Solve(Coef2, Coef3, Coef4, Coef5);
      ResultExponent = cubic.Exponent;
      if (code == 1) {
        Result[0] = cubic.X1;
        ResultNumber = 1;
        return 5;
      }
      if (code == 2 || code == 3) {
        Result[0] = cubic.X1;
        Result[1] = cubic.X2;
        Result[2] = cubic.X3;
        ResultNumber = 3;
        return code == 2 ? 6 : 7;
      }
      break;
    }
    case 2: {
      CQuarnEquation4Param quartic(Coef1, Coef2, Coef3, Coef4, Coef5);
      if (!quartic.Solve()) return 8;
      ResultExponent = quartic.Exponent;
      // In the solver's order, neither sorted nor merged. The solver decides which roots are
      // real and gives them an imaginary part of exactly 0: a threshold here would take a
      // complex pair close to the axis for real roots (x^4 = 1e-30), and miss a multiple root
      // that rounding split by more than it.
      for (const CComplex& root : quartic.Root) {
        if (root.Imag == 0) Result[ResultNumber++] = root.Real;
      }
      return ResultNumber > 0 ? 9 : 8;
    }
  }
  GetListData();
  return -1;
}

int CQuarnEquationCtrlParam::ReadParam(const CString& key) {
  int result = CVemoParam::ReadParam(key);
  CVemoSave::GetValue(key + L"/Coef1", Coef1, Coef1);
  CVemoSave::GetValue(key + L"/Coef2", Coef2, Coef2);
  CVemoSave::GetValue(key + L"/Coef3", Coef3, Coef3);
  CVemoSave::GetValue(key + L"/Coef4", Coef4, Coef4);
  CVemoSave::GetValue(key + L"/Coef5", Coef5, Coef5);
  CVemoSave::GetValue(key + L"/EquationType", EquationType, EquationType);
  CVemoSave::GetValue(key + L"/strResult", strResult, strResult);
  CVemoSave::GetValue(key + L"/ResultNumber", ResultNumber, ResultNumber);
  return result & 1;
}

int CQuarnEquationCtrlParam::WriteParam(const CString& key) {
  int result = CVemoParam::WriteParam(key);
  CVemoSave::SetValue(key + L"/Coef1", Coef1);
  CVemoSave::SetValue(key + L"/Coef2", Coef2);
  CVemoSave::SetValue(key + L"/Coef3", Coef3);
  CVemoSave::SetValue(key + L"/Coef4", Coef4);
  CVemoSave::SetValue(key + L"/Coef5", Coef5);
  CVemoSave::SetValue(key + L"/EquationType", EquationType);
  CVemoSave::SetValue(key + L"/strResult", strResult);
  CVemoSave::SetValue(key + L"/ResultNumber", ResultNumber);
  return result & 1;
}

int CQuarnEquationCtrlParam::Calculate() {
  int code = SolveEquation();
  strResult = L"";
  switch (code) {
    case 0:
      strResult = L"方程无解！\r\n";
      break;
    case 1:
      strResult = L"方程的根为 0 \r\n";
      break;
    case 2:
      strResult.Format(L"X=%s", RootText(Result[0], ResultExponent).GetString());
      break;
    case 3:
      strResult.Format(L"X=%s  \r\nX=%s  \r\n", RootText(Result[0], ResultExponent).GetString(), RootText(Result[1], ResultExponent).GetString());
      break;
    case 4:
      strResult = L"方程的根为任意实数 \r\n";
      break;
    case 5:
      strResult.Format(L"X=%s \r\n", RootText(Result[0], ResultExponent).GetString());
      break;
    case 6:
    case 7:
      strResult.Format(L"X=%s \r\nX=%s \r\nX=%s \r\n", RootText(Result[0], ResultExponent).GetString(), RootText(Result[1], ResultExponent).GetString(),
                       RootText(Result[2], ResultExponent).GetString());
      break;
    case 8:
      strResult = L"方程无实根！";
      break;
    case 9:
      for (int i = 0; i < ResultNumber; i++) strResult.AppendFormat(L"X=%s\r\n", RootText(Result[i], ResultExponent).GetString());
      break;
  }
  return TRUE;
}

int CQuarnEquationCtrlParam::BuildWordS() { return TRUE; }

int CQuarnEquationCtrlParam::BuildWordC() { return TRUE; }

void CQuarnEquationCtrlParam::GetListData() {
  // Inputs as typed, not rounded (QuarnNumberText reads back as the stored value).
  const auto n = [](double value) { return QuarnNumberText(value); };
  strCmdType = L"方程求根";
  switch (EquationType) {
    case 0:
      strDimInfo.Format(L"二次项 %s\r\n一次项 %s\r\n常数项 %s\r\n", n(Coef3).GetString(), n(Coef4).GetString(),
                        n(Coef5).GetString());
      break;
    case 1:
      strDimInfo.Format(L"三次项 %s\r\n二次项 %s\r\n一次项 %s\r\n常数项 %s\r\n", n(Coef2).GetString(),
                        n(Coef3).GetString(), n(Coef4).GetString(), n(Coef5).GetString());
      break;
    case 2:
      strDimInfo.Format(L"四次项 %s \r\n三次项 %s\r\n二次项 %s\r\n一次项 %s\r\n常数项 %s\r\n", n(Coef1).GetString(),
                        n(Coef2).GetString(), n(Coef3).GetString(), n(Coef4).GetString(), n(Coef5).GetString());
      break;
  }
  if (EquationType >= 0 && EquationType <= 2) {
    static const LPCTSTR methods[] = {
        L"一元二次方程求根公式（二次项为 0 时按一次方程求解）",
        L"一元三次方程卡尔丹公式，实根经牛顿迭代修正并逐个校核（变号区间、根的包含圆），"
        L"校核不通过时按导数的零点分段搜索实根",
        L"一元四次方程费拉里法（化为三次预解方程与两个二次因式），实根经牛顿迭代修正并逐个校核"
        L"（变号区间、根的包含圆），校核不通过时按导数的零点分段搜索实根",
    };
    g_VemoMainInfo.SetCurCmdBasis(CString(methods[EquationType]) +
                                  L"；各实根代入方程验算残差 p(x)\r\n"
                                  L"相对残差：|p(x)| 与方程各项绝对值之和的比");
    // The equation from the highest power its type uses, then each real root of the last
    // Calculate with its residual, or the outcome when there is none.
    const double coef[] = {Coef1, Coef2, Coef3, Coef4, Coef5};
    const int degree = EquationType + 2;
    const double* used = coef + (4 - degree);
    CString strCalc = L"方程：" + QuarnEquationText(used, degree);
    for (int i = 0; i < ResultNumber; i++)
      strCalc += L"\r\n" + QuarnRootCheckText(used, degree, std::ldexp(static_cast<long double>(Result[i]), ResultExponent), i + 1);
    CString strOutcome = strResult;
    if (ResultNumber == 0 && !strOutcome.Trim().IsEmpty()) strCalc += L"\r\n" + strOutcome;
    g_VemoMainInfo.SetCurCmdCalcInfo(strCalc);
  }
  g_VemoMainInfo.SetCurCmdType(strCmdType);
  g_VemoMainInfo.SetCurCmdDimInfo(strDimInfo);
  g_VemoMainInfo.SetCurCmdLoadInfo(L"");
  g_VemoMainInfo.SetCurCmdResultInfo(strResult);
  g_VemoMainInfo.SetCurCmdBPrint(1);
}

void CQuarnEquationCtrlParam::InitDefaultParam() {
  Coef1 = 0;
  Coef2 = 0;
  Coef3 = 1;
  Coef4 = 1;
  Coef5 = 1;
  strResult = L"";
  EquationType = 0;
  ResultNumber = 0;
}

int CQuarnEquationCtrlParam::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
  AdsHelp(L"Orba.chm", L"QFCHG", 0);
  return TRUE;
}
