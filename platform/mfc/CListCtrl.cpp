#include "CListCtrl.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ListViewModel.h"
#include "QtText.h"
#include "WindowImpl.h"

namespace {

// The list's font is the template font; the cell's margins are the style's focus frame. Every
// list has the same: they are taken from the first list at its first call.
struct CellMetrics {
  bool known = false;
  int widestGlyph = 0;
  int margins = 0;
};
CellMetrics cellMetrics;

// The control's view and rows, kept with its window at the first call.
struct ListParts {
  QTreeView* view = nullptr;
  mfc::ListViewModel* model = nullptr;
  explicit operator bool() const { return model != nullptr; }
};

// The rows kept at an earlier call, of a control whose widget is still there.
mfc::ListViewModel* KeptModelOf(HWND h) {
  mfc::ListViewModel* model = h ? h->listModel : nullptr;
  return model && h->widget ? model : nullptr;
}

ListParts PartsOf(HWND h) {
  if (!h || !h->widget) return {};
  if (!h->listModel) {
    auto* view = qobject_cast<QTreeView*>(h->widget.data());
    if (!view) return {};
    h->listView = view;
    h->listModel = static_cast<mfc::ListViewModel*>(view->model());
    if (!cellMetrics.known)
      cellMetrics = {true, QFontMetrics(mfc::TemplateFont()).maxWidth(),
                     2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1)};
  }
  return {h->listView, h->listModel};
}

// The view, for its selection and columns: it knows every row first.
QTreeView* View(HWND h) {
  const ListParts list = PartsOf(h);
  if (list) list.model->Publish();
  return list.view;
}

// Whether the text could be wider than its column: a text of n characters is never wider than n
// of the font's widest glyphs, which spares measuring the many short ones.
bool MayBeWiderThanColumn(size_t length, int columnWidth) {
  return static_cast<long long>(length) * cellMetrics.widestGlyph + cellMetrics.margins > columnWidth;
}

// A text and its advance in the list's font, shaped once per program: a list's texts repeat (a
// column of a few values down thousands of rows).
using MeasuredText = std::pair<const std::wstring, int>;

const MeasuredText& Measured(const QTreeView* view, std::wstring_view text) {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>()(text); }
  };
  static std::unordered_map<std::wstring, int, Hash, std::equal_to<>> advances;
  auto known = advances.find(text);
  if (known == advances.end()) {
    const QString shaped = QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
    known = advances.emplace(text, view->fontMetrics().horizontalAdvance(shaped)).first;
  }
  return *known;
}

// Widens the column to a text that may be wider, so that no cell is cut. A column's last text is
// known without a look-up (the measured texts stay where they are). The rows are not announced
// for it: a column's width needs none of them.
void WidenToText(ListParts list, int column, std::wstring_view text) {
  static std::array<const MeasuredText*, 16> lastOfColumn{};
  const MeasuredText*& last = lastOfColumn[static_cast<size_t>(column) % lastOfColumn.size()];
  if (!last || last->first != text) [[unlikely]]
    last = &Measured(list.view, text);
  const int needed = last->second + cellMetrics.margins;
  if (needed > list.model->ColumnWidth(column)) list.view->setColumnWidth(column, needed);
}

std::wstring_view TextOf(LPCTSTR text) { return text ? std::wstring_view(text) : std::wstring_view(); }

// Any row anywhere, where filling's way does not serve.
[[gnu::noinline]] int InsertAnyItem(HWND h, int nItem, LPCTSTR text) {
  const ListParts list = PartsOf(h);
  if (!list) return -1;
  const std::wstring_view wide = TextOf(text);
  // Before the first column there is none to widen.
  if (text && MayBeWiderThanColumn(wide.size(), list.model->ColumnWidth(0)) && list.model->columnCount() > 0)
      [[unlikely]]
    WidenToText(list, 0, wide);
  return list.model->InsertRow(nItem < 0 ? list.model->RowCount() : nItem, wide);
}

