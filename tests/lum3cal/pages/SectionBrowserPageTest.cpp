/*
 * Runs the section browser through lists of textual steps and checks what comes out: list rows,
 * result text, message boxes, help calls and the sheet. Each Drive call opens the browser anew,
 * but within a test the sections stored by one run are there in the next, ahead of the 702
 * catalogue rows, so the row numbers in later steps depend on earlier runs. A "show" step reports
 * the state of controls, and the helpers read the rows and texts from that report. Two tests call
 * VisitDataBase with a driver of their own, because they need its return value, the filled item or
 * the resource handle.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdlib>
#include <filesystem>

#include <QFile>

#include <app/StepDriver.h>
#include <lum3cal/LoadDataTable.h>
#include <lum3cal/SectionBrowserResource.h>
#include <mfc/CDialog.h>
#include <mfc/HeadlessDriver.h>
#include <mfc/Module.h>
#include <tests/support/TestSupport.h>
#include <vemo/HelpWindow.h>

namespace {

std::string Id(int id) { return std::to_string(id); }

// Rows of the section list as the driver showed them last.
QJsonArray Rows(const DriverRun& run) { return Shown(run, IDC_SECTION_LIST)["rows"].toArray(); }

QJsonArray Row(std::initializer_list<const char*> cells) {
  QJsonArray row;
  for (const char* cell : cells) row.append(QString::fromUtf8(cell));
  return row;
}

QString ResultText(const DriverRun& run) { return Shown(run, IDC_SECTION_RESULT)["text"].toString(); }

// The series list's items: 全部, the catalogue's eight series, 自定义截面.
const std::string kOwnSeries = "9";

// Builds the steps that enter a section and press the add button. The shape is picked first, then
// the sizes go into the fields in order: "0" with {"200", "400"} gives pick shape 0, type 200 in
// DIM1, type 400 in DIM2, click add. There are five fields, so dims may hold at most five entries;
// an empty string is still typed.
std::vector<std::string> AddSection(const char* shape, std::vector<const char*> dims) {
  const int fields[] = {IDC_SECTION_DIM1, IDC_SECTION_DIM2, IDC_SECTION_DIM3, IDC_SECTION_DIM4, IDC_SECTION_DIM5};
  std::vector<std::string> steps = {"pick", Id(IDC_SECTION_SHAPE), shape};
  for (size_t i = 0; i < dims.size(); ++i) steps.insert(steps.end(), {"type", Id(fields[i]), dims[i]});
  steps.insert(steps.end(), {"click", Id(IDC_SECTION_ADD)});
  return steps;
}

// Works on its own copy of the steps, so calls can be nested around AddSection.
std::vector<std::string> Then(std::vector<std::string> steps, std::initializer_list<std::string> more) {
  steps.insert(steps.end(), more);
  return steps;
}

}  // namespace

TEST(SectionBrowserPage, OpensOnTheCatalogue) {
  const DriverRun run = Drive("GJMTXJS", {"show"});
  // A catalogue table that cannot be read is reported in a box, so no box means that they all
  // loaded.
  EXPECT_TRUE(MessageBoxes(run).empty());
  const QJsonObject list = Shown(run, IDC_SECTION_LIST);
  EXPECT_EQ(QJsonArray({"名称", "类别", "尺寸(mm)", "标准"}), list["columns"].toArray());
  const QJsonArray rows = Rows(run);
  // Stops the test on a wrong count, because the last row is read by its index below.
  ASSERT_EQ(702, rows.size());
  EXPECT_EQ(Row({"I10", "工字钢", "h=100, b=68, tw=4.5, tf=7.6, r=6.5, r1=3.3", "GB/T 706-2008"}), rows[0].toArray());
  EXPECT_EQ("H1728×552×30×50", rows[701].toArray()[0].toString());
}

TEST(SectionBrowserPage, NarrowsByNameAndSeriesAndShowsEveryListedValue) {
  // The search text is in lower case although the names are in capitals: the search must ignore
  // case. The list is shown after narrowing, so row 0 in the pick step is the first match and not
  // the first catalogue row.
  const DriverRun run = Drive("GJMTXJS", {"type", Id(IDC_SECTION_FIND), "hw200", "click", Id(IDC_SECTION_FIND_GO),
                                          "show", Id(IDC_SECTION_LIST), "pick", Id(IDC_SECTION_LIST), "0", "click",
                                          Id(IDC_SECTION_VIEW), "show", Id(IDC_SECTION_RESULT)});
  const QJsonArray rows = Rows(run);
  ASSERT_EQ(2, rows.size());
  // The 2017 name "HW200" finds the two wide-flange sections of 200 mm under their 2024 names.
  EXPECT_EQ("H200×200×8×12", rows[0].toArray()[0].toString());
  EXPECT_EQ("H200×204×12×12", rows[1].toArray()[0].toString());
  const QString text = ResultText(run);
  // The figures agree with each other: Wx = Ix / (h/2) = 4720 / 10 = 472 cm³, and 63.53 cm² of
  // steel at 7850 kg/m³ weighs 49.9 kg/m.
  for (const char* line : {"截面：H200×200×8×12（H，GB/T 11263-2024）", "GB/T 11263-2017 中的名称：HW200×200×8×12。", "高度 h = 200 mm", "截面面积 A = 63.53 cm²",
                           "理论重量 49.9 kg/m", "惯性矩 Ix = 4720 cm⁴", "截面模数 Wx = 472 cm³", "回转半径 iy = 5.02 cm",
                           "外表面积 1.16 m²/m", "按尺寸计算的 A、Ix、Iy、Wx、Wy、ix、iy 与表列值相差均不超过 1%。"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
  }
  // Leaving the name field narrows the list as well; the series keeps to one kind.
  const DriverRun angles = Drive("GJMTXJS", {"pick", Id(IDC_SECTION_SERIES), "3", "type", Id(IDC_SECTION_FIND), "L63",
                                             "focus", Id(IDC_SECTION_LIST), "show", Id(IDC_SECTION_LIST)});
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(Rows(angles).isEmpty());
  for (const QJsonValue& row : Rows(angles)) EXPECT_EQ("等边角钢", row.toArray()[1].toString());
  // Enter in the name field narrows the list instead of adding a section.
  const DriverRun entered = Drive("GJMTXJS", {"type", Id(IDC_SECTION_FIND), "I20", "enter", "show", Id(IDC_SECTION_LIST)});
  // An attempt to add a section with empty size fields would have raised a message box.
  EXPECT_TRUE(MessageBoxes(entered).empty());
  EXPECT_EQ(2, Rows(entered).size());
}

TEST(SectionBrowserPage, AddsARectangleAndShowsItsProperties) {
  const HINSTANCE before = AfxGetResourceHandle();
  const DriverRun run = Drive("GJMTXJS", Then(AddSection("0", {"200", "400"}), {"show"}));
  EXPECT_EQ(before, AfxGetResourceHandle());
  EXPECT_TRUE(MessageBoxes(run).empty());
  // The list turns to the user's own sections, the new one highlighted.
  EXPECT_EQ(QJsonArray({Row({"矩形 200×400", "矩形", "b=200, h=400", "自定义截面"})}), Rows(run));
  // The default of -1 keeps a missing selection from passing as row 0.
  EXPECT_EQ(0, Shown(run, IDC_SECTION_LIST)["sel"].toInt(-1));
  // b × h = 200 × 400: A = bh, Ix = bh³/12, Zx = bh²/4, J = 0.229·h·b³ (tables)
  const QString result = ResultText(run);
  // With b = 200 and h = 400: Ix = 200 × 400³ / 12 = 1.06667e+09, Iy = 400 × 200³ / 12 =
  // 2.66667e+08 and J ≈ 0.229 × 400 × 200³ = 7.33e+08. Only the leading digits of J are compared,
  // since the factor from the tables is rounded.
  for (const char* line : {"截面面积 A = 80000 mm²", "惯性矩 Ix = 1.06667e+09 mm⁴", "惯性矩 Iy = 2.66667e+08 mm⁴",
                           "塑性截面模量 Zx = 8e+06 mm³", "扭转常数 J = 7.3", "矩形截面弹性解的级数"}) {
    EXPECT_TRUE(result.contains(QString::fromUtf8(line))) << line << "\n" << result.toStdString();
  }
  EXPECT_FALSE(result.contains("主轴"));
  // Defaults to true, so a control missing from the report fails the check instead of counting as
  // hidden.
  EXPECT_FALSE(Shown(run, IDC_SECTION_DIM3)["visible"].toBool(true));
  EXPECT_FALSE(Shown(run, IDC_SECTION_POLYGON)["visible"].toBool(true));
}

TEST(SectionBrowserPage, AddsAnglesAndPolygonsWithTheirPrincipalAxes) {
  // The fourth size is left empty and accepted here, whereas an empty h of a rectangle is refused.
  const DriverRun angle = Drive("GJMTXJS", AddSection("7", {"100", "100", "10", ""}));
  EXPECT_TRUE(MessageBoxes(angle).empty());
  // A second run picks the stored angle at row 0 and views it, so the text comes from the saved
  // section. With equal legs the principal axes lie at 45°.
  const QString text = ResultText(Drive("GJMTXJS", {"pick", Id(IDC_SECTION_LIST), "0", "click", Id(IDC_SECTION_VIEW),
                                                    "show", Id(IDC_SECTION_RESULT)}));
  EXPECT_TRUE(text.contains("截面：角形 100×100×10（角形，自定义截面）")) << text.toStdString();
  EXPECT_TRUE(text.contains("主轴倾角 α = 45°")) << text.toStdString();
  EXPECT_TRUE(text.contains("薄壁开口截面公式")) << text.toStdString();

  // 200 × 400 with a 100 × 100 hole in the middle: A = 80000 − 10000
  const DriverRun polygon = Drive("GJMTXJS", {"pick", Id(IDC_SECTION_SHAPE), "8", "type", Id(IDC_SECTION_POLYGON),
                                              "0,0 200,0 200,400 0,400; 50,150 150,150 150,250 50,250", "click",
                                              Id(IDC_SECTION_ADD), "show"});
  EXPECT_TRUE(MessageBoxes(polygon).empty());
  EXPECT_TRUE(Shown(polygon, IDC_SECTION_POLYGON)["visible"].toBool());
  EXPECT_FALSE(Shown(polygon, IDC_SECTION_DIM1)["visible"].toBool(true));
  // Row 1, because the angle stored by the first run still holds row 0.
  EXPECT_EQ(Row({"多边形 4 个角点，1 个孔洞", "多边形", "4 个角点，1 个孔洞", "自定义截面"}), Rows(polygon)[1].toArray());
  EXPECT_TRUE(ResultText(polygon).contains("截面面积 A = 70000 mm²")) << ResultText(polygon).toStdString();
  EXPECT_TRUE(ResultText(polygon).contains("扭转常数 J = —（任意多边形截面不计算）"));
}

TEST(SectionBrowserPage, SectionsPersistAcrossReopeningAndOnlyTheUsersCanBeDeleted) {
  // A typed name takes the place of the one made from the shape and sizes.
  Drive("GJMTXJS", {"pick", Id(IDC_SECTION_SHAPE), "2", "type", Id(IDC_SECTION_NAME), "钢管 A", "type",
                    Id(IDC_SECTION_DIM1), "100", "type", Id(IDC_SECTION_DIM2), "10", "click", Id(IDC_SECTION_ADD)});
  const DriverRun reopened = Drive("GJMTXJS", {"show", Id(IDC_SECTION_LIST)});
  // 702 catalogue rows and the one stored section, which comes first.
  ASSERT_EQ(703, Rows(reopened).size());
  EXPECT_EQ(Row({"钢管 A", "圆管", "D=100, t=10", "自定义截面"}), Rows(reopened)[0].toArray());

  // Row 1 is the first catalogue row, just after the user's section. The attempt must give the
  // message and leave all 703 rows.
  const DriverRun catalogue =
      Drive("GJMTXJS", {"pick", Id(IDC_SECTION_LIST), "1", "click", Id(IDC_SECTION_DELETE), "show", Id(IDC_SECTION_LIST)});
  EXPECT_EQ(std::vector<QString>{"型钢表中的截面不能删除，只能删除自定义截面。"}, MessageBoxes(catalogue));
  EXPECT_EQ(703, Rows(catalogue).size());

  const DriverRun deleted =
      Drive("GJMTXJS", {"pick", Id(IDC_SECTION_LIST), "0", "click", Id(IDC_SECTION_DELETE), "show", Id(IDC_SECTION_LIST)});
  EXPECT_EQ(702, Rows(deleted).size());
  // Opens the browser once more, so the deletion is shown to have reached the store and not just
  // the list on screen.
  EXPECT_EQ(702, Rows(Drive("GJMTXJS", {"show", Id(IDC_SECTION_LIST)})).size());
}

// Every refused entry gets a run of its own and must give exactly one message and leave the 702
// catalogue rows alone. A section stored by mistake would also upset the count in the cases after
// it.
TEST(SectionBrowserPage, RefusesSectionsThatCannotBeAndStoresNothing) {
  struct Refused {
    const char* shape;
    std::vector<const char*> dims;
    const char* message;
  };
  // Several cases sit at or near a limit. 1e999 is itself out of range, while 1e200 is a valid
  // number whose area, 1e400, is not. The tube fails because 2 × 50 equals D = 100 and must be
  // smaller. In the last case r = 70 fits (200 − 2 × 11) / 2 = 89 but exceeds 75 − 9 = 66.
  const Refused cases[] = {
      {"0", {"abc", "400"}, "尺寸 b 必须是一个数字，请重新输入。"},
      {"0", {"200", ""}, "尺寸 h 必须是一个数字，请重新输入。"},
      {"0", {"-200", "400"}, "尺寸 b 必须是大于 0 的数。请重新输入。"},
      {"0", {"1e200", "1e200"}, "尺寸过大：截面特性超出数值范围。请重新输入。"},
      {"0", {"1e999", "400"}, "尺寸 b 超出数值范围或不是数字。请重新输入。"},
      {"1", {"nan"}, "尺寸 d 超出数值范围或不是数字。请重新输入。"},
      {"1", {"0"}, "尺寸 d 必须是大于 0 的数。请重新输入。"},
      {"2", {"100", "50"}, "壁厚 t 过大：两倍壁厚必须小于外径 D。请重新输入。"},
      {"4", {"400", "200", "300", "12"}, "腹板厚度 tw 不能大于翼缘宽度 b。请重新输入。"},
      {"5", {"300", "200", "10", "20", "x"}, "尺寸 r 必须是一个数字，请重新输入。"},
      {"6", {"200", "75", "9", "11", "70"}, "圆角半径 r 过大：圆角放不下，r 不能大于 b − tw 和 (h − 2tf)/2。请重新输入。"},
  };
  for (const Refused& c : cases) {
    const DriverRun run = Drive("GJMTXJS", Then(AddSection(c.shape, c.dims), {"show", Id(IDC_SECTION_LIST)}));
    EXPECT_EQ(std::vector<QString>{QString::fromUtf8(c.message)}, MessageBoxes(run)) << c.message;
    EXPECT_EQ(702, Rows(run).size()) << c.message;
  }
  // In the first outline the edges from 0,0 to 100,100 and from 100,0 to 0,100 cross at 50,50. The
  // hole of the second starts at 200,200, outside a square that ends at 100, and the third has
  // five numbers.
  const struct {
    const char* corners;
    const char* message;
  } polygons[] = {
      {"0,0 100,100 100,0 0,100", "外轮廓的边相互交叉或重叠（多边形自相交）。请重新输入。"},
      {"0,0 100,0 100,100 0,100; 200,200 210,200 210,210", "第 1 个孔洞不在外轮廓之内。请重新输入。"},
      {"0,0 100,0 100", "坐标的个数是奇数：每个角点要有 x 和 y。请重新输入。"},
  };
  // The sizes are valid, so the control character in the name is the only reason to refuse.
  for (const char* name : {"A\x1b[2JB", "A\tB", "A\nB"}) {
    const DriverRun run =
        Drive("GJMTXJS", Then({"type", Id(IDC_SECTION_NAME), name}, {"type", Id(IDC_SECTION_DIM1), "200", "type",
                                                                      Id(IDC_SECTION_DIM2), "400", "click",
                                                                      Id(IDC_SECTION_ADD), "show", Id(IDC_SECTION_LIST)}));
    EXPECT_EQ(std::vector<QString>{QStringLiteral("截面名称不能含有制表符、换行符等控制字符。请重新输入。")}, MessageBoxes(run));
    EXPECT_EQ(702, Rows(run).size());
  }
  for (const auto& c : polygons) {
    const DriverRun run = Drive("GJMTXJS", {"pick", Id(IDC_SECTION_SHAPE), "8", "type", Id(IDC_SECTION_POLYGON),
                                            c.corners, "click", Id(IDC_SECTION_ADD), "show", Id(IDC_SECTION_LIST)});
    EXPECT_EQ(std::vector<QString>{QString::fromUtf8(c.message)}, MessageBoxes(run)) << c.message;
    EXPECT_EQ(702, Rows(run).size()) << c.message;
  }
}

TEST(SectionBrowserPage, ButtonsOnARowNeedAHighlightedSection) {
  // Nothing is picked beforehand, so each of the four buttons answers with a message, in the order
  // of the clicks.
  const DriverRun run = Drive("GJMTXJS", {"click", Id(IDC_SECTION_DELETE), "click", Id(IDC_SECTION_SELECT), "click",
                                          Id(IDC_SECTION_VIEW), "click", Id(IDC_SECTION_SHEET)});
  EXPECT_EQ((std::vector<QString>{"请先在列表中选中要删除的截面。", "请先在列表中选中一个截面。", "请先在列表中选中一个截面。",
                                  "请先在列表中选中一个截面。"}),
            MessageBoxes(run));
}

TEST(SectionBrowserPage, HelpButtonAndF1OpenTheTopic) {
  const DriverRun run = Drive("GJMTXJS", {"click", Id(IDC_SECTION_HELP), "help"});
  std::vector<QJsonValue> helps;
  for (const QJsonObject& line : JsonLines(run)) {
    if (line.contains("help")) helps.push_back(line["help"]);
  }
  // One entry from the button and one from the help step. The extra parentheses keep the commas
  // inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::vector<QJsonValue>{QJsonArray({"Orba.chm", "GJMTXJS"}), QJsonArray({"Orba.chm", "GJMTXJS"})}), helps);
}

// The topic's page names the catalogue's standards and editions and how J is found.
TEST(SectionBrowserPage, HelpPageNamesTheSourcesAndTheLimitsOfTheFormulas) {
  QFile page(HelpWindow::PageFile("GJMTXJS"));
  ASSERT_TRUE(page.fileName().endsWith("/help/GJMTXJS.html")) << page.fileName().toStdString();
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(page.readAll());
  for (const char* phrase : {"GB/T 706-2008", "GB/T 11263-2024", "GB/T 11263-2017", "431", "HN300×150", "薄壁开口截面公式", "薄壁闭口截面公式", "精确解",
                             "级数", "塑性截面模量", "cm⁴"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
  }
}

TEST(SectionBrowserPage, SheetListsInputsAndEveryProperty) {
  const DriverRun run = Drive("GJMTXJS", {"type", Id(IDC_SECTION_FIND), "I20a", "click", Id(IDC_SECTION_FIND_GO), "pick",
                                          Id(IDC_SECTION_LIST), "0", "click", Id(IDC_SECTION_SHEET)});
  QJsonObject book;
  for (const QJsonObject& line : JsonLines(run)) {
    // The last line with a book wins; without one the object stays empty and the title check stops
    // the test.
    if (line.contains("book")) book = line["book"].toObject();
  }
  ASSERT_EQ("截面几何特性", book["title"].toString());
  // contents: the section row, the drawing (in vectors), then a heading and a table each for inputs and properties.
  const QJsonArray contents = book["contents"].toArray();
  ASSERT_EQ(6, contents.size()) << QJsonDocument(contents).toJson().toStdString();
  EXPECT_EQ("截面：I20a　类别：工字钢　标准：GB/T 706-2008", contents[0].toObject()["row"].toString());
  EXPECT_TRUE(contents[1].toObject().contains("drawing"));
  EXPECT_EQ("输入数据", contents[2].toObject()["heading"].toString());
  const QJsonArray inputs = contents[3].toObject()["table"].toArray();
  // Row 0 of a table is its header, so the data starts at row 1.
  EXPECT_EQ(QJsonArray({"名称", "符号", "数值", "单位", "说明"}), inputs[0].toArray());
  EXPECT_EQ(QJsonArray({"高度", "h", "200", "mm", ""}), inputs[1].toArray());
  EXPECT_EQ("截面特性", contents[4].toObject()["heading"].toString());
  const QJsonArray properties = contents[5].toObject()["table"].toArray();
  // Looks for the row anywhere in the table, so the order of the properties may change.
  EXPECT_TRUE(properties.contains(QJsonArray({"惯性矩", "Ix", "2370", "cm⁴", ""})))
      << QJsonDocument(properties).toJson().toStdString();
}

TEST(SectionBrowserPage, SelectHandsTheSectionToTheCaller) {
  std::vector<std::string> lines;
  StepDriver driver({"type", Id(IDC_SECTION_FIND), "HN300", "click", Id(IDC_SECTION_FIND_GO), "pick",
                     Id(IDC_SECTION_LIST), "0", "click", Id(IDC_SECTION_SELECT)},
                    lines);
  // The driver is a local object, so it is taken out again right after the call, before it goes
  // out of scope.
  AfxSetHeadlessDriver(&driver);
  CDataItem item;
  const int result = CLoadDataTable::VisitDataBase(CString(FromUtf8(TestHome())), &item, -1);
  AfxSetHeadlessDriver(nullptr);
  EXPECT_EQ(IDOK, result);
  // The select click must come last and close the browser with every step used.
  EXPECT_FALSE(driver.HasStepsLeft());
  // The search uses the older name HN300, but the caller receives the section under its current
  // name.
  EXPECT_EQ(L"H300×150×6.5×9", item.m_strName.str());
  EXPECT_EQ(L"H", item.m_strShape.str());
}

TEST(SectionBrowserPage, AMissingCatalogueIsReportedAndTheUsersSectionsStillWork) {
  const std::string share = TestHome() + "share/";
  std::filesystem::create_directories(share);
  const char* saved = std::getenv("VEMO_SHARE");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string savedShare = saved ? saved : "";
  setenv("VEMO_SHARE", share.c_str(), 1);
  const DriverRun run = Drive("GJMTXJS", Then(AddSection("0", {"200", "400"}), {"show", Id(IDC_SECTION_LIST)}));
  // Put back before the assertions, because a failing ASSERT leaves the test at once and later
  // tests would look for the catalogue in the empty folder.
  if (saved) setenv("VEMO_SHARE", savedShare.c_str(), 1);
  else unsetenv("VEMO_SHARE");
  const std::vector<QString> boxes = MessageBoxes(run);
  ASSERT_EQ(1u, boxes.size());
  // Only the beginning is compared, since further tables are missing from the empty folder and may
  // be listed after the first.
  EXPECT_TRUE(boxes[0].startsWith("型钢表有误，下列表格未能读入：\r\ni_beams.csv：文件不存在。")) << boxes[0].toStdString();
  // No catalogue rows were read, so the added rectangle is the only one.
  EXPECT_EQ(1, Rows(run).size());
}

// The browser finds its own template: the host's resource handle stays as it is while it runs.
TEST(SectionBrowserPage, RunsWithTheHostsResourceHandleUntouched) {
  // Stands in for the step driver: it notes the resource handle in force while the dialog runs and
  // cancels at once, so no steps are needed.
  class HandleRecorder : public CHeadlessDriver {
   public:
    void RunModal(CDialog& dialog) override {
      seen = AfxGetResourceHandle();
      dialog.EndDialog(IDCANCEL);
    }
    int MessageBox(const CString&, UINT) override { return IDOK; }
    void Output(const std::string&) override {}
    HINSTANCE seen = nullptr;
  } recorder;
  const HINSTANCE saved = AfxGetResourceHandle();
  // Registers a separate module, so that the handle under test is the host's own.
  const HINSTANCE host = AfxRegisterModule(nullptr, "host");
  AfxSetResourceHandle(host);
  AfxSetHeadlessDriver(&recorder);
  CDataItem item;
  EXPECT_EQ(IDCANCEL, CLoadDataTable::VisitDataBase(CString(FromUtf8(TestHome())), &item, -1));
  AfxSetHeadlessDriver(nullptr);
  EXPECT_EQ(host, recorder.seen);
  EXPECT_EQ(host, AfxGetResourceHandle());
  // The former handle is restored before the module is unregistered, so the current handle does
  // not refer to a module that is gone.
  AfxSetResourceHandle(saved);
  AfxUnregisterModule(host);
}
