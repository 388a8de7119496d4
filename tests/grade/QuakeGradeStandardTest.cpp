// The grade and height rules against Tables 6.1.1 and 6.1.2 of the seismic code as published
// (data/gb50011-table-6.1.*.csv): every cell at the bounds of its height band, up to the height
// the structure type may reach.
#include <gtest/gtest.h>

#include "QuakeTablesFixture.h"

#include <grade/QuakeGradeRules.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::vector<std::string>> ReadCsv(const std::string& file) {
  std::ifstream in(std::string(VEMO_SEISMIC_TABLES) + file);
  EXPECT_TRUE(in) << file;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // the files end their lines with CR LF
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream fieldStream(line);
    for (std::string field; std::getline(fieldStream, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

int StructTypeIndex(const std::string& name) {
  for (int i = 0; i < 7; ++i)
    if (ToUtf8(g_szStructType[i]) == name) return i;
  ADD_FAILURE() << "unknown structure type " << name;
  return 0;
}

// Table 6.1.1: per structure type, the height limit for each intensity entry ("6度" … "9度";
// the two 8-degree columns are the entries "8度(0.2g)" and "8度(0.3g)"); -1: not to be used.
std::map<int, std::vector<int>> HeightLimits() {
  std::map<int, std::vector<int>> limits;
  for (const auto& row : ReadCsv("gb50011-table-6.1.1.csv")) {
    EXPECT_EQ(row.size(), 6u);
    std::vector<int>& byEntry = limits[StructTypeIndex(row[0])];
    for (size_t i = 1; i < row.size(); ++i) byEntry.push_back(row[i] == "不应采用" ? -1 : std::stoi(row[i]));
  }
  EXPECT_EQ(limits.size(), 7u);
  return limits;
}

QuakeGradeInput Input(int nStructType, int nIntensity, int nHeight) {
  QuakeGradeInput input;
  input.nStructType = nStructType;
  input.strStructType = g_szStructType[nStructType];
  input.nImportance = 2;  // 丙类: the tables are read at the intensity itself
  input.nSite = 1;        // Ⅱ类: no reduction of the height
  input.nIntensity = nIntensity;
  input.nAcceleration = 0;
  input.nHeight = nHeight;
  return input;
}

int EntryOfDegree(int nDegree) { return nDegree == 6 ? 0 : nDegree == 7 ? 1 : nDegree == 8 ? 2 : 4; }

using QuakeGradeStandardTest = QuakeTablesFixture;

TEST_F(QuakeGradeStandardTest, MaximumHeightOfEveryStructureTypeAndIntensity) {
  int nChecked = 0;
  for (const auto& [nType, byEntry] : HeightLimits()) {
    for (int nEntry = 0; nEntry < 5; ++nEntry) {
      const int nLimit = byEntry[nEntry];
      SCOPED_TRACE(testing::Message() << ToUtf8(g_szStructType[nType]) << " " << ToUtf8(g_QuakeIntensity[nEntry].szName));
      QuakeGradeInput input = Input(nType, nEntry, nLimit);
      EXPECT_EQ(TableMaxHeight(input, m_arrMaxHeight), nLimit);
      CString strExpected;
      if (nLimit == -1) {
        strExpected.Format(L"对于%d度抗震设防的%s,查表得,不应采用.\r\n", g_QuakeIntensity[nEntry].nDegree, g_szStructType[nType]);
      } else {
        strExpected.Format(L"对于%d度抗震设防的%s,查表得,适用的最大高度为%dm.\r\n", g_QuakeIntensity[nEntry].nDegree,
                           g_szStructType[nType], nLimit);
      }
      EXPECT_EQ(MaxHeightText(input, m_arrMaxHeight), strExpected);
      if (nLimit != -1) {
        input.nHeight = nLimit + 1;
        EXPECT_EQ(MaxHeightText(input, m_arrMaxHeight),
                  L"此房屋超过适用的最大高度，应进行专门研究和论证，采取有效的加强措施.\r\n");
      }
      ++nChecked;
    }
  }
  EXPECT_EQ(nChecked, 35);
}

// A band of Table 6.1.2 as printed ("≤24", ">24", "25~60", "all", "all (≤50)") as the heights
// from lo to hi in whole metres, bounded by the structure type's height limit.
void Band(const std::string& text, int nLimit, int& lo, int& hi) {
  lo = 1;
  hi = nLimit;
  if (text.rfind("≤", 0) == 0) {
    hi = std::stoi(text.substr(std::string("≤").size()));
  } else if (text.rfind(">", 0) == 0) {
    lo = std::stoi(text.substr(1)) + 1;
  } else if (const size_t tilde = text.find('~'); tilde != std::string::npos) {
    lo = std::stoi(text.substr(0, tilde));
    hi = std::stoi(text.substr(tilde + 1));
  } else if (const size_t bound = text.find("(≤"); bound != std::string::npos) {
    hi = std::stoi(text.substr(bound + std::string("(≤").size()));
  } else {
    EXPECT_EQ(text, "all");
  }
}

// The component as the grade table names it.
std::wstring Component(const std::string& printed) {
  if (printed.rfind("大跨度框架", 0) == 0) return L"大跨度框架";
  if (printed == "框架、板柱的柱") return L"板柱的柱";
  return FromUtf8(printed);
}

TEST_F(QuakeGradeStandardTest, EveryCellOfTheGradeTableAtTheBoundsOfItsBand) {
  const std::map<int, std::vector<int>> limits = HeightLimits();
  int nCells = 0;
  for (const auto& cell : ReadCsv("gb50011-table-6.1.2.csv")) {
    ASSERT_EQ(cell.size(), 5u);
    const int nType = StructTypeIndex(cell[0]);
    const std::wstring strComponent = Component(cell[1]);
    const int nDegree = std::stoi(cell[2]);
    // At 8 degrees the grade table serves both accelerations: up to the higher limit (0.20g).
    const int nLimit = limits.at(nType)[EntryOfDegree(nDegree)];
    int lo = 0, hi = 0;
    Band(cell[3], nLimit, lo, hi);
    ASSERT_LE(lo, hi) << cell[0] << " " << cell[1] << " " << cell[2] << " " << cell[3];
    // The grade sentence names the frame for "框架结构", the structure for "抗震墙结构".
    const std::wstring strNamed = nType == 0 ? L"框架" : nType == 2 ? L"抗震墙结构" : strComponent;
    for (int nHeight : {lo, hi}) {
      SCOPED_TRACE(testing::Message() << cell[0] << " " << cell[1] << " " << nDegree << "度 H=" << nHeight);
      QuakeGradeInput input = Input(nType, EntryOfDegree(nDegree), nHeight);
      input.bLargeSpan = strComponent == L"大跨度框架";
      BOOL bFound = FALSE;
      for (const QuakeGrade* row : ApplyingGradeRows(input, m_arrQuakeGrade))
        bFound |= row->Component == strComponent.c_str() && row->Grade == FromUtf8(cell[4]).c_str();
      EXPECT_TRUE(bFound);
      const CString strText = GradeText(input, m_arrQuakeGrade);
      EXPECT_NE(strText.Find((strNamed + FromUtf8(cell[4]) + L"级").c_str()), -1) << ToUtf8(strText.str());
      EXPECT_EQ(strText.Find(L"不适宜"), -1) << ToUtf8(strText.str());
    }
    ++nCells;
  }
  EXPECT_EQ(nCells, 80);
}

// Where Table 6.1.1 ends a structure type at 9 degrees, the grade says it is not to be used.
TEST_F(QuakeGradeStandardTest, AboveTheNineDegreeLimitTheStructureFormIsNotToBeUsed) {
  for (const auto& [nType, byEntry] : HeightLimits()) {
    const int nLimit = byEntry[4];
    for (BOOL bLargeSpan : {FALSE, TRUE}) {
      if (bLargeSpan && nType != 0) continue;
      QuakeGradeInput input = Input(nType, 4, nLimit == -1 ? 1 : nLimit + 1);
      input.bLargeSpan = bLargeSpan;
      SCOPED_TRACE(testing::Message() << ToUtf8(g_szStructType[nType]) << " H=" << input.nHeight << " large span " << bLargeSpan);
      CString strExpected;
      strExpected.Format(L"按抗震设防烈度为9度,结构类型为%s，查表得,不适宜采用此种结构形式.\r\n", g_szStructType[nType]);
      EXPECT_EQ(GradeText(input, m_arrQuakeGrade), strExpected);
    }
  }
}

}  // namespace
