/*
 * Carries out CWnd's window calls on Qt widgets. An HWND points to a record that holds the widget,
 * the parent and the children, and a registry leads from a widget back to its record. Calls go
 * from the object through m_hWnd to the record and its widget; FromHandle goes the other way and
 * prefers the bound owner to the record's default wrapper. UpdateData drives the exchange between
 * controls and members and turns a refusal into FALSE.
 */
#include "CWnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QGroupBox>

#include "CDataExchange.h"
#include "CDialog.h"
#include "CEdit.h"
#include "CException.h"
#include "FocusTracker.h"
#include "MessageBox.h"
#include "QtText.h"
#include "RefusedExchange.h"
#include "WindowImpl.h"

IMPLEMENT_DYNAMIC(CWnd, CObject)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace mfc {
namespace {
// The keys are plain addresses, so a widget must be unregistered before it is deleted; otherwise a
// later widget at the same address would find the old record.
QHash<const QWidget*, HWND>& Registry() {
  static QHash<const QWidget*, HWND> registry;
  return registry;
}
}  // namespace

QWidget* WidgetOf(HWND h) { return h ? h->widget.data() : nullptr; }
HWND HwndOf(const QWidget* widget) { return Registry().value(widget, nullptr); }
void RegisterWidget(QWidget* widget, HWND h) { Registry().insert(widget, h); }
void UnregisterWidget(QWidget* widget) { Registry().remove(widget); }

UINT KillFocusCode(HWND control) {
  // 0xFFFF stands for "no notification"; NotifyParent drops it, so the result can be passed on
  // unchecked.
  if (!control || control->isDialog) return 0xFFFF;
  switch (control->kind) {
    case ControlKind::Edit: return EN_KILLFOCUS;
    case ControlKind::Combo: return CBN_KILLFOCUS;
    default: return 0xFFFF;
  }
}

void NotifyParent(HWND control, UINT code) {
  if (!control || code == 0xFFFF || !control->parent) return;
  HWND dialog = control->parent;
  if (CWnd* target = CWnd::FromHandle(dialog)) target->Dispatch(WM_COMMAND, code, static_cast<UINT>(control->id));
}

bool IsUsable(HWND control) {
  for (HWND h = control; h; h = h->parent) {
    QWidget* w = h->widget;
    // Both tests read the widget's own setting, not what it inherits, hence the walk up through
    // the parents. A widget that is itself a window may still be hidden, so controls count as
    // usable before their window is shown.
    if (!w || (!w->isWindow() && w->isHidden()) || w->testAttribute(Qt::WA_ForceDisabled)) return false;
  }
  return true;
}

HWND TopLevelOf(HWND window) {
  HWND h = window;
  while (h && !h->isTopLevel) h = h->parent;
  return h;
}

std::vector<HWND> PageControls(HWND window) {
  std::vector<HWND> out;
  if (!window) return out;
  for (HWND child : window->children) {
    if (child->isDialog) {
      auto inner = PageControls(child);
      out.insert(out.end(), inner.begin(), inner.end());
    } else if (!window->isFrame) {
      // A frame's own controls are left out, while those of its pages are listed in the page's
      // place.
      out.push_back(child);
    }
  }
  return out;
}

HWND FindControl(HWND window, int id) {
  if (!window) return nullptr;
  // Pages are searched before the window's own controls, so a page's control wins when both use
  // the same id. GetDlgItem, by contrast, looks at direct children alone.
  for (HWND child : window->children)
    if (child->isDialog)
      if (HWND found = FindControl(child, id)) return found;
  for (HWND child : window->children)
    if (!child->isDialog && child->id == id) return child;
  return nullptr;
}

}  // namespace mfc

using namespace mfc;

