#include "SectionSheet.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include <mfc/HeadlessDriver.h>
#include <mfc/MessageBox.h>

namespace {

constexpr const wchar_t* kTitle = L"截面几何特性";
// The picture in pixels: margins for the dimension lines, room on the right for the labels.
constexpr int kDrawingWidth = 560, kDrawingHeight = 420, kMargin = 70, kLabelRoom = 110;
const QString kDrawingName = QStringLiteral("section.png");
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

QString Cells(std::initializer_list<QString> cells) {
  QString row = QStringLiteral("<tr>");
  for (const QString& cell : cells) row += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
  return row + QStringLiteral("</tr>");
}

QString LinesTable(const std::vector<ReportLine>& lines) {
  QString html = QStringLiteral(
      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
      "<tr bgcolor=\"#f0f0f0\"><th>名称</th><th>符号</th><th>数值</th><th>单位</th><th>说明</th></tr>");
  for (const ReportLine& l : lines) {
    html += Cells({ToQt(l.meaning), ToQt(l.symbol), ToQt(l.value), ToQt(l.unit), ToQt(l.note)});
  }
  return html + QStringLiteral("</table>");
}

void LoadSheet(QTextDocument& document, const SectionReport& report) {
  document.setDefaultFont(SheetFont());
  document.addResource(QTextDocument::ImageResource, QUrl(kDrawingName), SectionDrawing(report.drawing));
  document.setHtml(ToQt(SectionSheetHtml(report)));
}

std::string LinesJson(const std::vector<ReportLine>& lines) {
  std::string json = "[";
  for (const ReportLine& l : lines) {
    if (json.size() > 1) json += ", ";
    json += "[" + AfxJsonString(l.meaning) + ", " + AfxJsonString(l.symbol) + ", " + AfxJsonString(l.value) + ", " +
            AfxJsonString(l.unit) + ", " + AfxJsonString(l.note) + "]";
  }
  return json + "]";
}

}  // namespace

QImage SectionDrawing(const SectionInput& input) {
  QImage image(kDrawingWidth, kDrawingHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  const Region region = SectionRegion(input);
  const RegionIntegrals extent = IntegrateRegion(region);
  const double width = extent.xmax - extent.xmin, height = extent.ymax - extent.ymin;
  if (!(width > 0 && height > 0)) return image;
  // One scale for both directions: the drawing keeps the section's proportions.
  const double scale =
      std::min((kDrawingWidth - kMargin - kLabelRoom) / width, (kDrawingHeight - 2 * kMargin) / height);

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = SheetFont();
  font.setPixelSize(17);  // the picture is printed at about 0.6 of its size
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
  return image;
}

std::wstring SectionSheetHtml(const SectionReport& report) {
  const QString title = ToQt(kTitle) + QStringLiteral(" 计算书");
  QString html =
      QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>"
                     "<h2 align=\"center\">%1</h2><p align=\"right\">日期：%2</p>"
                     "<p><b>截面：</b>%3　<b>类别：</b>%4　<b>标准：</b>%5</p>"
                     "<p align=\"center\"><img src=\"%6\" width=\"340\"/></p>")
          .arg(title, QDate::currentDate().toString(QStringLiteral("yyyy年M月d日")),
               ToQt(report.name).toHtmlEscaped(), ToQt(report.kind).toHtmlEscaped(),
               ToQt(report.standard).toHtmlEscaped(), kDrawingName);
  html += QStringLiteral("<h3>输入数据</h3>") + LinesTable(report.inputs);
  html += QStringLiteral("<h3>截面特性</h3>") + LinesTable(report.properties);
  for (const std::wstring& note : report.notes) html += QStringLiteral("<p>") + ToQt(note).toHtmlEscaped() + "</p>";
  return (html + QStringLiteral("</body></html>")).toStdWString();
}

bool WriteSectionSheetPdf(const std::wstring& path, const SectionReport& report, std::string& error) {
  QFile file(ToQt(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error = file.errorString().toStdString();
    return false;
  }
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(ToQt(kTitle) + QStringLiteral(" 计算书 ") + ToQt(report.name));
    QTextDocument document;
    LoadSheet(document, report);
    document.print(&writer);
  }
  file.close();
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString().toStdString();
    return false;
  }
  return true;
}

std::string SectionSheetJson(const SectionReport& report) {
  std::string notes = "[";
  for (const std::wstring& note : report.notes) notes += (notes.size() > 1 ? ", " : "") + AfxJsonString(note);
  return "{\"book\": {\"title\": " + AfxJsonString(std::wstring(kTitle)) + ", \"section\": " + AfxJsonString(report.name) +
         ", \"kind\": " + AfxJsonString(report.kind) + ", \"standard\": " + AfxJsonString(report.standard) +
         ", \"inputs\": " + LinesJson(report.inputs) + ", \"properties\": " + LinesJson(report.properties) +
         ", \"notes\": " + notes + "]}}";
}

void ShowSectionSheet(const SectionReport& report, QWidget* parent) {
  if (CHeadlessDriver* driver = AfxGetHeadlessDriver()) {
    driver->Output(SectionSheetJson(report));
    return;
  }
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("计算书 - ") + ToQt(report.name));
  dialog.resize(680, 760);
  auto* preview = new QTextBrowser(&dialog);
  LoadSheet(*preview->document(), report);
  auto* save = new QPushButton(QStringLiteral("保存为PDF"), &dialog);
  auto* close = new QPushButton(QStringLiteral("关闭"), &dialog);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
    QString file = QFileDialog::getSaveFileName(&dialog, QStringLiteral("保存为PDF"),
                                                QDir::home().filePath(ToQt(report.name).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(" 计算书.pdf")),
                                                QStringLiteral("PDF 文件 (*.pdf)"));
    if (file.isEmpty()) return;
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
    std::string error;
    if (!WriteSectionSheetPdf(file.toStdWString(), report, error)) {
      AfxMessageBox((L"保存PDF失败：" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
    }
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(preview);
  layout->addLayout(buttons);
  dialog.exec();
}
