/*
 * Collects a calculation's texts, tables, pictures and drawings and puts them out as PDF, ODT, one
 * JSON line or a viewer window. The Add methods append to m_blocks in call order, while the
 * setters keep the title data, basis, calculation text and record apart. Blocks() joins both into
 * the full sheet anew at each call, and the PDF and ODT writers both build on it, so they share
 * one content and order. Json() reads the members directly and leaves out the parts Blocks() adds.
 * ShowCalcSheet chooses between a headless driver and the viewer.
 */
#include "CalcSheet.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <mfc/HeadlessDriver.h>
#include <mfc/JsonLine.h>

#include "SheetPages.h"
#include "SheetTextDocument.h"
#include "SheetViewer.h"

namespace {

// Room on the sign-off lines for the date written by hand.
constexpr const char16_t* kDateLine = u"日期：　　　　年　　月　　日";

QString ToQt(const CString& text) { return QString::fromStdWString(text.str()); }
QString ToQt(const wchar_t* text) { return QString::fromWCharArray(text); }

QStringList Cells(const std::vector<CString>& texts) {
  QStringList cells;
  for (const CString& text : texts) cells << ToQt(text);
  return cells;
}

SheetBlock Text(SheetBlock::Kind kind, const QString& text) {
  SheetBlock block;
  block.kind = kind;
  block.text = text;
  return block;
}

// A label column and the texts beside it, as wide as the text.
SheetBlock LabelTable(std::vector<QStringList> rows, std::vector<double> widths) {
  SheetBlock block;
  block.kind = SheetBlock::Kind::Table;
  block.cells = std::move(rows);
  block.widths = std::move(widths);
  // The first row is data like the others, not column titles.
  block.headingRow = false;
  return block;
}

// The record's rows that have something to say: an empty text is left out, not shown as "none".
std::vector<QStringList> RecordRows(const CurCmdRecord& record) {
  const std::pair<const char16_t*, const CString*> rows[] = {
      {u"计算类型", &record.strType},     {u"计算编号", &record.strNumber},     {u"输入数据", &record.strDimInfo},
      {u"荷载信息", &record.strLoadInfo}, {u"计算结果", &record.strResultInfo}};
  std::vector<QStringList> cells;
  for (const auto& [label, text] : rows) {
    // Line ends at the tail are cut so they add no blank lines to the cell; leading spaces stay.
    // The trimmed copy serves only the emptiness test: "C30\r\n" is shown as "C30", and "  \r\n"
    // gives no row.
    QString shown = ToQt(*text);
    while (shown.endsWith(QLatin1Char('\n')) || shown.endsWith(QLatin1Char('\r'))) shown.chop(1);
    if (!shown.trimmed().isEmpty()) cells.push_back({QString::fromUtf16(label), shown});
  }
  return cells;
}

}  // namespace

CString SheetFooterProgram() { return CString(L"Vemo 结构设计计算工具箱 " VEMO_VERSION_W); }

CalcSheetSink::~CalcSheetSink() = default;

// The project information is loaded once, here. Later changes to the stored information reach this
// document only through SetProjectInfo.
CalcSheetDocument::CalcSheetDocument(const CString& title, QDate date)
    : m_title(title), m_date(date), m_info(ProjectInfo::Load()) {}

void CalcSheetDocument::SetProjectInfo(const ProjectInfo& info) { m_info = info; }
void CalcSheetDocument::SetProject(const CString& name) { m_project = name; }
void CalcSheetDocument::SetBasis(const CString& text) { m_basis = text; }
void CalcSheetDocument::SetCalcInfo(const CString& text) { m_calc = text; }
void CalcSheetDocument::AddHeading(const CString& text) { m_blocks.push_back(Text(SheetBlock::Kind::Heading, ToQt(text))); }
void CalcSheetDocument::AddRow(const CString& text) { m_blocks.push_back(Text(SheetBlock::Kind::Paragraph, ToQt(text))); }

// A name given by SetProject wins over the one in the project information; an empty one falls back
// to it. The reference points into this object.
const CString& CalcSheetDocument::GetProject() const { return m_project.IsEmpty() ? m_info.strName : m_project; }

// Replaces the basis and calculation text too, even with empty ones, so SetBasis or SetCalcInfo
// must come after this call to have effect.
void CalcSheetDocument::SetRecord(const CurCmdRecord& record) {
  m_record = record;
  m_basis = record.strBasis;
  m_calc = record.strCalcInfo;
}

