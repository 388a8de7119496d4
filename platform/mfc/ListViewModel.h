// The rows of a list-view control in report view. Every cell's text lies in one growing buffer of
// UTF-16 code units, as Qt's strings hold them, and every cell is an (offset, length) pair in one
// array of rows × columns, so that filling thousands of rows costs a few allocations and
// destroying them a few frees. Rows added at the end are announced to the view together, at the
// next turn of the event loop or when the control's selection is used (Publish); the view sees
// the rows announced so far, the control every row. Platform code only.
#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mfc {

class ListViewModel final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The view's side: the rows announced.
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The control's side: every row.
  int RowCount() const { return m_rows; }
  // Inserts a column, its cells empty; a position beyond the last column adds it at the end.
  void InsertColumn(int column, const QString& heading);
  QString Heading(int column) const { return m_headings.value(column); }
  // Inserts a row whose first cell is text (beyond the last row: at the end); returns its position.
  int InsertRow(int row, std::wstring_view text);
  // Sets a cell's text; false for a cell that does not exist.
  bool SetText(int row, int column, std::wstring_view text) {
    if (!HasCell(row, column)) return false;
    Store(CellAt(row, column), text);
    if (row < m_published) AnnounceText(row, column);
    return true;
  }
  // Filling's way, in a few instructions and no call, for nearly every text: from a terminated
  // text, read once, below the surrogates and with room after the last text. Each returns the
  // text's length, or kNotSet, having changed nothing, for anything else, which InsertRow and
  // SetText take.
  static constexpr size_t kNotSet = SIZE_MAX;
  // Sets the text of a new cell in a row the view does not know yet.
  size_t SetNewCellText(int row, int column, const wchar_t* text) {
    if (!HasCell(row, column) || row < m_published) return kNotSet;
    Cell& cell = CellAt(row, column);
    if (cell.length != 0) return kNotSet;
    return TakeCopied(cell, CopyToRoom(text));
  }
  // Adds a row at the end whose first cell is text.
  size_t AppendRow(const wchar_t* text) {
    if (m_cells.room() < m_stride) return kNotSet;
    const size_t length = TakeCopied(*m_cells.end(), CopyToRoom(text));
    if (length == kNotSet) return kNotSet;
    std::fill_n(m_cells.end() + 1, m_stride - 1, Cell{});
    m_cells.Append(m_stride);
    ++m_rows;
    if (!m_publishScheduled) SchedulePublish();
    return length;
  }
  std::wstring Text(int row, int column) const;
  void Clear();
  // Announces the rows added since the last announcement.
  void Publish();

  // The width the view gives a column, kept as the view's header reports it, so that filling need
  // not ask the view for every cell.
  int ColumnWidth(int column) const {
    return column >= 0 && static_cast<size_t>(column) < m_widths.size() ? m_widths[static_cast<size_t>(column)] : 0;
  }
  // The same for a column known to exist.
  int ExistingColumnWidth(int column) const { return m_widths[static_cast<size_t>(column)]; }
  void KeepColumnWidth(int column, int width);

 private:
  struct Cell {
    std::uint32_t offset;  // in m_texts, in code units
    std::uint32_t length;
  };

  // Trivially copyable values in one block from realloc, which grows a large block by moving its
  // pages instead of copying them; room is not initialised. It holds kMost values at most.
  template <class T, size_t kMost>
  class Block {
   public:
    T* begin() const { return m_values.get(); }
    T* end() const { return m_values.get() + m_size; }
    size_t size() const { return m_size; }
    size_t room() const { return m_capacity - m_size; }
    T& operator[](size_t i) const { return m_values.get()[i]; }
    // Room for `count` more values after the last, the block growing to twice its size at least;
    // returns its start.
    T* Reserve(size_t count) {
      if (count > room()) Grow(count);
      return end();
    }
    // Counts `count` values written into the room.
    void Append(size_t count) { m_size += count; }
    // Makes room for `count` values at `position`, moving the later ones back; returns its start.
    T* Open(size_t position, size_t count);
    void Clear() { m_size = 0; }

   private:
    void Grow(size_t count);

    struct Free {
      void operator()(T* values) const { std::free(values); }
    };
    std::unique_ptr<T[], Free> m_values;
    size_t m_size = 0;
    size_t m_capacity = 0;
  };

  // The buffer is compacted once most of it, and more than this, is no cell's text any more.
  static constexpr size_t kCompactAbove = 4096;

  // One unsigned comparison each also refuses negative positions.
  bool HasCell(int row, int column) const {
    return static_cast<unsigned>(row) < static_cast<unsigned>(m_rows) &&
           static_cast<size_t>(static_cast<unsigned>(column)) < static_cast<size_t>(m_headings.size());
  }
  Cell& CellAt(int row, int column) const {
    return m_cells[static_cast<size_t>(row) * m_stride + static_cast<size_t>(column)];
  }
  std::u16string_view CellText(int row, int column) const;
  // Copies the text into the room after the last text; returns its length, or kNotSet at a
  // surrogate or beyond the room, or when a compaction is due.
  size_t CopyToRoom(const wchar_t* text) {
    if (m_unused > kCompactAbove) return kNotSet;
    char16_t* const out = m_texts.end();
    const size_t room = m_texts.room();
    size_t i = 0;
    // One comparison stops at the terminator and at the surrogates alike.
    for (; i < room && static_cast<std::uint32_t>(text[i]) - 1 < 0xD7FF; ++i) out[i] = static_cast<char16_t>(text[i]);
    return text[i] == 0 ? i : kNotSet;
  }
  // Makes the copied text the cell's.
  size_t TakeCopied(Cell& cell, size_t length) {
    if (length == kNotSet) return kNotSet;
    cell = {static_cast<std::uint32_t>(m_texts.size()), static_cast<std::uint32_t>(length)};
    m_texts.Append(length);
    return length;
  }
  void Store(Cell& cell, std::wstring_view text);
  void Compact();
  void AnnounceText(int row, int column);
  // Publishes at the next turn of the event loop; called while none is scheduled.
  void SchedulePublish();

  QStringList m_headings;
  std::vector<int> m_widths;  // per column
  // A row has a cell per column, and its first one while there is no column yet.
  size_t m_stride = 1;
  int m_rows = 0;
  Block<Cell, SIZE_MAX / sizeof(Cell)> m_cells;  // row after row
  // The cells' texts, unterminated, as many code units as a cell can address.
  Block<char16_t, UINT32_MAX> m_texts;
  size_t m_unused = 0;  // code units of m_texts that no cell refers to any more
  int m_published = 0;  // rows the view knows: the first m_published
  bool m_publishScheduled = false;
};

}  // namespace mfc
