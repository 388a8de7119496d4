// Base of every input page. The host drives it through these virtual operations.
#pragma once
#include <mfc/CStringArray.h>

#include "CVemoDlg.h"

class CVemoParam;
class CVemoWorkDlg;

class CVemoCaltDlg : public CVemoDlg {
 public:
  explicit CVemoCaltDlg(UINT nIDTemplate, CWnd* pParent = nullptr);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // In a frame, OK and Cancel act as the frame's buttons; run alone they end the dialog.
  void OnOK() override;
  void OnCancel() override;
  virtual void SaveDataToParam(CVemoParam* pParam);
  virtual void LoadDataFromParam(CVemoParam* pParam);
  // Non-zero accepts; refusals add their texts to arrErrors (shown by the frame).
  virtual int VerifyData(CVemoParam* pParam, CStringArray& arrErrors, CStringArray& arrWarnings);
  virtual void OnSelchangeTab(int nTab);
  virtual int ValidateData();
  // Has the parameter object calculate.
  virtual int Calculate();

  // Every page of the frame into the parameter object / the parameter object into every page.
  void SaveAllData();
  void LoadAllData();
  int GetTabDlgCaltType();

  CVemoParam* GetParam() const;
  CVemoWorkDlg* GetWorkDlg() const { return m_pWorkDlg; }
  void SetWorkDlg(CVemoWorkDlg* frame) { m_pWorkDlg = frame; }

  // 1 on a page that its caller runs by itself as a modal dialog (no frame): the page then
  // gets a window of its own with a title bar, and Enter/Escape reach its OnOK/OnCancel.
  int m_bRunAlone = 0;

 private:
  CVemoWorkDlg* m_pWorkDlg = nullptr;

  DECLARE_MESSAGE_MAP()
};
