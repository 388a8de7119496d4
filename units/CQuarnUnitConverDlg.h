// Input page of the unit conversion tool: one row per family, each converted by its "=" button.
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
  afx_msg void OnKillfocusValue();
  afx_msg void OnKillfocusUnit();
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);

  DECLARE_MESSAGE_MAP()

 private:
  struct UnitRow;
  // The four rows, in the converter's family order.
  static const UnitRow s_rows[CQuarnUnitConverParam::FAMILY_COUNT];

  CComboBox* GetUnitBox(int nIDC) const;
  void ConvertRow(const UnitRow& row);
};
