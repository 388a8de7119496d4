#include "CListCtrl.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "QtText.h"
#include "WindowImpl.h"

namespace {
QTreeWidget* Tree(HWND h) { return qobject_cast<QTreeWidget*>(mfc::WidgetOf(h)); }
}  // namespace

int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int /*nFormat*/, int nWidth, int /*nSubItem*/) {
  QTreeWidget* tree = Tree(m_hWnd);
  if (!tree) return -1;
  QStringList labels;
  for (int i = 0; i < tree->columnCount(); ++i) labels << tree->headerItem()->text(i);
  if (nCol < 0 || nCol > labels.size()) nCol = static_cast<int>(labels.size());
  labels.insert(nCol, mfc::ToQt(heading ? heading : L""));
  tree->setColumnCount(static_cast<int>(labels.size()));
  tree->setHeaderLabels(labels);
  if (nWidth >= 0) tree->setColumnWidth(nCol, nWidth);
  return nCol;
}

int CListCtrl::GetColumnCount() const {
  QTreeWidget* tree = Tree(m_hWnd);
  return tree ? tree->columnCount() : 0;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  const DWORD old = m_hWnd ? m_hWnd->exStyle : 0;
  if (m_hWnd) m_hWnd->exStyle = dwNewStyle;
  if (QTreeWidget* tree = Tree(m_hWnd)) tree->setAllColumnsShowFocus((dwNewStyle & LVS_EX_FULLROWSELECT) != 0);
  return old;
}

DWORD CListCtrl::GetExtendedStyle() const { return m_hWnd ? m_hWnd->exStyle : 0; }

BOOL CListCtrl::DeleteAllItems() {
  QTreeWidget* tree = Tree(m_hWnd);
  if (!tree) return FALSE;
  tree->clear();
  return TRUE;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR text) {
  QTreeWidget* tree = Tree(m_hWnd);
  if (!tree) return -1;
  const int count = tree->topLevelItemCount();
  if (nItem < 0 || nItem > count) nItem = count;
  auto* item = new QTreeWidgetItem;
  item->setText(0, mfc::ToQt(text ? text : L""));
  tree->insertTopLevelItem(nItem, item);
  return nItem;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR text) {
  QTreeWidget* tree = Tree(m_hWnd);
  QTreeWidgetItem* item = tree ? tree->topLevelItem(nItem) : nullptr;
  if (!item || nSubItem < 0 || nSubItem >= tree->columnCount()) return FALSE;
  item->setText(nSubItem, mfc::ToQt(text ? text : L""));
  return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  QTreeWidget* tree = Tree(m_hWnd);
  QTreeWidgetItem* item = tree ? tree->topLevelItem(nItem) : nullptr;
  return item ? CString(mfc::FromQt(item->text(nSubItem))) : CString();
}

int CListCtrl::GetItemCount() const {
  QTreeWidget* tree = Tree(m_hWnd);
  return tree ? tree->topLevelItemCount() : 0;
}

UINT CListCtrl::GetSelectedCount() const {
  QTreeWidget* tree = Tree(m_hWnd);
  return tree ? static_cast<UINT>(tree->selectedItems().size()) : 0;
}

int CListCtrl::GetNextItem(int nItem, UINT nFlags) const {
  QTreeWidget* tree = Tree(m_hWnd);
  if (!tree) return -1;
  for (int i = nItem + 1; i < tree->topLevelItemCount(); ++i)
    if (!(nFlags & LVNI_SELECTED) || tree->topLevelItem(i)->isSelected()) return i;
  return -1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(first) + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int index = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
  const int next = GetNextItem(index, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(next) + 1);
  return index;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  QTreeWidget* tree = Tree(m_hWnd);
  QTreeWidgetItem* item = tree ? tree->topLevelItem(nItem) : nullptr;
  if (!item) return FALSE;
  if (nMask & LVIS_SELECTED) {
    if (nState & LVIS_SELECTED) tree->clearSelection();
    item->setSelected((nState & LVIS_SELECTED) != 0);
  }
  return TRUE;
}
