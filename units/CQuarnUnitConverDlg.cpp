#include "units/CQuarnUnitConverDlg.h"

#include "resources/resource.h"

// What makes one row: its value, its two unit boxes with their first selections, and the
// converter's indices, conversion and result for the row's family.
struct CQuarnUnitConverDlg::UnitRow {
  int nFamily;
  double CQuarnUnitConverDlg::*pValue;
  int nFromBox;
  int nToBox;
  int nFirstFrom;
  int nFirstTo;
  int CQuarnUnitConverParam::*pIndexFrom;
  int CQuarnUnitConverParam::*pIndexTo;
  double CQuarnUnitConverParam::*pTypedValue;
  double (CQuarnUnitConverParam::*pConvert)();
  double CQuarnUnitConverParam::*pRevalue;
  CString CQuarnUnitConverDlg::*pResult;
};

const CQuarnUnitConverDlg::UnitRow CQuarnUnitConverDlg::s_rows[CQuarnUnitConverParam::FAMILY_COUNT] = {
    {CQuarnUnitConverParam::FAMILY_LONG, &CQuarnUnitConverDlg::m_dLong, IDC_COMBO_LONG1, IDC_COMBO_LONG2, 4, 1,
     &CQuarnUnitConverParam::nIndexLong1, &CQuarnUnitConverParam::nIndexLong2, &CQuarnUnitConverParam::dLong,
     &CQuarnUnitConverParam::ConvertLong, &CQuarnUnitConverParam::dLongRevalue,
     &CQuarnUnitConverDlg::m_strLongResult},
    {CQuarnUnitConverParam::FAMILY_AREA, &CQuarnUnitConverDlg::m_dArea, IDC_COMBO_AREA1, IDC_COMBO_AREA2, 4, 1,
     &CQuarnUnitConverParam::nIndexArea1, &CQuarnUnitConverParam::nIndexArea2, &CQuarnUnitConverParam::dArea,
     &CQuarnUnitConverParam::ConvertArea, &CQuarnUnitConverParam::dAreaRevalue,
     &CQuarnUnitConverDlg::m_strAreaResult},
    {CQuarnUnitConverParam::FAMILY_VOLUME, &CQuarnUnitConverDlg::m_dVolume, IDC_COMBO_VOLUME1, IDC_COMBO_VOLUME2, 2,
     0, &CQuarnUnitConverParam::nIndexVolume1, &CQuarnUnitConverParam::nIndexVolume2,
     &CQuarnUnitConverParam::dVolume, &CQuarnUnitConverParam::ConvertVolume,
     &CQuarnUnitConverParam::dVolumeRevalue, &CQuarnUnitConverDlg::m_strVolumeResult},
    {CQuarnUnitConverParam::FAMILY_CUBAGE, &CQuarnUnitConverDlg::m_dCubage, IDC_COMBO_CUBAGE1, IDC_COMBO_CUBAGE2, 0,
     1, &CQuarnUnitConverParam::nIndexCubage1, &CQuarnUnitConverParam::nIndexCubage2,
     &CQuarnUnitConverParam::dCubage, &CQuarnUnitConverParam::ConvertCubage,
     &CQuarnUnitConverParam::dCubageRevalue, &CQuarnUnitConverDlg::m_strCubageResult},
};

BEGIN_MESSAGE_MAP(CQuarnUnitConverDlg, CVemoCaltDlg)
  ON_BN_CLICKED(IDC_BTN_LONG, CQuarnUnitConverDlg::OnConvertLong)
  ON_BN_CLICKED(IDC_BTN_AREA, CQuarnUnitConverDlg::OnConvertArea)
  ON_BN_CLICKED(IDC_BTN_VOLUME, CQuarnUnitConverDlg::OnConvertVolume)
  ON_BN_CLICKED(IDC_BTN_CUBAGE, CQuarnUnitConverDlg::OnConvertCubage)
  ON_EN_KILLFOCUS(IDC_EDIT_LONG, CQuarnUnitConverDlg::OnKillfocusValue)
  ON_EN_KILLFOCUS(IDC_EDIT_VOLUME, CQuarnUnitConverDlg::OnKillfocusValue)
  ON_EN_KILLFOCUS(IDC_EDIT_AREA, CQuarnUnitConverDlg::OnKillfocusValue)
  ON_EN_KILLFOCUS(IDC_EDIT_CUBAGE, CQuarnUnitConverDlg::OnKillfocusValue)
  ON_WM_HELPINFO()
  ON_CBN_KILLFOCUS(IDC_COMBO_LONG1, CQuarnUnitConverDlg::OnKillfocusUnit)
  ON_CBN_KILLFOCUS(IDC_COMBO_AREA1, CQuarnUnitConverDlg::OnKillfocusUnit)
  ON_CBN_KILLFOCUS(IDC_COMBO_LONG2, CQuarnUnitConverDlg::OnKillfocusUnit)
  ON_CBN_KILLFOCUS(IDC_COMBO_VOLUME1, CQuarnUnitConverDlg::OnKillfocusUnit)
  ON_CBN_KILLFOCUS(IDC_COMBO_CUBAGE1, CQuarnUnitConverDlg::OnKillfocusUnit)
END_MESSAGE_MAP()

