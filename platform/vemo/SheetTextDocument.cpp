/*
 * Every block is appended at one cursor that stays at the end of the document, so the order of the
 * blocks is the order of the text. Text blocks become paragraphs, tables become text tables, and
 * pictures and drawings both become images stored as resources of the document. NewBlock starts
 * each paragraph and image, while a table is inserted directly and the cursor is then moved out of
 * it. The footer goes in last, as a paragraph of its own.
 */
#include "SheetTextDocument.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace {

// The two widths are the same length, 620 * 72 / 96 = 465, so they must change together: images
// are limited by the first, table columns by the second.
constexpr double kTextWidth = 620;   // the text width of an A4 page in screen pixels
constexpr double kTextPoints = 465;  // and in points
constexpr qreal kDrawingScale = 4;  // pixels of a drawing's picture per screen pixel

QTextCharFormat Face(double points, bool bold) {
  QTextCharFormat format;
  format.setFontFamilies({QStringLiteral("AR PL UMing CN")});
  // Qt's ODF writer names the face only when the single-family property is set too.
  format.setProperty(QTextFormat::FontFamily, QStringLiteral("AR PL UMing CN"));
  format.setFontPointSize(points);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  return format;
}

// A new paragraph; the document's first takes the empty block a document starts with.
void NewBlock(QTextCursor& cursor, const QTextBlockFormat& format, const QTextCharFormat& face = {}) {
  // Inserting a block here as well would leave a blank paragraph above the first text.
  if (cursor.document()->isEmpty()) {
    cursor.setBlockFormat(format);
    cursor.setBlockCharFormat(face);
  } else {
    cursor.insertBlock(format, face);
  }
}

void Paragraph(QTextCursor& cursor, const QString& text, const QTextCharFormat& face, Qt::Alignment align,
               double spaceAfter) {
  const QStringList lines = SheetLines(text);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QTextBlockFormat format;
    format.setAlignment(align);
    // Only the last line carries the gap, so the lines of one text stay together: two lines with
    // spaceAfter 8 get margins 0 and 8.
    format.setBottomMargin(i + 1 == lines.size() ? spaceAfter : 0);
    NewBlock(cursor, format, face);
    cursor.insertText(lines[i], face);
  }
}

void Table(QTextCursor& cursor, const SheetBlock& block) {
  int columns = 0;
  // Rows may differ in length; the longest sets the column count and the missing cells of shorter
  // rows stay empty.
  for (const QStringList& row : block.cells) columns = std::max(columns, static_cast<int>(row.size()));
  // insertTable returns null for zero rows or columns, and the table is used below without a
  // check.
  if (block.cells.empty() || columns == 0) return;
  QTextTableFormat format;
  format.setBorder(0.5);
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setBorderCollapse(true);
  format.setCellPadding(4);
  format.setCellSpacing(0);
  format.setHeaderRowCount(block.headingRow ? 1 : 0);
  // Fixed widths: Qt's ODF writer gives percentages the unit pt.
  if (!block.widths.empty()) {
    format.setWidth(QTextLength(QTextLength::FixedLength, kTextPoints));
    QList<QTextLength> widths;
    // Each width is a share of the text width, so 0.2 gives 93 points; columns beyond the end of
    // widths take the last share.
    for (int c = 0; c < columns; ++c)
      widths << QTextLength(QTextLength::FixedLength, kTextPoints * block.widths[std::min<size_t>(c, block.widths.size() - 1)]);
    format.setColumnWidthConstraints(widths);
  }
  QTextTable* table = cursor.insertTable(static_cast<int>(block.cells.size()), columns, format);
  const QTextCharFormat body = Face(10, false), bold = Face(10, true);
  for (int r = 0; r < table->rows(); ++r) {
    const QStringList& row = block.cells[r];
    for (int c = 0; c < columns && c < row.size(); ++c) {
      QTextTableCell cell = table->cellAt(r, c);
      const bool heading = block.headingRow && r == 0;
      if (heading) {
        // Starting from the cell's own format keeps its other properties when only the background
        // changes.
        QTextCharFormat fill = cell.format();
        fill.setBackground(QColor(0xf0, 0xf0, 0xf0));
        cell.setFormat(fill);
      }
      QTextCursor text = cell.firstCursorPosition();
      // insertText turns each newline into a new paragraph inside the cell. Bold follows the same
      // rule as CellFace in the page layout: the heading row, and the first column of a table with
      // given widths.
      text.insertText(SheetLines(row[c]).join(QLatin1Char('\n')), heading || (!block.widths.empty() && c == 0) ? bold : body);
    }
  }
  // insertTable leaves the cursor in the first cell; without this move the next block would land
  // inside the table.
  cursor.movePosition(QTextCursor::End);
}

void Image(QTextCursor& cursor, QTextDocument& document, const QImage& image, QSizeF size) {
  // Height shrinks in proportion: 1240 by 800 becomes 620 by 400.
  if (size.width() > kTextWidth) size *= kTextWidth / size.width();
  // The position grows with each inserted image, so names don't repeat within a document. The
  // resource and the image format must use the same name, or the image is not found.
  const QString name = QStringLiteral("sheet-picture:%1").arg(cursor.position());
  document.addResource(QTextDocument::ImageResource, QUrl(name), image);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  centred.setBottomMargin(8);
  NewBlock(cursor, centred, Face(10, false));
  QTextImageFormat format;
  format.setName(name);
  format.setWidth(size.width());
  format.setHeight(size.height());
  cursor.insertImage(format);
}

// A drawing has no vector form in the document: it goes in as a picture fine enough to print.
QImage DrawingPicture(const SheetDrawing& drawing) {
  QImage image((drawing.size * kDrawingScale).toSize(), QImage::Format_RGB32);
  // With this ratio the painter works in the drawing's own units: a drawing 300 wide fills 1200
  // pixels yet is still painted from 0 to 300.
  image.setDevicePixelRatio(kDrawingScale);
  // A new QImage holds uninitialised pixels, so the background must be filled before painting.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  drawing.paint(painter);
  return image;
}

}  // namespace

void BuildSheetTextDocument(QTextDocument& document, const std::vector<SheetBlock>& blocks, const QString& footer) {
  document.setUndoRedoEnabled(false);
  document.setDefaultFont(QFont(QStringLiteral("AR PL UMing CN"), 10));
  QTextCursor cursor(&document);
  for (const SheetBlock& block : blocks) {
    switch (block.kind) {
      case SheetBlock::Kind::Title: Paragraph(cursor, block.text, Face(16, true), Qt::AlignHCenter, 4); break;
      case SheetBlock::Kind::Note: Paragraph(cursor, block.text, Face(10, false), Qt::AlignRight, 8); break;
      case SheetBlock::Kind::Heading: Paragraph(cursor, block.text, Face(10, true), Qt::AlignLeft, 2); break;
      case SheetBlock::Kind::Paragraph: Paragraph(cursor, block.text, Face(10, false), Qt::AlignLeft, 8); break;
      case SheetBlock::Kind::Table: Table(cursor, block); break;
      case SheetBlock::Kind::Picture: Image(cursor, document, block.picture, block.picture.deviceIndependentSize()); break;
      // Passes the drawing's own size, not the picture's pixel size, which is four times larger
      // each way.
      case SheetBlock::Kind::Drawing: Image(cursor, document, DrawingPicture(block.drawing), block.drawing.size); break;
    }
  }
  Paragraph(cursor, footer, Face(8, false), Qt::AlignLeft, 0);
}
