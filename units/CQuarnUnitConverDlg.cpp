#include "units/CQuarnUnitConverDlg.h"

#include <cmath>

#include "resources/resource.h"

// What makes one row: its value and its edit, its two unit boxes with their first selections, its result
// edit and text, and the converter's family.
struct CQuarnUnitConverDlg::UnitRow {
  int nFamily;
  double CQuarnUnitConverDlg::*pValue;
  int nValueEdit;
  int nFromBox;
  int nToBox;
  int nFirstFrom;
  int nFirstTo;
  int nResultEdit;
  CString CQuarnUnitConverDlg::*pResult;
};

const CQuarnUnitConverDlg::UnitRow CQuarnUnitConverDlg::s_rows[CQuarnUnitConverParam::FAMILY_COUNT] = {
    {CQuarnUnitConverParam::FAMILY_LONG, &CQuarnUnitConverDlg::m_dLong, IDC_EDIT_LONG, IDC_COMBO_LONG1, IDC_COMBO_LONG2, 4, 1,
     IDC_EDIT_LONG_RESULT, &CQuarnUnitConverDlg::m_strLongResult},
    {CQuarnUnitConverParam::FAMILY_AREA, &CQuarnUnitConverDlg::m_dArea, IDC_EDIT_AREA, IDC_COMBO_AREA1, IDC_COMBO_AREA2, 4, 1,
     IDC_EDIT_AREA_RESULT, &CQuarnUnitConverDlg::m_strAreaResult},
    {CQuarnUnitConverParam::FAMILY_VOLUME, &CQuarnUnitConverDlg::m_dVolume, IDC_EDIT_VOLUME, IDC_COMBO_VOLUME1, IDC_COMBO_VOLUME2, 2,
     0, IDC_EDIT_VOLUME_RESULT, &CQuarnUnitConverDlg::m_strVolumeResult},
    {CQuarnUnitConverParam::FAMILY_CUBAGE, &CQuarnUnitConverDlg::m_dCubage, IDC_EDIT_CUBAGE, IDC_COMBO_CUBAGE1, IDC_COMBO_CUBAGE2, 0,
     1, IDC_EDIT_CUBAGE_RESULT, &CQuarnUnitConverDlg::m_strCubageResult},
};

BEGIN_MESSAGE_MAP(CQuarnUnitConverDlg, CVemoCaltDlg)
  ON_BN_CLICKED(IDC_BTN_LONG, CQuarnUnitConverDlg::OnConvertLong)
  ON_BN_CLICKED(IDC_BTN_AREA, CQuarnUnitConverDlg::OnConvertArea)
  ON_BN_CLICKED(IDC_BTN_VOLUME, CQuarnUnitConverDlg::OnConvertVolume)
  ON_BN_CLICKED(IDC_BTN_CUBAGE, CQuarnUnitConverDlg::OnConvertCubage)
  ON_EN_KILLFOCUS(IDC_EDIT_LONG, CQuarnUnitConverDlg::OnKillfocusLong)
  ON_EN_KILLFOCUS(IDC_EDIT_VOLUME, CQuarnUnitConverDlg::OnKillfocusVolume)
  ON_EN_KILLFOCUS(IDC_EDIT_AREA, CQuarnUnitConverDlg::OnKillfocusArea)
  ON_EN_KILLFOCUS(IDC_EDIT_CUBAGE, CQuarnUnitConverDlg::OnKillfocusCubage)
  ON_CBN_SELCHANGE(IDC_COMBO_LONG1, CQuarnUnitConverDlg::OnSelchangeLong)
  ON_CBN_SELCHANGE(IDC_COMBO_LONG2, CQuarnUnitConverDlg::OnSelchangeLong)
  ON_CBN_SELCHANGE(IDC_COMBO_AREA1, CQuarnUnitConverDlg::OnSelchangeArea)
  ON_CBN_SELCHANGE(IDC_COMBO_AREA2, CQuarnUnitConverDlg::OnSelchangeArea)
  ON_CBN_SELCHANGE(IDC_COMBO_VOLUME1, CQuarnUnitConverDlg::OnSelchangeVolume)
  ON_CBN_SELCHANGE(IDC_COMBO_VOLUME2, CQuarnUnitConverDlg::OnSelchangeVolume)
  ON_CBN_SELCHANGE(IDC_COMBO_CUBAGE1, CQuarnUnitConverDlg::OnSelchangeCubage)
  ON_CBN_SELCHANGE(IDC_COMBO_CUBAGE2, CQuarnUnitConverDlg::OnSelchangeCubage)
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
      m_strAreaResult(L"10.7639"),
      m_strCubageResult(L"2"),
      m_strVolumeResult(L"35.3147"),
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

