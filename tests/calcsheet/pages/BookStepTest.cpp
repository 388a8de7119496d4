#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <mfc/WindowImpl.h>
#include <tests/calcsheet/OdtTools.h>
#include <tests/calcsheet/PdfTools.h>
#include <vemo/CVemoMainInfo.h>
#include <vemo/ProjectInfo.h>
#include <tests/support/TestSupport.h>

namespace {

// The record the frame's "计算书" printed.
QJsonObject Book(const DriverRun& run) {
  for (const QJsonObject& line : JsonLines(run)) {
    if (line.contains("book")) return line["book"].toObject();
  }
  ADD_FAILURE() << "no book printed";
  return {};
}

// The PDF's text with every run of blanks and line breaks as one blank.
QString FlatText(const std::string& pdf) {
  return PdfText(pdf).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The text without any blank or line break, as lines broken anywhere read alike.
QString Unspaced(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption));
}

void ExpectEmptyTexts(const QJsonObject& book) {
  for (const char* field : {"type", "number", "dim", "load", "result"}) {
    EXPECT_EQ(QString(), book[field].toString("missing")) << field;
  }
}

}  // namespace

TEST(BookStep, EquationSheetCarriesTheQuarticAndItsResult) {
  const QJsonObject book = Book(Drive("QFCHG", {"click", "594", "click", "224", "book"}));
  EXPECT_EQ("求解方程", book["title"].toString());
  EXPECT_EQ("方程求根", book["type"].toString());
  EXPECT_EQ("四次项 1 \r\n三次项 1\r\n二次项 1\r\n一次项 1\r\n常数项 1\r\n", book["dim"].toString());
  EXPECT_EQ("", book["load"].toString("missing"));
  EXPECT_EQ("方程无实根！", book["result"].toString());
  EXPECT_EQ(1, book["print"].toInt());
}

TEST(BookStep, EquationSheetOfAQuadraticListsItsRoots) {
  const QJsonObject book =
      Book(Drive("QFCHG", {"click", "592", "type", "434", "1", "type", "435", "-3", "type", "436", "2", "book"}));
  EXPECT_EQ("二次项 1\r\n一次项 -3\r\n常数项 2\r\n", book["dim"].toString());
  EXPECT_EQ("X=2.000  \r\nX=1.000  \r\n", book["result"].toString());
}

TEST(BookStep, UnitConversionHandsOverEmptyTexts) {
  const QJsonObject book = Book(Drive("DWHS", {"book"}));
  EXPECT_EQ("单位换算", book["title"].toString());
  for (const char* field : {"type", "dim", "load", "result"}) EXPECT_EQ(QString(), book[field].toString("missing")) << field;
  EXPECT_EQ(1, book["print"].toInt());
}

TEST(BookStep, SeismicToolsShowAnEmptyRecordNotTheEquationBefore) {
  Drive("QFCHG", {"click", "594", "click", "224", "book"});
  QJsonObject fortify = Book(Drive("SHFLD", {"book"}));
  // The fortification query's record is its own query.
  EXPECT_EQ("抗震设防烈度查询", fortify["type"].toString());
  EXPECT_EQ("省、自治区：不限\r\n直辖市、市、县：不限\r\n市辖区：不限\r\n", fortify["dim"].toString());
  EXPECT_EQ("", fortify["load"].toString("missing"));
  const QJsonObject grade = Book(Drive("KZHDJ", {"book"}));
  ExpectEmptyTexts(grade);
  EXPECT_EQ(1, grade["print"].toInt());
}

TEST(BookStep, InterpolationSheetShowsNothingTheEquationLeft) {
  Drive("QFCHG", {"click", "594", "click", "224", "book"});
  const QJsonObject book = Book(Drive("NCHF", {"book"}));
  EXPECT_EQ("内插法计算", book["title"].toString());
  ExpectEmptyTexts(book);
}

// A typical run of each tool, what its sheet must say, and its page's width in dialog units.
struct SheetCase {
  const char* command;
  std::vector<std::string> steps;
  QStringList texts;
  int pageWidthDlu;
};

