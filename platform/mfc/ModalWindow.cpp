/*
 * Nothing the user does closes the window by itself: Enter, Escape, F1 and the close button are
 * dispatched as messages to the CWnd behind the dialog's handle. EndLoop sets m_ending, and from
 * then on closing and rejecting pass through to Qt. Sizing takes another path: FitToScreen sets
 * the limits, the scroll area resizes the client, and the event filter hands the client's new size
 * to the dynamic layout.
 */
#include "ModalWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "CWnd.h"
#include "DefaultButton.h"
#include "ScreenFit.h"
#include "WindowImpl.h"

namespace mfc {

ModalWindow::ModalWindow(HWND dialog)
    : m_dialog(dialog), m_scroll(new QScrollArea(this)), m_client(new QWidget) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setFocusPolicy(Qt::NoFocus);  // Tab visits the controls only
  m_scroll->setWidgetResizable(true);
  m_scroll->setWidget(m_client);
  m_client->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_scroll);
}

void ModalWindow::FitToScreen() {
  const QSize content = m_client->minimumSize();  // the template's size
  const QSize size = SizeWithinScreen(this, content);
  if (CMFCDynamicLayout* layout = m_dialog->dynamicLayout.get()) {
    // Its items give up what the screen lacks, down to the layout's minimum; below it, it scrolls.
    const CSize least = layout->GetMinSize();
    // With a 600x900 template, room for 600x700 and a layout minimum of 400x500, the window opens
    // at 600x700 and the layout absorbs the 200 missing pixels. Scrolling starts only below
    // 400x500.
    m_client->setMinimumSize(QSize(least.cx, least.cy).boundedTo(content));
    setMinimumSize(m_client->minimumSize().boundedTo(size));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    // Without a layout the controls stay put, so the window only grows from what fits up to the
    // template's size.
    setMinimumSize(size);
    setMaximumSize(content);
  }
  resize(size);
}

bool ModalWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_client && event->type() == QEvent::Resize && m_dialog->dynamicLayout)
    m_dialog->dynamicLayout->Adjust(m_client->width(), m_client->height());
  return QDialog::eventFilter(watched, event);
}

void ModalWindow::EndLoop(int result) {
  // Set before done(), so that a close or reject from here on is not turned into another IDCANCEL.
  m_ending = true;
  done(result);
}

void ModalWindow::Command(int id) {
  if (CWnd* owner = CWnd::FromHandle(m_dialog)) owner->Dispatch(WM_COMMAND, BN_CLICKED, static_cast<UINT>(id));
}

void ModalWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !qobject_cast<QPlainTextEdit*>(focusWidget())) {
    if (HWND button = FocusedPushButton(m_dialog)) {
      NotifyParent(button, BN_CLICKED);
      return;
    }
    // A frame passes Enter to its current page.
    HWND target = m_dialog->enterTarget ? m_dialog->enterTarget : m_dialog;
    if (CWnd* owner = CWnd::FromHandle(target)) owner->Dispatch(WM_COMMAND, BN_CLICKED, IDOK);
    // Returning here keeps QDialog from also clicking its own default button.
    return;
  }
  if (event->key() == Qt::Key_F1) {
    // The window decides who answers: a frame asks its page, then its parameter object.
    HELPINFO info;
    if (CWnd* owner = CWnd::FromHandle(m_dialog)) owner->Dispatch(WM_HELP, 0, 0, &info);
    return;
  }
  // QDialog answers Escape by calling reject(), which sends IDCANCEL.
  QDialog::keyPressEvent(event);
}

void ModalWindow::closeEvent(QCloseEvent* event) {
  if (m_ending) {
    event->accept();
    return;
  }
  event->ignore();
  Command(IDCANCEL);
}

void ModalWindow::reject() {
  if (m_ending) QDialog::reject();
  else Command(IDCANCEL);
}

}  // namespace mfc
