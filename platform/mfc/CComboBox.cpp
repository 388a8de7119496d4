/*
 * Gives a QComboBox the behaviour of the Windows combo box. Each change to the list is made twice,
 * in the Qt widget and in the window's comboItems, which the Find methods search; the two must
 * stay in step, because an index found in one selects in the other. Where Qt would alter the
 * selection or edit text as a side effect, the earlier state is put back.
 */
#include "CComboBox.h"

#include <QComboBox>
#include <QLineEdit>

#include "QtText.h"
#include "WindowImpl.h"

namespace {

QComboBox* Box(HWND h) { return qobject_cast<QComboBox*>(mfc::WidgetOf(h)); }

// Adding an item never changes the edit field or the selection (Qt selects the first item added).
class KeepEditAndSelection {
 public:
  // Must be constructed before the insertion, while the old state can still be read. The default
  // -1 means appending, which shifts no index.
  explicit KeepEditAndSelection(QComboBox* box, int insertedAt = -1)
      : m_box(box), m_edit(box->isEditable() ? box->lineEdit()->text() : QString()), m_selected(box->currentIndex()) {
    // With item 2 selected, inserting at 1 moves the selection to 3; inserting at 3 leaves it at
    // 2.
    if (insertedAt >= 0 && m_selected >= insertedAt) ++m_selected;
  }
  // The selection is restored first, since changing the index can overwrite the edit text.
  ~KeepEditAndSelection() {
    if (m_box->currentIndex() != m_selected) m_box->setCurrentIndex(m_selected);
    if (m_box->isEditable() && m_box->lineEdit()->text() != m_edit) m_box->lineEdit()->setText(m_edit);
  }
  KeepEditAndSelection(const KeepEditAndSelection&) = delete;
  KeepEditAndSelection& operator=(const KeepEditAndSelection&) = delete;

 private:
  QComboBox* m_box;
  QString m_edit;
  int m_selected;
};

}  // namespace

int CComboBox::AddString(LPCTSTR text) {
  QComboBox* box = Box(m_hWnd);
  if (!box) return CB_ERR;
  const KeepEditAndSelection keep(box);
  box->addItem(mfc::ToQt(text ? text : L""));
  m_hWnd->comboItems.Append(text ? text : L"");
  return box->count() - 1;
}

int CComboBox::InsertString(int nIndex, LPCTSTR text) {
  QComboBox* box = Box(m_hWnd);
  if (!box) return CB_ERR;
  // Any position outside the list, such as -1, appends; the adjusted index is returned.
  if (nIndex < 0 || nIndex > box->count()) nIndex = box->count();
  const KeepEditAndSelection keep(box, nIndex);
  box->insertItem(nIndex, mfc::ToQt(text ? text : L""));
  m_hWnd->comboItems.Insert(nIndex, text ? text : L"");
  return nIndex;
}

int CComboBox::DeleteString(UINT nIndex) {
  QComboBox* box = Box(m_hWnd);
  if (!box || static_cast<int>(nIndex) >= box->count()) return CB_ERR;
  // Removing the current item makes Qt pick another and rewrite the edit field, so the text is
  // saved and put back.
  const QString edit = box->isEditable() ? box->lineEdit()->text() : QString();
  box->removeItem(static_cast<int>(nIndex));
  m_hWnd->comboItems.Remove(static_cast<int>(nIndex));
  if (box->isEditable()) box->lineEdit()->setText(edit);
  return box->count();
}

// Empties the list and its selection; a box with an edit field keeps its edit text.
void CComboBox::ResetContent() {
  QComboBox* box = Box(m_hWnd);
  if (!box) return;
  const QString edit = box->isEditable() ? box->lineEdit()->text() : QString();
  box->clear();
  m_hWnd->comboItems.Clear();
  if (box->isEditable()) box->lineEdit()->setText(edit);
}

int CComboBox::GetCount() const {
  QComboBox* box = Box(m_hWnd);
  return box ? box->count() : 0;
}

int CComboBox::GetCurSel() const {
  QComboBox* box = Box(m_hWnd);
  return box ? box->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect) {
  QComboBox* box = Box(m_hWnd);
  if (!box) return CB_ERR;
  // Passing -1 is the way to clear the selection, and it too returns CB_ERR.
  if (nSelect < 0 || nSelect >= box->count()) {
    box->setCurrentIndex(-1);
    if (box->isEditable()) box->lineEdit()->clear();
    return CB_ERR;
  }
  box->setCurrentIndex(nSelect);
  if (box->isEditable()) box->lineEdit()->setText(box->itemText(nSelect));
  return nSelect;
}

// A bad index or absent box yields an empty string, hence length 0 from GetLBTextLen.
void CComboBox::GetLBText(int nIndex, CString& text) const {
  QComboBox* box = Box(m_hWnd);
  text = box && nIndex >= 0 && nIndex < box->count() ? mfc::FromQt(box->itemText(nIndex)) : std::wstring();
}

int CComboBox::GetLBTextLen(int nIndex) const {
  CString text;
  GetLBText(nIndex, text);
  return text.GetLength();
}

// Box must succeed before m_hWnd is dereferenced.
int CComboBox::FindString(int nStartAfter, LPCTSTR text) const {
  return Box(m_hWnd) ? m_hWnd->comboItems.Find(nStartAfter, text ? text : L"", false) : CB_ERR;
}

int CComboBox::FindStringExact(int nStartAfter, LPCTSTR text) const {
  return Box(m_hWnd) ? m_hWnd->comboItems.Find(nStartAfter, text ? text : L"", true) : CB_ERR;
}

// Uses FindString's looser match rather than the exact one. Without a match, selection and edit
// text stay as they were.
int CComboBox::SelectString(int nStartAfter, LPCTSTR text) {
  const int index = FindString(nStartAfter, text);
  if (index != CB_ERR) SetCurSel(index);
  return index;
}
