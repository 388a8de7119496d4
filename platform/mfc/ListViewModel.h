// The rows of a list-view control in report view. Every cell's text lies in one growing buffer of
// UTF-16 code units, as Qt's strings hold them, and every cell is an (offset, length) pair in one
// array of rows × columns, so that filling thousands of rows costs a few allocations and
// destroying them a few frees. Rows added at the end are announced to the view together, at the
// next turn of the event loop or when the control's selection is used (Publish); the view sees
// the rows announced so far, the control every row. Platform code only.
#pragma once
#include <QAbstractTableModel>
#include <QStringList>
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
  // Sets a cell's text; false for a cell that does not exist. Inline, as filling calls it for every
  // cell.
  bool SetText(int row, int column, std::wstring_view text) {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_headings.size()) return false;
    Store(m_cells[static_cast<size_t>(row) * m_stride + static_cast<size_t>(column)], text);
    if (row < m_published) AnnounceText(row, column);
    return true;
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

  std::u16string_view CellText(int row, int column) const;
  // Filling stores a text below the surrogates (nearly every text) in a new cell, with room after
  // the last text and no compaction due, in a few instructions; any other goes to StoreAnywhere.
  void Store(Cell& cell, std::wstring_view text) {
    if (cell.length == 0 && m_unused <= kCompactAbove && text.size() <= m_texts.room()) {
      char16_t* out = m_texts.end();
      size_t i = 0;
      while (i < text.size() && static_cast<std::uint32_t>(text[i]) < 0xD800) {
        out[i] = static_cast<char16_t>(text[i]);
        ++i;
      }
      if (i == text.size()) {
        cell = {static_cast<std::uint32_t>(m_texts.size()), static_cast<std::uint32_t>(i)};
        m_texts.Append(i);
        return;
      }
    }
    StoreAnywhere(cell, text);
  }
  void StoreAnywhere(Cell& cell, std::wstring_view text);
  void Compact();
  void AnnounceText(int row, int column);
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
