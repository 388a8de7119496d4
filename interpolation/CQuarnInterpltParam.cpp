#include "interpolation/CQuarnInterpltParam.h"

#include <cmath>

int g_bCalculating = 0;

// Abscissae at most this far apart count as too close, and the formula divides only by a
// distance above it: every pair that passes the check gives a result.
static const double kMinDistance = 1e-6;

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

double CQuarnInterpltParam::Interpolate(int showMessages) {
  // A calculation asked for while another shows its message returns the current value.
  if (g_bCalculating) return dDepthInEarth;
  g_bCalculating = 1;
  if (IsTooClose(dX1, dX2)) {
    if (showMessages) AfxMessageBox(L"两点横坐标距离太近,请重新输入!", MB_OK);
    dDepthInEarth = -1;
  } else if (IsOutside(dX1, dX2, dX0)) {
    if (showMessages) AfxMessageBox(L"请在两点之间给出插值点!", MB_OK);
    dDepthInEarth = -1;
  } else {
    dDepthInEarth = ((dX0 - dX1) * (dY2 - dY1)) / (dX2 - dX1) + dY1;
  }
  g_bCalculating = 0;
  return dDepthInEarth;
}

int CQuarnInterpltParam::ReadParam(const CString& key) {
  int nResult = CVemoParam::ReadParam(key);
  CVemoSave::GetValue(key + L"/strNumber", strNumber, strNumber);
  CVemoSave::GetValue(key + L"/dX1", dX1, dX1);
  CVemoSave::GetValue(key + L"/dY1", dY1, dY1);
  CVemoSave::GetValue(key + L"/dX2", dX2, dX2);
  CVemoSave::GetValue(key + L"/dY2", dY2, dY2);
  CVemoSave::GetValue(key + L"/dX0", dX0, dX0);
  CVemoSave::GetValue(key + L"/dDepthInEarth", dDepthInEarth, dDepthInEarth);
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
  return !IsTooClose(dX1, dX2) && !IsOutside(dX1, dX2, dX0);
}

int CQuarnInterpltParam::BuildWordS() { return TRUE; }

int CQuarnInterpltParam::BuildWordC() { return TRUE; }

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
