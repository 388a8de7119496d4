// The host's modal frame around a tool's pages and its parameter object.
#pragma once
#include <memory>
#include <vector>

#include <mfc/CString.h>
#include <mfc/WinTypes.h>

class CWnd;
class CVemoCaltDlg;
class CVemoParam;
class CVemoFrameWindow;

class CVemoWorkDlg {
 public:
  explicit CVemoWorkDlg(CWnd* pParent = nullptr);
  virtual ~CVemoWorkDlg();
  CVemoWorkDlg(const CVemoWorkDlg&) = delete;
  CVemoWorkDlg& operator=(const CVemoWorkDlg&) = delete;

  void SetBeAddList(int flag);
  void SetTitle(const CString& title);
  // Takes the command type of the command that is running: the store key of its parameter object.
  void SetCaltTypeFromFrame();
  int AddPage(CVemoCaltDlg* pPage, const CString& name, UINT nIDTemplate, HINSTANCE hInstance);
  void SetParam(CVemoParam* pParam, HINSTANCE hInstance);
  // Runs the frame modally; IDOK when the user's "确定" stored the inputs, else IDCANCEL.
  virtual INT_PTR Show();

  void SaveAllData();
  void LoadAllData();
  CVemoParam* GetParam() const { return m_pParam; }
  const CString& GetCaltType() const { return m_strCaltType; }
  const CString& GetTitle() const { return m_strTitle; }
  int GetCaltTypeIndex() const;

  // The frame's window opened: read the parameter object, create the pages, show the inputs.
  void OnFrameOpen(CVemoFrameWindow& window);
  // The frame's buttons, as the user presses them.
  void OnFrameOK();
  void OnFrameCancel();
  void OnFrameBook();
  void OnFrameHelp();

 protected:
  // The frame's button buttonId takes the focus, then every page's data exchange must take its
  // texts. A refusal is shown once (by the kill-focus handler of the control the focus left, or
  // by the exchange) and the focus goes to the refused control.
  bool PagesExchangeAccepted(int buttonId);

  struct Page {
    CVemoCaltDlg* pPage;
    CString strName;
    UINT nIDTemplate;
    HINSTANCE hInstance;
  };
  std::vector<Page> m_pages;
  CVemoParam* m_pParam = nullptr;
  CString m_strTitle;
  CString m_strCaltType;
  int m_nBeAddList = 1;
  std::unique_ptr<CVemoFrameWindow> m_window;
};
