// The top-level Qt window of a dialog: Enter, Escape and closing become the dialog's
// IDOK and IDCANCEL commands, as on Windows.
#pragma once
#include <QDialog>

#include "WinTypes.h"

namespace mfc {

class ModalWindow : public QDialog {
 public:
  explicit ModalWindow(HWND dialog);

  // Ends the nested loop; called by EndDialog.
  void EndLoop(int result);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Command(int id);
  HWND m_dialog;
  bool m_ending = false;
};

}  // namespace mfc
