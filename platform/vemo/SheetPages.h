// A calculation sheet laid out on A4 pages: what the PDF prints and the preview shows, page by
// page, with the footer (the program and its version, "第 N 页 共 M 页") under each page and,
// from the second page on, the title and project over it.
#pragma once
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <vector>

#include "SheetBlock.h"

class SheetPages {
 public:
  // Layout units: pixels at this resolution, the page's top left corner at (0, 0).
  static constexpr int kDpi = 300;

  // running: the header line of the pages after the first; footer: the program and version.
  SheetPages(const std::vector<SheetBlock>& blocks, const QString& running, const QString& project,
             const QString& footer);

  int Count() const { return static_cast<int>(m_pages.size()); }
  static QSizeF PageSize();
  // Paints page (from 0) with painter in layout units.
  void Paint(QPainter& painter, int page) const;

 private:
  enum class Face { Body, Bold, Title, Small };
  struct Item {
    enum class Kind { Text, Cell, Fill, Picture, Drawing } kind;
    QRectF rect;  // a cell's or picture's area; Text: its baseline origin in rect.topLeft()
    QString text;
    Face face = Face::Body;
    int index = -1;  // into m_pictures / m_drawings
  };
  using Page = std::vector<Item>;

  struct Place;
  void LayOut(const std::vector<SheetBlock>& blocks);

  std::vector<Page> m_pages;
  std::vector<QImage> m_pictures;
  std::vector<SheetDrawing> m_drawings;
  QString m_running, m_project, m_footer;
};
