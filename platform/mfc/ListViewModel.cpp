#include "ListViewModel.h"

namespace mfc {

int ListViewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ListViewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return Text(index.row(), index.column());
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return Heading(section);
}

void ListViewModel::InsertColumn(int column, const QString& heading) {
  beginInsertColumns({}, column, column);
  m_headings.insert(column, heading);
  for (QStringList& row : m_rows)
    if (row.size() > column) row.insert(column, QString());
  endInsertColumns();
}

int ListViewModel::InsertRow(int row, const QString& text) {
  beginInsertRows({}, row, row);
  m_rows.insert(m_rows.begin() + row, QStringList{text});
  endInsertRows();
  return row;
}

bool ListViewModel::SetText(int row, int column, const QString& text) {
  if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0 || column >= m_headings.size()) return false;
  QStringList& cells = m_rows[static_cast<size_t>(row)];
  while (cells.size() <= column) cells.append(QString());
  cells[column] = text;
  const QModelIndex cell = index(row, column);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
  return true;
}

QString ListViewModel::Text(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return {};
  return m_rows[static_cast<size_t>(row)].value(column);
}

void ListViewModel::Clear() {
  beginResetModel();
  m_rows.clear();
  endResetModel();
}

}  // namespace mfc
