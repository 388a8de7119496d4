// Base of every parameter object. Virtual operations in slot order.
#pragma once
#include <mfc/CObject.h>
#include <mfc/CString.h>

class CVemoParam : public CObject {
  DECLARE_DYNAMIC(CVemoParam)

 public:
  CVemoParam() = default;
  ~CVemoParam() override = default;
  virtual CVemoParam& operator=(const CVemoParam& other);
  // TRUE when the store can be read / written.
  virtual int ReadParam(const CString& key);
  virtual int WriteParam(const CString& key);
  virtual int Calculate();
  virtual int BuildWordS();
  virtual int BuildWordC();
  // The host's own record: command type, number and input summary of this object, no load or
  // result texts.
  virtual void GetListData();
  virtual void InitDefaultParam();
  virtual int OnHelpInfo(HELPINFO* pHelpInfo);

  CString strNumber;
  CString strCmdType;
  CString strDimInfo;

 protected:
  CVemoParam(const CVemoParam&) = default;
};
