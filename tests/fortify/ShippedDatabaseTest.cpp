// The shipped QuakeFortify.dat holds the town table exactly: every row once, grouped by
// province in the order of the province list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fortify/CQuakeFortifyDataList.h>
#include <fortify/QuakeFortifyProvinces.h>

#include "FortifyFixture.h"
#include "TownTable.h"

namespace {

// The host seeds the fresh data folder with the shipped file from VEMO_SHARE.
class ShippedDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxSetHeadlessDriver(&m_recorder);
    ASSERT_EQ(m_list.OnInitData(), 1);
    ASSERT_EQ(m_list.ReadFromDisk(), 1);
  }
  void TearDown() override { AfxSetHeadlessDriver(nullptr); }
  MessageRecorder m_recorder;
  CQuakeFortifyDataList m_list;
};

TEST_F(ShippedDatabaseTest, HoldsEveryRowOfTheTownTableInOrder) {
  const std::vector<TownRow> rows = ReadTownTable();
  ASSERT_EQ(rows.size(), 2492u);
  EXPECT_EQ(m_list.Head.DataCount, rows.size());
  size_t i = 0;
  for (const QuakeFortifyData* town = m_list.pFirst; town; town = town->pNext, ++i) {
    ASSERT_LT(i, rows.size()) << "more towns than rows";
    SCOPED_TRACE("row " + std::to_string(i + 2));
    EXPECT_EQ(town->Province, rows[i].province);
    EXPECT_EQ(town->City, rows[i].city);
    EXPECT_EQ(town->District, rows[i].district);
    EXPECT_EQ(town->Intensity, rows[i].intensity);
    EXPECT_EQ(town->Acceleration, rows[i].acceleration);
    EXPECT_EQ(town->Group, rows[i].group);
    EXPECT_EQ(town->Remark, rows[i].remark);
  }
  EXPECT_EQ(i, rows.size());
  EXPECT_TRUE(m_recorder.messages.empty());
}

TEST_F(ShippedDatabaseTest, IndexHasOneEntryPerProvinceInListOrder) {
  const std::vector<TownRow> rows = ReadTownTable();
  ASSERT_EQ(m_list.Head.IndexCount, static_cast<DWORD>(QUAKE_PROVINCE_COUNT));
  ASSERT_EQ(m_list.Index.GetSize(), QUAKE_PROVINCE_COUNT);
  DWORD total = 0;
  const QuakeFortifyData* town = m_list.pFirst;
  for (int g = 0; g < QUAKE_PROVINCE_COUNT; ++g) {
    SCOPED_TRACE(g);
    const QuakeFortifyIndex& entry = m_list.Index[g];
    EXPECT_STREQ(entry.Name, g_szQuakeProvinces[g]);
    int inTable = 0;
    for (const TownRow& row : rows) inTable += row.province == g_szQuakeProvinces[g];
    EXPECT_EQ(entry.Count, inTable);
    EXPECT_GT(entry.Count, 0);
    EXPECT_EQ(entry.Extra, static_cast<int>(total)) << "number of the group's first record";
    // The group's records stand together, in the index's order.
    for (int k = 0; k < entry.Count && town; ++k, town = town->pNext) ASSERT_STREQ(town->Province, entry.Name);
    total += static_cast<DWORD>(entry.Count);
  }
  EXPECT_EQ(total, m_list.Head.DataCount);
  EXPECT_EQ(town, nullptr);
  EXPECT_STREQ(m_list.Head.LastProvince, L"");
  EXPECT_STREQ(m_list.Head.LastCity, L"");
  EXPECT_STREQ(m_list.Head.LastDistrict, L"");
}

}  // namespace
