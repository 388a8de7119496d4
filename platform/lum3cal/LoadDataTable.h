// The member-section browser.
#pragma once
#include <mfc/CString.h>

#include "DataItem.h"

class CLoadDataTable {
 public:
  // Runs the browser of the section library kept in folder as a modal window.
  // Returns IDOK when the user chose a section (copied into item), else IDCANCEL.
  // nSelect -1 browses the whole library; no other value is used.
  static int VisitDataBase(const CString& folder, CDataItem* item, long nSelect);
};
