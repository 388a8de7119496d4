// Stand-in for the page class until its own lands: a bare page on its template.
#pragma once
#include <vemo/VemoDll.h>

#include "resources/resource.h"

class CToolsQuakeFortifyDlg : public CVemoCaltDlg {
 public:
  explicit CToolsQuakeFortifyDlg(CWnd* pParent = nullptr) : CVemoCaltDlg(IDD_TOOLS_QUAKEFORTIFY, pParent) {}
};
