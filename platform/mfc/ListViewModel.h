// The rows of a list-view control in report view: plain texts, no per-cell objects, so that
// filling thousands of rows stays cheap. Platform code only.
#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace mfc {

class ListViewModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void InsertColumn(int column, const QString& heading);
  QString Heading(int column) const { return m_headings.value(column); }
  // Inserts a row whose first cell is text; returns its position.
  int InsertRow(int row, const QString& text);
  bool SetText(int row, int column, const QString& text);
  QString Text(int row, int column) const;
  void Clear();

 private:
  QStringList m_headings;
  std::vector<QStringList> m_rows;
};

}  // namespace mfc
