/*
 * Pins the built height and grade tables, and the fixed lists behind them, to expected values. The
 * fixture fills both arrays before each table test. Two tests compare them row by row in table
 * order, and two more search them by structure type and intensity to prove that lookups find a
 * row. The list tests need no fixture, since they read only global arrays whose positions serve as
 * indices, so a reordered entry fails here even if its text is intact.
 */
#include <gtest/gtest.h>

#include "QuakeTablesFixture.h"

#include <grade/QuakeGradeTables.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using QuakeGradeTablesTest = QuakeTablesFixture;

// Tells whether a grade row covers a height in metres. A zero limit means any height, whatever the
// rule says. Otherwise rule 0 is up to and including the limit, rule 1 is above it, and rule 2
// runs from above the limit up to and including the upper bound. With the rows 24/rule 0, 24/rule
// 2/60 and 60/rule 1, a height of 24 meets the first alone, 25 and 60 the second, 61 the third. An
// unknown rule covers nothing.
BOOL Applies(const QuakeGrade& row, int nHeight) {
  if (row.HeightLimit == 0) return TRUE;
  if (row.HeightRule == 0) return nHeight <= row.HeightLimit;
  if (row.HeightRule == 1) return nHeight > row.HeightLimit;
  return row.HeightRule == 2 && row.HeightLimit < nHeight && nHeight <= row.HeightUpper;
}

// SetUp has already built both tables, so this is the second build on the same arrays. Builders
// that only appended would leave 70 and 194 rows.
TEST_F(QuakeGradeTablesTest, RebuildingEmptiesFirst) {
  BuildMaxHeightTable(m_arrMaxHeight);
  BuildGradeTable(m_arrQuakeGrade);
  EXPECT_EQ(m_arrMaxHeight.GetSize(), 35);
  EXPECT_EQ(m_arrQuakeGrade.GetSize(), 97);
}

TEST_F(QuakeGradeTablesTest, MaxHeightRowsInOrder) {
  // Five heights per structure type, in the order of the intensity entries; -1 marks a form not to
  // be used.
  const int kHeights[35] = {60,  50,  40,  35,  24, 130, 120, 100, 80, 50, 140, 120, 100, 80, 60, 120, 100, 80,
                            50,  -1,  150, 130, 100, 90, 70,  180, 150, 120, 100, 80, 80, 70, 55, 40, -1};
  // The 8-degree entry appears twice, told apart by the variant below: 1 for 0.2g, 2 for 0.3g.
  const int kIntensity[5] = {6, 7, 8, 8, 9};
  const int kVariant[5] = {0, 0, 1, 2, 0};
  // Fatal on purpose: the loop indexes 35 rows and must not run on a shorter array.
  ASSERT_EQ(m_arrMaxHeight.GetSize(), 35);
  for (int i = 0; i < 35; ++i) {
    SCOPED_TRACE(i + 1);
    const MaxHeight& row = m_arrMaxHeight[i];
    // i / 5 picks the type and i % 5 the intensity entry. Row 18 is type 3, entry 3: 8 degrees,
    // variant 2, 50 m.
    EXPECT_EQ(row.StructType, g_szStructType[i / 5]);
    EXPECT_EQ(row.Intensity, kIntensity[i % 5]);
    EXPECT_EQ(row.AccelVariant, kVariant[i % 5]);
    EXPECT_EQ(row.Height, kHeights[i]);
  }
}

