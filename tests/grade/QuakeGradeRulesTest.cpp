/*
 * Checks the functions that turn a QuakeGradeInput into the sentences of the seismic grade page.
 * Most text tests are tables of cases: ExpectTexts starts each case from Defaults, applies its
 * change and compares the whole text, so punctuation and line ends count too. The grade and height
 * rules also read tables supplied by the fixture, while the two rules on measures take the input
 * alone. The construction measures are checked over a grid of site, importance, intensity and
 * acceleration.
 */
#include <gtest/gtest.h>

#include "QuakeTablesFixture.h"

#include <grade/QuakeGradeRules.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The values index g_szStructType, so their order must follow that array.
enum StructType { kFrame, kFrameWall, kWall, kFrameSupported, kFrameCore, kTubeInTube, kSlabColumn };
// Positions in the intensity list, not degrees: k8At02 is 2 and k8At03 is 3, and both mean 8
// degrees. A value of -1 stands for no selection.
enum Intensity { k6, k7, k8At02, k8At03, k9 };

// Sets the index and the name together, because the rules' sentences contain the name. An index of
// -1 gives an empty name.
void SetStructType(QuakeGradeInput& input, int nIndex) {
  input.nStructType = nIndex;
  input.strStructType = nIndex >= 0 ? g_szStructType[nIndex] : L"";
}

// The page's defaults: "框架结构", "丙类", "Ⅲ类", 25 m, "8度(0.2g)", "0.20g", no option.
QuakeGradeInput Defaults() {
  QuakeGradeInput input;
  SetStructType(input, kFrame);
  // Counts from 0 through 甲, 乙, 丙 and 丁, so 2 is 丙类; nSite likewise counts from Ⅰ to Ⅳ, so 2 is
  // Ⅲ类.
  input.nImportance = 2;
  input.nSite = 2;
  input.nHeight = 25;
  input.nIntensity = k8At02;
  // An index among the accelerations of the chosen intensity: at 7 degrees 0 is 0.10g and 1 is
  // 0.15g, at 8 degrees 0 is 0.20g and 1 is 0.30g.
  input.nAcceleration = 0;
  return input;
}

// One row of a text test: a name for the failure message, the change made to the defaults, and the
// complete expected text.
struct RuleCase {
  const char* szName;
  std::function<void(QuakeGradeInput&)> change;
  std::wstring expected;
};

using Rule = std::function<CString(const QuakeGradeInput&)>;

void ExpectTexts(const Rule& rule, const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.szName);
    // A fresh input for each case, so changes do not add up from one case to the next and the
    // order of the cases does not matter.
    QuakeGradeInput input = Defaults();
    c.change(input);
    EXPECT_EQ(rule(input).str(), c.expected);
  }
}

// Expected at the end of the grade text when bPodium is set, whether or not a grade was found.
const std::wstring kPodiumLines =
    L"根据抗震规范,裙房与主楼相连,除应按裙房本身确定外,不应低于主楼的\r\n"
    L"抗震等级;主楼结构在裙房顶层及相邻上下各一层应适当加强抗震构造措施.\r\n";
// Expected when bBasement is set; it follows the podium lines if both options are on.
const std::wstring kBasementLines =
    L"根据抗震规范,当地下室顶板作为上部结构的嵌固部位时,地下一层的抗震\r\n"
    L"等级应与上部结构相同,地下一层以下的抗震等级可逐层降一级，但不应低于\r\n"
    L"四级。地下室中无上部结构部分，抗震构造措施的等级可根据具体情况采\r\n"
    L"用三级或者四级\r\n";
// Takes the place of the grade when the structure type is not allowed at that degree and height.
const std::wstring kNotSuitable = L"不适宜采用此种结构形式.\r\n";
// Replaces the whole height sentence when the building is taller than the limit.
const std::wstring kTooHigh = L"此房屋超过适用的最大高度，应进行专门研究和论证，采取有效的加强措施.\r\n";

