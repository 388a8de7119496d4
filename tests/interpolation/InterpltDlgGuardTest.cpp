// The page's check of X as it loses the focus runs once, even when the loop of its message box
// delivers the same notification again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <mfc/HeadlessDriver.h>

#include "interpolation/CQuarnInterpltDlg.h"
#include "resources/ModuleResources.h"
#include "resources/resource.h"

namespace {

// Runs the page's modal loop with the test's own steps and answers message boxes at once.
class StepDriver : public CHeadlessDriver {
 public:
  void RunModal(CDialog& dialog) override { steps(dialog); }
  int MessageBox(const CString& text, UINT) override {
    messages.push_back(text);
    if (onMessage) onMessage();
    return IDOK;
  }
  void Output(const std::string&) override {}

  std::function<void(CDialog&)> steps;
  std::function<void()> onMessage;
  std::vector<CString> messages;
};

TEST(InterpltDlgGuardTest, LeavingXWhileItsWarningIsOpenWarnsNoMore) {
  HINSTANCE module = AfxRegisterModule(AfxModuleResources(), "interpolation-test");
  HINSTANCE previousResources = AfxGetResourceHandle();
  AfxSetResourceHandle(module);
  StepDriver driver;
  CHeadlessDriver* previousDriver = AfxGetHeadlessDriver();
  AfxSetHeadlessDriver(&driver);

  CQuarnInterpltDlg page;
  page.m_bRunAlone = 1;
  int redelivered = 0;
  driver.onMessage = [&] {
    EXPECT_EQ(g_bCheckingX, 1);
    if (redelivered++ == 0) page.Dispatch(WM_COMMAND, EN_KILLFOCUS, IDC_EDIT_X);
  };
  driver.steps = [&](CDialog& dialog) {
    dialog.GetDlgItem(IDC_EDIT_X)->SetWindowText(L"50");
    dialog.GetDlgItem(IDC_EDIT_X)->SetFocus();
    dialog.GetDlgItem(IDC_EDIT_X1)->SetFocus();
    dialog.EndDialog(IDOK);
  };
  page.DoModal();

  EXPECT_EQ(redelivered, 1);
  ASSERT_EQ(driver.messages.size(), 1u);
  EXPECT_EQ(driver.messages[0], L"请在两点之间给出插值点!");
  EXPECT_EQ(page.m_dX, 50);
  EXPECT_EQ(g_bCheckingX, 0);

  AfxSetHeadlessDriver(previousDriver);
  AfxSetResourceHandle(previousResources);
  AfxUnregisterModule(module);
}

}  // namespace
