// The probe dialog run as in the GUI, driven with keys: Enter presses the default button (the
// focused push button, else IDOK); Tab visits the controls that take input, a radio group once,
// and the arrows move within the group.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <mfc/FocusTracker.h>
#include <mfc/WindowImpl.h>

#include "ProbeDialog.h"

namespace {

void Press(Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
  QApplication::sendEvent(target, &press);
}

HWND Control(CProbeDlg& dialog, int id) { return dialog.GetDlgItem(id)->m_hWnd; }

// Runs the probe modally; `act` runs inside its loop; the dialog is cancelled if still open.
INT_PTR RunInGui(CProbeDlg& dialog, const std::function<void(CProbeDlg&)>& act) {
  UseProbeResources();
  QTimer::singleShot(0, [&] {
    QWidget* window = mfc::WidgetOf(dialog.m_hWnd)->window();
    QApplication::setActiveWindow(window);
    act(dialog);
    if (dialog.IsModalRunning()) dialog.EndDialog(-2);
  });
  return dialog.DoModal();
}

TEST(EnterKey, PressesTheFocusedPushButtonElseTheDialogsIdok) {
  struct Case {
    int focus;
    INT_PTR result;  // -2: the dialog stayed open
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {IDC_P_BUTTON, -2, {"click 107"}},
      {IDC_P_EDIT2, IDOK, {}},
      {IDC_P_COMBO_EDIT, IDOK, {}},
      {IDC_P_CHECK, IDOK, {}},
      {IDC_P_RADIO1, IDOK, {}},
  };
  for (const Case& c : cases) {
    CProbeDlg dialog;
    std::vector<std::string> events;
    const INT_PTR result = RunInGui(dialog, [&](CProbeDlg& d) {
      mfc::MoveFocus(Control(d, c.focus));
      d.events.clear();
      Press(Qt::Key_Return);
      events = d.events;
    });
    EXPECT_EQ(result, c.result) << "focus on " << c.focus;
    EXPECT_EQ(events, c.events) << "focus on " << c.focus;
  }
}

TEST(EnterKey, TheFocusedPushButtonIsDrawnAsTheDefault) {
  CProbeDlg dialog;
  RunInGui(dialog, [](CProbeDlg& d) {
    auto* button = qobject_cast<QPushButton*>(mfc::WidgetOf(Control(d, IDC_P_BUTTON)));
    mfc::MoveFocus(Control(d, IDC_P_BUTTON));
    EXPECT_TRUE(button->isDefault());
    mfc::MoveFocus(Control(d, IDC_P_EDIT2));
    EXPECT_FALSE(button->isDefault());
  });
}

}  // namespace

namespace {

// The controls Tab visits from the focused one until it comes back, by id.
std::vector<int> TabCycle() {
  std::vector<int> ids;
  QWidget* start = QApplication::focusWidget();
  for (int i = 0; i < 40; ++i) {
    HWND h = nullptr;
    for (QWidget* w = QApplication::focusWidget(); w && !h; w = w->parentWidget()) h = mfc::HwndOf(w);
    ids.push_back(h ? h->id : 0);
    Press(Qt::Key_Tab);
    if (QApplication::focusWidget() == start) break;
  }
  return ids;
}

TEST(TabKey, VisitsTheTabStopsOnceAndARadioGroupAtItsCheckedButton) {
  CProbeDlg dialog;
  std::vector<int> first, checkedThird;
  RunInGui(dialog, [&](CProbeDlg& d) {
    mfc::MoveFocus(Control(d, IDC_P_EDIT1));
    first = TabCycle();
    static_cast<CButton*>(d.GetDlgItem(IDC_P_RADIO3))->SetCheck(BST_CHECKED);
    checkedThird = TabCycle();
  });
  // The list is disabled; radio 104 heads its group, 109 is a group of its own.
  EXPECT_EQ(first, (std::vector<int>{IDC_P_EDIT1, IDC_P_EDIT2, IDC_P_COMBO_EDIT, IDC_P_COMBO_LIST, IDC_P_RADIO1,
                                     IDC_P_BUTTON, IDC_P_CHECK, IDC_P_RADIO4}));
  EXPECT_EQ(checkedThird, (std::vector<int>{IDC_P_EDIT1, IDC_P_EDIT2, IDC_P_COMBO_EDIT, IDC_P_COMBO_LIST, IDC_P_RADIO3,
                                            IDC_P_BUTTON, IDC_P_CHECK, IDC_P_RADIO4}));
}

TEST(ArrowKeys, MoveWithinTheRadioGroupCheckingAndNotifyingAsTheUserClicks) {
  CProbeDlg dialog;
  RunInGui(dialog, [](CProbeDlg& d) {
    mfc::MoveFocus(Control(d, IDC_P_RADIO1));
    d.events.clear();
    Press(Qt::Key_Right);
    EXPECT_EQ(mfc::FocusedWindow(), Control(d, IDC_P_RADIO2));
    EXPECT_EQ(static_cast<CButton*>(d.GetDlgItem(IDC_P_RADIO2))->GetCheck(), BST_CHECKED);
    EXPECT_EQ(static_cast<CButton*>(d.GetDlgItem(IDC_P_RADIO1))->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(d.events, std::vector<std::string>{"click 105"});
    Press(Qt::Key_Right);
    Press(Qt::Key_Left);
    EXPECT_EQ(mfc::FocusedWindow(), Control(d, IDC_P_RADIO2));
    // The arrows stay in the group: radio 109 is another.
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(mfc::FocusedWindow(), Control(d, IDC_P_RADIO3));
  });
}

}  // namespace
