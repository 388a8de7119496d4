#include "ListViewModel.h"

#include <algorithm>

namespace mfc {

int ListViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_published; }

int ListViewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_published) return {};
  return QString::fromStdWString(Text(index.row(), index.column()));
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return Heading(section);
}

void ListViewModel::InsertColumn(int column, const QString& heading) {
  beginInsertColumns({}, column, column);
  m_headings.insert(column, heading);
  for (std::vector<std::wstring>& row : m_rows)
    if (static_cast<int>(row.size()) > column) row.insert(row.begin() + column, std::wstring());
  endInsertColumns();
}

int ListViewModel::InsertRow(int row, const std::wstring& text) {
  std::vector<std::wstring> cells(std::max<size_t>(1, static_cast<size_t>(m_headings.size())));
  cells[0] = text;
  if (row >= m_published) {
    m_rows.insert(m_rows.begin() + row, std::move(cells));
    SchedulePublish();
    return row;
  }
  beginInsertRows({}, row, row);
  m_rows.insert(m_rows.begin() + row, std::move(cells));
  ++m_published;
  endInsertRows();
  return row;
}

bool ListViewModel::SetText(int row, int column, const std::wstring& text) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= m_headings.size()) return false;
  std::vector<std::wstring>& cells = m_rows[static_cast<size_t>(row)];
  if (static_cast<int>(cells.size()) <= column) cells.resize(static_cast<size_t>(column) + 1);
  cells[static_cast<size_t>(column)] = text;
  if (row < m_published) {
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
  }
  return true;
}

std::wstring ListViewModel::Text(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0) return {};
  const std::vector<std::wstring>& cells = m_rows[static_cast<size_t>(row)];
  return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : std::wstring();
}

void ListViewModel::Clear() {
  beginResetModel();
  m_rows.clear();
  m_published = 0;
  endResetModel();
}

void ListViewModel::Publish() {
  if (m_published == RowCount()) return;
  beginInsertRows({}, m_published, RowCount() - 1);
  m_published = RowCount();
  endInsertRows();
}

void ListViewModel::SchedulePublish() {
  if (m_publishScheduled) return;
  m_publishScheduled = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_publishScheduled = false;
        Publish();
      },
      Qt::QueuedConnection);
}

}  // namespace mfc