// The first results are those of one metre in feet, one square metre in square feet, one quart
// in pints and one cubic metre in cubic feet.
CQuarnUnitConverDlg::CQuarnUnitConverDlg(CWnd* pParent)
    : CVemoCaltDlg(IDD_QUARN_UNITCONVER, pParent),
      m_strLongResult(L"3.28084"),
      m_strAreaResult(L"10.7643"),
      m_strCubageResult(L"2"),
      m_strVolumeResult(L"35.3357"),
      m_dLong(1),
      m_dVolume(1),
      m_dArea(1),
      m_dCubage(1) {}

CQuarnUnitConverDlg::~CQuarnUnitConverDlg() = default;

void CQuarnUnitConverDlg::DoDataExchange(CDataExchange* pDX) {
  CVemoCaltDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EDIT_LONG_RESULT, m_strLongResult);
  DDX_Text(pDX, IDC_EDIT_AREA_RESULT, m_strAreaResult);
  DDX_Text(pDX, IDC_EDIT_CUBAGE_RESULT, m_strCubageResult);
  DDX_Text(pDX, IDC_EDIT_VOLUME_RESULT, m_strVolumeResult);
  DDX_Text(pDX, IDC_EDIT_LONG, m_dLong);
  DDX_Text(pDX, IDC_EDIT_VOLUME, m_dVolume);
  DDX_Text(pDX, IDC_EDIT_AREA, m_dArea);
  DDX_Text(pDX, IDC_EDIT_CUBAGE, m_dCubage);
}

CComboBox* CQuarnUnitConverDlg::GetUnitBox(int nIDC) const { return static_cast<CComboBox*>(GetDlgItem(nIDC)); }

BOOL CQuarnUnitConverDlg::OnInitDialog() {
  CVemoCaltDlg::OnInitDialog();
  for (const UnitRow& row : s_rows) {
    CComboBox* pFrom = GetUnitBox(row.nFromBox);
    CComboBox* pTo = GetUnitBox(row.nToBox);
    for (int i = 0; i < CQuarnUnitConverParam::GetUnitCount(row.nFamily); ++i) {
      pFrom->AddString(CQuarnUnitConverParam::GetUnitName(row.nFamily, i));
      pTo->AddString(CQuarnUnitConverParam::GetUnitName(row.nFamily, i));
    }
    pFrom->SetCurSel(row.nFirstFrom);
    pTo->SetCurSel(row.nFirstTo);
  }
  return TRUE;
}

// The converter starts from the stored state, so that a row not converted again keeps its stored
// result when the page is saved. A stored position outside a list leaves its box unselected.
void CQuarnUnitConverDlg::LoadDataFromParam(CVemoParam* pParam) {
  CQuarnUnitConverParam* pConverParam = static_cast<CQuarnUnitConverParam*>(pParam);
  m_Converter = *pConverParam;
  for (const UnitRow& row : s_rows) {
    GetUnitBox(row.nFromBox)->SetCurSel(pConverParam->*row.pIndexFrom);
    GetUnitBox(row.nToBox)->SetCurSel(pConverParam->*row.pIndexTo);
    this->*row.pValue = pConverParam->*row.pTypedValue;
    (this->*row.pResult).Format(L"%g", pConverParam->*row.pRevalue);
  }
  UpdateData(FALSE);
}

// The page's units, typed values and results go into the host's object, so that the frame's
// "确定" stores them and the next opening shows them again.
void CQuarnUnitConverDlg::SaveDataToParam(CVemoParam* pParam) {
  UpdateData(TRUE);
  for (const UnitRow& row : s_rows) {
    m_Converter.*row.pIndexFrom = GetUnitBox(row.nFromBox)->GetCurSel();
    m_Converter.*row.pIndexTo = GetUnitBox(row.nToBox)->GetCurSel();
    m_Converter.*row.pTypedValue = this->*row.pValue;
  }
  *static_cast<CQuarnUnitConverParam*>(pParam) = m_Converter;
}

// A value that is no number stops the conversion; a unit box without a selection gives
// position -1, which the converter leaves without a result, so the row shows its last one.
void CQuarnUnitConverDlg::ConvertRow(const UnitRow& row) {
  if (!UpdateData(TRUE)) return;
  m_Converter.dNumber = this->*row.pValue;
  m_Converter.*row.pIndexFrom = GetUnitBox(row.nFromBox)->GetCurSel();
  m_Converter.*row.pIndexTo = GetUnitBox(row.nToBox)->GetCurSel();
  (m_Converter.*row.pConvert)();
  (this->*row.pResult).Format(L"%g", m_Converter.*row.pRevalue);
  UpdateData(FALSE);
}

void CQuarnUnitConverDlg::OnConvertLong() { ConvertRow(s_rows[CQuarnUnitConverParam::FAMILY_LONG]); }

void CQuarnUnitConverDlg::OnConvertArea() { ConvertRow(s_rows[CQuarnUnitConverParam::FAMILY_AREA]); }

void CQuarnUnitConverDlg::OnConvertVolume() { ConvertRow(s_rows[CQuarnUnitConverParam::FAMILY_VOLUME]); }

void CQuarnUnitConverDlg::OnConvertCubage() { ConvertRow(s_rows[CQuarnUnitConverParam::FAMILY_CUBAGE]); }

void CQuarnUnitConverDlg::OnKillfocusValue() { UpdateData(TRUE); }

void CQuarnUnitConverDlg::OnKillfocusUnit() {}

BOOL CQuarnUnitConverDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
  AdsHelp(L"Orba.chm", L"DWHS", 0);
  return TRUE;
}