TEST_F(QuakeGradeTablesTest, GradeRowsInOrder) {
  // Per row: intensity, height limit, rule (read only with a limit), upper bound (rule 2), grade.
  struct Row {
    int nIntensity, nLimit, nRule, nUpper;
    const wchar_t* szGrade;
  };
  // Component names repeat across structure types, 抗震墙 for one, so they are nested under their
  // type. Vectors keep the rows in the order the table must have.
  struct Group {
    const wchar_t* szStructType;
    std::vector<std::pair<const wchar_t*, std::vector<Row>>> components;
  };
  const std::vector<Group> kGroups = {
      {L"框架结构",
       {{L"框架", {{6, 24, 0, 0, L"四"}, {6, 24, 1, 0, L"三"}, {7, 24, 0, 0, L"三"}, {7, 24, 1, 0, L"二"},
                 {8, 24, 0, 0, L"二"}, {8, 24, 1, 0, L"一"}, {9, 24, 0, 0, L"一"}, {9, 24, 1, 0, L"-1"}}},
        {L"大跨度框架", {{6, 0, 0, 0, L"三"}, {7, 0, 0, 0, L"二"}, {8, 0, 0, 0, L"一"}, {9, 24, 0, 0, L"一"},
                      {9, 24, 1, 0, L"-1"}}}}},
      {L"框架-抗震墙结构",
       {{L"框架", {{6, 60, 0, 0, L"四"}, {6, 60, 1, 0, L"三"}, {7, 24, 0, 0, L"四"}, {7, 24, 2, 60, L"三"},
                 {7, 60, 1, 0, L"二"}, {8, 24, 0, 0, L"三"}, {8, 24, 2, 60, L"二"}, {8, 60, 1, 0, L"一"},
                 {9, 24, 0, 0, L"二"}, {9, 24, 2, 50, L"一"}, {9, 50, 1, 0, L"-1"}}},
        {L"抗震墙", {{6, 0, 0, 0, L"三"}, {7, 24, 0, 0, L"三"}, {7, 24, 1, 0, L"二"}, {8, 24, 0, 0, L"二"},
                  {8, 24, 1, 0, L"一"}, {9, 50, 0, 0, L"一"}, {9, 50, 1, 0, L"-1"}}}}},
      {L"抗震墙结构",
       {{L"抗震墙", {{6, 80, 0, 0, L"四"}, {6, 80, 1, 0, L"三"}, {7, 24, 0, 0, L"四"}, {7, 24, 2, 80, L"三"},
                  {7, 80, 1, 0, L"二"}, {8, 24, 0, 0, L"三"}, {8, 24, 2, 80, L"二"}, {8, 80, 1, 0, L"一"},
                  {9, 24, 0, 0, L"二"}, {9, 24, 2, 60, L"一"}, {9, 60, 1, 0, L"-1"}}}}},
      {L"部分框支抗震墙结构",
       {{L"抗震墙一般部位", {{6, 80, 0, 0, L"四"}, {6, 80, 1, 0, L"三"}, {7, 24, 0, 0, L"四"}, {7, 24, 2, 80, L"三"},
                          {7, 80, 1, 0, L"二"}, {8, 24, 0, 0, L"三"}, {8, 24, 2, 80, L"二"}, {8, 80, 1, 0, L"-1"},
                          {9, 0, 0, 0, L"-1"}}},
        {L"抗震墙加强部位", {{6, 80, 0, 0, L"三"}, {6, 80, 1, 0, L"二"}, {7, 24, 0, 0, L"三"}, {7, 24, 2, 80, L"二"},
                          {7, 80, 1, 0, L"一"}, {8, 24, 0, 0, L"二"}, {8, 24, 2, 80, L"一"}, {8, 80, 1, 0, L"-1"},
                          {9, 0, 0, 0, L"-1"}}},
        {L"框支层框架", {{6, 0, 0, 0, L"二"}, {7, 80, 0, 0, L"二"}, {7, 80, 1, 0, L"一"}, {8, 80, 0, 0, L"一"},
                      {8, 80, 1, 0, L"-1"}, {9, 0, 0, 0, L"-1"}}}}},
      {L"框架-核心筒",
       {{L"框架", {{6, 0, 0, 0, L"三"}, {7, 0, 0, 0, L"二"}, {8, 0, 0, 0, L"一"}, {9, 70, 0, 0, L"一"},
                 {9, 70, 1, 0, L"-1"}}},
        {L"核心筒", {{6, 0, 0, 0, L"二"}, {7, 0, 0, 0, L"二"}, {8, 0, 0, 0, L"一"}, {9, 70, 0, 0, L"一"},
                  {9, 70, 1, 0, L"-1"}}}}},
      {L"筒中筒",
       {{L"外筒", {{6, 0, 0, 0, L"三"}, {7, 0, 0, 0, L"二"}, {8, 0, 0, 0, L"一"}, {9, 80, 0, 0, L"一"},
                 {9, 80, 1, 0, L"-1"}}},
        {L"内筒", {{6, 0, 0, 0, L"三"}, {7, 0, 0, 0, L"二"}, {8, 0, 0, 0, L"一"}, {9, 80, 0, 0, L"一"},
                 {9, 80, 1, 0, L"-1"}}}}},
      {L"板柱-抗震墙结构",
       {{L"板柱的柱", {{6, 35, 0, 0, L"三"}, {6, 35, 1, 0, L"二"}, {7, 0, 0, 0, L"二"}, {8, 0, 0, 0, L"一"},
                    {9, 0, 0, 0, L"-1"}}},
        {L"抗震墙", {{6, 0, 0, 0, L"二"}, {7, 35, 0, 0, L"二"}, {7, 35, 1, 0, L"一"}, {8, 35, 0, 0, L"二"},
                  {8, 35, 1, 0, L"一"}, {9, 35, 1, 0, L"-1"}}}}},
  };

  // Runs through the whole table while the loops walk the nested expectations, so one missing or
  // extra row shifts all later comparisons.
  INT_PTR i = 0;
  for (const Group& group : kGroups) {
    for (const auto& [szComponent, rows] : group.components) {
      for (const Row& expected : rows) {
        SCOPED_TRACE(i + 1);
        // Stops before reading past the end when the table is shorter than the expectations.
        ASSERT_LT(i, m_arrQuakeGrade.GetSize());
        const QuakeGrade& row = m_arrQuakeGrade[i++];
        EXPECT_EQ(row.StructType, group.szStructType);
        EXPECT_EQ(row.Component, szComponent);
        EXPECT_EQ(row.Intensity, expected.nIntensity);
        EXPECT_EQ(row.HeightLimit, expected.nLimit);
        // Without a limit the rule has no effect on which heights a row covers, so its value is
        // left open.
        if (expected.nLimit != 0) {
          EXPECT_EQ(row.HeightRule, expected.nRule);
        }
        // The upper bound counts under rule 2 alone; the zeros listed for other rules are
        // placeholders and are not compared.
        if (expected.nRule == 2) {
          EXPECT_EQ(row.HeightUpper, expected.nUpper);
        }
        EXPECT_EQ(row.Grade, expected.szGrade);
      }
    }
  }
  EXPECT_EQ(i, 97);
  // The loop visits expected rows only, so surplus rows at the end of the table show up just here.
  EXPECT_EQ(m_arrQuakeGrade.GetSize(), 97);
}

