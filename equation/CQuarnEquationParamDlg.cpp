/*
 * Takes the degree and five coefficients from the dialog's controls, has a parameter object solve
 * the equation, and shows the text it returns. Values pass through the dialog's members:
 * DoDataExchange moves them between controls and members, while SaveDataToParam and
 * LoadDataFromParam move them between members and the parameter. Choosing a degree writes default
 * coefficients straight into the edits and enables those the degree uses. Leaving an edit
 * refreshes the members, and a zero leading coefficient of a quartic or cubic is refused there.
 */
#include "CQuarnEquationParamDlg.h"

#include "CQuarnEquationCtrlParam.h"
#include "resources/resource.h"

namespace {

// Highest power first, so index i is the edit of x^(4 - i); ChooseType and EnableCoefEdits rely on
// this order.
const int COEF_EDIT_IDS[5] = {IDC_EDIT_COEF1, IDC_EDIT_COEF2, IDC_EDIT_COEF3, IDC_EDIT_COEF4, IDC_EDIT_COEF5};

}  // namespace

BEGIN_MESSAGE_MAP(CQuarnEquationParamDlg, CVemoCaltDlg)
  ON_BN_CLICKED(IDC_RADIO_QUADRATIC, CQuarnEquationParamDlg::OnRadioQuadratic)
  ON_BN_CLICKED(IDC_RADIO_CUBIC, CQuarnEquationParamDlg::OnRadioCubic)
  ON_BN_CLICKED(IDC_RADIO_QUARTIC, CQuarnEquationParamDlg::OnRadioQuartic)
  ON_EN_KILLFOCUS(IDC_EDIT_COEF1, CQuarnEquationParamDlg::OnKillFocusCoef1)
  ON_EN_KILLFOCUS(IDC_EDIT_COEF2, CQuarnEquationParamDlg::OnKillFocusCoef2)
  ON_EN_KILLFOCUS(IDC_EDIT_COEF3, CQuarnEquationParamDlg::OnKillFocusCoef3)
  ON_EN_KILLFOCUS(IDC_EDIT_COEF4, CQuarnEquationParamDlg::OnKillFocusCoef4)
  ON_EN_KILLFOCUS(IDC_EDIT_COEF5, CQuarnEquationParamDlg::OnKillFocusCoef5)
  ON_BN_CLICKED(IDC_BTN_CALCULATE, CQuarnEquationParamDlg::OnCalculate)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CQuarnEquationParamDlg::CQuarnEquationParamDlg(CWnd* pParent) : CVemoCaltDlg(IDD_QUARN_EQUATION, pParent) {}

void CQuarnEquationParamDlg::DoDataExchange(CDataExchange* pDX) {
  CVemoCaltDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EDIT_COEF1, Coef1);
  DDX_Text(pDX, IDC_EDIT_COEF2, Coef2);
  DDX_Text(pDX, IDC_EDIT_COEF3, Coef3);
  DDX_Text(pDX, IDC_EDIT_COEF4, Coef4);
  DDX_Text(pDX, IDC_EDIT_COEF5, Coef5);
  DDX_Text(pDX, IDC_EDIT_RESULT, strResult);
  // Stores the index of the checked button within its group, so the radio buttons must stay in the
  // order quadratic, cubic, quartic.
  DDX_Radio(pDX, IDC_RADIO_QUADRATIC, EquationType);
}

BOOL CQuarnEquationParamDlg::OnInitDialog() {
  CVemoCaltDlg::OnInitDialog();
  // The default quadratic uses neither the x^4 nor the x^3 coefficient.
  GetDlgItem(IDC_EDIT_COEF1)->EnableWindow(FALSE);
  GetDlgItem(IDC_EDIT_COEF2)->EnableWindow(FALSE);
  GetTabDlgCaltType();
  return TRUE;
}

// strResult is not copied: it travels the other way, from the parameter to the page.
void CQuarnEquationParamDlg::SaveDataToParam(CVemoParam* pParam) {
  UpdateData(TRUE);
  CQuarnEquationCtrlParam* param = static_cast<CQuarnEquationCtrlParam*>(pParam);
  param->EquationType = EquationType;
  param->Coef1 = Coef1;
  param->Coef2 = Coef2;
  param->Coef3 = Coef3;
  param->Coef4 = Coef4;
  param->Coef5 = Coef5;
}

