// Message boxes: modal, with a nested loop in the GUI; answered at once by the headless driver.
#pragma once
#include "CString.h"

int AfxMessageBox(LPCTSTR text, UINT nType = MB_OK, UINT nIDHelp = 0);

namespace mfc {
// How many message boxes were shown so far, so that a caller can tell whether a step showed one.
unsigned MessageBoxesShown();
}  // namespace mfc
