#include <gtest/gtest.h>

#include <QJsonArray>

#include <lum3cal/LoadDataTable.h>
#include <lum3cal/SectionBrowserResource.h>
#include <mfc/CDialog.h>
#include <mfc/HeadlessDriver.h>
#include <mfc/Module.h>
#include <tests/support/TestSupport.h>

namespace {

std::string Id(int id) { return std::to_string(id); }

// Rows of the section list as the driver showed them last.
QJsonArray Rows(const DriverRun& run) { return Shown(run, IDC_SECTION_LIST)["rows"].toArray(); }

QJsonArray Row(std::initializer_list<const char*> cells) {
  QJsonArray row;
  for (const char* cell : cells) row.append(QString::fromUtf8(cell));
  return row;
}

}  // namespace

TEST(SectionBrowserPage, AddsARectangleAndShowsItsProperties) {
  const HINSTANCE before = AfxGetResourceHandle();
  const DriverRun run = Drive("GJMTXJS", {"pick", Id(IDC_SECTION_SHAPE), "0", "type", Id(IDC_SECTION_DIM1), "200", "type",
                                          Id(IDC_SECTION_DIM2), "400", "click", Id(IDC_SECTION_ADD), "show"});
  EXPECT_EQ(before, AfxGetResourceHandle());
  EXPECT_TRUE(MessageBoxes(run).empty());
  const QJsonObject list = Shown(run, IDC_SECTION_LIST);
  EXPECT_EQ(QJsonArray({"名称", "形状", "尺寸(mm)", "A(mm²)", "xc(mm)", "yc(mm)", "Ix(mm⁴)", "Iy(mm⁴)", "Wx(mm³)",
                        "Wy(mm³)", "ix(mm)", "iy(mm)"}),
            list["columns"].toArray());
  // b × h = 200 × 400: A = bh, Ix = bh³/12, Iy = hb³/12, Wx = bh²/6, Wy = hb²/6, i = h/√12, b/√12
  EXPECT_EQ(QJsonArray({Row({"矩形 200×400", "矩形", "b=200, h=400", "80000", "100", "200", "1.06667e+09",
                             "2.66667e+08", "5.33333e+06", "2.66667e+06", "115.47", "57.735"})}),
            Rows(run));
  EXPECT_EQ(0, list["sel"].toInt(-1));
  const QString result = Shown(run, IDC_SECTION_RESULT)["text"].toString();
  EXPECT_TRUE(result.contains("面积 A = 80000 mm²")) << result.toStdString();
  EXPECT_TRUE(result.contains("惯性矩 Ix = 1.06667e+09 mm⁴，Iy = 2.66667e+08 mm⁴")) << result.toStdString();
  EXPECT_FALSE(Shown(run, IDC_SECTION_DIM3)["visible"].toBool(true));
}

TEST(SectionBrowserPage, SectionsPersistAcrossReopeningAndCanBeDeleted) {
  Drive("GJMTXJS", {"pick", Id(IDC_SECTION_SHAPE), "2", "type", Id(IDC_SECTION_NAME), "钢管 A", "type",
                    Id(IDC_SECTION_DIM1), "100", "type", Id(IDC_SECTION_DIM2), "10", "click", Id(IDC_SECTION_ADD)});
  const DriverRun reopened = Drive("GJMTXJS", {"show", Id(IDC_SECTION_LIST)});
  ASSERT_EQ(1, Rows(reopened).size());
  // D = 100, t = 10: A = 900π, I = 922500π, W = I/50, i = √1025
  EXPECT_EQ(Row({"钢管 A", "圆管", "D=100, t=10", "2827.43", "50", "50", "2.89812e+06", "2.89812e+06", "57962.4",
                 "57962.4", "32.0156", "32.0156"}),
            Rows(reopened)[0].toArray());

  const DriverRun deleted =
      Drive("GJMTXJS", {"pick", Id(IDC_SECTION_LIST), "0", "click", Id(IDC_SECTION_DELETE), "show", Id(IDC_SECTION_LIST)});
  EXPECT_TRUE(Rows(deleted).isEmpty());
  EXPECT_TRUE(Rows(Drive("GJMTXJS", {"show", Id(IDC_SECTION_LIST)})).isEmpty());
}

