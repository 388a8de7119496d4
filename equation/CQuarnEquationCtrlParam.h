// The equation tool's parameter: coefficients, kind of equation, real roots and result text.
#pragma once
#include <vemo/VemoDll.h>

class CQuarnEquationCtrlParam : public CVemoParam {
  DECLARE_DYNAMIC(CQuarnEquationCtrlParam)

 public:
  CQuarnEquationCtrlParam();
  CQuarnEquationCtrlParam(double c1, double c2, double c3, double c4, double c5, int type);
  ~CQuarnEquationCtrlParam() override;

  // Runs the solver of EquationType and stores its real roots. Result codes: 0 no solution,
  // 1 root 0, 2 one linear root, 3 two roots (quadratic); 5 one root, 6 repeated, 7 three
  // roots (cubic); 8 no real root, 9 real roots (quartic); -1 unknown type.
  int SolveEquation();

  int ReadParam(const CString& key) override;
  int WriteParam(const CString& key) override;
  int Calculate() override;
  int BuildWordS() override;
  int BuildWordC() override;
  void GetListData() override;
  void InitDefaultParam() override;
  int OnHelpInfo(HELPINFO* pHelpInfo) override;

  // From the highest power down: a quadratic uses Coef3..Coef5, a cubic Coef2..Coef5.
  double Coef1 = 0;
  double Coef2 = 0;
  double Coef3 = 1;
  double Coef4 = 1;
  double Coef5 = 1;
  CString strResult;
  int EquationType = 0;  // 0 quadratic, 1 cubic, 2 quartic
  int ResultNumber = 0;  // real roots stored in Result
  double Result[4] = {0, 0, 0, 0};
  // Result holds the roots divided by 2^ResultExponent: 0 unless a root lies beyond the range of
  // a double (1e-320 x^2 + x + 1 has the root -1e320).
  int ResultExponent = 0;
};
