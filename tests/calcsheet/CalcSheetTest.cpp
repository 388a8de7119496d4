/*
 * Builds calculation sheets in memory and follows them through their ways out: JSON, laid-out
 * text, PDF and OpenDocument files, a headless driver or sink, and the viewer window. FullSheet,
 * filled with the record from EquationRecord, is the sample several tests share, while smaller
 * sheets cover empty records, markup and page breaks. Written PDFs are read back with poppler's
 * tools, so the tests judge the file itself. The headless driver is a global setting that decides
 * where ShowCalcSheet sends a sheet, so a test that changes it has to put the previous one back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextDocument>

#include <mfc/HeadlessDriver.h>
#include <tests/support/TestSupport.h>
#include <vemo/CalcSheet.h>

#include "PdfTools.h"

namespace {

// The record the equation tool hands over after solving x⁴ − 10x² + 9 = 0.
CurCmdRecord EquationRecord() {
  // The coefficients fit the roots: x² is 9 or 1, and p(3) = 81 − 90 + 9 = 0. The blank after 1.00
  // and the \r\n line ends matter, because the JSON test compares these texts character by
  // character. The empty load text has to come through as an empty text.
  CurCmdRecord record;
  record.strType = L"方程求根";
  record.strNumber = L"JS-1";
  record.strDimInfo = L"四次项 1.00 \r\n三次项 0.00\r\n二次项 -10.00\r\n一次项 0.00\r\n常数项 9.00\r\n";
  record.strLoadInfo = L"";
  record.strResultInfo = L"X=3.000\r\nX=-3.000\r\nX=1.000\r\nX=-1.000\r\n";
  record.nBPrint = 1;
  record.strBasis = L"一元四次方程 费拉里法";
  record.strCalcInfo = L"x⁴ − 10x² + 9 = 0\r\np(3) = 0";
  return record;
}

// A picture of 300 × 100 pixels meant for a 150 × 50 area of the screen.
QImage SharpPicture() {
  QImage picture(300, 100, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  // The ratio keeps the 300 × 100 pixels and halves only the size at which they are drawn. The
  // JSON and PDF tests ask for the pixel size, so a picture scaled down on its way would fail
  // them.
  picture.setDevicePixelRatio(2);
  return picture;
}

// A sheet with every kind of block.
CalcSheetDocument FullSheet() {
  CalcSheetDocument sheet(L"求解方程");
  sheet.SetProjectInfo(ProjectInfo{L"某住宅楼", L"GC-07", L"张三", L"李四", L"王五"});
  // This name differs from the one in the project information set before it. The sheet must show
  // 综合楼, while projectInfo in the JSON keeps 某住宅楼.
  sheet.SetProject(L"综合楼");
  sheet.AddPicture(SharpPicture());
  sheet.AddHeading(L"方程(输入系数)");
  sheet.AddRow(L"1  X^4 + 0  X^3 + -10  X^2 + 0  X + 9  = 0");
  // Two lines in one call make one block. The sheet thus has five blocks (picture, heading, two
  // rows, table), and the record is not counted among them.
  sheet.AddRow(L"X=3.000\r\nX=-3.000");
  sheet.AddTable({L"省", L"烈度"}, {{L"河北省", L"8"}, {L"山西省", L"7"}});
  sheet.SetRecord(EquationRecord());
  return sheet;
}

// Month and day have no leading zero: 5 March ends in 3月5日. The date is taken at the call, as the
// sheet takes its own.
QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy年M月d日")); }

// What a reader sees of the sheet: its text as laid out.
QString SheetText(const CalcSheetDocument& sheet) {
  // The sheet is laid out in a document of its own and read back as plain text. Line breaks come
  // out there as \n, so expectations on this text use \n where the record has \r\n.
  QTextDocument document;
  sheet.Load(document);
  return document.toPlainText();
}

void ExpectContains(const QString& text, const QStringList& parts) {
  for (const QString& part : parts) EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in:\n" << text.toStdString();
}

// Stands in for the user: dialogs return at once, message boxes are answered with OK, and each
// JSON line is kept for the test to compare.
class RecordingDriver : public CHeadlessDriver {
 public:
  void RunModal(CDialog&) override {}
  int MessageBox(const CString&, UINT) override { return IDOK; }
  void Output(const std::string& jsonObject) override { lines.push_back(jsonObject); }
  std::vector<std::string> lines;
};

// A driver that is also a sink. It inherits the recording of JSON lines, so a test can see that a
// sheet given to the sink is not written as JSON as well.
class SinkDriver : public RecordingDriver, public CalcSheetSink {
 public:
  void TakeCalcSheet(const CalcSheetDocument& sheet) override { titles.push_back(sheet.GetTitle()); }
  std::vector<CString> titles;
};

}  // namespace

TEST(CalcSheet, JsonCarriesTheRecordAsHandedOverAndTheContentsInOrder) {
  const std::string json = FullSheet().Json();
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
  ASSERT_EQ(QJsonParseError::NoError, parseError.error) << json;
  // "book" must be the only key of the line, since readers of the output tell the kinds of line
  // apart by it.
  ASSERT_EQ(1, document.object().size());
  const QJsonObject book = document.object()["book"].toObject();
  EXPECT_EQ("求解方程", book["title"].toString());
  EXPECT_EQ("综合楼", book["project"].toString());
  EXPECT_EQ("方程求根", book["type"].toString());
  EXPECT_EQ("JS-1", book["number"].toString());
  EXPECT_EQ("四次项 1.00 \r\n三次项 0.00\r\n二次项 -10.00\r\n一次项 0.00\r\n常数项 9.00\r\n", book["dim"].toString());
  // The default "missing" tells an absent key from an empty text; without it both would read as
  // "". The −1 for "print" below does the same for a number.
  EXPECT_EQ("", book["load"].toString("missing"));
  EXPECT_EQ("X=3.000\r\nX=-3.000\r\nX=1.000\r\nX=-1.000\r\n", book["result"].toString());
  EXPECT_EQ(1, book["print"].toInt(-1));
  EXPECT_EQ("一元四次方程 费拉里法", book["basis"].toString());
  EXPECT_EQ("x⁴ − 10x² + 9 = 0\r\np(3) = 0", book["calc"].toString());
  EXPECT_EQ(QJsonObject({{"工程名称", "某住宅楼"}, {"工程编号", "GC-07"}, {"计算", "张三"}, {"校对", "李四"}, {"审核", "王五"}}),
            book["projectInfo"].toObject());
  const QJsonArray contents = book["contents"].toArray();
  // The row with two lines is one entry, and the record's texts stand beside the contents, not in
  // them.
  ASSERT_EQ(5, contents.size()) << json;
  EXPECT_EQ(QJsonArray({300, 100}), contents[0].toObject()["picture"].toArray());
  EXPECT_EQ("方程(输入系数)", contents[1].toObject()["heading"].toString());
  EXPECT_EQ("1  X^4 + 0  X^3 + -10  X^2 + 0  X + 9  = 0", contents[2].toObject()["row"].toString());
  EXPECT_EQ("X=3.000\r\nX=-3.000", contents[3].toObject()["row"].toString());
  // The column heads come as the first row, so a table with two data rows gives three arrays.
  const QJsonArray table = contents[4].toObject()["table"].toArray();
  EXPECT_EQ(table, QJsonArray({QJsonArray({"省", "烈度"}), QJsonArray({"河北省", "8"}), QJsonArray({"山西省", "7"})}));
}

TEST(CalcSheet, SheetShowsTitleDateProjectTheBlocksThenTheRecordLineByLine) {
  const QString text = SheetText(FullSheet());
  ExpectContains(text, {"求解方程 计算书", "日期：" + Today(), "工程名称：综合楼", "方程(输入系数)",
                        "1  X^4 + 0  X^3 + -10  X^2 + 0  X + 9  = 0", "计算类型", "方程求根", "计算编号", "JS-1",
                        "输入数据", "四次项 1.00", "二次项 -10.00", "计算结果", "河北省", "山西省"});
  // Each line of a row and of a record text stays a line of its own; the record comes last.
  ExpectContains(text, {"X=3.000\nX=-3.000\n", "X=3.000\nX=-3.000\nX=1.000\nX=-1.000"});
  // Here "= 0" is first met in the row of coefficients, ahead of the equation in the calculation
  // text. A missing text would give −1 and pass on the left side, but the check above has already
  // found that row.
  EXPECT_LT(text.indexOf("= 0"), text.indexOf("计算记录"));
}

TEST(CalcSheet, EmptySheetShowsNothingMadeUpButTheSignOffBlock) {
  CalcSheetDocument sheet(L"抗震等级查询");
  // An empty record is set, not left out: it must not bring up a 计算记录 heading with nothing below
  // it.
  sheet.SetRecord(CurCmdRecord{});
  const QString text = SheetText(sheet);
  EXPECT_TRUE(text.contains("抗震等级查询 计算书"));
  for (const char* absent : {"工程名称", "工程编号", "依据", "计算过程", "计算记录", "（无）"})
    EXPECT_FALSE(text.contains(absent)) << absent << " in:\n" << text.toStdString();
  ExpectContains(text, {"计算", "校对", "审核", "日期："});
}

TEST(CalcSheet, RecordShowsOnlyTheRowsThatSaySomething) {
  CalcSheetDocument sheet(L"抗震设防烈度查询");
  CurCmdRecord record;
  // One filled field is enough for the record to appear, but only with that field's row.
  record.strDimInfo = L"城镇数据库：V2016";
  sheet.SetRecord(record);
  const QString text = SheetText(sheet);
  ExpectContains(text, {"计算记录", "输入数据", "城镇数据库：V2016"});
  for (const char* absent : {"计算类型", "计算编号", "荷载信息", "计算结果", "（无）"})
    EXPECT_FALSE(text.contains(absent)) << absent;
}

TEST(CalcSheet, TextsAreShownLiterallyNotAsMarkup) {
  // If a text were read as HTML, its tags would vanish from the plain text: "a<b>c</b>" would come
  // out as "ac".
  CalcSheetDocument sheet(L"<i>T</i>");
  sheet.SetProject(L"A&B <工程>");
  sheet.AddHeading(L"<h1>");
  sheet.AddRow(L"a<b>c</b> & <script>");
  CurCmdRecord record;
  record.strResultInfo = L"x<y";
  sheet.SetRecord(record);
  ExpectContains(SheetText(sheet), {"<i>T</i> 计算书", "工程名称：A&B <工程>", "<h1>", "a<b>c</b> & <script>", "x<y"});
}

TEST(CalcSheet, PdfHasSelectableChineseTextPageNumbersThePictureAndTheFont) {
  CalcSheetDocument sheet = FullSheet();
  // The extra rows make the sheet longer than one page, which the page number checks below need.
  for (int i = 1; i <= 80; ++i) sheet.AddRow(CString(L"第" + std::to_wstring(i) + L"行"));
  const std::string path = TestHome() + "计算书.pdf";
  std::string error;
  ASSERT_TRUE(sheet.WritePdf(CString(FromUtf8(path)), error)) << error;
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");

  const QString text = PdfText(path);
  ExpectContains(text, {"求解方程 计算书", "日期：" + Today(), "工程名称：综合楼", "工程编号：GC-07",
                        "依据：一元四次方程 费拉里法", "计算过程", "x⁴ − 10x² + 9 = 0", "p(3) = 0", "方程求根",
                        "四次项 1.00", "X=-1.000", "第1行", "第80行", "张三", "李四", "王五"});
  // The sign-off block comes last, each role with its name and a date line.
  const QString flat = QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
  // Text taken from a PDF can have blanks and line breaks between the cells of a row. They were
  // reduced to single blanks, so that a role, its name and its date line can be compared as one
  // string.
  ExpectContains(flat, {"计算 张三 日期： 年 月 日", "校对 李四 日期： 年 月 日", "审核 王五 日期： 年 月 日"});
  EXPECT_GT(flat.indexOf("审核 王五"), flat.indexOf("第80行"));
  // Every footer names the program and its version.
  EXPECT_EQ(text.count("Vemo 结构设计计算工具箱 " VEMO_PROJECT_VERSION), text.count(QRegularExpression("第\\s*\\d+\\s*页")));
  // Every page is numbered, out of how many there are.
  const QRegularExpression number(QStringLiteral("第\\s*(\\d+)\\s*页\\s*共\\s*(\\d+)\\s*页"));
  std::vector<int> pages;
  int total = 0;
  // Each match gives the number of its page and the total beside it. For a sheet of three pages
  // the list must be 1, 2, 3 with a total of 3, so a page left out or numbered twice is noticed.
  for (auto match = number.globalMatch(text); match.hasNext();) {
    const auto m = match.next();
    pages.push_back(m.captured(1).toInt());
    total = m.captured(2).toInt();
  }
  ASSERT_GE(total, 2) << text.toStdString();
  EXPECT_EQ(pages.size(), static_cast<size_t>(total));
  for (int page = 1; page <= total; ++page) EXPECT_EQ(pages[page - 1], page);

  // The picture keeps its pixels; the Song-style font is embedded, and so is any face that fills
  // in a mark it lacks (superscripts, the minus sign).
  EXPECT_EQ(PdfImageSizes(path), std::vector<QSize>{QSize(300, 100)});
  // pdffonts: "name type encoding emb sub uni object ID" after two heading lines.
  const QStringList fonts = PopplerOutput("pdffonts", {QString::fromStdString(path)}, path).split('\n', Qt::SkipEmptyParts);
  // The two heading lines and at least one font. The first font listed, at index 2, must be the
  // Song-style one.
  ASSERT_GE(fonts.size(), 3) << fonts.join('\n').toStdString();
  EXPECT_TRUE(fonts[2].contains("UMing")) << fonts.join('\n').toStdString();
  for (qsizetype i = 2; i < fonts.size(); ++i) {
    const QStringList font = fonts[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // The column is counted from the end because a type such as "CID TrueType" is two words. From
    // the end come ID, object, uni, sub and emb, so emb is the fifth. A line of nine words, with a
    // two-word type and a one-word encoding, has it at index 4.
    EXPECT_EQ(font[font.size() - 5], "yes") << fonts[i].toStdString();
  }
}

TEST(CalcSheet, PdfIntoAMissingFolderFailsWithAReason) {
  std::string error;
  // The folder is not created on the way: the write fails, and the reason comes back in error.
  EXPECT_FALSE(CalcSheetDocument(L"t").WritePdf(CString(FromUtf8(TestHome() + "no/such/folder/a.pdf")), error));
  EXPECT_FALSE(error.empty());
}

TEST(CalcSheet, HeadlessDriverGetsTheJsonAndASinkTheSheetInsteadOfAWindow) {
  CHeadlessDriver* previous = AfxGetHeadlessDriver();
  RecordingDriver driver;
  AfxSetHeadlessDriver(&driver);
  ShowCalcSheet(FullSheet(), nullptr);
  // A second FullSheet gives the expected line, so the JSON must depend on the contents alone and
  // hold nothing that changes between two calls.
  EXPECT_EQ(driver.lines, std::vector<std::string>{FullSheet().Json()});

  SinkDriver sink;
  AfxSetHeadlessDriver(&sink);
  ShowCalcSheet(FullSheet(), nullptr);
  // The global pointer must not outlive the local drivers, so the previous one is back before the
  // results are checked.
  AfxSetHeadlessDriver(previous);
  EXPECT_TRUE(sink.lines.empty());
  EXPECT_EQ(sink.titles, std::vector<CString>{L"求解方程"});
}

namespace {

// The text of each page of the PDF, by pdftotext -f N -l N.
std::vector<QString> PageTexts(const std::string& pdf, int pages) {
  // pdftotext counts pages from 1 and the vector from 0, so page 1 is texts[0]. The final "-"
  // sends the text to standard output, from where it is read.
  std::vector<QString> texts;
  for (int page = 1; page <= pages; ++page)
    texts.push_back(PopplerOutput("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-enc", "UTF-8",
                                                QString::fromStdString(pdf), "-"},
                                  pdf));
  return texts;
}

int PageCount(const std::string& pdf) {
  // Takes the number from pdfinfo's "Pages:" line. When there is no such line the captured text is
  // empty and the count is 0, which the callers' checks then report.
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PopplerOutput("pdfinfo", {QString::fromStdString(pdf)}, pdf));
  return pages.captured(1).toInt();
}

}  // namespace

TEST(CalcSheet, ALongTableRepeatsItsHeadingRowOnEveryPage) {
  CalcSheetDocument sheet(L"抗震设防烈度查询");
  std::vector<std::vector<CString>> rows;
  // The numbered names let the test count rows by a pattern, whichever page they land on.
  for (int i = 1; i <= 150; ++i) rows.push_back({CString(L"城镇" + std::to_wstring(i)), L"8"});
  sheet.AddTable({L"市辖区", L"设防烈度"}, rows);
  const std::string pdf = TestHome() + "long.pdf";
  std::string error;
  ASSERT_TRUE(sheet.WritePdf(CString(FromUtf8(pdf)), error)) << error;
  const int pages = PageCount(pdf);
  // With three pages or more, at least one lies between the first and the last, so the heading row
  // has to be repeated more than once.
  ASSERT_GE(pages, 3);
  int rowsSeen = 0;
  for (const QString& page : PageTexts(pdf, pages)) {
    const int rowsHere = page.count(QRegularExpression(QStringLiteral("城镇\\d+")));
    rowsSeen += rowsHere;
    // Every page the table runs onto starts it with the heading row, above its first town.
    if (rowsHere > 0) {
      // 市辖区 is counted and not 设防烈度, because the sheet's title contains the latter and would add
      // to the count on the first page.
      EXPECT_EQ(page.count("市辖区"), 1) << page.toStdString();
      EXPECT_LT(page.indexOf("市辖区"), page.indexOf(QRegularExpression(QStringLiteral("城镇\\d+")))) << page.toStdString();
    }
  }
  // A row lost or printed twice at a page break would change this sum.
  EXPECT_EQ(rowsSeen, 150);
}

TEST(CalcSheet, AShortTableIsNeverSplitAcrossPages) {
  // Paragraphs before the table push it down the first page line by line, so that for some of
  // the counts it does not fit in the room left.
  int moved = 0;
  // Eleven sheets, with 30, 33 and so on up to 60 paragraphs. The step of 3 is less than the
  // table's seven rows, so the range does not jump over the counts where only part of the table
  // would fit.
  for (int lines = 30; lines <= 60; lines += 3) {
    SCOPED_TRACE(lines);
    CalcSheetDocument sheet(L"抗震等级查询");
    for (int i = 0; i < lines; ++i) sheet.AddRow(L"段落");
    sheet.AddTable({L"构件", L"抗震等级"}, {{L"框架甲", L"二级"}, {L"框架乙", L"二级"}, {L"抗震墙丙", L"一级"},
                                           {L"抗震墙丁", L"一级"}, {L"底部戊", L"一级"}, {L"底部己", L"一级"}});
    const std::string pdf = TestHome() + "short.pdf";
    std::string error;
    ASSERT_TRUE(sheet.WritePdf(CString(FromUtf8(pdf)), error)) << error;
    const std::vector<QString> pages = PageTexts(pdf, PageCount(pdf));
    int pagesWithTable = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      // The pattern matches the six members and the column head 构件, seven cells for a whole table.
      // A split table would show fewer on one of its pages.
      const int cells = pages[p].count(QRegularExpression(QStringLiteral("框架甲|框架乙|抗震墙丙|抗震墙丁|底部戊|底部己|构件")));
      if (cells == 0) continue;
      ++pagesWithTable;
      EXPECT_EQ(cells, 7) << pages[p].toStdString();
      // Counts a table found on a later page while the first holds paragraphs. Without one such
      // case the test would pass without having met a page break.
      moved += p > 0 && pages[0].contains("段落");
    }
    EXPECT_EQ(pagesWithTable, 1);
  }
  EXPECT_GT(moved, 0) << "no count of paragraphs left too little room for the table";
}

TEST(CalcSheet, TheFileNameChoosesPdfOrOpenDocument) {
  const CalcSheetDocument sheet = FullSheet();
  std::string error;
  for (const char* name : {"a.pdf", "b.PDF", "c.odt", "d.ODT"}) {
    const std::string path = TestHome() + name;
    ASSERT_TRUE(sheet.Write(CString(FromUtf8(path)), error)) << name << ": " << error;
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray start = file.read(100);
    // An OpenDocument file is a zip archive, hence "PK". Its first entry is the uncompressed media
    // type: after 30 bytes of header and the 8 of the name "mimetype" come its 39 characters,
    // which end at byte 77, within the 100 read.
    if (QString(name).endsWith("pdf", Qt::CaseInsensitive)) EXPECT_TRUE(start.startsWith("%PDF-")) << name;
    else EXPECT_TRUE(start.startsWith("PK") && start.contains("application/vnd.oasis.opendocument.text")) << name;
  }
  // An unknown ending is refused before a file is made, so none may be left behind.
  EXPECT_FALSE(sheet.Write(CString(FromUtf8(TestHome() + "e.docx")), error));
  EXPECT_EQ(error, "the file name ends neither in .pdf nor in .odt");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(TestHome() + "e.docx")));
  EXPECT_FALSE(sheet.WriteOdt(CString(FromUtf8(TestHome() + "no/such/folder/a.odt")), error));
  EXPECT_FALSE(error.empty());
}

// Without a headless driver the sheet opens in the viewer: its printed pages, painted, one under
// the other, and the two ways to save it.
TEST(CalcSheet, TheViewerShowsThePrintedPagesAndBothWaysToSave) {
  CalcSheetDocument sheet = FullSheet();
  for (int i = 1; i <= 80; ++i) sheet.AddRow(CString(L"第" + std::to_wstring(i) + L"行"));
  CHeadlessDriver* previous = AfxGetHeadlessDriver();
  // With no driver set, ShowCalcSheet opens the window instead of giving out JSON.
  AfxSetHeadlessDriver(nullptr);
  QStringList buttons;
  QImage pages;
  // ShowCalcSheet returns only when the viewer is closed, so the look at it is queued beforehand.
  // reject() at the end closes the viewer and lets the test go on.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) buttons << button->text();
    // Grabbing the widget inside the scroll area paints it whole, including the pages scrolled out
    // of view.
    if (auto* scroll = dialog->findChild<QScrollArea*>()) pages = scroll->widget()->grab().toImage();
    dialog->reject();
  });
  ShowCalcSheet(sheet, nullptr);
  AfxSetHeadlessDriver(previous);
  EXPECT_EQ(buttons, QStringList({"保存为 PDF", "保存为 Word 兼容文档", "关闭"}));
  // Two pages, taller than wide, with text painted on the first.
  ASSERT_FALSE(pages.isNull());
  // One page in A4 proportions is about 1.41 widths tall and would fail here; two under each other
  // are about 2.83.
  EXPECT_GT(pages.height(), 2 * pages.width());
  int dark = 0;
  // The upper half stands for the first page. Each pixel darker than 64 of 255 adds one, so a page
  // left blank gives 0.
  for (int y = 0; y < pages.height() / 2; ++y)
    for (int x = 0; x < pages.width(); ++x) dark += qGray(pages.pixel(x, y)) < 64;
  EXPECT_GT(dark, 100);
}