TEST(BookStep, EveryToolsSheetCarriesTheTypedValuesAndResultsAsTextAndAPictureOfThePage) {
  const SheetCase cases[] = {
      {"NCHF",
       {"type", "559", "1", "type", "564", "2", "type", "560", "5", "type", "565", "10", "type", "558", "3"},
       {"内插法计算 计算书", "第一点 X1= 1 Y1= 2", "第二点 X2= 5 Y2= 10", "插入点 X= 3 Y= 6"},
       306},
      {"QFCHG",
       {"click", "594", "type", "432", "1", "type", "433", "0", "type", "434", "-10", "type", "435", "0", "type", "436",
        "9", "click", "224"},
       {"计算类型 四次根计算", "方程(输入系数) 1 X^4 + 0 X^3 + -10 X^2 + 0 X + 9 = 0", "X=3.000", "X=-3.000", "X=1.000",
        "X=-1.000", "计算类型 方程求根"},
       342},
      // 2 m are 2 / 0.3048 = 6.56168 ft.
      {"DWHS", {"type", "501", "2", "click", "217"}, {"长度单位换算 2 米 = 6.56168 英尺", "面积单位换算 1 平方米"}, 269},
      // A town of the shipped file's Hebei: 唐山市路北区 lies in intensity 8, 0.20 g, group 2 (2016 table).
      {"SHFLD",
       {"pick", "617", "1"},
       {"省、自治区: 河北省", "查询结果列表", "设防烈度 加速度", "河北省 唐山市 路北区 8 0.200000 2"},
       372},
      // A frame-shear wall structure in intensity 8 (0.2 g) may be 100 m high.
      {"KZHDJ",
       {"type", "616", "综合楼", "pick", "727", "1", "type", "602", "30", "click", "248", "click", "249", "click", "621"},
       {"工程名称：综合楼", "工程名称 综合楼", "结构类别 框架-抗震墙结构", "房屋高度(m) 30", "抗震设防烈度 8度(0.2g)",
        "查询类别 结构类型房屋适用的最大高度 查询结果", "适用的最大高度为100m."},
       370},
  };
  ASSERT_TRUE((ProjectInfo{L"某住宅楼", L"GC-2026-07", L"张三", L"李四", L"王五"}.Save()));
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string pdf = TestHome() + c.command + ".pdf";
    const DriverRun run = RunBook(c.command, pdf, c.steps);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const QString text = FlatText(pdf);
    for (const QString& expected : c.texts) EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in:\n" << text.toStdString();
    const std::vector<QSize> pictures = PdfImageSizes(pdf);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].width(), 2 * mfc::DluToPixelsX(c.pageWidthDlu));

    // The word-processor copy says the same, and both carry what the tool handed over for its
    // sheet, the project, the sign-off block and the program's version.
    const CurCmdRecord record = g_VemoMainInfo.GetCurCmd();
    const std::string odt = TestHome() + c.command + ".odt";
    ASSERT_EQ(RunBook(c.command, odt, c.steps).exitCode, 0);
    const OdtContent content = ReadOdt(odt);
    EXPECT_EQ(content.images, 1);
    const QString odtText = QString(content.text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const QString& expected : c.texts) EXPECT_TRUE(odtText.contains(expected)) << expected.toStdString() << " not in:\n" << odtText.toStdString();
    QStringList handedOver;
    if (!record.strBasis.IsEmpty()) handedOver << "依据：" + QString::fromStdWString(record.strBasis.str());
    if (!record.strCalcInfo.IsEmpty()) handedOver << "计算过程" << QString::fromStdWString(record.strCalcInfo.str());
    const QString project = std::string(c.command) == "KZHDJ" ? "工程名称：综合楼" : "工程名称：某住宅楼";
    for (const QString& sheet : {text, odtText}) {
      for (const QString& expected : handedOver + QStringList{project, "工程编号：GC-2026-07", "计算 张三 日期： 年 月 日",
                                                             "校对 李四 日期： 年 月 日", "审核 王五 日期： 年 月 日",
                                                             "Vemo 结构设计计算工具箱 " VEMO_PROJECT_VERSION})
        EXPECT_TRUE(Unspaced(sheet).contains(Unspaced(expected))) << expected.toStdString() << " not in:\n" << sheet.toStdString();
      EXPECT_FALSE(sheet.contains("（无）"));
    }
  }
}

