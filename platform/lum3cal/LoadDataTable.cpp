#include "LoadDataTable.h"

#include <mfc/MessageBox.h>
#include <orba/OrbaPath.h>

#include "SectionBrowserDlg.h"

// Only a library that fails to open ends the visit early; the caller then gets IDCANCEL, as if the
// user had cancelled.
int CLoadDataTable::VisitDataBase(const CString& folder, CDataItem* item, long /*nSelect*/) {
  SectionLibrary library;
  std::string error;
  if (!library.Open(folder.str(), error)) {
    AfxMessageBox((L"打开截面库失败：" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
    return IDCANCEL;
  }
  SectionCatalogue catalogue;
  // Faulty tables are collected rather than fatal: the user is warned once, with one line per
  // fault, and the browser still opens.
  std::vector<std::wstring> faults;
  catalogue.Load(gKel_GetOrbaPath(ORBA_PATH_SHARE).str() + L"sections/", faults);
  if (!faults.empty()) {
    std::wstring message = L"型钢表有误，下列表格未能读入：";
    for (const std::wstring& fault : faults) message += L"\r\n" + fault;
    AfxMessageBox((message + L"\r\n其余截面和自定义截面照常可用。").c_str(), MB_OK | MB_ICONWARNING);
  }
  CSectionBrowserDlg dialog(library, catalogue, item);
  return dialog.DoModal() == IDOK ? IDOK : IDCANCEL;
}
