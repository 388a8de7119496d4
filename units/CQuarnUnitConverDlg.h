// Input page of the unit conversion tool: one row per family, each converted by its "=" button
// and again whenever its value or one of its units changes.
#pragma once
#include <mfc/afxwin.h>
#include <vemo/VemoDll.h>

#include "units/CQuarnUnitConverParam.h"

class CQuarnUnitConverDlg : public CVemoCaltDlg {
 public:
  explicit CQuarnUnitConverDlg(CWnd* pParent = nullptr);
  ~CQuarnUnitConverDlg() override;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void LoadDataFromParam(CVemoParam* pParam) override;
  void SaveDataToParam(CVemoParam* pParam) override;
  int VerifyData(CVemoParam* pParam, CStringArray& arrErrors, CStringArray& arrWarnings) override;

  CString m_strLongResult;
  CString m_strAreaResult;
  CString m_strCubageResult;
  CString m_strVolumeResult;
  double m_dLong;
  double m_dVolume;
  double m_dArea;
  double m_dCubage;
  CQuarnUnitConverParam m_Converter;

 protected:
  afx_msg void OnConvertLong();
  afx_msg void OnConvertArea();
  afx_msg void OnConvertVolume();
  afx_msg void OnConvertCubage();
  afx_msg void OnKillfocusLong();
  afx_msg void OnKillfocusArea();
  afx_msg void OnKillfocusVolume();
  afx_msg void OnKillfocusCubage();
  afx_msg void OnSelchangeLong();
  afx_msg void OnSelchangeArea();
  afx_msg void OnSelchangeVolume();
  afx_msg void OnSelchangeCubage();
  afx_msg void OnKillfocusUnit();
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);

  DECLARE_MESSAGE_MAP()

 private:
  struct UnitRow;
  // The four rows, in the converter's family order.
  static const UnitRow s_rows[CQuarnUnitConverParam::FAMILY_COUNT];

  CComboBox* GetUnitBox(int nIDC) const;
  // Converts the row's value between its boxes' units in m_Converter and puts the result into
  // its text: empty when there is none (a box without a selection, a result too large, of which
  // bTell tells the user).
  void ConvertRow(const UnitRow& row, BOOL bTell);
  // Converts the row again when its value or units are no longer those of its result.
  void RowChanged(const UnitRow& row);
  BOOL ReadValue(const UnitRow& row);
  void ClearResult(const UnitRow& row);
  void ConvertPressed(const UnitRow& row);
  void ValueLeft(const UnitRow& row);
};
