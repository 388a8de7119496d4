// Edit fields.
#pragma once
#include "CWnd.h"

class CEdit : public CWnd {
 public:
  // Selects characters nStart to nEnd (clamped to the text) and, unless bNoScroll, scrolls the caret into view.
  void SetSel(int nStart, int nEnd, BOOL bNoScroll = FALSE);
  void GetSel(int& nStart, int& nEnd) const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
};
