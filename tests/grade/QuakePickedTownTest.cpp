/*
 * Checks two static text helpers of the dialog without opening it: one joins a town's names into a
 * place text, the other words its group number.
 */
#include <gtest/gtest.h>

#include <grade/CToolsQuakeMagnitudeDlg.h>

#include <string>

namespace {

QuakeFortifyData Town(LPCTSTR szProvince, LPCTSTR szCity, LPCTSTR szDistrict) {
  QuakeFortifyData town;
  SetFortifyText(town.Province, szProvince);
  SetFortifyText(town.City, szCity);
  SetFortifyText(town.District, szDistrict);
  return town;
}

// The district is added for the four cities as spelled here without 市. 上海市 under the same province
// stays without it, as does 宿迁市, though both rows supply a district.
TEST(QuakePickedTownTest, MunicipalitiesAddTheirDistrict) {
  struct Case {
    LPCTSTR szProvince, szCity, szDistrict;
    std::wstring expected;
  };
  const Case kCases[] = {
      {L"首都和直辖市", L"上海", L"黄浦区", L"首都和直辖市上海黄浦区"},
      {L"首都和直辖市", L"北京", L"东城区", L"首都和直辖市北京东城区"},
      {L"首都和直辖市", L"天津", L"和平区", L"首都和直辖市天津和平区"},
      {L"首都和直辖市", L"重庆", L"渝中区", L"首都和直辖市重庆渝中区"},
      {L"江苏省", L"宿迁市", L"宿城区", L"江苏省宿迁市"},
      {L"首都和直辖市", L"上海市", L"黄浦区", L"首都和直辖市上海市"},
      {L"云南省", L"耿马", L"", L"云南省耿马"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.expected));
    EXPECT_EQ(CToolsQuakeMagnitudeDlg::PlaceText(Town(c.szProvince, c.szCity, c.szDistrict)).str(), c.expected);
  }
}

// Zero, negative and too large numbers fall back to 第一组 instead of failing or giving an empty
// text.
TEST(QuakePickedTownTest, GroupsOutsideTwoToFourAreTheFirst) {
  const std::pair<int, std::wstring> kCases[] = {
      {0, L"第一组"}, {1, L"第一组"}, {2, L"第二组"}, {3, L"第三组"}, {4, L"第四组"}, {5, L"第一组"}, {-1, L"第一组"}};
  for (const auto& [nGroup, expected] : kCases)
    EXPECT_EQ(std::wstring(CToolsQuakeMagnitudeDlg::GroupText(nGroup)), expected) << nGroup;
}

}  // namespace