namespace {

// The darkest grey of a rectangle (in dialog units) of the page's picture, rendered at twice the
// screen's pixels.
int Darkest(const QImage& page, int x, int y, int w, int h) {
  int gray = 255;
  for (int py = 2 * mfc::DluToPixelsY(y); py < 2 * mfc::DluToPixelsY(y + h); ++py)
    for (int px = 2 * mfc::DluToPixelsX(x); px < 2 * mfc::DluToPixelsX(x + w); ++px) gray = std::min(gray, qGray(page.pixel(px, py)));
  return gray;
}

// The page's picture on the sheet the run wrote.
QImage PagePicture(const std::string& command, const std::vector<std::string>& steps) {
  const std::string pdf = TestHome() + command + ".pdf";
  EXPECT_EQ(RunBook(command, pdf, steps).exitCode, 0);
  const std::vector<QImage> images = PdfImages(pdf, TestHome() + command);
  EXPECT_EQ(images.size(), 1u);
  return images.empty() ? QImage() : images[0];
}

}  // namespace

// The page as printed: a result (the disabled acceleration box, 201 at 318,26 in dialog units)
// as dark as an input, no selection highlight around the text just typed, and a list (654 at
// 12,103) with the rows it holds.
TEST(BookStep, ThePagePicturePrintsWhatThePageHoldsInFullContrastWithoutSelection) {
  const QImage grade = PagePicture("KZHDJ", {"type", "616", "综合楼"});
  ASSERT_FALSE(grade.isNull());
  EXPECT_LT(Darkest(grade, 318, 26, 40, 12), 70);
  int highlighted = 0;
  for (int y = 0; y < grade.height(); ++y)
    for (int x = 0; x < grade.width(); ++x) {
      const QColor c = grade.pixelColor(x, y);
      highlighted += c.blue() - c.red() > 60 && c.blue() > 120;
    }
  EXPECT_EQ(highlighted, 0);

  const QImage towns = PagePicture("SHFLD", {});
  ASSERT_FALSE(towns.isNull());
  EXPECT_LT(Darkest(towns, 20, 125, 300, 60), 70);
}

TEST(BookStep, BookWritesNoSheetWhenTheFrameIsGoneTheFileCannotBeWrittenOrHasNoName) {
  const std::string pdf = TestHome() + "n.pdf";
  DriverRun run = RunBook("NCHF", pdf, {"ok"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.error,
            "no calculation sheet written: no frame was open after the last step and no step made one "
            "(a window without frame makes it with its own 计算书 button)");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));

  run = RunBook("NCHF", TestHome() + "no/such/folder/n.pdf", {});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.error.find("cannot write the calculation sheet " + TestHome() + "no/such/folder/n.pdf: ") != std::string::npos)
      << run.error;

  run = RunBook("NCHF", "", {});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.error, "no file name given for the calculation sheet");

  run = RunBook("NCHF", pdf, {"type", "559", "abc"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.error.find("计算书 made no calculation sheet") != std::string::npos) << run.error;
  EXPECT_EQ(MessageBoxes(run), std::vector<QString>{"请输入一个数字。"});
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

// The section browser has no frame: its own "计算书" button (3132) makes the sheet the file gets.
TEST(BookStep, TheSectionBrowsersOwnSheetButtonWritesTheFile) {
  const std::string pdf = TestHome() + "section.pdf";
  const std::vector<std::string> choose = {"type", "3110", "HW200", "click", "3130", "pick", "3101", "0"};
  DriverRun run = RunBook("GJMTXJS", pdf, choose);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.error.find("its own 计算书 button") != std::string::npos) << run.error;
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));

  std::vector<std::string> steps = choose;
  steps.insert(steps.end(), {"click", "3132"});
  run = RunBook("GJMTXJS", pdf, steps);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  // The listed values of GB/T 11263's H200×200×8×12 (HW200×200×8×12 in its 2017 edition), under
  // the standard's name and edition; the drawing in vectors with its dimensions as text (200 wide
  // and high, flanges 12, web 8).
  const QString text = FlatText(pdf);
  for (const char* expected : {"截面几何特性 计算书", "依据：GB/T 11263-2024（截面尺寸及特性取自该标准）", "H200×200×8×12",
                               "按比例绘制，尺寸单位：mm", "tf=12", "tw=8", "截面面积 A 63.53 cm²", "惯性矩 Ix 4720 cm⁴"})
    EXPECT_TRUE(text.contains(expected)) << expected << " not in:\n" << text.toStdString();
  const QString drawing = PopplerOutput("pdftotext", {"-f", "1", "-l", "1", "-enc", "UTF-8", QString::fromStdString(pdf), "-"}, pdf);
  EXPECT_GE(drawing.count(QRegularExpression(QStringLiteral("^200$"), QRegularExpression::MultilineOption)), 2) << drawing.toStdString();
  EXPECT_TRUE(PdfImageSizes(pdf).empty());

  // The word-processor copy holds the drawing as a picture, and the same texts.
  const std::string odt = TestHome() + "section.odt";
  ASSERT_EQ(RunBook("GJMTXJS", odt, steps).exitCode, 0);
  const OdtContent content = ReadOdt(odt);
  EXPECT_EQ(content.images, 1);
  for (const char* expected : {"依据：GB/T 11263-2024（截面尺寸及特性取自该标准）", "H200×200×8×12", "4720", "cm⁴"})
    EXPECT_TRUE(content.text.contains(expected)) << expected << " not in:\n" << content.text.toStdString();
}