void CalcSheetDocument::AddTable(const std::vector<CString>& columns, const std::vector<std::vector<CString>>& rows) {
  SheetBlock block;
  block.kind = SheetBlock::Kind::Table;
  // The column titles become row 0 of the cells: two columns and three rows of data give four
  // lists of cells. With no data the table still has its title row.
  block.cells.push_back(Cells(columns));
  for (const std::vector<CString>& row : rows) block.cells.push_back(Cells(row));
  m_blocks.push_back(std::move(block));
}

void CalcSheetDocument::AddPicture(const QImage& picture) {
  SheetBlock block;
  block.kind = SheetBlock::Kind::Picture;
  block.picture = picture;
  m_blocks.push_back(std::move(block));
}

void CalcSheetDocument::AddDrawing(const SheetDrawing& drawing) {
  SheetBlock block;
  block.kind = SheetBlock::Kind::Drawing;
  block.drawing = drawing;
  m_blocks.push_back(std::move(block));
}

// The order of the sheet is fixed: title, date, project, basis, the caller's blocks, calculation
// text, record, sign-off table. Empty parts are dropped with their headings; title, date and
// sign-off table are always there.
std::vector<SheetBlock> CalcSheetDocument::Blocks() const {
  std::vector<SheetBlock> blocks;
  blocks.push_back(Text(SheetBlock::Kind::Title, ToQt(m_title) + QStringLiteral(" 计算书")));
  blocks.push_back(Text(SheetBlock::Kind::Note, QStringLiteral("日期：") + m_date.toString(QStringLiteral("yyyy年M月d日"))));
  // Name and number share one paragraph, a line each. When one is empty the other stands alone,
  // and when both are, no paragraph is made.
  QStringList project;
  if (!GetProject().IsEmpty()) project << QStringLiteral("工程名称：") + ToQt(GetProject());
  if (!m_info.strNumber.IsEmpty()) project << QStringLiteral("工程编号：") + ToQt(m_info.strNumber);
  if (!project.isEmpty()) blocks.push_back(Text(SheetBlock::Kind::Paragraph, project.join(QLatin1Char('\n'))));
  if (!m_basis.IsEmpty()) blocks.push_back(Text(SheetBlock::Kind::Paragraph, QStringLiteral("依据：") + ToQt(m_basis)));
  blocks.insert(blocks.end(), m_blocks.begin(), m_blocks.end());
  if (!m_calc.IsEmpty()) {
    blocks.push_back(Text(SheetBlock::Kind::Heading, QStringLiteral("计算过程")));
    blocks.push_back(Text(SheetBlock::Kind::Paragraph, ToQt(m_calc)));
  }
  if (m_record) {
    std::vector<QStringList> rows = RecordRows(*m_record);
    // The heading waits for the rows, so a record whose texts are all blank leaves no heading over
    // an empty table.
    if (!rows.empty()) {
      blocks.push_back(Text(SheetBlock::Kind::Heading, QStringLiteral("计算记录")));
      blocks.push_back(LabelTable(std::move(rows), {0.2, 0.8}));
    }
  }
  std::vector<QStringList> signOff;
  for (const ProjectField& field : ProjectFields()) {
    // These two already stand at the top of the sheet. Each remaining field gets a line with its
    // label, its value and room for the date; the three widths are shares that add up to 1.
    if (field.member == &ProjectInfo::strName || field.member == &ProjectInfo::strNumber) continue;
    signOff.push_back({ToQt(field.label), ToQt(m_info.*field.member), QString::fromUtf16(kDateLine)});
  }
  blocks.push_back(LabelTable(std::move(signOff), {0.14, 0.43, 0.43}));
  return blocks;
}

void CalcSheetDocument::Load(QTextDocument& document) const {
  BuildSheetTextDocument(document, Blocks(), ToQt(SheetFooterProgram()));
}