// Leading blanks and a sign are accepted, and reading stops at the first character that is not a
// digit, so "  30m" gives 30. Text without a number gives 0 and no error.
TEST(QuakeGradeRulesTest, HeightValueReadsLeadingDigits) {
  EXPECT_EQ(HeightValue(L"25"), 25);
  EXPECT_EQ(HeightValue(L"  30m"), 30);
  EXPECT_EQ(HeightValue(L"+7"), 7);
  EXPECT_EQ(HeightValue(L"-5"), -5);
  EXPECT_EQ(HeightValue(L"abc"), 0);
  EXPECT_EQ(HeightValue(L""), 0);
}

TEST(QuakeGradeRulesTest, DegreeAndLookupDegree) {
  // Indexed by list position; the two 8s are the two entries for 8 degrees.
  const int kDegrees[] = {6, 7, 8, 8, 9};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(QuakeDegree(i), kDegrees[i]);
  // No selection counts as 6 degrees, which is also the base for the lookup below.
  EXPECT_EQ(QuakeDegree(-1), 6);

  QuakeGradeInput input = Defaults();
  // The degree used to read the tables. 甲类 reads one degree higher, up to 9: 8 becomes 9, 9 stays
  // 9, and no selection gives 6 + 1 = 7. 乙类 is raised in the same way unless bSmallClassB is set,
  // so 7 becomes 8 or stays 7. 丙类 and 丁类 are not raised.
  EXPECT_EQ(LookupDegree(input), 8);  // 丙类
  input.nImportance = 0;              // 甲类
  EXPECT_EQ(LookupDegree(input), 9);
  input.nIntensity = k9;
  EXPECT_EQ(LookupDegree(input), 9);
  input.nIntensity = -1;
  EXPECT_EQ(LookupDegree(input), 7);
  input.nIntensity = k7;
  input.nImportance = 1;  // 乙类
  EXPECT_EQ(LookupDegree(input), 8);
  input.bSmallClassB = TRUE;
  EXPECT_EQ(LookupDegree(input), 7);
  input.nImportance = 3;  // 丁类
  input.bSmallClassB = FALSE;
  EXPECT_EQ(LookupDegree(input), 7);
}

using QuakeGradeRuleTextTest = QuakeTablesFixture;

