#include "interpolation/CQuarnInterpltParam.h"

#include <cmath>

int g_bCalculating = 0;

// Abscissae at most this far apart count as too close, and the formula divides only by a
// distance above it: every pair that passes the check gives a number.
static const double kMinDistance = 1e-6;

// The message of each refused outcome of Evaluate.
static const LPCTSTR kRefusals[] = {L"", L"两点横坐标距离太近,请重新输入!", L"请在两点之间给出插值点!",
                                    L"插值结果Y超出了数值范围，请检查输入的数据!"};

IMPLEMENT_DYNAMIC(CQuarnInterpltParam, CVemoParam)

CQuarnInterpltParam::CQuarnInterpltParam() { CQuarnInterpltParam::InitDefaultParam(); }

// dDepthInEarth starts as the failure mark, so that an Interpolate that computes nothing (one is
// already running) leaves no value that looks like a result.
CQuarnInterpltParam::CQuarnInterpltParam(double x1, double y1, double x2, double y2, double x0)
    : dX1(x1), dY1(y1), dX2(x2), dY2(y2), dX0(x0), dDepthInEarth(-1) {
  dDepthInEarth = Interpolate(0);
}

CQuarnInterpltParam::~CQuarnInterpltParam() = default;

// Written as "not far enough apart" so that a NaN abscissa is refused too.
BOOL CQuarnInterpltParam::IsTooClose(double x1, double x2) {
  return !(std::fabs(x2 - x1) > kMinDistance);
}

// Both ends belong to the interval; the points may come in either order. Written as "not
// inside" so that a NaN abscissa is outside. Meant for points that are not too close.
BOOL CQuarnInterpltParam::IsOutside(double x1, double x2, double x0) {
  return !((x1 <= x0 && x0 <= x2) || (x2 <= x0 && x0 <= x1));
}

// Step 5's formula divides only by a distance above kMinDistance, which the too-close check
// ensures. Points far apart in size can still give a result too large for a double.
int CQuarnInterpltParam::Evaluate(double& y) const {
  if (IsTooClose(dX1, dX2)) return INTERPLT_TOO_CLOSE;
  if (IsOutside(dX1, dX2, dX0)) return INTERPLT_OUTSIDE;
  y = ((dX0 - dX1) * (dY2 - dY1)) / (dX2 - dX1) + dY1;
  return std::isfinite(y) ? INTERPLT_OK : INTERPLT_OVERFLOW;
}

LPCTSTR CQuarnInterpltParam::GetRefusalMessage(int nOutcome) { return kRefusals[nOutcome]; }

double CQuarnInterpltParam::Interpolate(int showMessages) {
  // A calculation asked for while another shows its message returns the current value.
  if (g_bCalculating) return dDepthInEarth;
  g_bCalculating = 1;
  double y = 0;
  const int nOutcome = Evaluate(y);
  if (nOutcome != INTERPLT_OK && showMessages) AfxMessageBox(kRefusals[nOutcome], MB_OK);
  dDepthInEarth = nOutcome == INTERPLT_OK ? y : -1;
  g_bCalculating = 0;
  return dDepthInEarth;
}

BOOL CQuarnInterpltParam::HasResult() const {
  double y = 0;
  return Evaluate(y) == INTERPLT_OK && y == dDepthInEarth;
}

int CQuarnInterpltParam::ReadParam(const CString& key) {
  int nResult = CVemoParam::ReadParam(key);
  CVemoSave::GetValue(key + L"/strNumber", strNumber, strNumber);
  CVemoSave::GetValue(key + L"/dX1", dX1, dX1);
  CVemoSave::GetValue(key + L"/dY1", dY1, dY1);
  CVemoSave::GetValue(key + L"/dX2", dX2, dX2);
  CVemoSave::GetValue(key + L"/dY2", dY2, dY2);
  CVemoSave::GetValue(key + L"/dX0", dX0, dX0);
  // A result the store does not hold (an infinity of an older version reads as none) is the
  // one the stored inputs give.
  if (!CVemoSave::GetValue(key + L"/dDepthInEarth", dDepthInEarth, dDepthInEarth)) Interpolate(0);
  return nResult & 1;
}

int CQuarnInterpltParam::WriteParam(const CString& key) {
  int nResult = CVemoParam::WriteParam(key);
  CVemoSave::SetValue(key + L"/strNumber", strNumber);
  CVemoSave::SetValue(key + L"/dX1", dX1);
  CVemoSave::SetValue(key + L"/dY1", dY1);
  CVemoSave::SetValue(key + L"/dX2", dX2);
  CVemoSave::SetValue(key + L"/dY2", dY2);
  CVemoSave::SetValue(key + L"/dX0", dX0);
  CVemoSave::SetValue(key + L"/dDepthInEarth", dDepthInEarth);
  return nResult & 1;
}

// FALSE only when a check failed: -1 marks a failure in dDepthInEarth, but a valid result can be
// -1 too, so the checks themselves decide. A calculation that could not run (another one is
// showing its message) is no success either.
int CQuarnInterpltParam::Calculate() {
  if (g_bCalculating) return FALSE;
  dDepthInEarth = Interpolate(1);
  return HasResult();
}

int CQuarnInterpltParam::BuildWordS() { return TRUE; }

int CQuarnInterpltParam::BuildWordC() { return TRUE; }

// The host's record, then the sheet's basis and the formula with the numbers substituted.
void CQuarnInterpltParam::GetListData() {
  CVemoParam::GetListData();
  g_VemoMainInfo.SetCurCmdBasis(L"两点间线性内插，Y 为过 (X1, Y1)、(X2, Y2) 两点的直线在横坐标 X 处的纵坐标");
  g_VemoMainInfo.SetCurCmdCalcInfo(GetCalcText());
  g_VemoMainInfo.SetCurCmdBPrint(1);
}

// A number as its box shows it, in brackets where a negative one follows an operator.
static CString Term(double value) {
  CString text;
  text.Format(value < 0 ? L"(%.15g)" : L"%.15g", value);
  return text;
}

CString CQuarnInterpltParam::GetCalcText() const {
  double y = 0;
  CString text;
  switch (Evaluate(y)) {
    case INTERPLT_OK:
      if (y != dDepthInEarth) break;
      text.Format(L"y = y₁ + (x − x₁)(y₂ − y₁)/(x₂ − x₁)\r\n  = %.15g + (%s − %s)(%s − %s)/(%s − %s)\r\n  = %.15g",
                  dY1, Term(dX0).GetString(), Term(dX1).GetString(), Term(dY2).GetString(), Term(dY1).GetString(),
                  Term(dX2).GetString(), Term(dX1).GetString(), dDepthInEarth);
      break;
    case INTERPLT_TOO_CLOSE:
      text.Format(L"X1 = %.15g 与 X2 = %.15g 相距太近，无插值结果", dX1, dX2);
      break;
    case INTERPLT_OUTSIDE:
      text.Format(L"X = %.15g 不在 X1 = %.15g 与 X2 = %.15g 之间，无插值结果", dX0, dX1, dX2);
      break;
    case INTERPLT_OVERFLOW:
      text = L"插值结果超出了数值范围，无插值结果";
      break;
  }
  return text;
}

void CQuarnInterpltParam::InitDefaultParam() {
  dX1 = 10;
  dY1 = 10;
  dX2 = 30;
  dY2 = 30;
  dX0 = 20;
  dDepthInEarth = 20;
}

int CQuarnInterpltParam::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
  AdsHelp(L"Orba.chm", L"NCHF", 0);
  return TRUE;
}
