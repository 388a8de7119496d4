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

  // What interpolating the inputs gives: a result, or the check that refuses it.
  enum { INTERPLT_OK, INTERPLT_TOO_CLOSE, INTERPLT_OUTSIDE, INTERPLT_OVERFLOW };
  // The outcome for the inputs, with the ordinate in y when it is INTERPLT_OK.
  int Evaluate(double& y) const;
  // The message that refuses an outcome other than INTERPLT_OK.
  static LPCTSTR GetRefusalMessage(int nOutcome);
  // Checks the points and computes dDepthInEarth at dX0; -1 when a check fails.
  double Interpolate(int showMessages);
  // Whether dDepthInEarth is the ordinate the inputs give (not the failure mark).
  BOOL HasResult() const;
  // The calculation as the sheet writes it: the formula, the numbers substituted and the result,
  // or why there is none.
  CString GetCalcText() const;

  int ReadParam(const CString& key) override;
  int WriteParam(const CString& key) override;
  int Calculate() override;
  int BuildWordS() override;
  int BuildWordC() override;
  void GetListData() override;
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
