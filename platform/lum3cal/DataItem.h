// One member section of the section library, as the browser hands it over.
#pragma once
#include <mfc/CString.h>

class CDataItem {
 public:
  CDataItem();
  ~CDataItem();
  CString m_strName;
  CString m_strShape;
};
