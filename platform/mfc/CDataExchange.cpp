/*
 * Moves values between a dialog's controls and its members, in the direction that
 * m_bSaveAndValidate gives. The text and radio functions first look up their control through
 * Control, which records it in m_hWndLastControl and throws when there is none. A number that does
 * not parse shows a message and leaves by the exception from Fail, so the exchanges after it do
 * not run.
 */
#include "CDataExchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "CException.h"
#include "MessageBox.h"
#include "WindowImpl.h"

namespace {

// An empty string counts as blank. The parsers also apply this to what follows the number, so "12
// " passes and "12a" does not.
bool IsBlank(const wchar_t* p) {
  while (*p && std::iswspace(*p)) ++p;
  return *p == 0;
}

bool ParseDouble(const CString& text, double& value) {
  const wchar_t* start = text.GetString();
  if (IsBlank(start)) return false;
  wchar_t* end = nullptr;
  const double v = std::wcstod(start, &end);
  // "nan", "inf" and a text beyond the range of a double ("1e999") are no numbers to compute with.
  if (end == start || !IsBlank(end) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ParseInt(const CString& text, int& value) {
  const wchar_t* start = text.GetString();
  if (IsBlank(start)) return false;
  wchar_t* end = nullptr;
  // wcstol sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  const long v = std::wcstol(start, &end, 10);
  // Where long has 64 bits, "3000000000" raises no ERANGE and only the comparison with INT_MAX
  // refuses it. "12.5" fails because parsing stops at the point.
  if (end == start || !IsBlank(end) || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

CWnd* Control(CDataExchange* pDX, int nIDC) {
  CWnd* control = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
  if (!control) AfxThrowInvalidArgException();
  return control;
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int nIDC) {
  CWnd* item = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
  // Set to null as well when the control is not found, so no earlier control is left recorded.
  m_hWndLastControl = item ? item->m_hWnd : nullptr;
  return m_hWndLastControl;
}

void CDataExchange::Fail() { AfxThrowUserException(); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  CWnd* control = Control(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) {
    CString text;
    control->GetWindowText(text);
    if (!ParseDouble(text, value)) {
      AfxMessageBox(L"请输入一个数字。", MB_OK | MB_ICONWARNING);
      pDX->Fail();
    }
  } else {
    CString text;
    text.Format(L"%.15g", value);
    control->SetWindowText(text);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* control = Control(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) {
    CString text;
    control->GetWindowText(text);
    if (!ParseInt(text, value)) {
      AfxMessageBox(L"请输入一个整数。", MB_OK | MB_ICONWARNING);
      pDX->Fail();
    }
  } else {
    CString text;
    text.Format(L"%d", value);
    control->SetWindowText(text);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  CWnd* control = Control(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) control->GetWindowText(value);
  else control->SetWindowText(value);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND first = Control(pDX, nIDC)->m_hWnd;
  // The group is read from the handle of the control nIDC itself; a control without one is refused
  // as an invalid argument.
  QButtonGroup* group = first->radioGroup;
  if (!group) AfxThrowInvalidArgException();
  const auto buttons = group->buttons();
  if (pDX->m_bSaveAndValidate) {
    value = -1;
    for (int i = 0; i < buttons.size(); ++i)
      if (buttons[i]->isChecked()) value = i;
  } else {
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // the states are set. A value of -1 then leaves all buttons unchecked.
    group->setExclusive(false);
    for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == value);
    group->setExclusive(true);
  }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // An object already attached is left alone, so the exchange can run again in either direction.
  if (rControl.m_hWnd) return;
  rControl.SubclassWindow(Control(pDX, nIDC)->m_hWnd);
}