// The sentence names the selected degree, while the grade is read at the lookup degree. A 甲类 frame
// of 20 m at 8 degrees is therefore graded 一级 from the 9-degree entries, though the text says 8度.
// Heights belong to the lower band up to and including its limit: a frame at 8 degrees is 二级 at 24
// m and 一级 at 25 m.
TEST_F(QuakeGradeRuleTextTest, Grade) {
  const std::wstring kFrame8 = L"按抗震设防烈度为8度,结构类型为框架结构，查表得,";
  const std::wstring kFrame7 = L"按抗震设防烈度为7度,结构类型为框架结构，查表得,";
  const std::wstring kFrame9 = L"按抗震设防烈度为9度,结构类型为框架结构，查表得,";
  // The lambda supplies the fixture's table, since GradeText takes two arguments and a Rule only
  // the input.
  ExpectTexts([&](const QuakeGradeInput& in) { return GradeText(in, m_arrQuakeGrade); },
              {
                  {"defaults", [](QuakeGradeInput&) {}, kFrame8 + L"抗震等级为框架一级.\r\n"},
                  {"frame 8 degrees at 24 m", [](QuakeGradeInput& in) { in.nHeight = 24; },
                   kFrame8 + L"抗震等级为框架二级.\r\n"},
                  {"甲类 raises 8 to 9 but names 8",
                   [](QuakeGradeInput& in) { in.nImportance = 0; in.nHeight = 20; },
                   kFrame8 + L"抗震等级为框架一级.\r\n"},
                  {"乙类 with 240 reads 7 degrees",
                   [](QuakeGradeInput& in) { in.nImportance = 1; in.bSmallClassB = TRUE; in.nIntensity = k7; in.nHeight = 20; },
                   kFrame7 + L"抗震等级为框架三级.\r\n"},
                  {"乙类 without 240 reads 8 degrees",
                   [](QuakeGradeInput& in) { in.nImportance = 1; in.nIntensity = k7; in.nHeight = 20; },
                   kFrame7 + L"抗震等级为框架二级.\r\n"},
                  {"240 ignored outside 乙类",
                   [](QuakeGradeInput& in) { in.nImportance = 0; in.bSmallClassB = TRUE; in.nIntensity = k7; in.nHeight = 20; },
                   kFrame7 + L"抗震等级为框架二级.\r\n"},
                  {"frame 7 degrees", [](QuakeGradeInput& in) { in.nIntensity = k7; in.nHeight = 20; },
                   kFrame7 + L"抗震等级为框架三级.\r\n"},
                  {"frame 7 degrees large span",
                   [](QuakeGradeInput& in) { in.nIntensity = k7; in.nHeight = 20; in.bLargeSpan = TRUE; },
                   kFrame7 + L"剧场、体育馆等大跨度公共建筑，抗震等级为框架二级.\r\n"},
                  {"large span 9 degrees at 24 m",
                   [](QuakeGradeInput& in) { in.nIntensity = k9; in.nHeight = 24; in.bLargeSpan = TRUE; },
                   kFrame9 + L"剧场、体育馆等大跨度公共建筑，抗震等级为框架一级.\r\n"},
                  {"large span 9 degrees at 25 m, above a frame's 24 m",
                   [](QuakeGradeInput& in) { in.nIntensity = k9; in.bLargeSpan = TRUE; },
                   kFrame9 + kNotSuitable},
                  {"frame 9 degrees above 24 m", [](QuakeGradeInput& in) { in.nIntensity = k9; },
                   kFrame9 + kNotSuitable},
                  {"shear wall",
                   [](QuakeGradeInput& in) { SetStructType(in, kWall); in.nHeight = 30; },
                   L"按抗震设防烈度为8度,结构类型为抗震墙结构，查表得,抗震等级为抗震墙结构二级.\r\n"},
                  {"frame-wall 9 degrees at 30 m",
                   [](QuakeGradeInput& in) { SetStructType(in, kFrameWall); in.nIntensity = k9; in.nHeight = 30; },
                   L"按抗震设防烈度为9度,结构类型为框架-抗震墙结构，查表得,抗震等级为框架一级,抗震墙一级.\r\n"},
                  {"frame-wall 9 degrees at 55 m",
                   [](QuakeGradeInput& in) { SetStructType(in, kFrameWall); in.nIntensity = k9; in.nHeight = 55; },
                   L"按抗震设防烈度为9度,结构类型为框架-抗震墙结构，查表得," + kNotSuitable},
                  {"three applying rows",
                   [](QuakeGradeInput& in) { SetStructType(in, kFrameSupported); in.nIntensity = k7; in.nHeight = 30; },
                   L"按抗震设防烈度为7度,结构类型为部分框支抗震墙结构，查表得,"
                   L"抗震等级为抗震墙一般部位三级,抗震墙加强部位二级.\r\n框支层框架二级.\r\n"},
                  {"frame-core tube 9 degrees at 70 m",
                   [](QuakeGradeInput& in) { SetStructType(in, kFrameCore); in.nIntensity = k9; in.nHeight = 70; },
                   L"按抗震设防烈度为9度,结构类型为框架-核心筒，查表得,抗震等级为框架一级,核心筒一级.\r\n"},
                  {"frame-core tube 9 degrees at 71 m",
                   [](QuakeGradeInput& in) { SetStructType(in, kFrameCore); in.nIntensity = k9; in.nHeight = 71; },
                   L"按抗震设防烈度为9度,结构类型为框架-核心筒，查表得," + kNotSuitable},
                  {"tube in tube 9 degrees at 60 m",
                   [](QuakeGradeInput& in) { SetStructType(in, kTubeInTube); in.nIntensity = k9; in.nHeight = 60; },
                   L"按抗震设防烈度为9度,结构类型为筒中筒，查表得,抗震等级为外筒一级,内筒一级.\r\n"},
                  {"options after not allowed",
                   [](QuakeGradeInput& in) {
                     // The height stays at the default 25 m. Both options are set to show that
                     // their lines follow even a refusal, podium first and basement second.
                     SetStructType(in, kFrameSupported); in.nIntensity = k9; in.bPodium = TRUE; in.bBasement = TRUE;
                   },
                   L"按抗震设防烈度为9度,结构类型为部分框支抗震墙结构，查表得," + kNotSuitable + kPodiumLines +
                       kBasementLines},
                  {"basement option alone", [](QuakeGradeInput& in) { in.bBasement = TRUE; },
                   kFrame8 + L"抗震等级为框架一级.\r\n" + kBasementLines},
                  {"no intensity selected reads 6 degrees", [](QuakeGradeInput& in) { in.nIntensity = -1; },
                   L"按抗震设防烈度为6度,结构类型为框架结构，查表得,抗震等级为框架三级.\r\n"},
                  {"no structure type: no row applies",
                   [](QuakeGradeInput& in) { SetStructType(in, -1); in.bPodium = TRUE; },
                   L"按抗震设防烈度为8度,结构类型为，查表得," + kPodiumLines},
              });
}