TEST(SectionBrowserPage, RefusesDimensionsThatDescribeNoSection) {
  struct Refused {
    const char* shape;
    std::vector<const char*> dims;
    const char* message;
  };
  const Refused cases[] = {
      {"0", {"abc", "400"}, "尺寸 b 必须是一个数字，请重新输入。"},
      {"0", {"200", ""}, "尺寸 h 必须是一个数字，请重新输入。"},
      {"0", {"-200", "400"}, "尺寸 b 必须是大于 0 的数。请重新输入。"},
      {"1", {"0"}, "尺寸 d 必须是大于 0 的数。请重新输入。"},
      {"2", {"100", "50"}, "壁厚 t 过大：两倍壁厚必须小于外径 D。请重新输入。"},
      {"3", {"200", "100", "60"}, "壁厚 t 过大：两倍壁厚必须小于宽度 B 和高度 H。请重新输入。"},
      {"4", {"400", "200", "300", "12"}, "腹板厚度 tw 不能大于翼缘宽度 b。请重新输入。"},
      {"4", {"400", "200", "8", "200"}, "翼缘厚度 tf 过大：两倍翼缘厚度必须小于截面高度 h。请重新输入。"},
  };
  const int fields[] = {IDC_SECTION_DIM1, IDC_SECTION_DIM2, IDC_SECTION_DIM3, IDC_SECTION_DIM4};
  for (const Refused& c : cases) {
    std::vector<std::string> steps = {"pick", Id(IDC_SECTION_SHAPE), c.shape};
    for (size_t i = 0; i < c.dims.size(); ++i) steps.insert(steps.end(), {"type", Id(fields[i]), c.dims[i]});
    steps.insert(steps.end(), {"click", Id(IDC_SECTION_ADD), "show", Id(IDC_SECTION_LIST)});
    const DriverRun run = Drive("GJMTXJS", steps);
    EXPECT_EQ(std::vector<QString>{QString::fromUtf8(c.message)}, MessageBoxes(run)) << c.message;
    EXPECT_TRUE(Rows(run).isEmpty()) << c.message;
  }
}

TEST(SectionBrowserPage, DeleteAndSelectNeedAHighlightedSection) {
  const DriverRun run = Drive("GJMTXJS", {"click", Id(IDC_SECTION_DELETE), "click", Id(IDC_SECTION_SELECT)});
  EXPECT_EQ((std::vector<QString>{"请先在列表中选中要删除的截面。", "请先在列表中选中一个截面。"}), MessageBoxes(run));
}

TEST(SectionBrowserPage, SelectEndsTheBrowser) {
  // A step after "选择" is left over only when the browser closed.
  const DriverRun run = RunHeadless("GJMTXJS", {"type", Id(IDC_SECTION_DIM1), "200", "type", Id(IDC_SECTION_DIM2), "400",
                                                "click", Id(IDC_SECTION_ADD), "click", Id(IDC_SECTION_SELECT), "show"});
  EXPECT_NE(0, run.exitCode);
  EXPECT_NE(std::string::npos, run.error.find("steps left")) << run.error;
}

// The browser finds its own template: the host's resource handle stays as it is while it runs.
TEST(SectionBrowserPage, RunsWithTheHostsResourceHandleUntouched) {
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
  const HINSTANCE host = AfxRegisterModule(nullptr, "host");
  AfxSetResourceHandle(host);
  AfxSetHeadlessDriver(&recorder);
  CDataItem item;
  EXPECT_EQ(IDCANCEL, CLoadDataTable::VisitDataBase(CString(FromUtf8(TestHome())), &item, -1));
  AfxSetHeadlessDriver(nullptr);
  EXPECT_EQ(host, recorder.seen);
  EXPECT_EQ(host, AfxGetResourceHandle());
  AfxSetResourceHandle(saved);
  AfxUnregisterModule(host);
}
