#include "LoadDataTable.h"

#include <mfc/MessageBox.h>
#include <mfc/Module.h>

#include "Lum3CalResources.h"
#include "SectionBrowserDlg.h"

namespace {

// The browser's template is found through the resource handle while it opens; the caller's
// handle comes back however the dialog ends.
class ResourceHandleScope {
 public:
  explicit ResourceHandleScope(HINSTANCE hInstance) : m_saved(AfxGetResourceHandle()) {
    AfxSetResourceHandle(hInstance);
  }
  ~ResourceHandleScope() { AfxSetResourceHandle(m_saved); }
  ResourceHandleScope(const ResourceHandleScope&) = delete;
  ResourceHandleScope& operator=(const ResourceHandleScope&) = delete;

 private:
  HINSTANCE m_saved;
};

}  // namespace

int CLoadDataTable::VisitDataBase(const CString& folder, CDataItem* item, long /*nSelect*/) {
  SectionLibrary library;
  std::string error;
  if (!library.Open(folder.str(), error)) {
    AfxMessageBox((L"打开截面库失败：" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
    return IDCANCEL;
  }
  const ResourceHandleScope scope(Lum3CalInstance());
  CSectionBrowserDlg dialog(library, item);
  return dialog.DoModal() == IDOK ? IDOK : IDCANCEL;
}
