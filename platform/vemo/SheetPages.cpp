#include "SheetPages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <numeric>

namespace {

constexpr double kMm = SheetPages::kDpi / 25.4;          // layout units per millimetre
constexpr double kPt = SheetPages::kDpi / 72.0;          // layout units per point
constexpr double kScreenPixel = SheetPages::kDpi / 96.0;  // layout units per screen pixel
constexpr double kPageWidth = 210 * kMm, kPageHeight = 297 * kMm;
constexpr double kLeft = 25 * kMm, kRight = kPageWidth - 20 * kMm;  // room for binding on the left
constexpr double kTop = 20 * kMm, kBottom = kPageHeight - 20 * kMm;
constexpr double kRunningBaseline = 13 * kMm, kFooterBaseline = kPageHeight - 10 * kMm;
constexpr double kCellPadX = 1.2 * kMm, kCellPadY = 0.5 * kMm;
constexpr double kGap = 2.5 * kMm;  // between blocks
constexpr double kLineWidth = 0.5 * kPt;
const QColor kHeadingRowFill(0xf0, 0xf0, 0xf0);

// The Song-style face the platform stands in for "宋体" with, so that the PDF embeds it; sizes in
// layout units, so that the same layout prints and previews alike.
QFont Font(int points, bool bold) {
  QFont font(QStringLiteral("AR PL UMing CN"));
  font.setPixelSize(static_cast<int>(points * kPt + 0.5));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

struct Faces {
  QFont fonts[4] = {Font(10, false), Font(10, true), Font(16, true), Font(8, false)};
  QFontMetricsF metrics[4] = {QFontMetricsF(fonts[0]), QFontMetricsF(fonts[1]), QFontMetricsF(fonts[2]),
                              QFontMetricsF(fonts[3])};
};

const Faces& SheetFaces() {
  static const Faces faces;
  return faces;
}

double LineHeight(int face) { return SheetFaces().metrics[face].lineSpacing() * 1.2; }

// The text broken into lines no wider than width: at its "\n", then where a line is too wide.
QStringList Wrapped(const QString& text, int face, double width) {
  const QFontMetricsF& metrics = SheetFaces().metrics[face];
  QStringList lines;
  for (const QString& line : SheetLines(text)) {
    if (metrics.horizontalAdvance(line) <= width) {
      lines << line;
      continue;
    }
    QTextLayout layout(line, SheetFaces().fonts[face]);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
      part.setLineWidth(width);
      lines << line.mid(part.textStart(), part.textLength());
    }
    layout.endLayout();
  }
  return lines;
}

// A table's rows as laid out: each cell's lines, each row's height.
struct TableLayout {
  std::vector<double> columns;  // widths
  std::vector<std::vector<QStringList>> lines;
  std::vector<double> heights;
  double Height(size_t from = 0) const { return std::accumulate(heights.begin() + from, heights.end(), 0.0); }
};

int CellFace(const SheetBlock& table, size_t row, size_t column) {
  const bool heading = table.headingRow && row == 0;
  const bool label = !table.widths.empty() && column == 0;
  return static_cast<int>(heading || label ? 1 : 0);
}

// Columns as wide as their contents when the table fits the width; else the narrow ones keep
// theirs and the wide ones share the rest in proportion, their cells wrapping.
std::vector<double> SharedWidths(std::vector<double> natural, double width) {
  double total = std::accumulate(natural.begin(), natural.end(), 0.0);
  if (total <= width) return natural;
  std::vector<bool> fixed(natural.size(), false);
  double room = width, shared = total;
  for (bool changed = true; changed;) {
    changed = false;
    size_t open = std::count(fixed.begin(), fixed.end(), false);
    for (size_t c = 0; c < natural.size() && open > 0; ++c)
      if (!fixed[c] && natural[c] <= room / open) {
        fixed[c] = changed = true;
        room -= natural[c];
        shared -= natural[c];
      }
  }
  for (size_t c = 0; c < natural.size(); ++c)
    if (!fixed[c]) natural[c] *= room / shared;
  return natural;
}

TableLayout LayOutTable(const SheetBlock& table) {
  TableLayout layout;
  size_t columnCount = 0;
  for (const QStringList& row : table.cells) columnCount = std::max<size_t>(columnCount, row.size());
  const double textWidth = kRight - kLeft;
  if (!table.widths.empty()) {
    for (size_t c = 0; c < columnCount; ++c) layout.columns.push_back(textWidth * table.widths[std::min(c, table.widths.size() - 1)]);
  } else {
    // As wide as the widest cell of each column; a table wider than the text shares the width in
    // proportion, its cells wrapping.
    std::vector<double> natural(columnCount, 0);
    for (size_t r = 0; r < table.cells.size(); ++r)
      for (size_t c = 0; c < static_cast<size_t>(table.cells[r].size()); ++c)
        for (const QString& line : SheetLines(table.cells[r][c]))
          natural[c] = std::max(natural[c], SheetFaces().metrics[CellFace(table, r, c)].horizontalAdvance(line));
    for (double& width : natural) width += 2 * kCellPadX + 1;
    layout.columns = SharedWidths(natural, textWidth);
  }
  for (size_t r = 0; r < table.cells.size(); ++r) {
    std::vector<QStringList> row;
    double height = 0;
    for (size_t c = 0; c < columnCount; ++c) {
      const int face = CellFace(table, r, c);
      const QString text = c < static_cast<size_t>(table.cells[r].size()) ? table.cells[r][c] : QString();
      row.push_back(Wrapped(text, face, layout.columns[c] - 2 * kCellPadX));
      height = std::max(height, row.back().size() * LineHeight(face));
    }
    layout.lines.push_back(std::move(row));
    layout.heights.push_back(height + 2 * kCellPadY);
  }
  return layout;
}

// A picture's or drawing's size on paper: as wide as on the screen, at most the text width and
// the text height.
QSizeF PaperSize(QSizeF screen) {
  QSizeF size = screen * kScreenPixel;
  if (size.width() > kRight - kLeft) size *= (kRight - kLeft) / size.width();
  if (size.height() > kBottom - kTop) size *= (kBottom - kTop) / size.height();
  return size;
}

}  // namespace

