// What the seismic grade query hands to its calculation sheet: the basis and the values its
// rules looked up, for the inputs as they stand when "计算书" is pressed.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vemo/CVemoMainInfo.h>

#include "tests/calcsheet/PdfTools.h"
#include "tests/support/TestSupport.h"

namespace {

const std::wstring kBasis =
    L"GB/T 50011-2010（2024年版）表6.1.1、表6.1.2，第3.1.3、3.3.2、3.3.3、6.1.3条；GB 55002-2021 表5.2.1";

QString ResultOf(const DriverRun& run) { return Shown(run, 653)["text"].toString(); }

// A text without its blanks and line breaks, as a PDF's wrapped lines are compared.
QString Unbroken(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s+"))); }

TEST(QuakeGradeRecordTest, ShearWallAtNineDegreesBetween25And60MetresIsGradeOne) {
  const DriverRun run = Drive("KZHDJ", {"pick", "727", "2", "pick", "603", "4", "type", "602", "30", "click", "621", "show", "653"});
  EXPECT_EQ(ResultOf(run), "按抗震设防烈度为9度,结构类型为抗震墙结构，查表得,抗震等级为抗震墙结构一级.\r\n");
}

// A 乙类 building at 8 degrees (0.30g) on site Ⅲ, all four query kinds: the tables are read at
// 9 degrees, and the construction measures go beyond 9 degrees (3.3.3, then 3.1.3).
TEST(QuakeGradeRecordTest, BookCarriesTheBasisAndTheValuesLookedUp) {
  Drive("KZHDJ", {"pick", "727", "1", "pick", "657", "1", "type", "602", "40", "pick", "603", "3", "click", "249",
                  "click", "250", "click", "252", "pick", "201", "1", "book"});
  const CurCmdRecord& record = g_VemoMainInfo.GetCurCmd();
  EXPECT_EQ(record.strBasis.str(), kBasis);
  EXPECT_EQ(record.strCalcInfo.str(),
            L"结构类别：框架-抗震墙结构；房屋高度 H = 40 m\r\n"
            L"抗震设防烈度：8度(0.3g)，0.30g；查表烈度：9度（乙类建筑提高一度，第3.1.3条）\r\n"
            L"抗震等级（表6.1.2，9度，H = 40 m）：框架一级，抗震墙一级\r\n"
            L"适用的最大高度（表6.1.1，9度）：50 m；H = 40 m ≤ 50 m\r\n"
            L"抗震措施：按9度（第3.1.3条）\r\n"
            L"抗震构造措施：按高于9度（第3.3.3、3.1.3条）\r\n");
}

TEST(QuakeGradeRecordTest, SheetPrintsTheBasisAndTheCalculation) {
  const std::string pdf = TestHome() + "grade.pdf";
  const DriverRun run = RunBook("KZHDJ", pdf, {"pick", "727", "2", "pick", "603", "4", "type", "602", "30", "click", "249"});
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const QString text = Unbroken(PdfText(pdf));
  for (const std::wstring& expected :
       {L"依据：" + kBasis, std::wstring(L"抗震等级（表6.1.2，9度，H = 30 m）：抗震墙一级"),
        std::wstring(L"适用的最大高度（表6.1.1，9度）：60 m；H = 30 m ≤ 60 m"),
        std::wstring(L"抗震等级为抗震墙结构一级."), std::wstring(L"适用的最大高度为60m.")}) {
    EXPECT_TRUE(text.contains(Unbroken(QString::fromStdWString(expected)))) << ToUtf8(expected) << "\n" << text.toStdString();
  }
}

// Inputs changed after "查询": "计算书" queries again, so the sheet's result belongs to them.
TEST(QuakeGradeRecordTest, BookQueriesTheInputsAsTheyStand) {
  const DriverRun run = Drive("KZHDJ", {"click", "621", "pick", "657", "2", "pick", "599", "0", "click", "252", "type",
                                        "602", "20", "book", "show", "653"});
  EXPECT_EQ(ResultOf(run),
            "按抗震设防烈度为8度,结构类型为框架结构，查表得,抗震等级为框架二级.\r\n"
            "根据抗震规范,建筑场地为Ⅰ类,丙类建筑,应符合7度抗震设防的要求.\r\n");
  EXPECT_EQ(g_VemoMainInfo.GetCurCmd().strCalcInfo.str(),
            L"结构类别：框架结构；房屋高度 H = 20 m\r\n"
            L"抗震设防烈度：8度(0.2g)，0.20g；查表烈度：8度\r\n"
            L"抗震等级（表6.1.2，8度，H = 20 m）：框架二级\r\n"
            L"抗震构造措施：按7度（第3.3.2条）\r\n");
}

TEST(QuakeGradeRecordTest, NoQueryKindLeavesTheRecordWithoutBasisOrValues) {
  Drive("KZHDJ", {"click", "248", "book"});
  EXPECT_TRUE(g_VemoMainInfo.GetCurCmd().strBasis.IsEmpty());
  EXPECT_TRUE(g_VemoMainInfo.GetCurCmd().strCalcInfo.IsEmpty());
}

}  // namespace
