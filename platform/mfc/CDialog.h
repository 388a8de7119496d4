// Dialogs made from a template. DoModal owns the modal loop; EndDialog ends it.
#pragma once
#include "CWnd.h"
#include "DialogTemplate.h"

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
  // A template made at run time rather than found by id (the host's frame).
  void SetTemplate(const DialogTemplate* tmpl) { m_pTemplate = tmpl; }
  CWnd* GetParentWnd() const { return m_pParentWnd; }
  BOOL IsModalRunning() const { return m_bModalRunning; }

 protected:
  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
  const DialogTemplate* m_pTemplate = nullptr;

 private:
  const DialogTemplate* FindTemplate(UINT nIDTemplate) const;
  void RunModalLoop();
  BOOL m_bModalRunning = FALSE;
  int m_nModalResult = IDCANCEL;

  DECLARE_MESSAGE_MAP()
};
