/*
 * Stores list rows as cells pointing into one shared text buffer and shows the view only a leading
 * part of them. InsertRow and SetText write through Store, which reuses a cell's place or appends,
 * and calls Compact when much of the buffer is dead. A row inserted among the published ones is
 * announced at once; a later one waits for Publish, which SchedulePublish queues. Between calls
 * m_cells holds m_rows × m_stride entries, and Qt needs each change the view can see to lie
 * between the matching begin and end calls.
 */
#include "ListViewModel.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace mfc {

namespace {
// The buffer is compacted once most of it, and more than this, is no cell's text any more.
constexpr size_t kCompactAbove = 4096;
}  // namespace

int ListViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_published; }

int ListViewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_published) return {};
  const std::wstring_view text = CellText(index.row(), index.column());
  return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return Heading(section);
}

void ListViewModel::InsertColumn(int column, const QString& heading) {
  column = std::clamp(column, 0, columnCount());
  beginInsertColumns({}, column, column);
  // The first column takes over the cells the rows have while there is none.
  if (!m_headings.isEmpty()) {
    const size_t rows = static_cast<size_t>(m_rows);
    // Only the offset pairs move; the texts stay put. With a stride of 2 and a new column 1, row
    // 1's old cells 2 and 3 land at 3 and 5, leaving 4 empty.
    std::vector<Cell> cells(rows * (m_stride + 1));
    for (size_t r = 0; r < rows; ++r) {
      const auto from = m_cells.begin() + static_cast<std::ptrdiff_t>(r * m_stride);
      const auto to = cells.begin() + static_cast<std::ptrdiff_t>(r * (m_stride + 1));
      std::copy(from, from + column, to);
      std::copy(from + column, from + static_cast<std::ptrdiff_t>(m_stride), to + column + 1);
    }
    m_cells = std::move(cells);
    ++m_stride;
  }
  m_headings.insert(column, heading);
  m_widths.insert(m_widths.begin() + column, 0);
  endInsertColumns();
}

int ListViewModel::InsertRow(int row, std::wstring_view text) {
  row = std::clamp(row, 0, RowCount());
  // A row at or beyond m_published is still unknown to the view, so it needs no begin/end pair;
  // Publish covers it later, even when it was inserted between other waiting rows.
  const bool announced = row < m_published;
  if (announced) beginInsertRows({}, row, row);
  const size_t first = static_cast<size_t>(row) * m_stride;
  if (first == m_cells.size()) m_cells.resize(first + m_stride);
  else m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(first), m_stride, Cell{});
  ++m_rows;
  Store(m_cells[first], text);
  if (announced) {
    ++m_published;
    endInsertRows();
  } else {
    SchedulePublish();
  }
  return row;
}

bool ListViewModel::SetText(int row, int column, std::wstring_view text) {
  // Before the first column exists, column 0 is refused here, although InsertRow has filled that
  // cell and Text can read it.
  if (row < 0 || row >= RowCount() || column < 0 || column >= m_headings.size()) return false;
  Store(m_cells[static_cast<size_t>(row) * m_stride + static_cast<size_t>(column)], text);
  if (row < m_published) {
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
  }
  return true;
}

std::wstring ListViewModel::Text(int row, int column) const { return std::wstring(CellText(row, column)); }

std::wstring_view ListViewModel::CellText(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || static_cast<size_t>(column) >= m_stride) return {};
  const Cell& cell = m_cells[static_cast<size_t>(row) * m_stride + static_cast<size_t>(column)];
  return {m_texts.data() + cell.offset, cell.length};
}

// A text no longer than the cell's stays in its place; a longer one goes to the end of the buffer.
void ListViewModel::Store(Cell& cell, std::wstring_view text) {
  // The cell's length is also its capacity: replacing 6 characters with 3 adds 3 to m_unused, and
  // a later text of 5 is appended although the old place once held 6.
  if (text.size() <= cell.length) {
    std::copy(text.begin(), text.end(), m_texts.begin() + cell.offset);
    m_unused += cell.length - text.size();
    cell.length = static_cast<std::uint32_t>(text.size());
    return;
  }
  m_unused += cell.length;
  // Emptied before any Compact, so that the old text is not carried over and the live size matches
  // m_texts.size() - m_unused.
  cell = Cell{};
  constexpr size_t kMost = std::numeric_limits<std::uint32_t>::max();
  if (m_unused > kCompactAbove && m_unused > m_texts.size() / 2) Compact();
  // Offsets are 32-bit, so the buffer may not outgrow kMost; dead characters are reclaimed before
  // giving up. If it throws, the cell is left empty.
  if (text.size() > kMost - m_texts.size()) Compact();
  if (text.size() > kMost - m_texts.size()) throw std::length_error("list-view texts beyond 4 Gi characters");
  cell.offset = static_cast<std::uint32_t>(m_texts.size());
  cell.length = static_cast<std::uint32_t>(text.size());
  m_texts.insert(m_texts.end(), text.begin(), text.end());
}

// Moves every cell's text to the front of the buffer, in the order of the cells.
void ListViewModel::Compact() {
  std::vector<wchar_t> texts;
  texts.reserve(m_texts.size() - m_unused);
  for (Cell& cell : m_cells) {
    const auto from = m_texts.begin() + cell.offset;
    cell.offset = static_cast<std::uint32_t>(texts.size());
    texts.insert(texts.end(), from, from + cell.length);
  }
  m_texts = std::move(texts);
  m_unused = 0;
}

void ListViewModel::Clear() {
  beginResetModel();
  // The room stays for the rows that usually follow.
  m_cells.clear();
  m_rows = 0;
  m_texts.clear();
  m_unused = 0;
  m_published = 0;
  endResetModel();
}

void ListViewModel::Publish() {
  if (m_published == RowCount()) return;
  // With 100 rows published and 103 stored, this announces rows 100 to 102; rowCount changes only
  // after the begin call, as Qt requires.
  beginInsertRows({}, m_published, RowCount() - 1);
  m_published = RowCount();
  endInsertRows();
}

void ListViewModel::KeepColumnWidth(int column, int width) {
  if (column >= 0 && static_cast<size_t>(column) < m_widths.size()) m_widths[static_cast<size_t>(column)] = width;
}

void ListViewModel::SchedulePublish() {
  if (m_publishScheduled) return;
  m_publishScheduled = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared first, so that a row added while the view reacts to Publish can queue another
        // announcement.
        m_publishScheduled = false;
        Publish();
      },
      Qt::QueuedConnection);
}

}  // namespace mfc
