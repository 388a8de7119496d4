// The equation tool's input page (template 960): degree, five coefficients, result.
#pragma once
#include <mfc/afxwin.h>
#include <vemo/VemoDll.h>

class CQuarnEquationParamDlg : public CVemoCaltDlg {
 public:
  explicit CQuarnEquationParamDlg(CWnd* pParent = nullptr);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void SaveDataToParam(CVemoParam* pParam) override;
  void LoadDataFromParam(CVemoParam* pParam) override;
  // Enables the coefficient edits that EquationType uses and focuses the first of them.
  void EnableCoefEdits();

  // Coef1 * X^4 + Coef2 * X^3 + Coef3 * X^2 + Coef4 * X + Coef5 = 0
  double Coef1 = 0;
  double Coef2 = 0;
  double Coef3 = 1;
  double Coef4 = 1;
  double Coef5 = 1;
  CString strResult;
  int EquationType = 0;  // index of the checked radio button: 0 quadratic, 1 cubic, 2 quartic

 protected:
  afx_msg void OnRadioQuadratic();
  afx_msg void OnRadioCubic();
  afx_msg void OnRadioQuartic();
  afx_msg void OnKillFocusCoef1();
  afx_msg void OnKillFocusCoef2();
  afx_msg void OnKillFocusCoef3();
  afx_msg void OnKillFocusCoef4();
  afx_msg void OnKillFocusCoef5();
  afx_msg void OnCalculate();
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);

  DECLARE_MESSAGE_MAP()

 private:
  // Puts the five coefficient texts, clears the result and sets the type with its edits.
  void ChooseType(int type, const LPCTSTR (&coefTexts)[5]);
  // Focus into the edit with characters 0 to 16 selected (a whole typed number).
  void FocusCoefEdit(int nID);
};