// A text that is no number, then "确定", Enter or "计算书": the message once, the frame open with
// the focus on the edit, the stored coefficient kept and nothing calculated.
TEST(BookStep, ARefusedCoefficientKeepsTheFrameOpenAndTheStoredInputs) {
  Drive("QFCHG", {"type", "434", "7", "ok"});
  for (const char* step : {"ok", "enter", "book"}) {
    SCOPED_TRACE(step);
    const DriverRun run = Drive("QFCHG", {"type", "434", "abc", step, "show", "434", "show", "462"});
    EXPECT_EQ(MessageBoxes(run), std::vector<QString>{"请输入一个数字。"});
    EXPECT_EQ(Shown(run, 434)["text"].toString(), "abc");
    EXPECT_TRUE(Shown(run, 434)["focus"].toBool());
    EXPECT_EQ(Shown(run, 462)["text"].toString(), "");
    for (const QJsonObject& line : JsonLines(run)) EXPECT_FALSE(line.contains("book"));
    EXPECT_EQ(Shown(Drive("QFCHG", {"show", "434"}), 434)["text"].toString(), "7");
  }
}

TEST(BookStep, TheApplicationWritesTheSheetOfAnInterpolation) {
  const QString pdf = QString::fromStdString(TestHome()) + "n.pdf";
  const VemoProcess vemo = RunVemo({"book", "NCHF", pdf, "type", "559", "1", "type", "564", "2", "type", "560", "5",
                                           "type", "565", "10", "type", "558", "3"});
  ASSERT_EQ(vemo.exitCode, 0) << vemo.err.toStdString();
  // One line, naming the file.
  EXPECT_EQ(vemo.out, "{\"wrote\":\"" + pdf + "\"}\n");
  // (1, 2) and (5, 10): at 3 the line is at 2 + (3 - 1) × (10 - 2) / (5 - 1) = 6.
  const QString text = FlatText(pdf.toStdString());
  for (const char* expected : {"X1= 1 Y1= 2", "X2= 5 Y2= 10", "X= 3 Y= 6"})
    EXPECT_TRUE(text.contains(expected)) << expected << " not in:\n" << text.toStdString();

  const VemoProcess unnamed = RunVemo({"book", "NCHF", ""});
  EXPECT_EQ(unnamed.exitCode, 2);
  EXPECT_EQ(unnamed.err, "vemo: no file name given for the calculation sheet\n");
  EXPECT_EQ(RunVemo({"book", "NCHF"}).exitCode, 2);
  const VemoProcess docx = RunVemo({"book", "NCHF", pdf + ".docx"});
  EXPECT_EQ(docx.exitCode, 2);
  EXPECT_EQ(docx.err, "vemo: the sheet's file name ends neither in .pdf nor in .odt\n");
}

// With --json the run's lines and the sheet come before the line naming the file.
TEST(BookStep, TheApplicationPrintsTheSheetAsJsonOnlyWhenAsked) {
  const QString odt = QString::fromStdString(TestHome()) + "n.odt";
  const VemoProcess vemo = RunVemo({"book", "--json", "NCHF", odt, "type", "559", "1"});
  ASSERT_EQ(vemo.exitCode, 0) << vemo.err.toStdString();
  const QStringList lines = vemo.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << vemo.out.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(lines[0].toUtf8()).object()["title"].toString(), "内插法计算");
  EXPECT_EQ(QJsonDocument::fromJson(lines[1].toUtf8()).object()["book"].toObject()["title"].toString(), "内插法计算");
  EXPECT_EQ(QJsonDocument::fromJson(lines[2].toUtf8()).object()["wrote"].toString(), odt);
  EXPECT_TRUE(ReadOdt(odt.toStdString()).text.contains("X1= 1"));
}
