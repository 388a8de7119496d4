/*
 * Builds a dialog's window from a template, either to run it modally or to place it as a child
 * page. DoModal creates the window, calls OnInitDialog, settles the focus and loops until
 * EndDialog stores the result and clears m_bModalRunning. OnOK goes through UpdateData first, so
 * refused input keeps the dialog open.
 */
#include "CDialog.h"

#include <cstdio>

#include "DefaultButton.h"
#include "FocusTracker.h"
#include "HeadlessDriver.h"
#include "ModalWindow.h"
#include "Module.h"
#include "WindowImpl.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, CDialog::OnOK)
  ON_COMMAND(IDCANCEL, CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

// The first enabled, visible tab stop of a window and its child dialogs, in template order.
HWND FirstTabStop(HWND window) {
  for (HWND control : mfc::PageControls(window)) {
    QWidget* w = control->widget;
    // isHidden tells what was set on the control itself, whereas isVisible would also be false
    // while its window is not yet shown.
    if ((control->style & WS_TABSTOP) && w && !w->isHidden() && !w->testAttribute(Qt::WA_ForceDisabled)) return control;
  }
  return nullptr;
}

bool FocusIsInside(HWND window) {
  for (HWND h = mfc::FocusedWindow(); h; h = h->parent)
    if (h == window) return true;
  return false;
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  // Matters for a dialog made with Create; DoModal destroys its own window on the way out.
  if (m_hWnd) mfc::DestroyDialogWindow(m_hWnd);
}

const DialogTemplate* CDialog::FindTemplate(UINT nIDTemplate) const {
  // A template given to SetTemplate wins over the id.
  if (m_pTemplate) return m_pTemplate;
  const DialogTemplate* t = AfxFindDialogTemplate(nIDTemplate);
  if (!t) std::fprintf(stderr, "dialog template %u not found under the current resource handle\n", nIDTemplate);
  return t;
}

INT_PTR CDialog::DoModal() {
  const DialogTemplate* t = FindTemplate(m_nIDTemplate);
  if (!t) return -1;
  mfc::FocusLeavesForModal();
  // Declared before the window guard, so it is destroyed after it: the window goes first, then the
  // focus returns, even when an exception leaves this function.
  struct FocusReturn {
    ~FocusReturn() { mfc::FocusReturnsFromModal(); }
  } focusReturn;
  HWND h = mfc::CreateDialogWindow(*this, *t, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, nullptr);
  struct WindowGuard {
    CDialog& dialog;
    ~WindowGuard() {
      dialog.m_bModalRunning = FALSE;
      if (dialog.m_hWnd) mfc::DestroyDialogWindow(dialog.m_hWnd);
    }
  } windowGuard{*this};
  // Both are set before OnInitDialog, which may already call EndDialog; the loop is then skipped
  // and that result returned.
  m_bModalRunning = TRUE;
  m_nModalResult = IDCANCEL;
  // FALSE from OnInitDialog means that the focus is to stay as it is, as does a focus already
  // inside the dialog.
  if (OnInitDialog() && !FocusIsInside(h))
    if (HWND first = FirstTabStop(h)) mfc::MoveFocus(first);
  mfc::ShowDefaultButton(h);
  if (m_bModalRunning) RunModalLoop();
  return m_nModalResult;
}

void CDialog::RunModalLoop() {
  if (CHeadlessDriver* driver = AfxGetHeadlessDriver()) {
    driver->RunModal(*this);
    return;
  }
  auto* window = static_cast<mfc::ModalWindow*>(mfc::WidgetOf(m_hWnd)->window());
  window->FitToScreen();
  window->setWindowModality(Qt::ApplicationModal);
  window->exec();
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  const DialogTemplate* t = FindTemplate(nIDTemplate);
  if (!t || !pParentWnd || !pParentWnd->m_hWnd) return FALSE;
  m_nIDTemplate = nIDTemplate;
  m_pParentWnd = pParentWnd;
  HWND parent = pParentWnd->m_hWnd;
  mfc::CreateDialogWindow(*this, *t, parent, parent->childHost ? parent->childHost : mfc::WidgetOf(parent));
  // The result is ignored here: unlike DoModal, Create moves no focus.
  OnInitDialog();
  return TRUE;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  // The result is stored even when no modal run is active, but there is then no loop to end.
  if (!m_bModalRunning) return;
  m_bModalRunning = FALSE;
  if (!AfxGetHeadlessDriver())
    if (auto* window = dynamic_cast<mfc::ModalWindow*>(mfc::WidgetOf(m_hWnd)->window())) window->EndLoop(nResult);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(void*) { return FALSE; }
