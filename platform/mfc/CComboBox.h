// Combo boxes: drop-down lists, and drop-downs whose edit field is separate from the selection.
#pragma once
#include "CWnd.h"

class CComboBox : public CWnd {
 public:
  int AddString(LPCTSTR text);
  int InsertString(int nIndex, LPCTSTR text);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  // Selects an item (-1 clears the selection) and puts its text into the edit field; no notification.
  int SetCurSel(int nSelect);
  void GetLBText(int nIndex, CString& text) const;
  int GetLBTextLen(int nIndex) const;
  // Case-insensitive prefix search from the item after nStartAfter (-1: from the first), wrapping.
  int FindString(int nStartAfter, LPCTSTR text) const;
  int FindStringExact(int nStartAfter, LPCTSTR text) const;
  int SelectString(int nStartAfter, LPCTSTR text);
};
