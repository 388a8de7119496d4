#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>

#include <mfc/HeadlessDriver.h>
#include <tests/support/TestSupport.h>
#include <vemo/CalcSheet.h>

namespace {

// The record the equation tool hands over after solving x⁴ − 10x² + 9 = 0.
CurCmdRecord EquationRecord() {
  CurCmdRecord record;
  record.strType = L"方程求根";
  record.strNumber = L"JS-1";
  record.strDimInfo = L"四次项 1.00 \r\n三次项 0.00\r\n二次项 -10.00\r\n一次项 0.00\r\n常数项 9.00\r\n";
  record.strLoadInfo = L"";
  record.strResultInfo = L"X=3.000\r\nX=-3.000\r\nX=1.000\r\nX=-1.000\r\n";
  record.nBPrint = 1;
  return record;
}

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy年M月d日")); }

// What a reader sees of the sheet: its text as laid out.
QString SheetText(const CString& title, const CurCmdRecord& record) {
  QTextDocument document;
  document.setHtml(QString::fromStdWString(CalcSheetHtml(title, record).str()));
  return document.toPlainText();
}

class RecordingDriver : public CHeadlessDriver {
 public:
  void RunModal(CDialog&) override {}
  int MessageBox(const CString&, UINT) override { return IDOK; }
  void Output(const std::string& jsonObject) override { lines.push_back(jsonObject); }
  std::vector<std::string> lines;
};

}  // namespace

TEST(CalcSheet, JsonCarriesTheRecordAsHandedOver) {
  const std::string json = CalcSheetJson(L"求解方程", EquationRecord());
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
  ASSERT_EQ(QJsonParseError::NoError, parseError.error) << json;
  ASSERT_EQ(1, document.object().size());
  const QJsonObject book = document.object()["book"].toObject();
  EXPECT_EQ("求解方程", book["title"].toString());
  EXPECT_EQ("方程求根", book["type"].toString());
  EXPECT_EQ("JS-1", book["number"].toString());
  EXPECT_EQ("四次项 1.00 \r\n三次项 0.00\r\n二次项 -10.00\r\n一次项 0.00\r\n常数项 9.00\r\n", book["dim"].toString());
  EXPECT_EQ("", book["load"].toString());
  EXPECT_EQ("X=3.000\r\nX=-3.000\r\nX=1.000\r\nX=-1.000\r\n", book["result"].toString());
  EXPECT_EQ(1, book["print"].toInt(-1));
}

TEST(CalcSheet, SheetShowsTitleDateAndEveryTextLineByLine) {
  const QString text = SheetText(L"求解方程", EquationRecord());
  EXPECT_TRUE(text.contains("求解方程 计算书")) << text.toStdString();
  EXPECT_TRUE(text.contains("日期：" + Today())) << text.toStdString();
  for (const char* line : {"计算类型", "方程求根", "计算编号", "JS-1", "输入数据", "四次项 1.00", "二次项 -10.00",
                           "荷载信息", "计算结果", "X=3.000", "X=-1.000"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
  }
  // Each line of a record text stays a line of its own.
  EXPECT_TRUE(text.contains("X=3.000\nX=-3.000\nX=1.000\nX=-1.000")) << text.toStdString();
}

TEST(CalcSheet, EmptyRecordShowsNothingMadeUp) {
  const QString text = SheetText(L"抗震等级查询", CurCmdRecord{});
  EXPECT_TRUE(text.contains("抗震等级查询 计算书"));
  EXPECT_EQ(5, text.count("（无）")) << text.toStdString();
}

TEST(CalcSheet, TextsAreShownLiterallyNotAsMarkup) {
  CurCmdRecord record;
  record.strResultInfo = L"a<b>c</b> & <script>";
  const QString text = SheetText(L"<i>T</i>", record);
  EXPECT_TRUE(text.contains("a<b>c</b> & <script>")) << text.toStdString();
  EXPECT_TRUE(text.contains("<i>T</i> 计算书"));
}

TEST(CalcSheet, PdfIsWrittenWithItsChineseTextExtractable) {
  const std::string path = TestHome() + "计算书.pdf";
  std::string error;
  ASSERT_TRUE(WriteCalcSheetPdf(CString(FromUtf8(path)), L"求解方程", EquationRecord(), error)) << error;
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
  EXPECT_GT(file.size(), 1000);

  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: text not checked";
  QProcess process;
  process.start(pdftotext, {"-enc", "UTF-8", QString::fromStdString(path), "-"});
  ASSERT_TRUE(process.waitForFinished(30000));
  ASSERT_EQ(0, process.exitCode());
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  for (const QString& expected : {QStringLiteral("求解方程 计算书"), "日期：" + Today(), QStringLiteral("方程求根"),
                                  QStringLiteral("四次项 1.00"), QStringLiteral("X=-1.000")}) {
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in:\n" << text.toStdString();
  }
}

TEST(CalcSheet, PdfIntoAMissingFolderFailsWithAReason) {
  std::string error;
  EXPECT_FALSE(WriteCalcSheetPdf(CString(FromUtf8(TestHome() + "no/such/folder/a.pdf")), L"t", CurCmdRecord{}, error));
  EXPECT_FALSE(error.empty());
}

TEST(CalcSheet, HeadlessDriverGetsTheJsonInsteadOfAWindow) {
  RecordingDriver driver;
  CHeadlessDriver* previous = AfxGetHeadlessDriver();
  AfxSetHeadlessDriver(&driver);
  ShowCalcSheet(L"求解方程", EquationRecord(), nullptr);
  AfxSetHeadlessDriver(previous);
  ASSERT_EQ(1u, driver.lines.size());
  EXPECT_EQ(CalcSheetJson(L"求解方程", EquationRecord()), driver.lines[0]);
}