// Site Ⅳ or bIrregular reduces the limit to 0.8 of the table value, and both together reduce it
// once: 40 m becomes 32 m. The result is cut to whole metres, so 24 m becomes 19.2 and then 19; a
// height of 19 m passes and 20 m is too high. A height equal to the limit is allowed.
TEST_F(QuakeGradeRuleTextTest, MaxHeight) {
  // The row follows the lookup degree, while the sentence keeps the selected one. 甲类 at 7 degrees
  // reads the 8-degree row for 0.20g, and 乙类 at 8 degrees with 0.3g reads the 9-degree row, which
  // gives 24 m for a frame.
  ExpectTexts([&](const QuakeGradeInput& in) { return MaxHeightText(in, m_arrMaxHeight); },
              {
                  {"defaults", [](QuakeGradeInput&) {}, L"对于8度抗震设防的框架结构,查表得,适用的最大高度为40m.\r\n"},
                  {"site Ⅳ reduces", [](QuakeGradeInput& in) { in.nSite = 3; },
                   L"对于8度抗震设防的框架结构,查表得,适用的最大高度为32m.\r\n"},
                  {"site Ⅳ and 241 reduce once", [](QuakeGradeInput& in) { in.nSite = 3; in.bIrregular = TRUE; },
                   L"对于8度抗震设防的框架结构,查表得,适用的最大高度为32m.\r\n"},
                  {"9 degrees Ⅳ truncates 19.2 at 19 m",
                   [](QuakeGradeInput& in) { in.nIntensity = k9; in.nSite = 3; in.nHeight = 19; },
                   L"对于9度抗震设防的框架结构,查表得,适用的最大高度为19m.\r\n"},
                  {"9 degrees Ⅳ at 20 m", [](QuakeGradeInput& in) { in.nIntensity = k9; in.nSite = 3; in.nHeight = 20; },
                   kTooHigh},
                  {"equal to the limit", [](QuakeGradeInput& in) { in.nIntensity = k7; in.nHeight = 50; },
                   L"对于7度抗震设防的框架结构,查表得,适用的最大高度为50m.\r\n"},
                  {"one above the limit", [](QuakeGradeInput& in) { in.nIntensity = k7; in.nHeight = 51; }, kTooHigh},
                  {"8 degrees at 0.3g", [](QuakeGradeInput& in) { in.nIntensity = k8At03; in.bIrregular = TRUE; },
                   L"对于8度抗震设防的框架结构,查表得,适用的最大高度为28m.\r\n"},
                  {"not to be used",
                   [](QuakeGradeInput& in) { SetStructType(in, kFrameSupported); in.nIntensity = k9; },
                   L"对于9度抗震设防的部分框支抗震墙结构,查表得,不应采用.\r\n"},
                  {"甲类 raised from 7 reads the 0.20g row",
                   [](QuakeGradeInput& in) { SetStructType(in, kFrameWall); in.nImportance = 0; in.nIntensity = k7; },
                   L"对于7度抗震设防的框架-抗震墙结构,查表得,适用的最大高度为100m.\r\n"},
                  {"乙类 raised from 8 at 0.3g reads the 9-degree row",
                   [](QuakeGradeInput& in) { in.nImportance = 1; in.nIntensity = k8At03; in.nHeight = 24; },
                   L"对于8度抗震设防的框架结构,查表得,适用的最大高度为24m.\r\n"},
                  {"乙类 with 240 stays at 8 degrees 0.3g",
                   [](QuakeGradeInput& in) { in.nImportance = 1; in.bSmallClassB = TRUE; in.nIntensity = k8At03; },
                   L"对于8度抗震设防的框架结构,查表得,适用的最大高度为35m.\r\n"},
                  {"raised to 9 where not to be used",
                   [](QuakeGradeInput& in) { SetStructType(in, kSlabColumn); in.nImportance = 0; },
                   L"对于8度抗震设防的板柱-抗震墙结构,查表得,不应采用.\r\n"},
                  {"raised from 6", [](QuakeGradeInput& in) { in.nImportance = 0; in.nIntensity = k6; in.nHeight = 50; },
                   L"对于6度抗震设防的框架结构,查表得,适用的最大高度为50m.\r\n"},
              });
}