BOOL CalcSheetDocument::WritePdf(const CString& path, std::string& error) const {
  QFile file(QString::fromStdWString(path.str()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error = file.errorString().toStdString();
    return FALSE;
  }
  {
    // Writer and painter live in this inner block so that both are gone before the file is closed.
    // The painter, declared last, is destroyed first and ends the drawing while its writer still
    // exists.
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the painter's origin is the corner of the paper and the whole A4 page can be
    // painted; any white border has to come from SheetPages.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The writer takes the resolution of SheetPages, so one painter unit is 1/kDpi inch on paper.
    writer.setResolution(SheetPages::kDpi);
    writer.setTitle(ToQt(m_title) + QStringLiteral(" 计算书"));
    writer.setCreator(ToQt(SheetFooterProgram()));
    const SheetPages pages(Blocks(), ToQt(m_title) + QStringLiteral(" 计算书"), ToQt(GetProject()),
                           ToQt(SheetFooterProgram()));
    QPainter painter(&writer);
    for (int page = 0; page < pages.Count(); ++page) {
      // The writer starts with a page already open, so a new one is asked for only from the second
      // on: three pages need two calls.
      if (page > 0) writer.newPage();
      pages.Paint(painter, page);
    }
  }
  // Closing flushes buffered data, so a failure of that last write can be seen only after it.
  file.close();
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString().toStdString();
    return FALSE;
  }
  return TRUE;
}

BOOL CalcSheetDocument::WriteOdt(const CString& path, std::string& error) const {
  QFile file(QString::fromStdWString(path.str()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error = file.errorString().toStdString();
    return FALSE;
  }
  QTextDocument document;
  Load(document);
  // The format is named because the writer gets an open file, not a file name from which to derive
  // it.
  QTextDocumentWriter writer(&file, "odf");
  const bool written = writer.write(&document);
  file.close();
  if (!written || file.error() != QFileDevice::NoError) {
    // The file's own error text is preferred; the fixed text covers a writer that failed without a
    // file error.
    error = file.error() != QFileDevice::NoError ? file.errorString().toStdString() : "the document could not be written";
    return FALSE;
  }
  return TRUE;
}

// The ending alone decides, in upper or lower case: "A.PDF" becomes a PDF and "a.pdf.odt" an ODT.
// Any other name is refused before a file is created.
BOOL CalcSheetDocument::Write(const CString& path, std::string& error) const {
  const QString name = QString::fromStdWString(path.str());
  if (name.endsWith(QStringLiteral(".odt"), Qt::CaseInsensitive)) return WriteOdt(path, error);
  if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return WritePdf(path, error);
  error = "the file name ends neither in .pdf nor in .odt";
  return FALSE;
}

std::string CalcSheetDocument::Json() const {
  // Without a record an empty one stands in, so the JSON has the same keys in both cases.
  const CurCmdRecord record = m_record.value_or(CurCmdRecord{});
  QJsonArray contents;
  for (const SheetBlock& block : m_blocks) {
    switch (block.kind) {
      case SheetBlock::Kind::Heading: contents.append(QJsonObject{{"heading", block.text}}); break;
      case SheetBlock::Kind::Paragraph: contents.append(QJsonObject{{"row", block.text}}); break;
      case SheetBlock::Kind::Table: {
        QJsonArray rows;
        // Row 0 holds the column titles, as AddTable stored them.
        for (const QStringList& row : block.cells) rows.append(QJsonArray::fromStringList(row));
        contents.append(QJsonObject{{"table", rows}});
        break;
      }
      case SheetBlock::Kind::Picture:
        // Only the size goes out, not the pixels: an image 640 wide and 480 high gives [640, 480].
        contents.append(QJsonObject{{"picture", QJsonArray{block.picture.width(), block.picture.height()}}});
        break;
      case SheetBlock::Kind::Drawing:
        contents.append(QJsonObject{{"drawing", QJsonArray{block.drawing.size.width(), block.drawing.size.height()}}});
        break;
      // Blocks() makes these two kinds itself and the Add methods never store them, so there is
      // nothing to put out.
      case SheetBlock::Kind::Title:
      case SheetBlock::Kind::Note: break;
    }
  }
  QJsonObject project;
  // All fields are listed here, name and number included, even when empty. "project" beside it
  // holds the name the sheet shows, which SetProject may have changed.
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
  return AfxJsonLine({{"book", book}});
}

void ShowCalcSheet(const CalcSheetDocument& sheet, QWidget* parent) {
  // A headless driver never gets a window. One that is also a CalcSheetSink takes the document
  // itself; for others the cast gives null and they receive the JSON line.
  if (CHeadlessDriver* driver = AfxGetHeadlessDriver()) {
    if (auto* sink = dynamic_cast<CalcSheetSink*>(driver)) sink->TakeCalcSheet(sheet);
    else driver->Output(sheet.Json());
    return;
  }
  ShowSheetViewer(sheet, parent);
}
