// The shipped town databases hold their town tables exactly: every row once, grouped by
// province in the order of the province list, the header naming the edition. The default
// QuakeFortify.dat is the 2016 edition; QuakeFortify-2010.dat, shipped beside it, is used by
// copying it over QuakeFortify.dat in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fortify/CQuakeFortifyDataList.h>
#include <fortify/QuakeFortifyProvinces.h>
#include <orba/OrbaPath.h>

#include "FortifyFixture.h"
#include "TownTable.h"

namespace {

struct Edition {
  const char* name;
  const char* csv;
  const char* seededFile;  // the shipped file the data folder is seeded with
  size_t rows;
  const wchar_t* headTexts[4];
};

const Edition kEditions[] = {
    {"2016", VEMO_TOWN_CSV, "QuakeFortify.dat", 2884,
     {L"V2016", L"GB 50011-2010", L"2016年版 附录A", L"我国主要城镇抗震设防烈度"}},
    {"2010", VEMO_TOWN_CSV_2010, "QuakeFortify-2010.dat", 2492,
     {L"V2010", L"GB 50011-2010", L"附录A", L"我国主要城镇抗震设防烈度"}},
};

void PrintTo(const Edition& edition, std::ostream* os) { *os << edition.name; }

// The host seeds the fresh data folder with the shipped files from VEMO_SHARE; the edition's
// file is then copied over QuakeFortify.dat, as a user takes the other edition.
class ShippedDatabaseTest : public ::testing::TestWithParam<Edition> {
 protected:
  void SetUp() override {
    AfxSetHeadlessDriver(&m_recorder);
    const std::filesystem::path data = gKel_GetOrbaPath(ORBA_PATH_DATA).str();
    ASSERT_TRUE(std::filesystem::is_regular_file(data / GetParam().seededFile)) << "not shipped";
    if (data / GetParam().seededFile != data / "QuakeFortify.dat")
      std::filesystem::copy_file(data / GetParam().seededFile, data / "QuakeFortify.dat",
                                 std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(m_list.OnInitData(), 1);
    ASSERT_EQ(m_list.ReadFromDisk(), 1);
    m_rows = ReadTownTable(GetParam().csv);
  }
  void TearDown() override { AfxSetHeadlessDriver(nullptr); }
  MessageRecorder m_recorder;
  CQuakeFortifyDataList m_list;
  std::vector<TownRow> m_rows;
};

TEST_P(ShippedDatabaseTest, HoldsEveryRowOfTheTownTableInOrder) {
  ASSERT_EQ(m_rows.size(), GetParam().rows);
  EXPECT_EQ(m_list.Head.DataCount, m_rows.size());
  size_t i = 0;
  for (const QuakeFortifyData* town = m_list.pFirst; town; town = town->pNext, ++i) {
    ASSERT_LT(i, m_rows.size()) << "more towns than rows";
    SCOPED_TRACE("row " + std::to_string(i + 2));
    EXPECT_EQ(town->Province, m_rows[i].province);
    EXPECT_EQ(town->City, m_rows[i].city);
    EXPECT_EQ(town->District, m_rows[i].district);
    EXPECT_EQ(town->Intensity, m_rows[i].intensity);
    EXPECT_EQ(town->Acceleration, m_rows[i].acceleration);
    EXPECT_EQ(town->Group, m_rows[i].group);
    EXPECT_EQ(town->Remark, m_rows[i].remark);
  }
  EXPECT_EQ(i, m_rows.size());
  EXPECT_TRUE(m_recorder.messages.empty());
}

TEST_P(ShippedDatabaseTest, IndexHasOneEntryPerProvinceInListOrder) {
  ASSERT_EQ(m_list.Head.IndexCount, static_cast<DWORD>(QUAKE_PROVINCE_COUNT));
  ASSERT_EQ(m_list.Index.GetSize(), QUAKE_PROVINCE_COUNT);
  DWORD total = 0;
  const QuakeFortifyData* town = m_list.pFirst;
  for (int g = 0; g < QUAKE_PROVINCE_COUNT; ++g) {
    SCOPED_TRACE(g);
    const QuakeFortifyIndex& entry = m_list.Index[g];
    EXPECT_STREQ(entry.Name, g_szQuakeProvinces[g]);
    int inTable = 0;
    for (const TownRow& row : m_rows) inTable += row.province == g_szQuakeProvinces[g];
    EXPECT_EQ(entry.Count, inTable);
    EXPECT_GT(entry.Count, 0);
    EXPECT_EQ(entry.Extra, static_cast<int>(total)) << "number of the group's first record";
    // The group's records stand together, in the index's order.
    for (int k = 0; k < entry.Count && town; ++k, town = town->pNext) ASSERT_STREQ(town->Province, entry.Name);
    total += static_cast<DWORD>(entry.Count);
  }
  EXPECT_EQ(total, m_list.Head.DataCount);
  EXPECT_EQ(town, nullptr);
}

TEST_P(ShippedDatabaseTest, HeaderNamesTheEditionAndHoldsNoLastQuery) {
  EXPECT_STREQ(m_list.Head.HeadText1, GetParam().headTexts[0]);
  EXPECT_STREQ(m_list.Head.HeadText2, GetParam().headTexts[1]);
  EXPECT_STREQ(m_list.Head.HeadText3, GetParam().headTexts[2]);
  EXPECT_STREQ(m_list.Head.HeadText4, GetParam().headTexts[3]);
  EXPECT_STREQ(m_list.Head.LastProvince, L"");
  EXPECT_STREQ(m_list.Head.LastCity, L"");
  EXPECT_STREQ(m_list.Head.LastDistrict, L"");
}

INSTANTIATE_TEST_SUITE_P(Editions, ShippedDatabaseTest, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string("Edition") + info.param.name; });

// Values of the 2016 edition, read from the published table rather than from the CSV: every
// district of Beijing is 8 degrees, 0.20 g, second group.
TEST(ShippedDefaultDatabase, BeijingIsOfThe2016Edition) {
  MessageRecorder recorder;
  AfxSetHeadlessDriver(&recorder);
  CQuakeFortifyDataList list;
  ASSERT_EQ(list.OnInitData(), 1);
  ASSERT_EQ(list.ReadFromDisk(), 1);
  int beijing = 0;
  for (const QuakeFortifyData* town = list.pFirst; town; town = town->pNext) {
    if (std::wstring(town->City) != L"北京") continue;
    ++beijing;
    SCOPED_TRACE(ToUtf8(town->District));
    EXPECT_EQ(town->Intensity, 8);
    EXPECT_EQ(town->Acceleration, 0.2);
    EXPECT_EQ(town->Group, 2);
  }
  EXPECT_EQ(beijing, 16);
  EXPECT_STREQ(list.pFirst->District, L"东城区");
  AfxSetHeadlessDriver(nullptr);
}

}  // namespace