// 甲类, and 乙类 without bSmallClassB, need one degree more, and above 9 the text changes to "higher
// than 9". 丁类 keeps its degree and adds "可以适当降低", except at 6 degrees. Without an importance class
// the text is empty; without an intensity it stops after the class name.
TEST_F(QuakeGradeRuleTextTest, SeismicMeasures) {
  ExpectTexts(SeismicMeasuresText,
              {
                  {"丙类 8", [](QuakeGradeInput&) {}, L"根据抗震规范,丙类建筑,应符合8度抗震设防的要求.\r\n"},
                  {"丙类 6", [](QuakeGradeInput& in) { in.nIntensity = k6; },
                   L"根据抗震规范,丙类建筑,应符合6度抗震设防的要求.\r\n"},
                  {"甲类 6", [](QuakeGradeInput& in) { in.nImportance = 0; in.nIntensity = k6; },
                   L"根据抗震规范,甲类建筑,应符合7度抗震设防的要求.\r\n"},
                  {"甲类 8 at 0.3g", [](QuakeGradeInput& in) { in.nImportance = 0; in.nIntensity = k8At03; },
                   L"根据抗震规范,甲类建筑,应符合9度抗震设防的要求.\r\n"},
                  {"甲类 9", [](QuakeGradeInput& in) { in.nImportance = 0; in.nIntensity = k9; },
                   L"根据抗震规范,甲类建筑,应符合比9度抗震设防更高的要求.\r\n"},
                  {"乙类 7 with 240", [](QuakeGradeInput& in) { in.nImportance = 1; in.nIntensity = k7; in.bSmallClassB = TRUE; },
                   L"根据抗震规范,乙类建筑,应符合7度抗震设防的要求.\r\n"},
                  {"乙类 7 without 240", [](QuakeGradeInput& in) { in.nImportance = 1; in.nIntensity = k7; },
                   L"根据抗震规范,乙类建筑,应符合8度抗震设防的要求.\r\n"},
                  {"乙类 9 without 240", [](QuakeGradeInput& in) { in.nImportance = 1; in.nIntensity = k9; },
                   L"根据抗震规范,乙类建筑,应符合比9度抗震设防更高的要求.\r\n"},
                  {"乙类 9 with 240", [](QuakeGradeInput& in) { in.nImportance = 1; in.nIntensity = k9; in.bSmallClassB = TRUE; },
                   L"根据抗震规范,乙类建筑,应符合9度抗震设防的要求.\r\n"},
                  {"丁类 6", [](QuakeGradeInput& in) { in.nImportance = 3; in.nIntensity = k6; },
                   L"根据抗震规范,丁类建筑,应符合6度抗震设防的要求.\r\n"},
                  {"丁类 7", [](QuakeGradeInput& in) { in.nImportance = 3; in.nIntensity = k7; },
                   L"根据抗震规范,丁类建筑,应符合7度抗震设防的要求,可以适当降低.\r\n"},
                  {"丁类 8 at 0.3g", [](QuakeGradeInput& in) { in.nImportance = 3; in.nIntensity = k8At03; },
                   L"根据抗震规范,丁类建筑,应符合8度抗震设防的要求,可以适当降低.\r\n"},
                  {"丁类 9", [](QuakeGradeInput& in) { in.nImportance = 3; in.nIntensity = k9; },
                   L"根据抗震规范,丁类建筑,应符合9度抗震设防的要求,可以适当降低.\r\n"},
                  {"no importance class", [](QuakeGradeInput& in) { in.nImportance = -1; }, L""},
                  {"no intensity", [](QuakeGradeInput& in) { in.nIntensity = -1; }, L"根据抗震规范,丙类建筑,"},
              });
}

