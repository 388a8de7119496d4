/*
 * Runs a tool's pages in one modal frame and carries their inputs between the controls, the
 * parameter object and the store. AddPage, SetParam and the caller's other setters come before
 * Show; OnFrameOpen then reads the stored values, creates the page windows and fills them. OK and
 * the calculation sheet pass the same gates in the same order: exchange of the texts, SaveAllData,
 * VerifyPages. Only OK writes the store and ends the dialog, while the sheet leaves the frame
 * open.
 */
#include "CVemoWorkDlg.h"

#include <algorithm>

#include <mfc/MessageBox.h>
#include <mfc/Module.h>
#include <mfc/RefusedExchange.h>
#include <mfc/WindowImpl.h>

#include "CalcSheet.h"
#include "CVemoCaltDlg.h"
#include "CVemoFrameWindow.h"
#include "CVemoMainInfo.h"
#include "CVemoParam.h"
#include "PageSheet.h"
#include "CVemoSave.h"

CVemoWorkDlg::CVemoWorkDlg(CWnd*) {}

CVemoWorkDlg::~CVemoWorkDlg() = default;

void CVemoWorkDlg::SetBeAddList(int flag) { m_nBeAddList = flag; }
void CVemoWorkDlg::SetTitle(const CString& title) { m_strTitle = title; }
void CVemoWorkDlg::SetCaltTypeFromFrame() { m_strCaltType = g_VemoMainInfo.GetRunningCommand(); }

// Returns the page's place in m_pages, 0 for the first. The pointer is kept and never deleted
// here, so the page must outlive this object's use of it.
int CVemoWorkDlg::AddPage(CVemoCaltDlg* pPage, const CString& name, UINT nIDTemplate, HINSTANCE hInstance) {
  m_pages.push_back(Page{pPage, name, nIDTemplate, hInstance});
  pPage->SetWorkDlg(this);
  return static_cast<int>(m_pages.size()) - 1;
}

void CVemoWorkDlg::SetParam(CVemoParam* pParam, HINSTANCE) { m_pParam = pParam; }

int CVemoWorkDlg::GetCaltTypeIndex() const {
  const auto& tools = g_VemoMainInfo.GetCaltFuncs();
  for (size_t i = 0; i < tools.size(); ++i)
    if (tools[i].strCmdName == m_strCaltType) return static_cast<int>(i);
  return -1;
}

INT_PTR CVemoWorkDlg::Show() {
  // Width and height grow separately from this minimum: templates of 180x150 and 260x90 give a
  // frame of 260x150. A page whose template is not found leaves the size as it is.
  int width = 200, height = 100;
  for (const Page& page : m_pages) {
    const HINSTANCE saved = AfxGetResourceHandle();
    // The template is looked up in the page's own module; the previous handle comes back before
    // the next page, so the switch does not leak into other resource loads.
    AfxSetResourceHandle(page.hInstance);
    if (const DialogTemplate* t = AfxFindDialogTemplate(page.nIDTemplate)) {
      width = std::max(width, t->cx);
      height = std::max(height, t->cy);
    }
    AfxSetResourceHandle(saved);
  }
  m_window = std::make_unique<CVemoFrameWindow>(*this, width, height);
  const INT_PTR result = m_window->DoModal();
  // The button handlers test m_window, so after this reset they do nothing.
  m_window.reset();
  return result;
}

// ReadParam runs first and LoadAllData last: the pages show what was read, and LoadAllData skips a
// page that has no window yet.
void CVemoWorkDlg::OnFrameOpen(CVemoFrameWindow& window) {
  if (m_pParam) m_pParam->ReadParam(m_strCaltType);
  for (const Page& page : m_pages) {
    window.AddTab(page.strName);
    const HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(page.hInstance);
    page.pPage->Create(page.nIDTemplate, &window);
    AfxSetResourceHandle(saved);
  }
  if (!m_pages.empty()) window.m_hWnd->enterTarget = m_pages.front().pPage->m_hWnd;
  LoadAllData();
}

void CVemoWorkDlg::SaveAllData() {
  for (const Page& page : m_pages)
    if (page.pPage->m_hWnd) page.pPage->SaveDataToParam(m_pParam);
}

void CVemoWorkDlg::LoadAllData() {
  for (const Page& page : m_pages)
    if (page.pPage->m_hWnd) page.pPage->LoadDataFromParam(m_pParam);
}

