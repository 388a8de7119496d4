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