// Where the next item goes: the page being filled and the height used on it.
struct SheetPages::Place {
  SheetPages& pages;
  double y = kTop;

  Page& Current() { return pages.m_pages.back(); }
  double Room() const { return kBottom - y; }
  bool AtTop() const { return y <= kTop; }
  void NewPage() {
    pages.m_pages.emplace_back();
    y = kTop;
  }
  // A new page unless height fits on this one (or the page is still empty).
  void Need(double height) {
    if (height > Room() && !AtTop()) NewPage();
  }
  void Text(double x, double top, const QString& text, Face face) {
    Current().push_back(Item{Item::Kind::Text, QRectF(x, top + SheetFaces().metrics[int(face)].ascent(), 0, 0), text, face});
  }
  // Lines of one face, each starting a new page when it does not fit.
  void Lines(const QStringList& lines, Face face, Qt::Alignment align) {
    const double height = LineHeight(int(face));
    for (const QString& line : lines) {
      Need(height);
      const double width = SheetFaces().metrics[int(face)].horizontalAdvance(line);
      const double x = align & Qt::AlignHCenter ? (kLeft + kRight - width) / 2 : align & Qt::AlignRight ? kRight - width : kLeft;
      Text(x, y, line, face);
      y += height;
    }
  }
  void Row(const SheetBlock& table, const TableLayout& layout, size_t r) {
    double x = kLeft;
    const double height = layout.heights[r];
    for (size_t c = 0; c < layout.columns.size(); ++c) {
      const QRectF cell(x, y, layout.columns[c], height);
      if (table.headingRow && r == 0) Current().push_back(Item{Item::Kind::Fill, cell, {}});
      Current().push_back(Item{Item::Kind::Cell, cell, {}});
      const Face face = static_cast<Face>(CellFace(table, r, c));
      double top = y + kCellPadY;
      for (const QString& line : layout.lines[r][c]) {
        Text(x + kCellPadX, top, line, face);
        top += LineHeight(int(face));
      }
      x += layout.columns[c];
    }
    y += height;
  }
  // A table that fits on a page is kept on one; a longer one repeats its heading row on every
  // page it runs onto.
  void Table(const SheetBlock& table, const TableLayout& layout) {
    if (layout.heights.empty()) return;
    if (layout.Height() <= kBottom - kTop) Need(layout.Height());
    const size_t first = table.headingRow ? 1 : 0;
    if (table.headingRow) {
      Need(layout.heights[0] + (layout.heights.size() > 1 ? layout.heights[1] : 0));
      Row(table, layout, 0);
    }
    for (size_t r = first; r < layout.heights.size(); ++r) {
      if (layout.heights[r] > Room() && !AtTop()) {
        NewPage();
        if (table.headingRow) Row(table, layout, 0);
      }
      Row(table, layout, r);
    }
  }
  void Figure(Item::Kind kind, QSizeF size, int index) {
    Need(size.height());
    Current().push_back(Item{kind, QRectF(QPointF((kLeft + kRight - size.width()) / 2, y), size), {}, Face::Body, index});
    y += size.height();
  }
};

SheetPages::SheetPages(const std::vector<SheetBlock>& blocks, const QString& running, const QString& project,
                       const QString& footer)
    : m_running(running), m_project(project), m_footer(footer) {
  LayOut(blocks);
}

QSizeF SheetPages::PageSize() { return QSizeF(kPageWidth, kPageHeight); }

