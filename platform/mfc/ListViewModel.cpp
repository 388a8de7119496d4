#include "ListViewModel.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace mfc {

namespace {

// A wide character is a UTF-32 code unit. One that UTF-16 cannot give back (a surrogate, or a value
// beyond U+10FFFF) makes its text kept as the wide characters' halves, behind a lone low surrogate,
// which no UTF-16 text starts with.
constexpr char16_t kHalvesMark = 0xDC00;

bool IsHalves(std::u16string_view units) { return !units.empty() && units[0] == kHalvesMark; }

// Writes the text as UTF-16; false at a character UTF-16 cannot give back. `out` is left at the end.
bool WriteUtf16(std::wstring_view text, char16_t*& out) {
  for (const wchar_t ch : text) {
    const auto code = static_cast<std::uint32_t>(ch);
    if (code < 0xD800) {
      *out++ = static_cast<char16_t>(code);
    } else if (code < 0xE000 || code > 0x10FFFF) {
      return false;
    } else if (code < 0x10000) {
      *out++ = static_cast<char16_t>(code);
    } else {
      *out++ = static_cast<char16_t>(0xD7C0 + (code >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
  }
  return true;
}

// Writes the text as stored, at most 2 × its length + 1 code units; returns their number.
size_t WriteStored(std::wstring_view text, char16_t* start) {
  char16_t* out = start;
  if (!WriteUtf16(text, out)) {
    out = start;
    *out++ = kHalvesMark;
    for (const wchar_t ch : text) {
      const auto code = static_cast<std::uint32_t>(ch);
      *out++ = static_cast<char16_t>(code);
      *out++ = static_cast<char16_t>(code >> 16);
    }
  }
  return static_cast<size_t>(out - start);
}

size_t StoredLength(std::wstring_view text) {
  size_t length = text.size();
  for (const wchar_t ch : text) {
    const auto code = static_cast<std::uint32_t>(ch);
    if (code >= 0xD800 && (code < 0xE000 || code > 0x10FFFF)) return 2 * text.size() + 1;
    length += code > 0xFFFF;
  }
  return length;
}

std::wstring FromStored(std::u16string_view units) {
  std::wstring text;
  if (IsHalves(units)) {
    text.resize((units.size() - 1) / 2);
    for (size_t i = 0; i < text.size(); ++i)
      text[i] = static_cast<wchar_t>(units[2 * i + 1] | static_cast<std::uint32_t>(units[2 * i + 2]) << 16);
    return text;
  }
  text.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    // A high surrogate is always followed by its low one.
    if (unit >= 0xD800 && unit < 0xDC00)
      text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
    else
      text += static_cast<wchar_t>(unit);
  }
  return text;
}
}  // namespace

int ListViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_published; }

int ListViewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_published) return {};
  const std::u16string_view units = CellText(index.row(), index.column());
  if (IsHalves(units)) {
    const std::wstring text = FromStored(units);
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
  }
  // Qt's conversion from wide characters drops a leading byte order mark.
  const size_t skipped = !units.empty() && units[0] == 0xFEFF;
  return QString(reinterpret_cast<const QChar*>(units.data() + skipped),
                 static_cast<qsizetype>(units.size() - skipped));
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
    const size_t before = static_cast<size_t>(column);
    decltype(m_cells) cells;
    Cell* to = cells.Reserve(rows * (m_stride + 1));
    for (size_t r = 0; r < rows; ++r) {
      const Cell* from = m_cells.begin() + r * m_stride;
      to = std::copy(from, from + before, to);
      *to++ = Cell{};
      to = std::copy(from + before, from + m_stride, to);
    }
    cells.Append(rows * (m_stride + 1));
    m_cells = std::move(cells);
    ++m_stride;
  }
  m_headings.insert(column, heading);
  m_widths.insert(m_widths.begin() + column, 0);
  endInsertColumns();
}

int ListViewModel::InsertRow(int row, std::wstring_view text) {
  row = std::clamp(row, 0, RowCount());
  const bool announced = row < m_published;
  if (announced) beginInsertRows({}, row, row);
  Cell* cells = m_cells.Open(static_cast<size_t>(row) * m_stride, m_stride);
  std::fill_n(cells, m_stride, Cell{});
  ++m_rows;
  Store(*cells, text);
  if (announced) {
    ++m_published;
    endInsertRows();
  } else if (!m_publishScheduled) {
    SchedulePublish();
  }
  return row;
}

void ListViewModel::AnnounceText(int row, int column) {
  const QModelIndex cell = index(row, column);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
}

std::wstring ListViewModel::Text(int row, int column) const { return FromStored(CellText(row, column)); }

std::u16string_view ListViewModel::CellText(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || static_cast<size_t>(column) >= m_stride) return {};
  const Cell& cell = CellAt(row, column);
  return {m_texts.begin() + cell.offset, cell.length};
}

// A text no longer than the cell's stays in its place; a longer one goes to the end of the buffer.
void ListViewModel::Store(Cell& cell, std::wstring_view text) {
  if (text.size() <= cell.length) {
    const size_t length = StoredLength(text);
    if (length <= cell.length) {
      WriteStored(text, m_texts.begin() + cell.offset);
      m_unused += cell.length - length;
      cell.length = static_cast<std::uint32_t>(length);
      return;
    }
  }
  m_unused += cell.length;
  cell = Cell{};
  if (m_unused > kCompactAbove && m_unused > m_texts.size() / 2) Compact();
  // The exact length is counted only where the longest it could be comes near the limit.
  size_t room = 2 * text.size() + 1;
  const size_t left = UINT32_MAX - m_texts.size();
  if (room > left) {
    room = StoredLength(text);
    if (room > left) Compact();
    if (room > UINT32_MAX - m_texts.size()) throw std::length_error("list-view texts beyond 4 Gi characters");
  }
  const size_t length = WriteStored(text, m_texts.Reserve(room));
  cell = {static_cast<std::uint32_t>(m_texts.size()), static_cast<std::uint32_t>(length)};
  m_texts.Append(length);
}

// Moves every cell's text to the front of the buffer, in the order of the cells.
void ListViewModel::Compact() {
  size_t live = 0;
  for (const Cell& cell : m_cells) live += cell.length;
  decltype(m_texts) texts;
  char16_t* to = texts.Reserve(live);
  for (Cell& cell : m_cells) {
    const char16_t* from = m_texts.begin() + cell.offset;
    cell.offset = static_cast<std::uint32_t>(to - texts.begin());
    to = std::copy_n(from, cell.length, to);
  }
  texts.Append(live);
  m_texts = std::move(texts);
  m_unused = 0;
}

template <class T, size_t kMost>
void ListViewModel::Block<T, kMost>::Grow(size_t count) {
  if (count > kMost - m_size) throw std::length_error("list-view block beyond its limit");
  const size_t capacity = std::min(std::max({m_size + count, 2 * m_capacity, size_t{64}}), kMost);
  T* grown = static_cast<T*>(std::realloc(m_values.get(), capacity * sizeof(T)));
  if (!grown) throw std::bad_alloc();
  m_values.release();  // realloc has moved or kept the old block
  m_values.reset(grown);
  m_capacity = capacity;
}

template <class T, size_t kMost>
T* ListViewModel::Block<T, kMost>::Open(size_t position, size_t count) {
  Reserve(count);
  T* start = begin() + position;
  std::copy_backward(start, end(), end() + count);
  m_size += count;
  return start;
}

void ListViewModel::Clear() {
  beginResetModel();
  // The room stays for the rows that usually follow.
  m_cells.Clear();
  m_rows = 0;
  m_texts.Clear();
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
