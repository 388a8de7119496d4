// The contents of a calculation sheet in reading order, as every rendering of it (the printed
// pages, the preview, the word-processor document) takes them, so that all show the same.
#pragma once
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;

// A vector drawing: paint draws it in a size.width() × size.height() area of screen pixels,
// so lines stay lines and texts stay texts on paper.
struct SheetDrawing {
  QSizeF size;
  std::function<void(QPainter&)> paint;
};

// The lines of a paragraph's or a cell's text.
inline QStringList SheetLines(const QString& text) {
  return (text.contains(QLatin1Char('\r')) ? QString(text).remove(QLatin1Char('\r')) : text).split(QLatin1Char('\n'));
}

struct SheetBlock {
  enum class Kind {
    Title,      // the sheet's title, centred
    Note,       // a line to the right (the date)
    Heading,
    Paragraph,  // lines split at "\n" or "\r\n"; blanks kept
    Table,      // cells[0] is the heading row, repeated on every page the table runs onto
    Picture,
    Drawing,
  };
  Kind kind = Kind::Paragraph;
  QString text;
  std::vector<QStringList> cells;  // texts split into lines as a paragraph's
  // A table's column widths as parts of the text width (empty: by their contents); a table
  // with widths spans the text width, its first column a label column.
  std::vector<double> widths;
  bool headingRow = true;  // a table's first row is a heading row
  QImage picture;
  SheetDrawing drawing;
};
