// Stand-in for the page class until its own lands: a bare page on its template.
#pragma once
#include <vemo/VemoDll.h>

#include "resources/resource.h"

class CQuarnInterpltDlg : public CVemoCaltDlg {
 public:
  explicit CQuarnInterpltDlg(CWnd* pParent = nullptr) : CVemoCaltDlg(IDD_QUARN_INTERPLT, pParent) {}
};
