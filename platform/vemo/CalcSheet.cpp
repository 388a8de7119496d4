#include "CalcSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
#include <mfc/ScreenFit.h>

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

// Room on the sign-off lines for the date written by hand.
const QString kDateBlank = QStringLiteral("　　　　年　　月　　日");

QString ToQt(const CString& text) { return QString::fromStdWString(text.str()); }

// The Song-style face the platform stands in for "宋体" with, so that the PDF embeds it.
QFont SheetFont() { return QFont(QStringLiteral("AR PL UMing CN"), 11); }

QString ToQt(const wchar_t* text) { return QString::fromWCharArray(text); }

QString Escaped(const CString& text) {
  QString html = ToQt(text).toHtmlEscaped();
  html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return html;
}

// A text as HTML with its line breaks kept.
QString LinesHtml(const CString& text) { return Escaped(text).replace(QLatin1Char('\n'), QStringLiteral("<br/>")); }

// The record's rows that have something to say: an empty text is left out, not shown as "none".
QString RecordTable(const CurCmdRecord& record) {
  const std::pair<const char16_t*, const CString*> rows[] = {
      {u"计算类型", &record.strType},   {u"计算编号", &record.strNumber},     {u"输入数据", &record.strDimInfo},
      {u"荷载信息", &record.strLoadInfo}, {u"计算结果", &record.strResultInfo}};
  QString html;
  for (const auto& [label, text] : rows) {
    if (text->IsEmpty()) continue;
    html += QStringLiteral("<tr><td width=\"22%\" bgcolor=\"#f0f0f0\"><b>%1</b></td><td>%2</td></tr>")
                .arg(QString::fromUtf16(label), LinesHtml(*text));
  }
  if (html.isEmpty()) return {};
  return QStringLiteral("<h3>计算记录</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" width=\"100%\">") +
         html + QStringLiteral("</table>");
}

// 计算 / 校对 / 审核, each with its name and a line for the date.
QString SignOffTable(const ProjectInfo& info) {
  QString html = QStringLiteral("<p></p><table border=\"1\" cellspacing=\"0\" cellpadding=\"8\" width=\"100%\">");
  for (const ProjectField& field : ProjectFields()) {
    if (field.member == &ProjectInfo::strName || field.member == &ProjectInfo::strNumber) continue;
    html += QStringLiteral("<tr><td width=\"15%\"><b>%1</b></td><td width=\"45%\">%2</td><td>日期：%3</td></tr>")
                .arg(ToQt(field.label), Escaped(info.*field.member), kDateBlank);
  }
  return html + QStringLiteral("</table>");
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

QJsonArray JsonArray(const std::vector<CString>& texts) {
  QJsonArray array;
  for (const CString& text : texts) array.append(ToQt(text));
  return array;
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

CString SheetFooterProgram() { return CString(L"Vemo 结构设计计算工具箱 " VEMO_VERSION_W); }

CalcSheetDocument::CalcSheetDocument(const CString& title, QDate date)
    : m_title(title), m_date(date), m_info(ProjectInfo::Load()) {}

void CalcSheetDocument::SetProject(const CString& name) { m_project = name; }
void CalcSheetDocument::SetProjectInfo(const ProjectInfo& info) { m_info = info; }
void CalcSheetDocument::SetBasis(const CString& text) { m_basis = text; }
void CalcSheetDocument::SetCalcInfo(const CString& text) { m_calc = text; }

const CString& CalcSheetDocument::GetProject() const { return m_project.IsEmpty() ? m_info.strName : m_project; }
void CalcSheetDocument::AddHeading(const CString& text) { m_blocks.push_back(Block{BlockKind::Heading, text, {}}); }
void CalcSheetDocument::AddRow(const CString& text) { m_blocks.push_back(Block{BlockKind::Row, text, {}}); }
void CalcSheetDocument::SetRecord(const CurCmdRecord& record) {
  m_record = record;
  m_basis = record.strBasis;
  m_calc = record.strCalcInfo;
}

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
  if (!GetProject().IsEmpty()) html += QStringLiteral("<p>工程名称：%1</p>").arg(Escaped(GetProject()));
  if (!m_info.strNumber.IsEmpty()) html += QStringLiteral("<p>工程编号：%1</p>").arg(Escaped(m_info.strNumber));
  if (!m_basis.IsEmpty()) html += QStringLiteral("<p>依据：%1</p>").arg(LinesHtml(m_basis));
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
  if (!m_calc.IsEmpty()) html += QStringLiteral("<h3>计算过程</h3><p>%1</p>").arg(LinesHtml(m_calc));
  if (m_record) html += RecordTable(*m_record);
  html += SignOffTable(m_info);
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
                       QStringLiteral("%1　　第 %2 页 共 %3 页").arg(ToQt(SheetFooterProgram())).arg(page + 1).arg(pages));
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
  QJsonArray contents;
  for (const Block& block : m_blocks) {
    switch (block.kind) {
      case BlockKind::Heading: contents.append(QJsonObject{{"heading", ToQt(block.text)}}); break;
      case BlockKind::Row: contents.append(QJsonObject{{"row", ToQt(block.text)}}); break;
      case BlockKind::Table: {
        QJsonArray rows;
        for (const std::vector<CString>& row : block.cells) rows.append(JsonArray(row));
        contents.append(QJsonObject{{"table", rows}});
        break;
      }
      case BlockKind::Picture: {
        const QImage& picture = m_pictures[block.picture];
        contents.append(QJsonObject{{"picture", QJsonArray{picture.width(), picture.height()}}});
        break;
      }
    }
  }
  QJsonObject project;
  for (const ProjectField& field : ProjectFields()) project[ToQt(field.label)] = ToQt(m_info.*field.member);
  const QJsonObject book{{"title", ToQt(m_title)},
                         {"project", ToQt(GetProject())},
                         {"projectInfo", project},
                         {"basis", ToQt(m_basis)},
                         {"calc", ToQt(m_calc)},
                         {"type", ToQt(record.strType)},
                         {"number", ToQt(record.strNumber)},
                         {"dim", ToQt(record.strDimInfo)},
                         {"load", ToQt(record.strLoadInfo)},
                         {"result", ToQt(record.strResultInfo)},
                         {"print", record.nBPrint},
                         {"contents", contents},
                         {"footer", ToQt(SheetFooterProgram())}};
  return QJsonDocument(QJsonObject{{"book", book}}).toJson(QJsonDocument::Compact).toStdString();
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
  dialog.resize(mfc::SizeWithinScreen(&dialog, QSize(700, 760)));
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