CWnd::~CWnd() {
  if (!m_hWnd) return;
  // Another object may have been bound since; its claim on the window must stay.
  if (m_hWnd->owner == this) m_hWnd->owner = nullptr;
  // A dialog with neither owner nor wrapper has no object left to stand for it, so its window goes
  // too. As the owner is already cleared, WM_DESTROY is not dispatched to this half-destroyed
  // object.
  if (m_hWnd->isDialog && m_hWnd->owner == nullptr && m_hWnd->defaultWrapper == nullptr) DestroyDialogWindow(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  return hWnd->owner ? hWnd->owner : hWnd->defaultWrapper.get();
}

void CWnd::SubclassWindow(HWND hWnd) {
  // The last object bound becomes the one FromHandle returns; an earlier one keeps its handle and
  // can still reach the window.
  m_hWnd = hWnd;
  if (hWnd) hWnd->owner = this;
}

CWnd* CWnd::GetDlgItem(int nID) const {
  if (!m_hWnd) return nullptr;
  for (HWND child : m_hWnd->children)
    if (!child->isDialog && child->id == nID) return FromHandle(child);
  return nullptr;
}

int CWnd::GetDlgCtrlID() const { return m_hWnd ? m_hWnd->id : 0; }
CWnd* CWnd::GetParent() const { return m_hWnd ? FromHandle(m_hWnd->parent) : nullptr; }

void CWnd::SetWindowText(LPCTSTR text) { SetWidgetText(m_hWnd, text ? text : L""); }
void CWnd::GetWindowText(CString& text) const { text = WidgetText(m_hWnd); }
int CWnd::GetWindowTextLength() const { return static_cast<int>(WidgetText(m_hWnd).size()); }

void CWnd::SetDlgItemText(int nID, LPCTSTR text) {
  if (CWnd* item = GetDlgItem(nID)) item->SetWindowText(text);
}

void CWnd::GetDlgItemText(int nID, CString& text) const {
  if (CWnd* item = GetDlgItem(nID)) item->GetWindowText(text);
  else text.Empty();
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  QWidget* w = WidgetOf(m_hWnd);
  if (!w) return FALSE;
  // The result tells whether the window was disabled before, not whether the call succeeded. The
  // attribute ignores a disabled parent.
  const BOOL wasDisabled = w->testAttribute(Qt::WA_ForceDisabled) ? TRUE : FALSE;
  w->setEnabled(bEnable != FALSE);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  QWidget* w = WidgetOf(m_hWnd);
  return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  QWidget* w = WidgetOf(m_hWnd);
  if (!w) return FALSE;
  // isHidden reads the control's own setting, so a control of a dialog not yet on screen counts as
  // visible.
  const BOOL wasVisible = !w->isHidden();
  w->setHidden(nCmdShow == SW_HIDE);
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  QWidget* w = WidgetOf(m_hWnd);
  return w && !w->isHidden();
}

CWnd* CWnd::SetFocus() {
  // Looked up before the move, which changes the answer.
  CWnd* old = FromHandle(FocusedWindow());
  if (m_hWnd) MoveFocus(m_hWnd);
  return old;
}

CWnd* CWnd::GetFocus() { return FromHandle(FocusedWindow()); }

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
  // Any state other than BST_CHECKED clears the button.
  if (CWnd* item = GetDlgItem(nIDButton))
    if (auto* b = qobject_cast<QAbstractButton*>(WidgetOf(item->m_hWnd))) b->setChecked(nCheck == BST_CHECKED);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  CWnd* item = GetDlgItem(nIDButton);
  auto* b = item ? qobject_cast<QAbstractButton*>(WidgetOf(item->m_hWnd)) : nullptr;
  return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  // Both ends are included and ids without a control are skipped. Qt ignores the clearing of an
  // exclusive group's checked button; checking the chosen one clears it.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (GetDlgItem(id)) CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case EM_SETSEL: static_cast<CEdit*>(this)->SetSel(static_cast<int>(wParam), static_cast<int>(lParam), TRUE); return 0;
    case EM_SCROLLCARET: return 1;  // Qt keeps the caret in view by itself
    default: AfxThrowInvalidArgException();
  }
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR /*caption*/, UINT type) { return AfxMessageBox(text, type); }

void CWnd::Invalidate(BOOL) {
  if (QWidget* w = WidgetOf(m_hWnd)) w->update();
}

void CWnd::EnableDynamicLayout(BOOL bEnable) {
  // Enabling again replaces the present layout by a fresh one; disabling drops it.
  if (m_hWnd) m_hWnd->dynamicLayout = bEnable ? std::make_unique<CMFCDynamicLayout>(m_hWnd) : nullptr;
}

CMFCDynamicLayout* CWnd::GetDynamicLayout() const { return m_hWnd ? m_hWnd->dynamicLayout.get() : nullptr; }

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    NoteRefusedExchange(dx.m_hWndLastControl);
    return FALSE;
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}
void CWnd::PreSubclassWindow() {}

BOOL CWnd::DestroyWindow() {
  // Controls are refused, as they go with their dialog. Destruction clears the owner's m_hWnd, so
  // a second call through the owner returns FALSE.
  if (!m_hWnd || !m_hWnd->isDialog) return FALSE;
  DestroyDialogWindow(m_hWnd);
  return TRUE;
}

BOOL CWnd::OnHelpInfo(HELPINFO*) { return FALSE; }
void CWnd::OnDestroy() {}
void CWnd::OnPaint() {}
