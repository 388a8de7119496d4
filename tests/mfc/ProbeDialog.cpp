/*
 * Builds the probe dialog, routes its control notifications to handlers that log them, and
 * registers the template it is created from. UseProbeResources has to run before the dialog is
 * created, because it makes the module holding the template the resource handle. OnInitDialog then
 * fills and changes controls from code, so an event logged during opening would show that a
 * programmatic change had notified.
 */
#include "ProbeDialog.h"

BEGIN_MESSAGE_MAP(CProbeDlg, CDialog)
  ON_BN_CLICKED(IDC_P_BUTTON, OnButton)
  ON_BN_CLICKED(IDC_P_CHECK, OnCheck)
  ON_BN_CLICKED(IDC_P_RADIO2, OnRadio2)
  ON_EN_KILLFOCUS(IDC_P_EDIT1, OnKillEdit1)
  ON_EN_KILLFOCUS(IDC_P_EDIT2, OnKillEdit2)
  ON_CBN_KILLFOCUS(IDC_P_COMBO_EDIT, OnKillCombo)
  ON_CBN_SELCHANGE(IDC_P_COMBO_EDIT, OnSelCombo)
  ON_CBN_SELCHANGE(IDC_P_COMBO_LIST, OnSelList)
END_MESSAGE_MAP()

BOOL CProbeDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_comboEdit to its control; using
  // m_comboEdit before it would act on no window.
  CDialog::OnInitDialog();
  // Programmatic changes: none of them may notify.
  m_comboEdit.AddString(L"Alpha");
  m_comboEdit.AddString(L"beta");
  m_comboEdit.AddString(L"Alphabet");
  m_comboEdit.SetCurSel(1);
  auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_P_COMBO_LIST));
  list->AddString(L"一");
  list->AddString(L"二");
  list->SetCurSel(0);
  static_cast<CButton*>(GetDlgItem(IDC_P_CHECK))->SetCheck(BST_CHECKED);
  GetDlgItem(IDC_P_EDIT2)->SetWindowText(L"text");
  GetDlgItem(IDC_P_EDIT2)->EnableWindow(TRUE);
  return TRUE;
}

void CProbeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_P_EDIT1, m_dValue);
  // The group runs from IDC_P_RADIO1 up to the next WS_GROUP control, the button, so 0, 1 and 2
  // stand for r1, r2 and r3; r4 has a group of its own.
  DDX_Radio(pDX, IDC_P_RADIO1, m_nRadio);
  DDX_Control(pDX, IDC_P_COMBO_EDIT, m_comboEdit);
}

void UseProbeResources() {
  constexpr DWORD kVis = WS_VISIBLE | WS_TABSTOP;
  static const DialogTemplate probe{
      IDD_PROBE, 200, 150, WS_CHILD, L"宋体", 9,
      {
          {IDC_P_EDIT1, ControlKind::Edit, L"", 5, 5, 40, 12, kVis | WS_BORDER | ES_AUTOHSCROLL},
          {IDC_P_EDIT2, ControlKind::Edit, L"", 50, 5, 40, 12, kVis | WS_BORDER | ES_AUTOHSCROLL},
          {IDC_P_COMBO_EDIT, ControlKind::Combo, L"", 5, 20, 60, 60, kVis | CBS_DROPDOWN},
          {IDC_P_COMBO_LIST, ControlKind::Combo, L"", 70, 20, 60, 60, kVis | CBS_DROPDOWNLIST},
          {IDC_P_RADIO1, ControlKind::Radio, L"r1", 5, 40, 30, 10, kVis | WS_GROUP | BS_AUTORADIOBUTTON},
          {IDC_P_RADIO2, ControlKind::Radio, L"r2", 40, 40, 30, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
          {IDC_P_RADIO3, ControlKind::Radio, L"r3", 75, 40, 30, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
          {IDC_P_BUTTON, ControlKind::Button, L"按钮", 5, 55, 40, 14, kVis | WS_GROUP},
          {IDC_P_CHECK, ControlKind::Check, L"c", 50, 55, 40, 10, kVis | BS_AUTOCHECKBOX},
          {IDC_P_RADIO4, ControlKind::Radio, L"r4", 95, 55, 30, 10, kVis | WS_GROUP | BS_AUTORADIOBUTTON},
          {IDC_P_LIST, ControlKind::List, L"", 5, 75, 150, 60, kVis | LVS_REPORT | WS_DISABLED},
      }};
  static const AFX_RESOURCE_TABLE table{{&probe}, {}};
  // Static, so repeated calls register the module once and only set the handle again.
  static const HINSTANCE module = AfxRegisterModule(&table, "probe");
  AfxSetResourceHandle(module);
}