void SheetPages::LayOut(const std::vector<SheetBlock>& blocks) {
  m_pages.emplace_back();
  Place place{*this};
  const double textWidth = kRight - kLeft;
  // What must stay on the page of a heading: the first line of the block after it, the whole of
  // a short table or a figure.
  std::vector<TableLayout> tables(blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i)
    if (blocks[i].kind == SheetBlock::Kind::Table) tables[i] = LayOutTable(blocks[i]);
  auto start = [&](size_t i) -> double {
    if (i >= blocks.size()) return 0;
    const SheetBlock& next = blocks[i];
    switch (next.kind) {
      case SheetBlock::Kind::Table: {
        const TableLayout& layout = tables[i];
        if (layout.heights.empty()) return 0;
        if (layout.Height() <= kBottom - kTop) return layout.Height();
        return layout.heights[0] + (layout.heights.size() > 1 ? layout.heights[1] : 0);
      }
      case SheetBlock::Kind::Picture: return PaperSize(next.picture.deviceIndependentSize()).height();
      case SheetBlock::Kind::Drawing: return PaperSize(next.drawing.size).height();
      default: return LineHeight(0);
    }
  };
  for (size_t i = 0; i < blocks.size(); ++i) {
    const SheetBlock& block = blocks[i];
    switch (block.kind) {
      case SheetBlock::Kind::Title:
        place.Lines(Wrapped(block.text, int(Face::Title), textWidth), Face::Title, Qt::AlignHCenter);
        break;
      case SheetBlock::Kind::Note:
        place.Lines(Wrapped(block.text, int(Face::Body), textWidth), Face::Body, Qt::AlignRight);
        continue;  // no gap: the note belongs to the title
      case SheetBlock::Kind::Heading: {
        const QStringList lines = Wrapped(block.text, int(Face::Bold), textWidth);
        place.Need(lines.size() * LineHeight(int(Face::Bold)) + start(i + 1));
        place.Lines(lines, Face::Bold, Qt::AlignLeft);
        continue;  // the block under it follows closely
      }
      case SheetBlock::Kind::Paragraph:
        place.Lines(Wrapped(block.text, int(Face::Body), textWidth), Face::Body, Qt::AlignLeft);
        break;
      case SheetBlock::Kind::Table: place.Table(block, tables[i]); break;
      case SheetBlock::Kind::Picture:
        m_pictures.push_back(block.picture);
        place.Figure(Item::Kind::Picture, PaperSize(block.picture.deviceIndependentSize()), int(m_pictures.size()) - 1);
        break;
      case SheetBlock::Kind::Drawing:
        m_drawings.push_back(block.drawing);
        place.Figure(Item::Kind::Drawing, PaperSize(block.drawing.size), int(m_drawings.size()) - 1);
        break;
    }
    place.y += kGap;
  }
}

void SheetPages::Paint(QPainter& painter, int page) const {
  const Faces& faces = SheetFaces();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPen grid(Qt::black, kLineWidth);
  painter.setPen(grid);
  Face face = Face::Body;
  painter.setFont(faces.fonts[0]);
  for (const Item& item : m_pages[page]) {
    switch (item.kind) {
      case Item::Kind::Text:
        if (item.face != face) painter.setFont(faces.fonts[int(face = item.face)]);
        painter.drawText(item.rect.topLeft(), item.text);
        break;
      case Item::Kind::Cell: painter.drawRect(item.rect); break;
      case Item::Kind::Fill: painter.fillRect(item.rect, kHeadingRowFill); break;
      case Item::Kind::Picture: painter.drawImage(item.rect, m_pictures[item.index]); break;
      case Item::Kind::Drawing: {
        const SheetDrawing& drawing = m_drawings[item.index];
        painter.save();
        painter.translate(item.rect.topLeft());
        painter.scale(item.rect.width() / drawing.size.width(), item.rect.height() / drawing.size.height());
        drawing.paint(painter);
        painter.restore();
        painter.setPen(grid);
        painter.setFont(faces.fonts[int(face)]);
        break;
      }
    }
  }
  // The running header from the second page on, the footer on every page.
  painter.setFont(faces.fonts[int(Face::Small)]);
  const QFontMetricsF& small = faces.metrics[int(Face::Small)];
  if (page > 0) {
    painter.drawText(QPointF(kLeft, kRunningBaseline), m_running);
    painter.drawText(QPointF(kRight - small.horizontalAdvance(m_project), kRunningBaseline), m_project);
    painter.drawLine(QPointF(kLeft, kRunningBaseline + small.descent() + kPt), QPointF(kRight, kRunningBaseline + small.descent() + kPt));
  }
  const QString number = QStringLiteral("第 %1 页 共 %2 页").arg(page + 1).arg(Count());
  painter.drawLine(QPointF(kLeft, kFooterBaseline - small.ascent() - kPt), QPointF(kRight, kFooterBaseline - small.ascent() - kPt));
  painter.drawText(QPointF(kLeft, kFooterBaseline), m_footer);
  painter.drawText(QPointF(kRight - small.horizontalAdvance(number), kFooterBaseline), number);
  painter.restore();
}