void CQuarnEquationParamDlg::LoadDataFromParam(CVemoParam* pParam) {
  UpdateData(TRUE);
  CQuarnEquationCtrlParam* param = static_cast<CQuarnEquationCtrlParam*>(pParam);
  EquationType = param->EquationType;
  Coef1 = param->Coef1;
  Coef2 = param->Coef2;
  Coef3 = param->Coef3;
  Coef4 = param->Coef4;
  Coef5 = param->Coef5;
  strResult = param->strResult;
  // The edits must be filled before EnableCoefEdits moves the focus: an edit losing it runs a
  // handler that reads every control back, and old texts would overwrite the values just loaded.
  UpdateData(FALSE);
  EnableCoefEdits();
}

void CQuarnEquationParamDlg::EnableCoefEdits() {
  // A type from outside 0..2 (a damaged store) leaves the edits as they are.
  if (EquationType < 0 || EquationType > 2) return;
  GetDlgItem(IDC_EDIT_COEF1)->EnableWindow(EquationType == 2);
  GetDlgItem(IDC_EDIT_COEF2)->EnableWindow(EquationType >= 1);
  GetDlgItem(IDC_EDIT_COEF3)->EnableWindow(TRUE);
  GetDlgItem(IDC_EDIT_COEF4)->EnableWindow(TRUE);
  GetDlgItem(IDC_EDIT_COEF5)->EnableWindow(TRUE);
  // The leading coefficient of the chosen degree: 434, 433 or 432.
  FocusCoefEdit(COEF_EDIT_IDS[2 - EquationType]);
}

// Only the controls get the new texts; Coef1 to Coef5 follow at the next UpdateData(TRUE).
// EquationType is set first because EnableCoefEdits reads it.
void CQuarnEquationParamDlg::ChooseType(int type, const LPCTSTR (&coefTexts)[5]) {
  for (int i = 0; i < 5; i++) SetDlgItemText(COEF_EDIT_IDS[i], coefTexts[i]);
  SetDlgItemText(IDC_EDIT_RESULT, L"");
  EquationType = type;
  EnableCoefEdits();
}

void CQuarnEquationParamDlg::OnRadioQuadratic() {
  static const LPCTSTR texts[5] = {L"0", L"0", L"1", L"1", L"1"};
  ChooseType(0, texts);
}

void CQuarnEquationParamDlg::OnRadioCubic() {
  static const LPCTSTR texts[5] = {L"0", L"1", L"1", L"1", L"1"};
  ChooseType(1, texts);
}

void CQuarnEquationParamDlg::OnRadioQuartic() {
  static const LPCTSTR texts[5] = {L"1", L"1", L"1", L"1", L"1"};
  ChooseType(2, texts);
}

void CQuarnEquationParamDlg::OnKillFocusCoef1() {
  UpdateData(TRUE);
  // Exactly 0 only: a tiny leading coefficient is the user's to keep.
  if (Coef1 == 0 && EquationType == 2) {
    AfxMessageBox(L"四次项系数不能为 0!", MB_OK);
    SetDlgItemText(IDC_EDIT_COEF1, L"1");
    FocusCoefEdit(IDC_EDIT_COEF1);
  }
}

void CQuarnEquationParamDlg::OnKillFocusCoef2() {
  UpdateData(TRUE);
  // Checked for a cubic only: a quartic may lack its x^3 term, and a quadratic keeps 0 here.
  if (Coef2 == 0 && EquationType == 1) {
    AfxMessageBox(L"三次项系数不能为 0!", MB_OK);
    SetDlgItemText(IDC_EDIT_COEF2, L"1");
    FocusCoefEdit(IDC_EDIT_COEF2);
  }
}

// Zero is accepted even for a quadratic, which is then solved as linear: 0, 2, -4 gives x = 2.
void CQuarnEquationParamDlg::OnKillFocusCoef3() { UpdateData(TRUE); }

void CQuarnEquationParamDlg::OnKillFocusCoef4() { UpdateData(TRUE); }

void CQuarnEquationParamDlg::OnKillFocusCoef5() { UpdateData(TRUE); }

void CQuarnEquationParamDlg::OnCalculate() {
  SaveAllData();
  Calculate();
  LoadAllData();
}

BOOL CQuarnEquationParamDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
  AdsHelp(L"Orba.chm", L"QFCHG", 0);
  return TRUE;
}

void CQuarnEquationParamDlg::FocusCoefEdit(int nID) {
  CEdit* edit = static_cast<CEdit*>(GetDlgItem(nID));
  edit->SetFocus();
  // In a text longer than 16 characters the tail stays unselected, so typing replaces just the
  // beginning.
  edit->SetSel(0, 16);
}
