// The page of the fortification intensity query (SHFLD): finds towns by province, city or
// county and urban district and lists their fortification parameters. In select mode it is
// the seismic grade page's place picker and hands the chosen town back in m_SelectedData.
#pragma once
#include <mfc/afxwin.h>
#include <vemo/VemoDll.h>

#include "CQuakeFortifyDataList.h"
#include "QuakeFortifyData.h"

class CToolsQuakeFortifyDlg : public CVemoCaltDlg {
 public:
  explicit CToolsQuakeFortifyDlg(CWnd* pParent = nullptr);

  QuakeFortifyData m_SelectedData;  // the town chosen with the select button
  int m_bSelectMode;                // 1: shown by itself as a place picker

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void SaveDataToParam(CVemoParam* pParam) override;

  // The division search.
  void FillProvinceList();
  void FillCityList(const CString& strProvince);
  void RefreshList(int fromBoxes);
  void AddDataToList(const QuakeFortifyData* pData, int nRow);
  void SaveLastQuery();

  afx_msg void OnSelchangeProvince();
  afx_msg void OnSelchangeCity();
  afx_msg void OnSelchangeDistrict();
  afx_msg void OnKillfocusProvince();
  afx_msg void OnKillfocusCity();
  afx_msg void OnKillfocusDistrict();
  afx_msg void OnSelect();
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg void OnDestroy();

  CComboBox m_ProvinceCombo;
  CComboBox m_CityCombo;
  CComboBox m_DistrictCombo;
  CListCtrl m_ResultList;
  CQuakeFortifyDataList m_Data;
  int m_bKeepTexts;
  CString m_strSavedProvince;  // the box texts of the last save, trimmed
  CString m_strSavedCity;
  CString m_strSavedDistrict;

 private:
  // The text of a box's chosen item, trimmed (empty when none is chosen).
  static CString GetChosenText(const CComboBox& combo);
  // Adds to the city box the City of every record of the province (every record when it is
  // empty) that the box does not list yet.
  void AddCitiesOf(const CString& strProvince);
  // Adds to the district box the District of every record of the city, once per record.
  void AddDistrictsOf(const CString& strCity);
  void AddCityUnlessListed(LPCTSTR city);
  // The box's edit text, completed to the one item it begins.
  CString GetBoxText(CComboBox& combo);
  // Whether a town has the text in the box's field (the city box lists no name that begins an
  // item listed before it).
  BOOL IsTownName(const CComboBox& combo, const CString& strText) const;
  template <size_t N>
  static void RememberText(wchar_t (&field)[N], const CString& strText);
  // The calculation-book record of the query (outside select mode, when the host saves the page).
  void GetListData();
  // The database's edition as its header texts name it, and the code it rests on (empty when
  // the header names none this page knows).
  CString EditionText() const;
  CString CodeText() const;
  CString TownText(int nRow) const;
  // The calculation lists the towns one by one up to this many; beyond, it points to the list.
  static const int SHEET_TOWNS_LISTED = 50;

  CString m_strUnfoundQuery;  // the query last reported as finding nothing, its texts joined

  DECLARE_MESSAGE_MAP()
};
