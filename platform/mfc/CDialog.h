// Dialogs made from a template. DoModal owns the modal loop; EndDialog ends it.
#pragma once
#include "CWnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Creates the window from the template as a top-level dialog and runs it modally.
  virtual INT_PTR DoModal();
  // Creates the window from the template as a child of pParentWnd (a page inside a frame).
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd);
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual BOOL PreTranslateMessage(void* pMsg);

  UINT GetTemplateID() const { return m_nIDTemplate; }
  CWnd* GetParentWnd() const { return m_pParentWnd; }
  BOOL IsModalRunning() const { return m_bModalRunning; }

 protected:
  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;

 private:
  friend class CModalLoop;
  BOOL m_bModalRunning = FALSE;
  int m_nModalResult = IDCANCEL;

  DECLARE_MESSAGE_MAP()
};
