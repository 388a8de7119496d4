// The top-level Qt window of a dialog: Enter, Escape and closing become the dialog's
// IDOK and IDCANCEL commands, as on Windows. The dialog's controls lie in its client widget,
// inside a scroll area, so that a template larger than the screen can still be reached whole.
#pragma once
#include <QDialog>

#include "WinTypes.h"

class QScrollArea;

namespace mfc {

class ModalWindow : public QDialog {
 public:
  explicit ModalWindow(HWND dialog);

  // Where the dialog's controls go.
  QWidget* Client() const { return m_client; }
  QScrollArea* ScrollArea() const { return m_scroll; }
  // Sizes the window to its template, within the screen: a dialog with a dynamic layout can be
  // resized beyond it, any other up to it; what the screen cannot hold scrolls.
  void FitToScreen();
  // Ends the nested loop; called by EndDialog.
  void EndLoop(int result);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Command(int id);
  HWND m_dialog;
  QScrollArea* m_scroll;
  QWidget* m_client;
  bool m_ending = false;
};

}  // namespace mfc
