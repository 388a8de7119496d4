// The probe dialog run as in the GUI, its modal loop Qt's: Qt's own signals must notify as the
// user's acts do on the platform, and only then.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <mfc/WindowImpl.h>

#include "ProbeDialog.h"

namespace {

// Runs the probe modally without a driver; `act` runs inside its loop, then the dialog ends.
// Returns the notifications that `act` caused.
std::vector<std::string> RunInGui(CProbeDlg& dialog, const std::function<void(CProbeDlg&)>& act) {
  UseProbeResources();
  std::vector<std::string> events;
  QTimer::singleShot(0, [&] {
    act(dialog);
    events = dialog.events;
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  return events;
}

QComboBox* Box(CProbeDlg& dialog, int id) { return qobject_cast<QComboBox*>(mfc::WidgetOf(dialog.GetDlgItem(id)->m_hWnd)); }

// A text typed into the edit field that equals an item is no choice of that item.
TEST(GuiSignals, FinishingAnEditThatMatchesAnItemChoosesNothing) {
  CProbeDlg dialog;
  int selAfter = -2;
  const auto events = RunInGui(dialog, [&](CProbeDlg& d) {
    QLineEdit* edit = Box(d, IDC_P_COMBO_EDIT)->lineEdit();
    edit->setText(QStringLiteral("Alpha"));
    emit edit->editingFinished();
    emit edit->returnPressed();
    selAfter = d.m_comboEdit.GetCurSel();
  });
  EXPECT_EQ(events, std::vector<std::string>{});
  EXPECT_EQ(selAfter, 1);  // "beta", chosen by the program
}

TEST(GuiSignals, ChoosingAnItemNotifiesWithItsTextInTheEditField) {
  CProbeDlg dialog;
  CString edit;
  const auto events = RunInGui(dialog, [&](CProbeDlg& d) {
    QComboBox* box = Box(d, IDC_P_COMBO_EDIT);
    box->setCurrentIndex(2);
    emit box->activated(2);  // as the popup list does when the user clicks an item
    d.m_comboEdit.GetWindowText(edit);
  });
  EXPECT_EQ(events, std::vector<std::string>{"selchange 102"});
  EXPECT_EQ(edit, CString(L"Alphabet"));
}

// The edit field completes nothing (the platform's box has no completion); the drop-down list,
// first built when dropped, holds the items.
TEST(GuiSignals, TheEditFieldCompletesNothingAndTheListDropsDown) {
  CProbeDlg dialog;
  bool completes = true;
  int listed = -1, items = -2;
  RunInGui(dialog, [&](CProbeDlg& d) {
    QComboBox* box = Box(d, IDC_P_COMBO_EDIT);
    completes = box->completer() != nullptr || box->lineEdit()->completer() != nullptr;
    box->showPopup();
    listed = box->view()->model()->rowCount();
    items = d.m_comboEdit.GetCount();
    box->hidePopup();
  });
  EXPECT_FALSE(completes);
  EXPECT_EQ(listed, items);
  EXPECT_GE(listed, 2);
}

}  // namespace