// The converter starts from the stored state, and every row is converted again from its stored
// value and units, so that a result shown belongs to them whatever an older store held. A stored
// position outside a list leaves its box unselected and its row without a result.
void CQuarnUnitConverDlg::LoadDataFromParam(CVemoParam* pParam) {
  CQuarnUnitConverParam* pConverParam = static_cast<CQuarnUnitConverParam*>(pParam);
  m_Converter = *pConverParam;
  for (const UnitRow& row : s_rows) {
    const CQuarnUnitConverParam::FamilyFields& fields = CQuarnUnitConverParam::GetFamilyFields(row.nFamily);
    GetUnitBox(row.nFromBox)->SetCurSel(pConverParam->*fields.pIndexFrom);
    GetUnitBox(row.nToBox)->SetCurSel(pConverParam->*fields.pIndexTo);
    this->*row.pValue = pConverParam->*fields.pValue;
    ConvertRow(row, FALSE);
  }
  UpdateData(FALSE);
}

// The page's units, typed values and their results go into the host's object, so that the
// frame's "确定" stores them and the next opening shows them again.
void CQuarnUnitConverDlg::SaveDataToParam(CVemoParam* pParam) {
  UpdateData(TRUE);
  for (const UnitRow& row : s_rows) ConvertRow(row, FALSE);
  UpdateData(FALSE);
  *static_cast<CQuarnUnitConverParam*>(pParam) = m_Converter;
}

// A result too large for a double is neither stored nor printed.
int CQuarnUnitConverDlg::VerifyData(CVemoParam* pParam, CStringArray& arrErrors, CStringArray& /*arrWarnings*/) {
  const CQuarnUnitConverParam* pConverParam = static_cast<CQuarnUnitConverParam*>(pParam);
  BOOL bAccepted = TRUE;
  for (const UnitRow& row : s_rows) {
    if (std::isfinite(pConverParam->*CQuarnUnitConverParam::GetFamilyFields(row.nFamily).pRevalue)) continue;
    arrErrors.Add(pConverParam->GetOverflowMessage(row.nFamily));
    bAccepted = FALSE;
  }
  return bAccepted;
}

void CQuarnUnitConverDlg::ConvertRow(const UnitRow& row, BOOL bTell) {
  const CQuarnUnitConverParam::FamilyFields& fields = CQuarnUnitConverParam::GetFamilyFields(row.nFamily);
  m_Converter.dNumber = this->*row.pValue;
  m_Converter.*fields.pValue = this->*row.pValue;
  m_Converter.*fields.pIndexFrom = GetUnitBox(row.nFromBox)->GetCurSel();
  m_Converter.*fields.pIndexTo = GetUnitBox(row.nToBox)->GetCurSel();
  (m_Converter.*fields.pConvert)();
  CString& strResult = this->*row.pResult;
  if (m_Converter.HasResult(row.nFamily)) {
    strResult.Format(L"%g", m_Converter.*fields.pRevalue);
    return;
  }
  strResult.Empty();
  if (bTell && !std::isfinite(m_Converter.*fields.pRevalue)) AfxMessageBox(m_Converter.GetOverflowMessage(row.nFamily), MB_OK);
}

