/*
 * Hands destruction to CWnd and the title to SetWindowText, adding nothing of its own.
 */
#include "CVemoDlg.h"

BEGIN_MESSAGE_MAP(CVemoDlg, CDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CVemoDlg::CVemoDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

void CVemoDlg::OnDestroy() { CWnd::OnDestroy(); }

void CVemoDlg::SetWindowTextW(LPCTSTR text) { SetWindowText(text); }
