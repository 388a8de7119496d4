// The host's dialog base.
#pragma once
#include <mfc/CDialog.h>

class CVemoDlg : public CDialog {
 public:
  explicit CVemoDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
  afx_msg void OnDestroy();
  // Sets the title of the window the page is shown in (its own window when run alone).
  void SetWindowTextW(LPCTSTR text);

  DECLARE_MESSAGE_MAP()
};
