#include "LoadDataTable.h"

#include <mfc/MessageBox.h>

#include "SectionBrowserDlg.h"

int CLoadDataTable::VisitDataBase(const CString& folder, CDataItem* item, long /*nSelect*/) {
  SectionLibrary library;
  std::string error;
  if (!library.Open(folder.str(), error)) {
    AfxMessageBox((L"打开截面库失败：" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
    return IDCANCEL;
  }
  CSectionBrowserDlg dialog(library, item);
  return dialog.DoModal() == IDOK ? IDOK : IDCANCEL;
}
