// The page of the seismic grade query (KZHDJ): from the building's inputs it states the seismic
// grade, the maximum height, and the intensities for the seismic and construction measures.
#pragma once
#include <initializer_list>

#include <mfc/afxwin.h>
#include <vemo/VemoDll.h>

#include "fortify/QuakeFortifyData.h"
#include "QuakeGradeRules.h"
#include "QuakeGradeTables.h"

class CToolsQuakeMagnitudeDlg : public CVemoCaltDlg {
 public:
  explicit CToolsQuakeMagnitudeDlg(CWnd* pParent = nullptr);

  CString m_strResult;
  CArray<MaxHeight> m_arrMaxHeight;
  CArray<QuakeGrade> m_arrQuakeGrade;
  CString m_strHeight;  // the last height text the check accepted

  // What the place picker's town puts into the place field and the design-group list.
  static CString PlaceText(const QuakeFortifyData& town);
  static LPCTSTR GroupText(int nGroup);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  int Calculate() override;

  void InitCombos();
  void DisableInputs();
  void InitMaxHeightTable();
  void InitGradeTable();

  void QueryGrade();
  void QueryMaxHeight();
  void QuerySeismicMeasures();
  void QueryConstructionMeasures();

  afx_msg void OnQuery();
  afx_msg void OnSelectPlace();
  afx_msg void OnCheckGrade();
  afx_msg void OnCheckMaxHeight();
  afx_msg void OnCheckSeismicMeasures();
  afx_msg void OnCheckConstructionMeasures();
  afx_msg void OnSelchangeStructType();
  afx_msg void OnSelchangeIntensity();
  afx_msg void OnSelchangeImportance();
  afx_msg void OnKillfocusHeight();
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);

  CComboBox m_StructTypeCombo;
  CComboBox m_ImportanceCombo;
  CComboBox m_SiteCombo;
  CComboBox m_IntensityCombo;
  CComboBox m_AccelerationCombo;
  CComboBox m_GroupCombo;

 private:
  using QueryKindHandler = void (CToolsQuakeMagnitudeDlg::*)();
  struct QueryKind {
    int nBox;
    QueryKindHandler pfnHandler;
  };

  void EnableItems(std::initializer_list<int> ids, BOOL bEnable);
  // A query-kind box was unticked: disable every input, then let each other ticked kind, in
  // the given order, enable its own inputs again.
  void ReEnableQueryKinds(std::initializer_list<QueryKind> others);
  // The controls as the rules read them.
  QuakeGradeInput ReadInput() const;
  static void SelectPrefix(CComboBox& combo, LPCTSTR szPrefix);

  DECLARE_MESSAGE_MAP()
};
