// The window of the host's frame: a tab per page and the buttons "确定", "取消", "计算书", "帮助".
#pragma once
#include <mfc/CDialog.h>
#include <mfc/DialogTemplate.h>

class CVemoWorkDlg;
class QTabWidget;

constexpr int IDC_FRAME_BOOK = 0x7F01;
constexpr int IDC_FRAME_HELP = 0x7F02;

class CVemoFrameWindow : public CDialog {
 public:
  CVemoFrameWindow(CVemoWorkDlg& work, int pageWidthDlu, int pageHeightDlu);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnBook();
  afx_msg void OnHelp();
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);

  // Where the next page's window goes: a new tab named name.
  void AddTab(const CString& name);

 private:
  CVemoWorkDlg& m_work;
  DialogTemplate m_template;
  QTabWidget* m_tabs = nullptr;

  DECLARE_MESSAGE_MAP()
};
