#include "CListCtrl.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "ListViewModel.h"
#include "QtText.h"
#include "WindowImpl.h"

namespace {

QTreeView* ListView(HWND h) { return qobject_cast<QTreeView*>(mfc::WidgetOf(h)); }

mfc::ListViewModel* Model(HWND h) {
  QTreeView* view = ListView(h);
  return view ? static_cast<mfc::ListViewModel*>(view->model()) : nullptr;
}

// The view, for its selection and columns: it knows every row first.
QTreeView* View(HWND h) {
  mfc::ListViewModel* model = Model(h);
  if (model) model->Publish();
  return model ? ListView(h) : nullptr;
}

// Widens the column to its text, so that no cell is cut: a text of n characters is never wider
// than n of the font's widest glyphs, which spares measuring the many short ones. The rows are
// not announced for it: a column's width needs none of them.
void WidenToText(QTreeView* view, int column, const wchar_t* text) {
  // The list's font is the template font; the cell's margins are the style's focus frame.
  static const int widestGlyph = QFontMetrics(mfc::TemplateFont()).maxWidth();
  static const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  const std::wstring_view wide(text);
  const int width = view->columnWidth(column);
  if (static_cast<long long>(wide.size()) * widestGlyph + margins <= width || column >= view->model()->columnCount()) return;
  // A list's texts repeat (a column of a few values down thousands of rows): each is shaped once.
  static std::map<std::wstring, int, std::less<>> advances;
  auto advance = advances.find(wide);
  if (advance == advances.end())
    advance = advances.emplace(wide, view->fontMetrics().horizontalAdvance(mfc::ToQt(text))).first;
  const int needed = advance->second + margins;
  if (needed > width) view->setColumnWidth(column, needed);
}

}  // namespace

int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int /*nFormat*/, int nWidth, int /*nSubItem*/) {
  mfc::ListViewModel* model = Model(m_hWnd);
  if (!model) return -1;
  if (nCol < 0 || nCol > model->columnCount()) nCol = model->columnCount();
  model->InsertColumn(nCol, mfc::ToQt(heading ? heading : L""));
  // A column is never narrower than its heading, drawn in the list's font between the header's
  // margins (the header's own size hint measures in bold, which loads a font of its own).
  QTreeView* view = View(m_hWnd);
  if (nWidth >= 0) {
    const int margins = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view->header());
    const int headingWidth = view->fontMetrics().horizontalAdvance(model->Heading(nCol)) + margins;
    view->setColumnWidth(nCol, std::max(nWidth, headingWidth));
  }
  return nCol;
}

int CListCtrl::GetColumnCount() const {
  mfc::ListViewModel* model = Model(m_hWnd);
  return model ? model->columnCount() : 0;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  const DWORD old = m_hWnd ? m_hWnd->exStyle : 0;
  if (m_hWnd) m_hWnd->exStyle = dwNewStyle;
  if (QTreeView* view = View(m_hWnd)) view->setAllColumnsShowFocus((dwNewStyle & LVS_EX_FULLROWSELECT) != 0);
  return old;
}

DWORD CListCtrl::GetExtendedStyle() const { return m_hWnd ? m_hWnd->exStyle : 0; }

BOOL CListCtrl::DeleteAllItems() {
  mfc::ListViewModel* model = Model(m_hWnd);
  if (!model) return FALSE;
  model->Clear();
  return TRUE;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR text) {
  mfc::ListViewModel* model = Model(m_hWnd);
  if (!model) return -1;
  const int count = model->RowCount();
  if (nItem < 0 || nItem > count) nItem = count;
  if (text) WidenToText(ListView(m_hWnd), 0, text);
  return model->InsertRow(nItem, text ? text : L"");
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR text) {
  mfc::ListViewModel* model = Model(m_hWnd);
  if (!model || !model->SetText(nItem, nSubItem, text ? text : L"")) return FALSE;
  if (text) WidenToText(ListView(m_hWnd), nSubItem, text);
  return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  mfc::ListViewModel* model = Model(m_hWnd);
  return model ? CString(model->Text(nItem, nSubItem)) : CString();
}

int CListCtrl::GetItemCount() const {
  mfc::ListViewModel* model = Model(m_hWnd);
  return model ? model->RowCount() : 0;
}

UINT CListCtrl::GetSelectedCount() const {
  QTreeView* view = View(m_hWnd);
  return view ? static_cast<UINT>(view->selectionModel()->selectedRows().size()) : 0;
}

int CListCtrl::GetNextItem(int nItem, UINT nFlags) const {
  QTreeView* view = View(m_hWnd);
  if (!view) return -1;
  const int count = view->model()->rowCount();
  for (int i = nItem + 1; i < count; ++i)
    if (!(nFlags & LVNI_SELECTED) || view->selectionModel()->isRowSelected(i, {})) return i;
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
  QTreeView* view = View(m_hWnd);
  if (!view || nItem < 0 || nItem >= view->model()->rowCount()) return FALSE;
  if (nMask & LVIS_SELECTED) {
    const auto flags = QItemSelectionModel::Rows |
                       ((nState & LVIS_SELECTED) ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Deselect);
    view->selectionModel()->select(view->model()->index(nItem, 0), flags);
  }
  return TRUE;
}