// Any text into any cell, where filling's way does not serve. Kept out of SetItemText, whose way
// for filling then needs no registers saved.
[[gnu::noinline]] BOOL SetAnyItemText(HWND h, int nItem, int nSubItem, LPCTSTR text) {
  const ListParts list = PartsOf(h);
  if (!list) return FALSE;
  const std::wstring_view wide = TextOf(text);
  if (!list.model->SetText(nItem, nSubItem, wide)) return FALSE;
  if (text && MayBeWiderThanColumn(wide.size(), list.model->ExistingColumnWidth(nSubItem))) [[unlikely]]
    WidenToText(list, nSubItem, wide);
  return TRUE;
}

}  // namespace

int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int /*nFormat*/, int nWidth, int /*nSubItem*/) {
  const ListParts list = PartsOf(m_hWnd);
  if (!list) return -1;
  if (nCol < 0 || nCol > list.model->columnCount()) nCol = list.model->columnCount();
  list.model->InsertColumn(nCol, mfc::ToQt(heading ? heading : L""));
  // A column is never narrower than its heading, drawn in the list's font between the header's
  // margins (the header's own size hint measures in bold, which loads a font of its own).
  QTreeView* view = list.view;
  if (nWidth >= 0) {
    const int margins = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view->header());
    const int headingWidth = view->fontMetrics().horizontalAdvance(list.model->Heading(nCol)) + margins;
    view->setColumnWidth(nCol, std::max(nWidth, headingWidth));
  }
  list.model->KeepColumnWidth(nCol, view->columnWidth(nCol));
  return nCol;
}

int CListCtrl::GetColumnCount() const {
  const ListParts list = PartsOf(m_hWnd);
  return list ? list.model->columnCount() : 0;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  const DWORD old = m_hWnd ? m_hWnd->exStyle : 0;
  if (m_hWnd) m_hWnd->exStyle = dwNewStyle;
  if (QTreeView* view = View(m_hWnd)) view->setAllColumnsShowFocus((dwNewStyle & LVS_EX_FULLROWSELECT) != 0);
  return old;
}

DWORD CListCtrl::GetExtendedStyle() const { return m_hWnd ? m_hWnd->exStyle : 0; }

BOOL CListCtrl::DeleteAllItems() {
  const ListParts list = PartsOf(m_hWnd);
  if (!list) return FALSE;
  list.model->Clear();
  return TRUE;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR text) {
  const HWND h = m_hWnd;
  mfc::ListViewModel* model = text ? KeptModelOf(h) : nullptr;
  // A row added at the end reaches the view only at the next announcement: its first column may
  // as well be widened after adding it.
  if (model && (nItem < 0 || nItem >= model->RowCount())) [[likely]] {
    const int row = model->RowCount();
    const size_t length = model->AppendRow(text);
    if (length != mfc::ListViewModel::kNotSet) [[likely]] {
      if (MayBeWiderThanColumn(length, model->ColumnWidth(0)) && model->columnCount() > 0) [[unlikely]]
        WidenToText({h->listView, model}, 0, {text, length});
      return row;
    }
  }
  return InsertAnyItem(h, nItem, text);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR text) {
  const HWND h = m_hWnd;
  if (mfc::ListViewModel* model = text ? KeptModelOf(h) : nullptr) [[likely]] {
    const size_t length = model->SetNewCellText(nItem, nSubItem, text);
    if (length != mfc::ListViewModel::kNotSet) [[likely]] {
      if (MayBeWiderThanColumn(length, model->ExistingColumnWidth(nSubItem))) [[unlikely]]
        WidenToText({h->listView, model}, nSubItem, {text, length});
      return TRUE;
    }
  }
  return SetAnyItemText(h, nItem, nSubItem, text);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  const ListParts list = PartsOf(m_hWnd);
  return list ? CString(list.model->Text(nItem, nSubItem)) : CString();
}

int CListCtrl::GetItemCount() const {
  const ListParts list = PartsOf(m_hWnd);
  return list ? list.model->RowCount() : 0;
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
