/*
 * Shows a modal message box and returns the ID of the chosen button, from the headless driver if
 * one is set, otherwise from a QMessageBox. The focus is taken away first, which may run a
 * kill-focus handler, and is given back on the way out.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "FocusTracker.h"
#include "HeadlessDriver.h"
#include "QtText.h"

namespace {
unsigned g_shown = 0;
}  // namespace

unsigned mfc::MessageBoxesShown() { return g_shown; }

int AfxMessageBox(LPCTSTR text, UINT nType, UINT /*nIDHelp*/) {
  const CString message(text);
  ++g_shown;
  mfc::FocusLeavesForModal();
  // The destructor restores the focus on each return path, the driver's included. Being declared
  // before box, it runs after box is destroyed.
  struct FocusReturn {
    ~FocusReturn() { mfc::FocusReturnsFromModal(); }
  } focusReturn;
  if (CHeadlessDriver* driver = AfxGetHeadlessDriver()) return driver->MessageBox(message, nType);

  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QStringLiteral("提示"));
  box.setText(mfc::ToQt(message.str()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // The icon and the buttons share nType: MB_YESNO | MB_ICONQUESTION is 0x24, giving icon 0x20 and
  // buttons 0x4.
  const UINT icon = nType & 0xF0;
  box.setIcon(icon == MB_ICONERROR ? QMessageBox::Critical
              : icon == MB_ICONWARNING ? QMessageBox::Warning
              : icon == MB_ICONQUESTION ? QMessageBox::Question
              : icon == MB_ICONINFORMATION ? QMessageBox::Information
                                           : QMessageBox::NoIcon);
  switch (nType & 0xF) {
    case MB_YESNO: {
      QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
      box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
      box.exec();
      // Closing the box without clicking yes counts as IDNO.
      return box.clickedButton() == static_cast<QAbstractButton*>(yes) ? IDYES : IDNO;
    }
    case MB_OKCANCEL: {
      QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
      box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
      box.exec();
      return box.clickedButton() == static_cast<QAbstractButton*>(ok) ? IDOK : IDCANCEL;
    }
    default:
      box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
      box.exec();
      return IDOK;
  }
}