void CQuarnUnitConverDlg::RowChanged(const UnitRow& row) {
  const CQuarnUnitConverParam::FamilyFields& fields = CQuarnUnitConverParam::GetFamilyFields(row.nFamily);
  if (m_Converter.*fields.pValue == this->*row.pValue &&
      m_Converter.*fields.pIndexFrom == GetUnitBox(row.nFromBox)->GetCurSel() &&
      m_Converter.*fields.pIndexTo == GetUnitBox(row.nToBox)->GetCurSel())
    return;
  ConvertRow(row, TRUE);
  SetDlgItemText(row.nResultEdit, this->*row.pResult);
}

// Reads the row's own value only, so that a value that is no number is told of once, for its row.
BOOL CQuarnUnitConverDlg::ReadValue(const UnitRow& row) {
  CDataExchange dx(this, TRUE);
  try {
    DDX_Text(&dx, row.nValueEdit, this->*row.pValue);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

// A value that is no number has no result; the converter forgets the row's value, so that the
// next number typed converts again, even the one the old result belonged to.
void CQuarnUnitConverDlg::ClearResult(const UnitRow& row) {
  m_Converter.*CQuarnUnitConverParam::GetFamilyFields(row.nFamily).pValue = std::nan("");
  (this->*row.pResult).Empty();
  SetDlgItemText(row.nResultEdit, L"");
}

// "=": a value that is no number stops the conversion and clears the row's result.
void CQuarnUnitConverDlg::ConvertPressed(const UnitRow& row) {
  if (!ReadValue(row)) return ClearResult(row);
  if (!UpdateData(TRUE)) return;
  ConvertRow(row, TRUE);
  UpdateData(FALSE);
}

void CQuarnUnitConverDlg::OnConvertLong() { ConvertPressed(s_rows[CQuarnUnitConverParam::FAMILY_LONG]); }

void CQuarnUnitConverDlg::OnConvertArea() { ConvertPressed(s_rows[CQuarnUnitConverParam::FAMILY_AREA]); }

void CQuarnUnitConverDlg::OnConvertVolume() { ConvertPressed(s_rows[CQuarnUnitConverParam::FAMILY_VOLUME]); }

void CQuarnUnitConverDlg::OnConvertCubage() { ConvertPressed(s_rows[CQuarnUnitConverParam::FAMILY_CUBAGE]); }

// A value left: the layer sends no notice while it is typed, so its row follows when the edit
// loses the focus (to "=", "确定" and "计算书" too).
void CQuarnUnitConverDlg::ValueLeft(const UnitRow& row) {
  if (!ReadValue(row)) return ClearResult(row);
  RowChanged(row);
}

void CQuarnUnitConverDlg::OnKillfocusLong() { ValueLeft(s_rows[CQuarnUnitConverParam::FAMILY_LONG]); }

void CQuarnUnitConverDlg::OnKillfocusArea() { ValueLeft(s_rows[CQuarnUnitConverParam::FAMILY_AREA]); }

void CQuarnUnitConverDlg::OnKillfocusVolume() { ValueLeft(s_rows[CQuarnUnitConverParam::FAMILY_VOLUME]); }

void CQuarnUnitConverDlg::OnKillfocusCubage() { ValueLeft(s_rows[CQuarnUnitConverParam::FAMILY_CUBAGE]); }

// A unit chosen: the value is the one its edit gave when the focus left it for the box.
void CQuarnUnitConverDlg::OnSelchangeLong() { RowChanged(s_rows[CQuarnUnitConverParam::FAMILY_LONG]); }

void CQuarnUnitConverDlg::OnSelchangeArea() { RowChanged(s_rows[CQuarnUnitConverParam::FAMILY_AREA]); }

void CQuarnUnitConverDlg::OnSelchangeVolume() { RowChanged(s_rows[CQuarnUnitConverParam::FAMILY_VOLUME]); }

void CQuarnUnitConverDlg::OnSelchangeCubage() { RowChanged(s_rows[CQuarnUnitConverParam::FAMILY_CUBAGE]); }

void CQuarnUnitConverDlg::OnKillfocusUnit() {}

BOOL CQuarnUnitConverDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
  AdsHelp(L"Orba.chm", L"DWHS", 0);
  return TRUE;
}
