#include "CalcSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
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

// The wait cursor while a long sheet (a province's towns make many pages) is laid out or written.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

constexpr int kPdfResolution = 300;   // dots per inch of the PDF's layout
constexpr double kScreenDpi = 96.0;   // device-independent pixels per inch
constexpr double kPreviewWidth = 640; // the widest picture in the preview, in screen pixels
constexpr double kFooterMm = 10.0;    // the page number's band at the foot of the body

QString ToQt(const CString& text) { return QString::fromStdWString(text.str()); }

// The Song-style face the platform stands in for "宋体" with, so that the PDF embeds it.
QFont SheetFont() { return QFont(QStringLiteral("AR PL UMing CN"), 11); }

QString Escaped(const CString& text) {
  QString html = ToQt(text).toHtmlEscaped();
  html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return html;
}

// A record text as table cell content: escaped, its line breaks kept.
QString CellHtml(const CString& text) {
  if (text.IsEmpty()) return QStringLiteral("（无）");
  return Escaped(text).replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

QString RecordRow(const QString& label, const CString& text) {
  return QStringLiteral("<tr><td width=\"22%\" bgcolor=\"#f0f0f0\"><b>%1</b></td><td>%2</td></tr>")
      .arg(label, CellHtml(text));
}

QString RecordTable(const CurCmdRecord& record) {
  return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" width=\"100%\">") +
         RecordRow(QStringLiteral("计算类型"), record.strType) + RecordRow(QStringLiteral("计算编号"), record.strNumber) +
         RecordRow(QStringLiteral("输入数据"), record.strDimInfo) +
         RecordRow(QStringLiteral("荷载信息"), record.strLoadInfo) +
         RecordRow(QStringLiteral("计算结果"), record.strResultInfo) + QStringLiteral("</table>");
}

QString TableHtml(const std::vector<std::vector<CString>>& cells) {
  QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
  for (size_t r = 0; r < cells.size(); ++r) {
    html += r == 0 ? QStringLiteral("<tr bgcolor=\"#f0f0f0\">") : QStringLiteral("<tr>");
    for (const CString& cell : cells[r]) html += QStringLiteral("<td>%1</td>").arg(Escaped(cell));
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

std::string JsonArray(const std::vector<CString>& texts) {
  std::string json;
  for (const CString& text : texts) json += (json.empty() ? "" : ", ") + AfxJsonString(text.str());
  return "[" + json + "]";
}

QUrl PictureUrl(int index) { return QUrl(QStringLiteral("sheet-picture:%1").arg(index)); }

// The size of a picture on the sheet, in screen pixels.
QSizeF PictureSize(const QImage& picture, double maxWidth) {
  QSizeF size = picture.deviceIndependentSize();
  if (size.width() > maxWidth) size *= maxWidth / size.width();
  return size;
}

}  // namespace

CalcSheetSink::~CalcSheetSink() = default;

CalcSheetDocument::CalcSheetDocument(const CString& title, QDate date) : m_title(title), m_date(date) {}

void CalcSheetDocument::SetProject(const CString& name) { m_project = name; }
void CalcSheetDocument::AddHeading(const CString& text) { m_blocks.push_back(Block{BlockKind::Heading, text, {}}); }
void CalcSheetDocument::AddRow(const CString& text) { m_blocks.push_back(Block{BlockKind::Row, text, {}}); }
void CalcSheetDocument::SetRecord(const CurCmdRecord& record) { m_record = record; }

void CalcSheetDocument::AddTable(const std::vector<CString>& columns, const std::vector<std::vector<CString>>& rows) {
  Block block{BlockKind::Table, {}, {columns}};
  block.cells.insert(block.cells.end(), rows.begin(), rows.end());
  m_blocks.push_back(std::move(block));
}

void CalcSheetDocument::AddPicture(const QImage& picture) {
  m_pictures.push_back(picture);
  m_blocks.push_back(Block{BlockKind::Picture, {}, {}, static_cast<int>(m_pictures.size()) - 1});
}

CString CalcSheetDocument::Html(double maxPictureWidth) const {
  const QString heading = ToQt(m_title).toHtmlEscaped();
  QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1 计算书</title></head><body>"
                                "<h2 align=\"center\">%1 计算书</h2><p align=\"right\">日期：%2</p>")
                     .arg(heading, m_date.toString(QStringLiteral("yyyy年M月d日")));
  if (!m_project.IsEmpty()) html += QStringLiteral("<p>工程名称：%1</p>").arg(ToQt(m_project).toHtmlEscaped());
  for (const Block& block : m_blocks) {
    switch (block.kind) {
      case BlockKind::Heading: html += QStringLiteral("<h3>%1</h3>").arg(Escaped(block.text)); break;
      case BlockKind::Row:
        html += QStringLiteral("<p style=\"white-space: pre-wrap\">%1</p>").arg(Escaped(block.text));
        break;
      case BlockKind::Table: html += TableHtml(block.cells); break;
      case BlockKind::Picture: {
        const QSizeF size = PictureSize(m_pictures[block.picture], maxPictureWidth);
        html += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"/></p>")
                    .arg(PictureUrl(block.picture).toString())
                    .arg(size.width())
                    .arg(size.height());
        break;
      }
    }
  }
  if (m_record) html += QStringLiteral("<h3>计算记录</h3>") + RecordTable(*m_record);
  return CString((html + QStringLiteral("</body></html>")).toStdWString());
}

