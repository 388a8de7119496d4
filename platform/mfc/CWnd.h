// CWnd: a window of the layer. Every CWnd method works through m_hWnd, so any number of
// CWnd objects may stand for one window (as the member controls bound by DDX_Control do).
#pragma once
#include "CString.h"
#include "MessageMap.h"

class CDataExchange;
class CMFCDynamicLayout;

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object that stands for a window: the one bound last by DDX_Control or the layer's own.
  static CWnd* FromHandle(HWND hWnd);

  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;

  void SetWindowText(LPCTSTR text);
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int nID, LPCTSTR text);
  void GetDlgItemText(int nID, CString& text) const;

  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;

  // Gives the window the keyboard focus; the window that had it gets its kill-focus notification.
  CWnd* SetFocus();
  static CWnd* GetFocus();

  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
  void Invalidate(BOOL bErase = TRUE);

  // A dialog with a dynamic layout can be resized; its items follow the size (CMFCDynamicLayout.h).
  void EnableDynamicLayout(BOOL bEnable = TRUE);
  CMFCDynamicLayout* GetDynamicLayout() const;

  // TRUE moves the controls into the members, FALSE the members into the controls.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);
  virtual void PreSubclassWindow();
  BOOL DestroyWindow();

  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();

  // Attaches this object to a window made by the layer, as DDX_Control does.
  void SubclassWindow(HWND hWnd);

  DECLARE_MESSAGE_MAP()
};
