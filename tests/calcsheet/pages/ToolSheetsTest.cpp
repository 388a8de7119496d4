// Each tool's sheet after a typical run, as a checking engineer reads it from the written file:
// what it rests on, the calculation with its numbers, the results with their units, the project,
// the sign-off block and the program's version, and no row marked empty that the sheet fills.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <string>
#include <vector>

#include <tests/calcsheet/OdtTools.h>
#include <tests/calcsheet/PdfTools.h>
#include <tests/support/TestSupport.h>
#include <vemo/ProjectInfo.h>

namespace {

struct ToolSheet {
  const char* command;
  std::vector<std::string> steps;
  QStringList basis;        // the 依据 line
  QStringList calculation;  // the formula or check with its numbers
  QStringList results;      // with their units where they have one
  QString project;          // 工程名称 on the sheet
};

// The values below come from the standards and from arithmetic, not from the program.
const ToolSheet kSheets[] = {
    // The line through (1, 2) and (5, 10) at x = 3: 2 + 2 · 8 / 4 = 6.
    {"NCHF",
     {"type", "559", "1", "type", "564", "2", "type", "560", "5", "type", "565", "10", "type", "558", "3"},
     {"依据：两点间线性内插"},
     {"y = y₁ + (x − x₁)(y₂ − y₁)/(x₂ − x₁) = 2 + (3 − 1)(10 − 2)/(5 − 1) = 6"},
     {"插入点 X= 3 Y= 6"},
     "某住宅楼"},
    // 1 ft = 0.3048 m by definition: 2 m = 2 / 0.3048 ft = 6.561679… ft.
    {"DWHS",
     {"type", "501", "2", "click", "217"},
     {"依据：换算系数由单位的定义算得，1 英寸 = 25.4 毫米，1 英尺 = 12 英寸 = 0.3048 米"},
     {"1 英尺 = 0.3048 米，2 米 = 2 ÷ 0.3048 英尺 = 6.56168 英尺"},
     {"长度单位换算 2 米 = 6.56168 英尺"},
     "某住宅楼"},
    // x⁴ − 10x² + 9 = (x² − 9)(x² − 1): the roots are integers, so every residual is exactly 0.
    {"QFCHG",
     {"click", "594", "type", "432", "1", "type", "433", "0", "type", "434", "-10", "type", "435", "0", "type", "436",
      "9", "click", "224"},
     {"依据：一元四次方程费拉里法"},
     {"方程：x⁴ − 10x² + 9 = 0", "x₁ = 3，p(x₁) = 0", "x₂ = −3，p(x₂) = 0", "x₃ = 1，p(x₃) = 0", "x₄ = −1，p(x₄) = 0"},
     {"X=3.000 X=-3.000 X=1.000 X=-1.000", "四次项 1 三次项 0 二次项 -10", "常数项 9"},
     "某住宅楼"},
    // GB/T 50011-2010（2024年版）附录A: 唐山市路北区 8度, 0.20g, 第二组.
    {"SHFLD",
     {"type", "617", "河北省", "type", "254", "唐山市", "type", "204", "路北区"},
     {"依据：GB/T 50011-2010（2024年版）附录A（同2016年版附录A）",
      "城镇数据库：GB 50011-2010 2016年版 附录A 我国主要城镇抗震设防烈度（V2016）"},
     {"河北省 唐山市 路北区：抗震设防烈度 8度，设计基本地震加速度 0.20g，设计地震分组 第二组"},
     {"省、自治区：河北省 直辖市、市、县：唐山市 市辖区：路北区"},
     "某住宅楼"},
    // A 乙类 frame-shear wall building of 40 m at 8度 (0.30g) on site Ⅲ: Table 6.1.2 read at 9度
    // (3.1.3) gives grade one for both, Table 6.1.1 allows 50 m at 9度.
    {"KZHDJ",
     {"pick", "727", "1", "pick", "657", "1", "type", "602", "40", "pick", "603", "3", "click", "249", "click", "250",
      "click", "252", "pick", "201", "1"},
     {"依据：GB/T 50011-2010（2024年版）表6.1.1、表6.1.2，第3.1.3、3.3.2、3.3.3、6.1.3条；GB 55002-2021 表5.2.1"},
     {"查表烈度：9度（乙类建筑提高一度，第3.1.3条）", "抗震等级（表6.1.2，9度，H = 40 m）：框架一级，抗震墙一级"},
     {"适用的最大高度（表6.1.1，9度）：50 m；H = 40 m ≤ 50 m", "房屋高度(m) 40"},
     "工程一"},  // the page's own project name wins
    // GB/T 11263-2024 lists H200×200×8×12 with A = 63.53 cm², Ix = 4720 cm⁴.
    {"GJMTXJS",
     {"type", "3110", "HW200", "click", "3130", "pick", "3101", "0", "click", "3132"},
     {"依据：GB/T 11263-2024"},
     {"高度 h 200 mm", "腹板厚度 tw 8 mm"},
     {"截面面积 A 63.53 cm²", "惯性矩 Ix 4720 cm⁴"},
     "某住宅楼"},
};

// The text without blanks (full-width ones too) and line breaks: a line of the sheet may wrap anywhere.
QString Flat(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption));
}

void ExpectSheetText(const ToolSheet& sheet, const QString& text) {
  const QString flat = Flat(text);
  QStringList expected = sheet.basis + sheet.calculation + sheet.results;
  expected << "工程名称：" + sheet.project << "工程编号：GC-07" << "计算 张三 日期： 年 月 日"
           << "校对 李四 日期： 年 月 日" << "审核 王五 日期： 年 月 日"
           << "Vemo 结构设计计算工具箱 " VEMO_PROJECT_VERSION;
  for (const QString& part : expected)
    EXPECT_TRUE(flat.contains(Flat(part))) << part.toStdString() << "\n  not in: " << text.toStdString();
  EXPECT_FALSE(flat.contains("（无）")) << flat.toStdString();
}

}  // namespace

TEST(ToolSheets, EachToolsSheetHoldsBasisCalculationResultsProjectAndSignOffInPdfAndOdt) {
  const ProjectInfo project{L"某住宅楼", L"GC-07", L"张三", L"李四", L"王五"};
  ASSERT_TRUE(project.Save());
  for (const ToolSheet& sheet : kSheets) {
    for (const char* format : {".pdf", ".odt"}) {
      SCOPED_TRACE(std::string(sheet.command) + format);
      const std::string file = TestHome() + sheet.command + format;
      const DriverRun run = RunBook(sheet.command, file, sheet.steps);
      ASSERT_EQ(run.exitCode, 0) << run.error;
      ExpectSheetText(sheet, std::string(format) == ".pdf" ? PdfText(file) : ReadOdt(file).text);
    }
  }
}