namespace {

// Every page's verdict; a refusal shows the texts the pages returned.
bool VerifyPages(const std::vector<CVemoCaltDlg*>& pages, CVemoParam* param) {
  // Every page is asked even after one refuses, so a single message can list the errors of them
  // all.
  CStringArray errors, warnings;
  bool accepted = true;
  for (CVemoCaltDlg* page : pages)
    if (!page->VerifyData(param, errors, warnings)) accepted = false;
  if (accepted) return true;
  CString text;
  for (const CString& error : errors) text += error + L"\r\n";
  AfxMessageBox(text.IsEmpty() ? CString(L"输入的数据未通过检查，请修改后再试。") : text, MB_OK | MB_ICONWARNING);
  return false;
}

}  // namespace

bool CVemoWorkDlg::PagesExchangeAccepted(int buttonId) {
  // The button takes the focus as a click gives it (Enter too): the control left hears of it
  // now, so its kill-focus handler cannot repeat a refusal under the exchange's message box.
  const unsigned messages = mfc::MessageBoxesShown();
  m_window->GetDlgItem(buttonId)->SetFocus();
  HWND refused = mfc::RefusedExchangeControl();
  // A message the kill-focus handler showed takes the press, as a message box takes a mouse
  // click's release: the user reads it and presses again (the focus stays on the button, so the
  // next press moves no focus and is not lost again).
  bool accepted = refused == nullptr && mfc::MessageBoxesShown() == messages;
  for (const Page& page : m_pages) {
    if (!accepted) break;
    if (page.pPage->m_hWnd && !page.pPage->UpdateData(TRUE)) {
      accepted = false;
      refused = mfc::RefusedExchangeControl();
    }
  }
  // With a message shown but no refused control, this is skipped and the focus stays on the
  // button.
  if (refused) CWnd::FromHandle(refused)->SetFocus();
  return accepted;
}

void CVemoWorkDlg::OnFrameOK() {
  if (!m_window || !PagesExchangeAccepted(IDOK)) return;
  // VerifyData is handed the parameter object, so the pages' inputs must be in it first. A refusal
  // therefore leaves the new values in the object but not in the store.
  SaveAllData();
  std::vector<CVemoCaltDlg*> pages;
  for (const Page& page : m_pages) pages.push_back(page.pPage);
  if (!VerifyPages(pages, m_pParam)) return;
  // WriteAll reports its own failure; the frame then stays open with the inputs. Without a
  // parameter object nothing is stored and the dialog still ends with IDOK.
  if (m_pParam && !CVemoSave::WriteAll([this] { m_pParam->WriteParam(m_strCaltType); })) return;
  m_window->EndDialog(IDOK);
}

void CVemoWorkDlg::OnFrameCancel() {
  if (m_window) m_window->EndDialog(IDCANCEL);
}

void CVemoWorkDlg::OnFrameBook() {
  if (!m_window || !PagesExchangeAccepted(IDC_FRAME_BOOK)) return;
  SaveAllData();
  std::vector<CVemoCaltDlg*> pages;
  for (const Page& page : m_pages) pages.push_back(page.pPage);
  if (!VerifyPages(pages, m_pParam)) return;
  for (CVemoCaltDlg* page : pages) page->Calculate();
  // Shows in the pages what the calculation left in the parameter object. The record is fetched
  // after Calculate and GetListData, so whatever they change in it reaches the sheet.
  LoadAllData();
  if (m_pParam) m_pParam->GetListData();
  CalcSheetDocument sheet(m_strTitle);
  sheet.SetRecord(g_VemoMainInfo.GetCurCmd());
  for (const Page& page : m_pages)
    if (page.pPage->m_hWnd) AddPageToSheet(sheet, page.pPage->m_hWnd);
  ShowCalcSheet(sheet, mfc::WidgetOf(m_window->m_hWnd));
}

void CVemoWorkDlg::OnFrameHelp() {
  HELPINFO info;
  // Pages are asked in tab order and the first to handle the message ends the search; the
  // parameter object is the fallback.
  for (const Page& page : m_pages)
    if (page.pPage->m_hWnd && page.pPage->Dispatch(WM_HELP, 0, 0, &info)) return;
  if (m_pParam) m_pParam->OnHelpInfo(&info);
}
