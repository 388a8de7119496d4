// Input page of the interpolation tool: two points, the abscissa X and the ordinate Y found there.
#pragma once
#include <mfc/afxwin.h>
#include <vemo/VemoDll.h>

// 1 while OnKillfocusX runs (and so while one of its message boxes is open).
extern int g_bCheckingX;

class CQuarnInterpltDlg : public CVemoCaltDlg {
 public:
  explicit CQuarnInterpltDlg(CWnd* pParent = nullptr);
  ~CQuarnInterpltDlg() override;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void SaveDataToParam(CVemoParam* pParam) override;
  void LoadDataFromParam(CVemoParam* pParam) override;
  int VerifyData(CVemoParam* pParam, CStringArray& arrErrors, CStringArray& arrWarnings) override;
  int Calculate() override;

  double m_dX;
  double m_dX1;
  double m_dX2;
  double m_dY;
  double m_dY1;
  double m_dY2;
  CBitmap m_bmpLine;
  // Whether m_dY is a result the edit shows; after a refused calculation it shows no number.
  BOOL m_bShowY;
  // The texts of the five inputs when Y was shown.
  CString m_strYInputs;

 protected:
  afx_msg void OnKillfocusX();
  afx_msg void OnCalculate();
  afx_msg void OnKillfocusPoint();
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);

  DECLARE_MESSAGE_MAP()

 private:
  CString GetInputTexts() const;
  void HideStaleY();
};
