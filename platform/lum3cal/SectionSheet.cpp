#include "SectionSheet.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr const wchar_t* kTitle = L"截面几何特性";
// The picture in pixels: margins for the dimension lines, room on the right for the labels.
constexpr int kDrawingWidth = 560, kDrawingHeight = 420, kMargin = 70, kLabelRoom = 110;
// A tint no antialiased black line or text produces.
const QColor kSectionFill(190, 210, 235);

QString ToQt(const std::wstring& text) { return QString::fromStdWString(text); }

// The Song-style face the platform stands in for "宋体" with, so that the PDF embeds it.
QFont SheetFont() { return QFont(QStringLiteral("AR PL UMing CN"), 11); }

QPolygonF ToQt(const Polygon& polygon, double scale, double x0, double y0) {
  QPolygonF out;
  for (const Point& p : polygon) out << QPointF(kMargin + (p.x - x0) * scale, kDrawingHeight - kMargin - (p.y - y0) * scale);
  return out;
}

// A dimension line from a to b with ticks at both ends and the text beside its middle.
void DrawDimension(QPainter& painter, QPointF a, QPointF b, const QString& text, bool vertical) {
  painter.drawLine(a, b);
  const QPointF tick = vertical ? QPointF(6, 0) : QPointF(0, 6);
  painter.drawLine(a - tick, a + tick);
  painter.drawLine(b - tick, b + tick);
  const QPointF middle = (a + b) / 2;
  if (vertical) {
    painter.save();
    painter.translate(middle + QPointF(-8, 0));
    painter.rotate(-90);
    painter.drawText(QRectF(-100, -20, 200, 18), Qt::AlignCenter, text);
    painter.restore();
  } else {
    painter.drawText(QRectF(middle.x() - 100, middle.y() + 4, 200, 18), Qt::AlignCenter, text);
  }
}

// The thicknesses the overall dimensions do not show: where each points at (section coordinates)
// and its text.
struct Label {
  Point at;
  std::wstring text;
};
std::vector<Label> ThicknessLabels(const SectionInput& in) {
  const std::vector<double>& d = in.dims;
  auto text = [](const wchar_t* symbol, double value) { return std::wstring(symbol) + L"=" + NumberText(value); };
  switch (in.shape) {
    case SectionShape::Tube:
      return {{{d[0] - d[1] / 2, d[0] / 2}, text(L"t", d[1])}};
    case SectionShape::Box:
      return {{{d[0] - d[2] / 2, d[1] / 2}, text(L"t", d[2])}};
    case SectionShape::WeldedI:
      return {{{d[1], d[0] - d[3] / 2}, text(L"tf", d[3])}, {{(d[1] + d[2]) / 2, d[0] / 2}, text(L"tw", d[2])}};
    case SectionShape::Tee:
      return {{{d[1], d[0] - d[3] / 2}, text(L"tf", d[3])}, {{(d[1] + d[2]) / 2, (d[0] - d[3]) / 2}, text(L"tw", d[2])}};
    case SectionShape::Channel:
      return {{{d[1], d[0] - d[3] / 2}, text(L"tf", d[3])}, {{d[2], d[0] / 2}, text(L"tw", d[2])}};
    case SectionShape::Angle:
      return {{{d[1], d[2] / 2}, text(L"t", d[2])}};
    case SectionShape::Rectangle:
    case SectionShape::Circle:
    case SectionShape::Polygon:
      break;
  }
  return {};
}

std::vector<std::vector<CString>> LinesCells(const std::vector<ReportLine>& lines) {
  std::vector<std::vector<CString>> rows;
  for (const ReportLine& l : lines) rows.push_back({l.meaning, l.symbol, l.value, l.unit, l.note});
  return rows;
}


// The section to scale in the drawing's area, its overall dimensions and plate thicknesses.
void PaintSection(QPainter& painter, const SectionInput& input) {
  const Region region = SectionRegion(input);
  const RegionIntegrals extent = IntegrateRegion(region);
  const double width = extent.xmax - extent.xmin, height = extent.ymax - extent.ymin;
  if (!(width > 0 && height > 0)) return;
  // One scale for both directions: the drawing keeps the section's proportions.
  const double scale =
      std::min((kDrawingWidth - kMargin - kLabelRoom) / width, (kDrawingHeight - 2 * kMargin) / height);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = SheetFont();
  font.setPixelSize(17);  // the drawing is printed at about 0.6 of its size
  painter.setFont(font);
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(ToQt(region.outline, scale, extent.xmin, extent.ymin));
  path.closeSubpath();
  for (const Polygon& hole : region.holes) {
    path.addPolygon(ToQt(hole, scale, extent.xmin, extent.ymin));
    path.closeSubpath();
  }
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(kSectionFill);
  painter.drawPath(path);

  const double left = kMargin, right = kMargin + width * scale;
  const double bottom = kDrawingHeight - kMargin, top = bottom - height * scale;
  painter.setPen(QPen(Qt::black, 1));
  DrawDimension(painter, {left, bottom + 24}, {right, bottom + 24}, ToQt(NumberText(width)), false);
  DrawDimension(painter, {left - 24, bottom}, {left - 24, top}, ToQt(NumberText(height)), true);
  for (const Label& label : ThicknessLabels(input)) {
    const QPointF at = ToQt(Polygon{label.at}, scale, extent.xmin, extent.ymin).front();
    const QPointF end = at + QPointF(28, -10);
    painter.drawLine(at, end);
    painter.drawText(QRectF(end.x() + 2, end.y() - 9, 120, 18), Qt::AlignLeft | Qt::AlignVCenter, ToQt(label.text));
  }
  painter.drawText(QRectF(0, 4, kDrawingWidth, 20), Qt::AlignCenter, QStringLiteral("按比例绘制，尺寸单位：mm"));
  painter.restore();
}

}  // namespace

SheetDrawing SectionDrawing(const SectionInput& input) {
  return SheetDrawing{QSizeF(kDrawingWidth, kDrawingHeight), [input](QPainter& painter) { PaintSection(painter, input); }};
}

CalcSheetDocument SectionSheetDocument(const SectionReport& report) {
  CalcSheetDocument sheet(kTitle);
  sheet.AddRow((L"截面：" + report.name + L"　类别：" + report.kind + L"　标准：" + report.standard).c_str());
  sheet.SetBasis(report.standard == L"自定义截面"
                     ? CString(L"自定义截面，截面特性由输入的截面尺寸计算")
                     : CString((report.standard + L"（截面尺寸及特性取自该标准）").c_str()));
  sheet.AddDrawing(SectionDrawing(report.drawing));
  const std::vector<CString> columns = {L"名称", L"符号", L"数值", L"单位", L"说明"};
  sheet.AddHeading(L"输入数据");
  sheet.AddTable(columns, LinesCells(report.inputs));
  sheet.AddHeading(L"截面特性");
  sheet.AddTable(columns, LinesCells(report.properties));
  for (const std::wstring& note : report.notes) sheet.AddRow(note.c_str());
  return sheet;
}

void ShowSectionSheet(const SectionReport& report, QWidget* parent) { ShowCalcSheet(SectionSheetDocument(report), parent); }