void CalcSheetDocument::Load(QTextDocument& document, double maxPictureWidth) const {
  document.setDefaultFont(SheetFont());
  for (size_t i = 0; i < m_pictures.size(); ++i)
    document.addResource(QTextDocument::ImageResource, PictureUrl(static_cast<int>(i)), m_pictures[i]);
  document.setHtml(ToQt(Html(maxPictureWidth)));
}

BOOL CalcSheetDocument::WritePdf(const CString& path, std::string& error) const {
  QFile file(ToQt(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error = file.errorString().toStdString();
    return FALSE;
  }
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 15), QPageLayout::Millimeter);
    writer.setResolution(kPdfResolution);
    writer.setTitle(ToQt(m_title) + QStringLiteral(" 计算书"));
    writer.setCreator(QStringLiteral("vemo"));

    const QSizeF body = writer.pageLayout().paintRectPixels(kPdfResolution).size();
    const double footer = kFooterMm / 25.4 * kPdfResolution;
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setPageSize(QSizeF(body.width(), body.height() - footer));
    // Picture sizes are screen pixels: the layout scales them to the writer's resolution.
    Load(document, body.width() * kScreenDpi / kPdfResolution);

    QPainter painter(&writer);
    const int pages = document.pageCount();
    const double pageHeight = document.pageSize().height();
    for (int page = 0; page < pages; ++page) {
      if (page > 0) writer.newPage();
      painter.save();
      painter.translate(0, -page * pageHeight);
      document.drawContents(&painter, QRectF(0, page * pageHeight, body.width(), pageHeight));
      painter.restore();
      painter.setFont(SheetFont());
      painter.drawText(QRectF(0, pageHeight, body.width(), footer), Qt::AlignHCenter | Qt::AlignBottom,
                       QStringLiteral("第 %1 页  共 %2 页").arg(page + 1).arg(pages));
    }
  }
  file.close();
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString().toStdString();
    return FALSE;
  }
  return TRUE;
}

std::string CalcSheetDocument::Json() const {
  const CurCmdRecord record = m_record.value_or(CurCmdRecord{});
  std::string contents;
  for (const Block& block : m_blocks) {
    if (!contents.empty()) contents += ", ";
    switch (block.kind) {
      case BlockKind::Heading: contents += "{\"heading\": " + AfxJsonString(block.text.str()) + "}"; break;
      case BlockKind::Row: contents += "{\"row\": " + AfxJsonString(block.text.str()) + "}"; break;
      case BlockKind::Table: {
        std::string rows;
        for (const std::vector<CString>& row : block.cells) rows += (rows.empty() ? "" : ", ") + JsonArray(row);
        contents += "{\"table\": [" + rows + "]}";
        break;
      }
      case BlockKind::Picture: {
        const QImage& picture = m_pictures[block.picture];
        contents += "{\"picture\": [" + std::to_string(picture.width()) + ", " + std::to_string(picture.height()) + "]}";
        break;
      }
    }
  }
  return "{\"book\": {\"title\": " + AfxJsonString(m_title.str()) + ", \"project\": " +
         AfxJsonString(m_project.str()) + ", \"type\": " + AfxJsonString(record.strType.str()) +
         ", \"number\": " + AfxJsonString(record.strNumber.str()) + ", \"dim\": " +
         AfxJsonString(record.strDimInfo.str()) + ", \"load\": " + AfxJsonString(record.strLoadInfo.str()) +
         ", \"result\": " + AfxJsonString(record.strResultInfo.str()) + ", \"print\": " +
         std::to_string(record.nBPrint) + ", \"contents\": [" + contents + "]}}";
}

void ShowCalcSheet(const CalcSheetDocument& sheet, QWidget* parent) {
  if (CHeadlessDriver* driver = AfxGetHeadlessDriver()) {
    driver->Output(sheet.Json());
    if (auto* sink = dynamic_cast<CalcSheetSink*>(driver)) sink->TakeCalcSheet(sheet);
    return;
  }
  const QString title = ToQt(sheet.GetTitle());
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("计算书 - ") + title);
  dialog.resize(700, 760);
  auto* preview = new QTextBrowser(&dialog);
  {
    WaitCursor wait;
    sheet.Load(*preview->document(), kPreviewWidth);
  }
  auto* save = new QPushButton(QStringLiteral("保存为PDF"), &dialog);
  auto* close = new QPushButton(QStringLiteral("关闭"), &dialog);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
    QString file = QFileDialog::getSaveFileName(&dialog, QStringLiteral("保存为PDF"),
                                                QDir::home().filePath(title + QStringLiteral(" 计算书.pdf")),
                                                QStringLiteral("PDF 文件 (*.pdf)"));
    if (file.isEmpty()) return;
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
    std::string error;
    bool written = false;
    {
      WaitCursor wait;
      written = sheet.WritePdf(CString(file.toStdWString()), error);
    }
    if (!written) {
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
