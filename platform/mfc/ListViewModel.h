// The rows of a list-view control in report view: plain wide texts, no per-cell objects, so that
// filling thousands of rows stays cheap. Rows added at the end are announced to the view
// together, at the next turn of the event loop or when the control's selection is used
// (Publish); the view sees the rows announced so far, the control every row. Platform code only.
#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <string>
#include <vector>

namespace mfc {

class ListViewModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The view's side: the rows announced.
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The control's side: every row.
  int RowCount() const { return static_cast<int>(m_rows.size()); }
  void InsertColumn(int column, const QString& heading);
  QString Heading(int column) const { return m_headings.value(column); }
  // Inserts a row whose first cell is text; returns its position.
  int InsertRow(int row, const std::wstring& text);
  bool SetText(int row, int column, const std::wstring& text);
  std::wstring Text(int row, int column) const;
  void Clear();
  // Announces the rows added since the last announcement.
  void Publish();

 private:
  void SchedulePublish();

  QStringList m_headings;
  std::vector<std::vector<std::wstring>> m_rows;
  int m_published = 0;  // rows the view knows: the first m_published of m_rows
  bool m_publishScheduled = false;
};

}  // namespace mfc
