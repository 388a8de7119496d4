/*
 * Supplies the default behaviour of a page and passes frame-wide requests to the work dialog set
 * through SetWorkDlg. Until one is set, there is no parameter object, Calculate returns FALSE, the
 * type is -1, and saving or loading all pages does nothing.
 */
#include "CVemoCaltDlg.h"

#include "CVemoParam.h"
#include "CVemoWorkDlg.h"

BEGIN_MESSAGE_MAP(CVemoCaltDlg, CVemoDlg)
END_MESSAGE_MAP()

CVemoCaltDlg::CVemoCaltDlg(UINT nIDTemplate, CWnd* pParent) : CVemoDlg(nIDTemplate, pParent) {}

void CVemoCaltDlg::DoDataExchange(CDataExchange* pDX) { CVemoDlg::DoDataExchange(pDX); }

BOOL CVemoCaltDlg::OnInitDialog() {
  CVemoDlg::OnInitDialog();
  return TRUE;
}

// The page's own dialog ends only when it has no frame or m_bRunAlone is set; otherwise the frame
// decides what follows.
void CVemoCaltDlg::OnOK() {
  if (m_pWorkDlg && !m_bRunAlone) m_pWorkDlg->OnFrameOK();
  else CVemoDlg::OnOK();
}

void CVemoCaltDlg::OnCancel() {
  if (m_pWorkDlg && !m_bRunAlone) m_pWorkDlg->OnFrameCancel();
  else CVemoDlg::OnCancel();
}

void CVemoCaltDlg::SaveDataToParam(CVemoParam*) {}
void CVemoCaltDlg::LoadDataFromParam(CVemoParam*) {}
// A page that does not override this is accepted, with both arrays left as they were.
int CVemoCaltDlg::VerifyData(CVemoParam*, CStringArray&, CStringArray&) { return 1; }
void CVemoCaltDlg::OnSelchangeTab(int) {}
int CVemoCaltDlg::ValidateData() { return 1; }

int CVemoCaltDlg::Calculate() {
  CVemoParam* param = GetParam();
  return param ? param->Calculate() : FALSE;
}

void CVemoCaltDlg::SaveAllData() {
  if (m_pWorkDlg) m_pWorkDlg->SaveAllData();
}

void CVemoCaltDlg::LoadAllData() {
  if (m_pWorkDlg) m_pWorkDlg->LoadAllData();
}

int CVemoCaltDlg::GetTabDlgCaltType() { return m_pWorkDlg ? m_pWorkDlg->GetCaltTypeIndex() : -1; }

CVemoParam* CVemoCaltDlg::GetParam() const { return m_pWorkDlg ? m_pWorkDlg->GetParam() : nullptr; }
