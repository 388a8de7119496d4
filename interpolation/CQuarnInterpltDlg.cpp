#include "interpolation/CQuarnInterpltDlg.h"

#include "interpolation/CQuarnInterpltParam.h"
#include "resources/resource.h"

int g_bCheckingX = 0;

// The inputs the page accepts for a calculation. Written as "inside" so that NaN is refused.
static const double kInputLimit = 1000000;

static BOOL IsInputInRange(double value) { return value >= -kInputLimit && value <= kInputLimit; }

BEGIN_MESSAGE_MAP(CQuarnInterpltDlg, CVemoCaltDlg)
  ON_EN_KILLFOCUS(IDC_EDIT_X, CQuarnInterpltDlg::OnKillfocusX)
  ON_BN_CLICKED(IDC_BTN_CALCULATE, CQuarnInterpltDlg::OnCalculate)
  ON_EN_KILLFOCUS(IDC_EDIT_Y1, CQuarnInterpltDlg::OnKillfocusPoint)
  ON_EN_KILLFOCUS(IDC_EDIT_Y2, CQuarnInterpltDlg::OnKillfocusPoint)
  ON_EN_KILLFOCUS(IDC_EDIT_X1, CQuarnInterpltDlg::OnKillfocusPoint)
  ON_EN_KILLFOCUS(IDC_EDIT_X2, CQuarnInterpltDlg::OnKillfocusPoint)
  ON_WM_PAINT()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CQuarnInterpltDlg::CQuarnInterpltDlg(CWnd* pParent)
    : CVemoCaltDlg(IDD_QUARN_INTERPLT, pParent), m_dX(20), m_dX1(10), m_dX2(30), m_dY(20), m_dY1(10), m_dY2(30),
      m_bShowY(TRUE) {}

CQuarnInterpltDlg::~CQuarnInterpltDlg() = default;

void CQuarnInterpltDlg::DoDataExchange(CDataExchange* pDX) {
  CVemoCaltDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EDIT_X, m_dX);
  DDX_Text(pDX, IDC_EDIT_X1, m_dX1);
  DDX_Text(pDX, IDC_EDIT_X2, m_dX2);
  // Y is a result: shown, never read back, so an empty Y refuses nothing.
  if (!pDX->m_bSaveAndValidate) {
    if (m_bShowY) DDX_Text(pDX, IDC_EDIT_Y, m_dY);
    else SetDlgItemText(IDC_EDIT_Y, L"");
  }
  DDX_Text(pDX, IDC_EDIT_Y1, m_dY1);
  DDX_Text(pDX, IDC_EDIT_Y2, m_dY2);
}

BOOL CQuarnInterpltDlg::OnInitDialog() {
  CVemoCaltDlg::OnInitDialog();
  if (!m_bmpLine.GetSafeHandle()) m_bmpLine.LoadBitmap(IDB_INTERPLT_LINE);
  static_cast<CStatic*>(GetDlgItem(IDC_PICTURE_LINE))->SetBitmap(m_bmpLine);
  GetTabDlgCaltType();
  return TRUE;
}

void CQuarnInterpltDlg::LoadDataFromParam(CVemoParam* pParam) {
  CQuarnInterpltParam* pInterpltParam = static_cast<CQuarnInterpltParam*>(pParam);
  m_dX1 = pInterpltParam->dX1;
  m_dY1 = pInterpltParam->dY1;
  m_dX2 = pInterpltParam->dX2;
  m_dY2 = pInterpltParam->dY2;
  m_dX = pInterpltParam->dX0;
  m_dY = pInterpltParam->dDepthInEarth;
  m_bShowY = pInterpltParam->HasResult();
  UpdateData(FALSE);
  m_strYInputs = GetInputTexts();
}

// The points and X go over with the result a silent interpolation gives for them; m_dY is not read.
void CQuarnInterpltDlg::SaveDataToParam(CVemoParam* pParam) {
  UpdateData(TRUE);
  CQuarnInterpltParam temp(m_dX1, m_dY1, m_dX2, m_dY2, m_dX);
  CQuarnInterpltParam* pInterpltParam = static_cast<CQuarnInterpltParam*>(pParam);
  pInterpltParam->dX1 = temp.dX1;
  pInterpltParam->dY1 = temp.dY1;
  pInterpltParam->dX2 = temp.dX2;
  pInterpltParam->dY2 = temp.dY2;
  pInterpltParam->dX0 = temp.dX0;
  pInterpltParam->dDepthInEarth = temp.dDepthInEarth;
}

// Points and X that the formula takes beyond a double's range are neither stored nor printed;
// the other failed checks store the failure mark, as they always have.
int CQuarnInterpltDlg::VerifyData(CVemoParam* pParam, CStringArray& arrErrors, CStringArray& /*arrWarnings*/) {
  double y = 0;
  if (static_cast<CQuarnInterpltParam*>(pParam)->Evaluate(y) != CQuarnInterpltParam::INTERPLT_OVERFLOW) return 1;
  arrErrors.Add(CQuarnInterpltParam::GetRefusalMessage(CQuarnInterpltParam::INTERPLT_OVERFLOW));
  return 0;
}

int CQuarnInterpltDlg::Calculate() {
  SaveAllData();
  if (!IsInputInRange(m_dY2) || !IsInputInRange(m_dY1) || !IsInputInRange(m_dX2) || !IsInputInRange(m_dX1) ||
      !IsInputInRange(m_dX)) {
    AfxMessageBox(L"输入的某个或某些数据超出范围，请检查!", MB_OK);
    return TRUE;
  }
  CVemoCaltDlg::Calculate();
  LoadAllData();
  return TRUE;
}

void CQuarnInterpltDlg::OnCalculate() { Calculate(); }

// Warns about X as it leaves its box; the values stay as typed, except Y2 is held in range.
void CQuarnInterpltDlg::OnKillfocusX() {
  // The message box takes the focus; its loop must not run this check a second time.
  if (g_bCheckingX) return;
  g_bCheckingX = 1;
  UpdateData(TRUE);
  if (CQuarnInterpltParam::IsTooClose(m_dX1, m_dX2)) {
    AfxMessageBox(L"两点横坐标距离太近,请重新输入!", MB_OK);
  } else if (CQuarnInterpltParam::IsOutside(m_dX1, m_dX2, m_dX)) {
    AfxMessageBox(L"请在两点之间给出插值点!", MB_OK);
  }
  if (m_dY2 < -kInputLimit) m_dY2 = -kInputLimit;
  if (m_dY2 > kInputLimit) m_dY2 = kInputLimit;
  UpdateData(FALSE);
  HideStaleY();
  SaveAllData();
  g_bCheckingX = 0;
}

void CQuarnInterpltDlg::OnKillfocusPoint() { HideStaleY(); }

CString CQuarnInterpltDlg::GetInputTexts() const {
  CString texts;
  for (int nIDC : {IDC_EDIT_X1, IDC_EDIT_Y1, IDC_EDIT_X2, IDC_EDIT_Y2, IDC_EDIT_X}) {
    CString text;
    GetDlgItemText(nIDC, text);
    texts += text + L"\n";
  }
  return texts;
}

// The layer sends no notice while a text is typed: an input left with another text than Y was
// calculated from takes Y's number away until the next calculation.
void CQuarnInterpltDlg::HideStaleY() {
  if (!m_bShowY || GetInputTexts() == m_strYInputs) return;
  m_bShowY = FALSE;
  SetDlgItemText(IDC_EDIT_Y, L"");
}

BOOL CQuarnInterpltDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
  AdsHelp(L"Orba.chm", L"NCHF", 0);
  return TRUE;
}
