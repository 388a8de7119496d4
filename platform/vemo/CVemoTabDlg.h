// The tab frame: one tab per page.
#pragma once
#include "CVemoWorkDlg.h"

class CVemoTabDlg : public CVemoWorkDlg {
 public:
  explicit CVemoTabDlg(CWnd* pParent = nullptr) : CVemoWorkDlg(pParent) {}
};
