// What the fortification query hands to its calculation sheet after "计算书": the query, the
// towns found in engineering form, the code and the database they rest on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <orba/OrbaPath.h>
#include <tests/support/TestSupport.h>
#include <vemo/CVemoMainInfo.h>

#include "FortifyFixture.h"
#include "TownTable.h"

namespace {

// Each test drives the query page to its "book" step, then compares the texts left in the shared
// command record with lines built separately from the town table or from a small handmade file.
// BookOf runs the steps and returns the record; TownsOf picks the table rows a query should find,
// and TownLine puts one into the sheet's wording. The record is one global object, so a test
// checks it before driving again.
const wchar_t kCode2024[] = L"GB/T 50011-2010（2024年版）附录A（同2016年版附录A）";
const wchar_t kDatabase2016[] = L"城镇数据库：GB 50011-2010 2016年版 附录A 我国主要城镇抗震设防烈度（V2016）";

// The reference is to the record inside g_VemoMainInfo, not to a copy: the next Drive can change
// what it shows.
const CurCmdRecord& BookOf(const std::vector<std::string>& steps) {
  Drive("SHFLD", steps);
  return g_VemoMainInfo.GetCurCmd();
}

// A town of the table as the sheet must write it; the table gives accelerations with two decimals.
std::wstring TownLine(const TownRow& row) {
  // Indexed by group - 1, so a row's group must be 1 to 3; group 3 gives 第三组, and 0 would read
  // before the array.
  static const wchar_t* const groups[] = {L"第一组", L"第二组", L"第三组"};
  std::wstring line = row.province + L" " + row.city + L" " + row.district + L"：抗震设防烈度 " +
                      std::to_wstring(row.intensity) + L"度，设计基本地震加速度 " + FromUtf8(row.accelerationText) +
                      L"g，设计地震分组 " + groups[row.group - 1];
  if (!row.remark.empty()) line += L"（" + row.remark + L"）";
  return line;
}

// An empty city means every city of the province. Rows keep the table's order, which the
// line-by-line comparison for a city relies on.
std::vector<TownRow> TownsOf(const std::wstring& province, const std::wstring& city = L"") {
  std::vector<TownRow> towns;
  for (const TownRow& row : ReadTownTable())
    if (row.province == province && (city.empty() || row.city == city)) towns.push_back(row);
  return towns;
}

}  // namespace

TEST(FortifySheet, OneTownGivesItsValuesInEngineeringFormAndTheCodeItRestsOn) {
  const std::vector<TownRow> towns = TownsOf(L"河北省", L"唐山市");
  const TownRow* town = nullptr;
  // The pointer refers into towns, so that vector must outlive it unchanged. The assertion after
  // the loop stops the test before a null pointer is dereferenced.
  for (const TownRow& row : towns)
    if (row.district == L"路北区") town = &row;
  ASSERT_NE(town, nullptr);

  const CurCmdRecord& record = BookOf({"type", "617", "河北省", "type", "254", "唐山市", "type", "204", "路北区", "book"});
  EXPECT_EQ(record.strType.str(), L"抗震设防烈度查询");
  EXPECT_EQ(record.strDimInfo.str(), L"省、自治区：河北省\r\n直辖市、市、县：唐山市\r\n市辖区：路北区\r\n");
  EXPECT_EQ(record.strBasis.str(), kCode2024 + std::wstring(L"\r\n") + kDatabase2016);
  EXPECT_EQ(record.strCalcInfo.str(), TownLine(*town));
  EXPECT_EQ(record.strResultInfo.str(), TownLine(*town));
  EXPECT_EQ(record.nBPrint, 1);
}

TEST(FortifySheet, TheCalculationListsTheTownsOfACity) {
  const std::vector<TownRow> beijing = TownsOf(L"首都和直辖市", L"北京");
  ASSERT_EQ(beijing.size(), 16u);
  const CurCmdRecord& city = BookOf({"type", "617", "首都和直辖市", "type", "254", "北京", "book"});
  std::wstring lines;
  // The separator goes before each line but the first, so 16 towns give 15 line breaks and none at
  // the end.
  for (const TownRow& row : beijing) lines += (lines.empty() ? L"" : L"\r\n") + TownLine(row);
  EXPECT_EQ(city.strCalcInfo.str(), lines);
  EXPECT_EQ(city.strResultInfo.str(), L"共 16 个城镇，见计算过程");
  // A division left empty in the query is written as 不限.
  EXPECT_EQ(city.strDimInfo.str(), L"省、自治区：首都和直辖市\r\n直辖市、市、县：北京\r\n市辖区：不限\r\n");
}

TEST(FortifySheet, TheCalculationPointsToTheListOfAProvince) {
  const std::wstring count = std::to_wstring(TownsOf(L"河北省").size());
  const CurCmdRecord& province = BookOf({"type", "617", "河北省", "book"});
  EXPECT_EQ(province.strCalcInfo.str(),
            L"共 " + count + L" 个城镇，其抗震设防烈度、设计基本地震加速度（g）和设计地震分组见查询结果列表");
  EXPECT_EQ(province.strResultInfo.str(), L"共 " + count + L" 个城镇，见查询结果列表");
}

TEST(FortifySheet, TheBasisFollowsTheDatabasesEdition) {
  // The superseded 2010 table says so; a header naming no known edition gives the database alone.
  std::filesystem::create_directories(TestHome() + "data");
  // The copy replaces any file an earlier test left there.
  std::filesystem::copy_file(ToUtf8(gKel_GetOrbaPath(ORBA_PATH_SHARE).str()) + "QuakeFortify-2010.dat", FortifyPath(),
                             std::filesystem::copy_options::overwrite_existing);
  const CurCmdRecord& old = BookOf({"type", "617", "河北省", "book"});
  EXPECT_EQ(old.strBasis.str(),
            L"GB 50011-2010 附录A（2010年版，已由2016年版修订；现行为 GB/T 50011-2010（2024年版）附录A）\r\n"
            L"城镇数据库：GB 50011-2010 附录A 我国主要城镇抗震设防烈度（V2010）");

  FortifyBytes file;
  file.Head(2, 1).Index(L"河北省", L"A.0.1", 2, 0);
  file.Record(L"河北省", L"唐山", L"路北", 8, 0.2, 1, L"城镇中心位于分界线");
  // 0.125 keeps its third decimal on the sheet, while 0.2 in the record above is padded to 0.20.
  file.Record(L"河北省", L"唐山", L"路南", 7, 0.125, 3, L"");
  WriteFortifyFile(file.Bytes());
  // Nothing is typed and the header holds no last query, so both towns are listed.
  const CurCmdRecord& own = BookOf({"book"});
  EXPECT_EQ(own.strBasis.str(), L"城镇数据库：头二 Head 3 第四段文字（HT1）");
  EXPECT_EQ(own.strCalcInfo.str(),
            L"河北省 唐山 路北：抗震设防烈度 8度，设计基本地震加速度 0.20g，设计地震分组 第一组（城镇中心位于分界线）\r\n"
            L"河北省 唐山 路南：抗震设防烈度 7度，设计基本地震加速度 0.125g，设计地震分组 第三组");
}