// The variant has to be part of the key: by degree alone, both 8-degree entries would match two
// rows.
TEST_F(QuakeGradeTablesTest, OneHeightRowPerTypeAndIntensityEntry) {
  for (LPCTSTR szType : g_szStructType) {
    for (const QuakeIntensity& entry : g_QuakeIntensity) {
      SCOPED_TRACE(testing::Message() << ToUtf8(szType) << " " << ToUtf8(entry.szName));
      int nRows = 0;
      for (const MaxHeight& row : m_arrMaxHeight)
        nRows += row.StructType == szType && row.Intensity == entry.nDegree && row.AccelVariant == entry.nAccelVariant;
      EXPECT_EQ(nRows, 1);
    }
  }
}

// Looks for gaps between height bands. Rows graded -1 count as coverage, so at 9 degrees a 25 m
// 框架结构 is covered by its "not to be used" row. Overlaps go unnoticed, and later components are not
// checked.
TEST_F(QuakeGradeTablesTest, FirstComponentCoversEveryHeight) {
  for (LPCTSTR szType : g_szStructType) {
    CString strFirst;
    for (const QuakeGrade& row : m_arrQuakeGrade)
      if (row.StructType == szType) {
        // The first component is whichever one the table lists first for the type, so row order
        // decides what is tested.
        strFirst = row.Component;
        break;
      }
    ASSERT_FALSE(strFirst.IsEmpty()) << ToUtf8(szType);
    for (int nIntensity = 6; nIntensity <= 9; ++nIntensity) {
      // Going well beyond the highest limit, 180 m, requires an open-ended last band.
      for (int nHeight = 1; nHeight <= 1000; ++nHeight) {
        BOOL bCovered = FALSE;
        for (const QuakeGrade& row : m_arrQuakeGrade)
          bCovered |= row.StructType == szType && row.Component == strFirst && row.Intensity == nIntensity &&
                      Applies(row, nHeight);
        // Fatal, so a gap is reported once at its lowest height instead of for each metre.
        ASSERT_TRUE(bCovered) << ToUtf8(szType) << " " << nIntensity << " " << nHeight;
      }
    }
  }
}

TEST(QuakeGradeListsTest, EntriesInOrder) {
  EXPECT_EQ(std::size(g_szStructType), 7u);
  EXPECT_EQ(CString(g_szStructType[1]), L"框架-抗震墙结构");
  EXPECT_EQ(CString(g_szStructType[6]), L"板柱-抗震墙结构");
  EXPECT_EQ(CString(g_szImportance[2]), L"丙类");
  // The site classes use the single Roman numeral characters, not Latin letters; the escapes make
  // that visible.
  EXPECT_EQ(CString(g_szSite[0]).str(), std::wstring(L"\u2160\u7c7b"));
  EXPECT_EQ(CString(g_szSite[3]).str(), std::wstring(L"\u2163\u7c7b"));
  EXPECT_EQ(CString(g_szGroup[3]), L"第四组");
}

// Both 8-degree entries offer the same two accelerations, although each has its own variant.
TEST(QuakeGradeListsTest, AccelerationListsPerIntensity) {
  struct Expected {
    const wchar_t* szName;
    int nDegree, nVariant;
    std::vector<std::wstring> accelerations;
  };
  const Expected kExpected[] = {
      {L"6度", 6, 0, {L"0.05g"}},
      {L"7度", 7, 0, {L"0.10g", L"0.15g"}},
      {L"8度(0.2g)", 8, 1, {L"0.20g", L"0.30g"}},
      {L"8度(0.3g)", 8, 2, {L"0.20g", L"0.30g"}},
      {L"9度", 9, 0, {L"0.40g"}},
  };
  ASSERT_EQ(std::size(g_QuakeIntensity), std::size(kExpected));
  for (size_t i = 0; i < std::size(kExpected); ++i) {
    const QuakeIntensity& entry = g_QuakeIntensity[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(CString(entry.szName), kExpected[i].szName);
    EXPECT_EQ(entry.nDegree, kExpected[i].nDegree);
    EXPECT_EQ(entry.nAccelVariant, kExpected[i].nVariant);
    std::vector<std::wstring> accelerations;
    // Reads no further than the entry's own count, so unused slots are never turned into strings.
    for (int k = 0; k < entry.nAccelerationCount; ++k) accelerations.emplace_back(entry.szAcceleration[k]);
    EXPECT_EQ(accelerations, kExpected[i].accelerations);
  }
}

}  // namespace
