#include "CVemoParam.h"

#include "CVemoMainInfo.h"
#include "CVemoSave.h"

IMPLEMENT_DYNAMIC(CVemoParam, CObject)

CVemoParam& CVemoParam::operator=(const CVemoParam& other) {
  strNumber = other.strNumber;
  strCmdType = other.strCmdType;
  strDimInfo = other.strDimInfo;
  return *this;
}

int CVemoParam::ReadParam(const CString& /*key*/) { return CVemoSave::Ready(); }

int CVemoParam::WriteParam(const CString& /*key*/) { return CVemoSave::Ready(); }

int CVemoParam::Calculate() { return TRUE; }

int CVemoParam::BuildWordS() { return TRUE; }

int CVemoParam::BuildWordC() { return TRUE; }

void CVemoParam::GetListData() {
  g_VemoMainInfo.SetCurCmdType(strCmdType);
  g_VemoMainInfo.SetCurCmdNumber(strNumber);
  g_VemoMainInfo.SetCurCmdDimInfo(strDimInfo);
  // This object has no load or result texts: none of an earlier command's stay in the record.
  g_VemoMainInfo.SetCurCmdLoadInfo(L"");
  g_VemoMainInfo.SetCurCmdResultInfo(L"");
  g_VemoMainInfo.SetCurCmdBPrint(1);
}

void CVemoParam::InitDefaultParam() {}

int CVemoParam::OnHelpInfo(HELPINFO* /*pHelpInfo*/) { return FALSE; }
