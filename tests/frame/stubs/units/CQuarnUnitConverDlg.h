// Stand-in for the page class until its own lands: a bare page on its template.
#pragma once
#include <vemo/VemoDll.h>

#include "resources/resource.h"

class CQuarnUnitConverDlg : public CVemoCaltDlg {
 public:
  explicit CQuarnUnitConverDlg(CWnd* pParent = nullptr) : CVemoCaltDlg(IDD_QUARN_UNITCONVER, pParent) {}
};
