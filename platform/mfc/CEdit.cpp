/*
 * Handles the selection and read-only state of edit fields, whose widget is either a QLineEdit or
 * a QPlainTextEdit. Each method casts the widget to find out which, and changes nothing for
 * another kind.
 */
#include "CEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "WindowImpl.h"

void CEdit::SetSel(int nStart, int nEnd, BOOL /*bNoScroll*/) {
  QWidget* w = mfc::WidgetOf(m_hWnd);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    const int length = static_cast<int>(e->text().size());
    if (nStart < 0) {  // -1 removes the selection
      e->deselect();
      return;
    }
    // A negative nEnd means the end of the text: (0, -1) on five characters selects all five. A
    // start beyond the end is pulled back to it, so (4, 2) gives start 2 and length 0, not a
    // negative length.
    const int end = nEnd < 0 ? length : std::min(nEnd, length);
    const int start = std::min(nStart, end);
    e->setSelection(start, end - start);
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    QTextCursor cursor = e->textCursor();
    const int length = static_cast<int>(e->toPlainText().size());
    cursor.setPosition(std::clamp(nStart, 0, length));
    // The first call sets the anchor and this one moves only the caret, which makes the selection.
    cursor.setPosition(nEnd < 0 ? length : std::min(nEnd, length), QTextCursor::KeepAnchor);
    // textCursor returned a copy, so the selection takes effect only here.
    e->setTextCursor(cursor);
  }
}

void CEdit::GetSel(int& nStart, int& nEnd) const {
  nStart = nEnd = 0;
  QWidget* w = mfc::WidgetOf(m_hWnd);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (e->hasSelectedText()) {
      nStart = e->selectionStart();
      nEnd = nStart + static_cast<int>(e->selectedText().size());
    } else {
      nStart = nEnd = e->cursorPosition();
    }
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    nStart = e->textCursor().selectionStart();
    nEnd = e->textCursor().selectionEnd();
  }
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  QWidget* w = mfc::WidgetOf(m_hWnd);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(bReadOnly != FALSE);
  else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setReadOnly(bReadOnly != FALSE);
  else return FALSE;
  if (bReadOnly) m_hWnd->style |= ES_READONLY;
  else m_hWnd->style &= ~ES_READONLY;
  return TRUE;
}
