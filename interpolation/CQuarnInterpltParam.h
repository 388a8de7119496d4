// Parameter object of the interpolation tool: two points, an abscissa and the ordinate there.
#pragma once
#include <mfc/afxwin.h>
#include <vemo/VemoDll.h>

// 1 while Interpolate runs (and so while one of its message boxes is open).
extern int g_bCalculating;

class CQuarnInterpltParam : public CVemoParam {
  DECLARE_DYNAMIC(CQuarnInterpltParam)

 public:
  CQuarnInterpltParam();
  CQuarnInterpltParam(double x1, double y1, double x2, double y2, double x0);
  ~CQuarnInterpltParam() override;

  // Checks the points and computes dDepthInEarth at dX0; -1 when a check fails.
  double Interpolate(int showMessages);

  int ReadParam(const CString& key) override;
  int WriteParam(const CString& key) override;
  int Calculate() override;
  int BuildWordS() override;
  int BuildWordC() override;
  void InitDefaultParam() override;
  int OnHelpInfo(HELPINFO* pHelpInfo) override;

  // The two checks of Interpolate, shared with the page's warnings.
  static BOOL IsTooClose(double x1, double x2);
  static BOOL IsOutside(double x1, double x2, double x0);

  double dX1;
  double dY1;
  double dX2;
  double dY2;
  double dX0;
  double dDepthInEarth;
};
