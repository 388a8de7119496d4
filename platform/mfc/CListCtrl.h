// The list-view control in report view.
#pragma once
#include "CWnd.h"

// Fills and reads a report list by row and column index, and walks its selection with a POSITION
// that GetNextSelectedItem advances until it is null.
class CListCtrl : public CWnd {
 public:
  int InsertColumn(int nCol, LPCTSTR heading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
  int GetColumnCount() const;
  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const;
  BOOL DeleteAllItems();
  int InsertItem(int nItem, LPCTSTR text);
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR text);
  CString GetItemText(int nItem, int nSubItem) const;
  int GetItemCount() const;
  UINT GetSelectedCount() const;
  int GetNextItem(int nItem, UINT nFlags) const;
  // A POSITION holds the row index plus one, so that row 0 differs from null.
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
};