// The intensity of the construction measures for every site class, importance class and
// intensity with its accelerations, from the clauses: 3.1.3 (甲类 and 乙类 one degree higher),
// 3.3.2 (site Ⅰ: 丙类 one degree lower except at 6 degrees, 甲类 and 乙类 at the intensity),
// 3.3.3 (sites Ⅲ and Ⅳ at 0.15g and 0.30g as at 8 and 9 degrees). "7L": 7 degrees, may be
// somewhat lower (丁类 on site Ⅰ); "X": more than 9 degrees.
TEST_F(QuakeGradeRuleTextTest, ConstructionMeasuresPerSiteClassAndIntensity) {
  struct Column {
    int nIntensity, nAcceleration;
  };
  // 6度 0.05g, 7度 0.10g, 7度 0.15g, 8度 0.20g, 8度 0.30g (both 8-degree entries), 9度 0.40g.
  const Column kColumns[] = {{k6, 0}, {k7, 0}, {k7, 1}, {k8At02, 0}, {k8At02, 1}, {k8At03, 0}, {k8At03, 1}, {k9, 0}};
  struct Row {
    int nSite, nImportance;
    BOOL bSmallClassB;
    std::vector<std::string> degrees;  // per column
  };
  // On site Ⅲ a 甲类 building at 7 degrees and 0.15g goes from 7 to 8 for the site and to 9 for the
  // class. At 8 degrees and 0.30g the same steps give 10, written "X". The 18 rows and 8 columns
  // make 144 cases.
  const Row kRows[] = {
      {0, 0, FALSE, {"6", "7", "7", "8", "8", "8", "8", "9"}},
      {0, 1, FALSE, {"6", "7", "7", "8", "8", "8", "8", "9"}},
      {0, 2, FALSE, {"6", "6", "6", "7", "7", "7", "7", "8"}},
      {0, 3, FALSE, {"6", "7L", "7L", "8L", "8L", "8L", "8L", "9L"}},
      {1, 0, FALSE, {"7", "8", "8", "9", "9", "9", "9", "X"}},
      {1, 1, FALSE, {"7", "8", "8", "9", "9", "9", "9", "X"}},
      {1, 1, TRUE, {"6", "7", "7", "8", "8", "8", "8", "9"}},
      {1, 2, FALSE, {"6", "7", "7", "8", "8", "8", "8", "9"}},
      {1, 3, FALSE, {"6", "7", "7", "8", "8", "8", "8", "9"}},
      {2, 0, FALSE, {"7", "8", "9", "9", "X", "9", "X", "X"}},
      {2, 1, FALSE, {"7", "8", "9", "9", "X", "9", "X", "X"}},
      {2, 1, TRUE, {"6", "7", "8", "8", "9", "8", "9", "9"}},
      {2, 2, FALSE, {"6", "7", "8", "8", "9", "8", "9", "9"}},
      {2, 3, FALSE, {"6", "7", "8", "8", "9", "8", "9", "9"}},
      {3, 0, FALSE, {"7", "8", "9", "9", "X", "9", "X", "X"}},
      {3, 1, FALSE, {"7", "8", "9", "9", "X", "9", "X", "X"}},
      {3, 2, FALSE, {"6", "7", "8", "8", "9", "8", "9", "9"}},
      {3, 3, FALSE, {"6", "7", "8", "8", "9", "8", "9", "9"}},
  };
  for (const Row& row : kRows) {
    for (size_t c = 0; c < std::size(kColumns); ++c) {
      // The structure type and height keep their defaults, since only the fields set below vary
      // across the grid.
      QuakeGradeInput input = Defaults();
      input.nSite = row.nSite;
      input.nImportance = row.nImportance;
      input.bSmallClassB = row.bSmallClassB;
      input.nIntensity = kColumns[c].nIntensity;
      input.nAcceleration = kColumns[c].nAcceleration;
      const std::string& degree = row.degrees[c];
      // The text for "X"; the other entries replace it below.
      std::wstring requirement = L"应符合比9度抗震设防更高的要求.\r\n";
      if (degree != "X") {
        // The first character is the digit to print, and a second one asks for the added clause:
        // "8L" gives "应符合8度抗震设防的要求,可以适当降低." and "8" the same without the clause.
        requirement = L"应符合" + std::wstring(1, static_cast<wchar_t>(degree[0])) + L"度抗震设防的要求" +
                      (degree.size() > 1 ? L",可以适当降低" : L"") + L".\r\n";
      }
      SCOPED_TRACE(testing::Message() << "site " << row.nSite << " class " << row.nImportance << " 240 "
                                      << row.bSmallClassB << " column " << c);
      // The site and class names come from the arrays of the rules, so the grid checks which
      // degree is chosen and not how the names are spelled.
      EXPECT_EQ(ConstructionMeasuresText(input).str(), std::wstring(L"根据抗震规范,建筑场地为") +
                                                           g_szSite[row.nSite] + L"," + g_szImportance[row.nImportance] +
                                                           L"建筑," + requirement);
    }
  }
}

// How far the sentence gets depends on what is missing. Without a site it is empty. On site Ⅰ it
// stops after the site when the importance is missing, but on site Ⅲ the requirement still
// follows: 8 degrees with acceleration index 1 gives 9. Without an intensity it stops after the
// importance class.
TEST_F(QuakeGradeRuleTextTest, ConstructionMeasuresWithoutASelection) {
  ExpectTexts(ConstructionMeasuresText,
              {
                  {"no site class", [](QuakeGradeInput& in) { in.nSite = -1; }, L""},
                  {"Ⅰ without importance", [](QuakeGradeInput& in) { in.nSite = 0; in.nImportance = -1; },
                   L"根据抗震规范,建筑场地为Ⅰ类,"},
                  {"Ⅲ without importance", [](QuakeGradeInput& in) { in.nImportance = -1; in.nAcceleration = 1; },
                   L"根据抗震规范,建筑场地为Ⅲ类,应符合9度抗震设防的要求.\r\n"},
                  {"no intensity", [](QuakeGradeInput& in) { in.nIntensity = -1; },
                   L"根据抗震规范,建筑场地为Ⅲ类,丙类建筑,"},
              });
}

}  // namespace
