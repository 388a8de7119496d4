// The rows of a list-view control in report view. Every cell's text lies in one growing buffer of
// wide characters and every cell is an (offset, length) pair in one array of rows × columns, so
// that filling thousands of rows costs a few allocations and destroying them a few frees. Rows
// added at the end are announced to the view together, at the next turn of the event loop or when
// the control's selection is used (Publish); the view sees the rows announced so far, the control
// every row. Platform code only.
#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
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
  bool SetText(int row, int column, std::wstring_view text);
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
    std::uint32_t offset = 0;  // in m_texts
    std::uint32_t length = 0;
  };

  std::wstring_view CellText(int row, int column) const;
  void Store(Cell& cell, std::wstring_view text);
  void Compact();
  void SchedulePublish();

  QStringList m_headings;
  std::vector<int> m_widths;  // per column
  // A row has a cell per column, and its first one while there is no column yet.
  size_t m_stride = 1;
  int m_rows = 0;
  std::vector<Cell> m_cells;    // row after row
  std::vector<wchar_t> m_texts;  // the cells' texts, unterminated
  size_t m_unused = 0;           // characters of m_texts that no cell refers to any more
  int m_published = 0;           // rows the view knows: the first m_published
  bool m_publishScheduled = false;
};

}  // namespace mfc
