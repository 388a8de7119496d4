// The seismic grade query page driven as a user drives it: query kinds, selections, the height
// field, the query and the place picker.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <set>
#include <string>
#include <vector>

#include "FortifyFixture.h"
#include "tests/support/TestSupport.h"

namespace {

const std::vector<int> kInputs = {727, 657, 599, 602, 603, 201, 733, 240, 241, 242, 243, 244, 245};

const QString kDefaultGrade = QStringLiteral("按抗震设防烈度为8度,结构类型为框架结构，查表得,抗震等级为框架一级.\r\n");

QString TextOf(const DriverRun& run, int id) { return Shown(run, id)["text"].toString(); }
int SelOf(const DriverRun& run, int id) { return Shown(run, id)["sel"].toInt(-2); }

std::set<int> EnabledInputs(const DriverRun& run) {
  std::set<int> enabled;
  for (int id : kInputs)
    if (Shown(run, id)["enabled"].toBool()) enabled.insert(id);
  return enabled;
}

std::vector<std::string> Concat(std::vector<std::string> steps, const std::vector<std::string>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

TEST(QuakeMagnitudePageTest, QueryRightAfterOpeningGivesTheDefaultGrade) {
  DriverRun run = Drive("KZHDJ", {"click", "621", "show", "653"});
  EXPECT_EQ(TextOf(run, 653), kDefaultGrade);
  EXPECT_TRUE(MessageBoxes(run).empty());
}

TEST(QuakeMagnitudePageTest, OpensWithItsDefaults) {
  DriverRun run = Drive("KZHDJ", {"show"});
  EXPECT_EQ(TextOf(run, 616), "工程一");
  EXPECT_EQ(TextOf(run, 203), "北京市");
  EXPECT_EQ(TextOf(run, 602), "25");
  EXPECT_EQ(TextOf(run, 653), "");
  const std::pair<int, int> kSelections[] = {{727, 0}, {657, 2}, {599, 2}, {603, 2}, {201, 0}, {733, 0}};
  for (auto [id, sel] : kSelections) EXPECT_EQ(SelOf(run, id), sel) << id;
  EXPECT_EQ(Shown(run, 201)["items"].toArray(), (QJsonArray{"0.20g", "0.30g"}));
  EXPECT_EQ(Shown(run, 727)["items"].toArray().size(), 7);
  for (int id : {248, 249, 250, 252, 240, 241, 242, 243, 244, 245})
    EXPECT_EQ(Shown(run, id)["checked"].toBool(), id == 248) << id;
  EXPECT_EQ(EnabledInputs(run), (std::set<int>{727, 657, 599, 602, 603, 242, 244, 245}));
  EXPECT_FALSE(Shown(run, 239)["visible"].toBool());
}

TEST(QuakeMagnitudePageTest, QueryKindsAndSelectionsEnableTheirInputs) {
  struct Case {
    const char* szName;
    std::vector<std::string> steps;
    std::set<int> enabled;
  };
  const Case kCases[] = {
      {"grade unticked", {"click", "248"}, {}},
      {"maximum height added", {"click", "249"}, {727, 657, 599, 602, 603, 241, 242, 244, 245}},
      {"seismic measures alone", {"click", "248", "click", "250"}, {657, 603}},
      {"construction measures alone", {"click", "248", "click", "252"}, {657, 599, 603, 201}},
      {"grade unticked leaves maximum height", {"click", "249", "click", "248"}, {727, 657, 599, 602, 603, 241, 242}},
      {"grade unticked leaves construction", {"click", "252", "click", "248"}, {657, 599, 603, 201}},
      {"maximum height unticked leaves seismic with 乙类",
       {"click", "248", "click", "249", "click", "250", "pick", "657", "1", "click", "249"},
       {657, 603, 240}},
      {"frame-wall structure", {"pick", "727", "1"}, {727, 657, 599, 602, 603, 243, 244, 245}},
      {"shear wall structure", {"pick", "727", "2"}, {727, 657, 599, 602, 603, 244, 245}},
      {"乙类", {"pick", "657", "1"}, {727, 657, 599, 602, 603, 240, 242, 244, 245}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.szName);
    DriverRun run = Drive("KZHDJ", Concat(c.steps, {"show"}));
    EXPECT_EQ(EnabledInputs(run), c.enabled);
  }
}

TEST(QuakeMagnitudePageTest, NoQueryKindSaysSoAndKeepsInputsDisabled) {
  DriverRun run = Drive("KZHDJ", {"click", "248", "click", "621", "show"});
  EXPECT_EQ(TextOf(run, 653), "无查询操作");
  EXPECT_TRUE(EnabledInputs(run).empty());
}

TEST(QuakeMagnitudePageTest, LeavingClassBDisablesOption240ButKeepsItsTick) {
  DriverRun run = Drive("KZHDJ", {"pick", "657", "1", "click", "240", "pick", "657", "2", "show", "240"});
  EXPECT_FALSE(Shown(run, 240)["enabled"].toBool());
  EXPECT_TRUE(Shown(run, 240)["checked"].toBool());
}

TEST(QuakeMagnitudePageTest, HeightOutsideOneToThousandIsPutBack) {
  for (const char* szText : {"0", "1001", "abc", "-3", "12.5"}) {
    SCOPED_TRACE(szText);
    DriverRun run = Drive("KZHDJ", {"type", "602", szText, "focus", "616", "show", "602"});
    EXPECT_EQ(TextOf(run, 602), "25");
    EXPECT_EQ(MessageBoxes(run).size(), 1u);
  }
  DriverRun run = Drive("KZHDJ", {"type", "602", "1000", "focus", "616", "show", "602"});
  EXPECT_EQ(TextOf(run, 602), "1000");
  EXPECT_TRUE(MessageBoxes(run).empty());
  run = Drive("KZHDJ", {"type", "602", "1", "focus", "616", "type", "602", "abc", "focus", "616", "show", "602"});
  EXPECT_EQ(TextOf(run, 602), "1");
}

// Enter in the height field: the page's own check refuses the text on leaving it; its message
// takes that Enter, so the frame stays open showing the value put back, and the next Enter closes it.
TEST(QuakeMagnitudePageTest, EnterAfterARefusedHeightKeepsTheFrameOpenOnce) {
  const DriverRun run = Drive("KZHDJ", {"type", "602", "abc", "enter", "show", "602", "enter"});
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(MessageBoxes(run), std::vector<QString>{QStringLiteral("请输入1到1000之间的整数。")});
  EXPECT_EQ(TextOf(run, 602), "25");
}

TEST(QuakeMagnitudePageTest, QueryUsesTheHeightTypedJustBefore) {
  DriverRun run = Drive("KZHDJ", {"pick", "727", "2", "type", "602", "90", "click", "621", "show", "653"});
  EXPECT_EQ(TextOf(run, 653), "按抗震设防烈度为8度,结构类型为抗震墙结构，查表得,抗震等级为抗震墙结构一级.\r\n");
  run = Drive("KZHDJ", {"type", "602", "0", "click", "621", "show", "653"});
  EXPECT_EQ(MessageBoxes(run).size(), 1u);
  EXPECT_EQ(TextOf(run, 653), kDefaultGrade);
}

TEST(QuakeMagnitudePageTest, QueryKindClickResetsTheAcceleration) {
  DriverRun run = Drive("KZHDJ", {"click", "252", "pick", "201", "1", "show", "201", "click", "250", "show", "201"});
  std::vector<int> sels;
  for (const QJsonObject& line : JsonLines(run))
    if (line["id"].toInt() == 201) sels.push_back(line["sel"].toInt());
  EXPECT_EQ(sels, (std::vector<int>{1, 0}));
}

// Each intensity entry starts from its own acceleration, so that "8度(0.3g)" on site Ⅲ takes the
// construction measures of 9 degrees (clause 3.3.3) without a second choice of 0.30g.
TEST(QuakeMagnitudePageTest, EachIntensitySelectsItsOwnAcceleration) {
  const char* accelerations[] = {"0.05g", "0.10g", "0.20g", "0.30g", "0.40g"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    DriverRun run = Drive("KZHDJ", {"click", "252", "pick", "603", std::to_string(i), "show", "201"});
    EXPECT_EQ(TextOf(run, 201), accelerations[i]);
  }
  DriverRun run = Drive("KZHDJ", {"click", "248", "click", "252", "pick", "603", "3", "click", "621", "show", "653"});
  EXPECT_EQ(TextOf(run, 653), "根据抗震规范,建筑场地为Ⅲ类,丙类建筑,应符合9度抗震设防的要求.\r\n");
}

TEST(QuakeMagnitudePageTest, QueryRunsEveryTickedKindInOrder) {
  DriverRun run = Drive("KZHDJ", {"click", "252", "click", "250", "click", "249", "click", "621", "show", "653"});
  EXPECT_EQ(TextOf(run, 653), kDefaultGrade +
                                  "对于8度抗震设防的框架结构,查表得,适用的最大高度为40m.\r\n"
                                  "根据抗震规范,丙类建筑,应符合8度抗震设防的要求.\r\n"
                                  "根据抗震规范,建筑场地为Ⅲ类,丙类建筑,应符合8度抗震设防的要求.\r\n");
  run = Drive("KZHDJ", {"click", "248", "click", "252", "pick", "201", "1", "click", "621", "show", "653"});
  EXPECT_EQ(TextOf(run, 653), "根据抗震规范,建筑场地为Ⅲ类,丙类建筑,应符合9度抗震设防的要求.\r\n");
}

TEST(QuakeMagnitudePageTest, Option240CountsOnlyForClassB) {
  DriverRun run = Drive("KZHDJ", {"pick", "657", "1", "click", "621", "show", "653"});
  EXPECT_EQ(TextOf(run, 653), "按抗震设防烈度为8度,结构类型为框架结构，查表得,不适宜采用此种结构形式.\r\n");
  run = Drive("KZHDJ", {"pick", "657", "1", "click", "240", "click", "621", "show", "653"});
  EXPECT_EQ(TextOf(run, 653), kDefaultGrade);
}

TEST(QuakeMagnitudePageTest, HelpOpensTheToolsTopic) {
  DriverRun run = Drive("KZHDJ", {"help"});
  bool bFound = false;
  for (const QJsonObject& line : JsonLines(run))
    bFound |= line["help"].toArray() == QJsonArray{"Orba.chm", "KZHDJ"};
  EXPECT_TRUE(bFound);
}

// The picker opens on the fortification page; typing province and city and pressing Enter
// lists the towns, and its select button hands the only one back.
std::vector<std::string> PickTown(const char* szProvince, const char* szCity, const char* szDistrict) {
  return {"click", "656", "type", "617", szProvince, "type", "254", szCity, "type", "204", szDistrict,
          "enter", "click", "655"};
}

TEST(QuakeMagnitudePageTest, PickedTownFillsPlaceIntensityAccelerationAndGroup) {
  DriverRun run = Drive("KZHDJ", Concat(PickTown("云南省", "临沧市", "耿马傣族佤族自治县"), {"show"}));
  EXPECT_EQ(TextOf(run, 203), "云南省临沧市");
  EXPECT_EQ(TextOf(run, 603), "8度(0.2g)");
  EXPECT_EQ(SelOf(run, 201), 1);
  EXPECT_EQ(TextOf(run, 201), "0.30g");
  EXPECT_EQ(TextOf(run, 733), "第三组");
  // The rest of the page is as it was, and no query ran.
  EXPECT_EQ(SelOf(run, 727), 0);
  EXPECT_EQ(SelOf(run, 657), 2);
  EXPECT_EQ(SelOf(run, 599), 2);
  EXPECT_EQ(TextOf(run, 602), "25");
  EXPECT_EQ(TextOf(run, 653), "");
  EXPECT_TRUE(Shown(run, 248)["checked"].toBool());
}

// Values of the 2016 edition: 东城区 8 degrees 0.20 g group 2, 黄浦区 7 degrees 0.10 g group 2.
TEST(QuakeMagnitudePageTest, PickedMunicipalityAddsItsDistrict) {
  const struct {
    std::vector<std::string> steps;
    const char *place, *intensity, *acceleration, *group;
  } cases[] = {
      {PickTown("首都和直辖市", "上海", "黄浦区"), "首都和直辖市上海黄浦区", "7度", "0.10g", "第二组"},
      // The first row of the capital group, chosen from the lists.
      {{"click", "656", "pick", "617", "0", "pick", "654", "0", "click", "655"},
       "首都和直辖市北京东城区", "8度(0.2g)", "0.20g", "第二组"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    DriverRun run = Drive("KZHDJ", Concat(c.steps, {"show"}));
    EXPECT_EQ(TextOf(run, 203), c.place);
    EXPECT_EQ(TextOf(run, 603), c.intensity);
    EXPECT_EQ(TextOf(run, 201), c.acceleration);
    EXPECT_EQ(TextOf(run, 733), c.group);
  }
}

// In the shipped database: 四川 and 成都 begin one item each; a district of no town shows the
// message and keeps the three texts; corrected, the only town is taken (锦江区: 7 degrees,
// 0.10 g, group 3).
TEST(QuakeMagnitudePageTest, PickerCompletesPartNamesAndKeepsAQueryThatFindsNothing) {
  DriverRun run = Drive("KZHDJ", {"click", "656", "type", "617", "四川", "type", "254", "成都", "type", "204", "成都",
                                  "focus", "654", "show", "type", "204", "锦江区", "focus", "654", "click", "655",
                                  "show"});
  EXPECT_EQ(MessageBoxes(run), std::vector<QString>{"没有此项数据！"});
  EXPECT_EQ(TextOf(run, 617), "四川省");
  EXPECT_EQ(TextOf(run, 254), "成都市");
  EXPECT_EQ(TextOf(run, 204), "成都") << "the district that found nothing stays";
  EXPECT_EQ(TextOf(run, 203), "四川省成都市");
  EXPECT_EQ(TextOf(run, 603), "7度");
  EXPECT_EQ(TextOf(run, 201), "0.10g");
  EXPECT_EQ(TextOf(run, 733), "第三组");
}

TEST(QuakeMagnitudePageTest, PickerClosedWithoutChoiceChangesNothing) {
  DriverRun run = Drive(
      "KZHDJ", Concat(PickTown("云南省", "临沧市", "耿马傣族佤族自治县"), {"click", "656", "cancel", "show"}));
  EXPECT_EQ(TextOf(run, 203), "云南省临沧市");
  EXPECT_EQ(SelOf(run, 603), 2);
  EXPECT_EQ(Shown(run, 201)["items"].toArray(), (QJsonArray{"0.20g", "0.30g"}));
  EXPECT_EQ(SelOf(run, 201), 1);
  EXPECT_EQ(SelOf(run, 733), 2);
  EXPECT_TRUE(MessageBoxes(run).empty());
}

// Towns whose intensity, acceleration or group the lists do not hold, in file order.
void WriteOddTowns() {
  FortifyBytes file;
  file.Head(3, 1)
      .Index(L"云南省", L"A.0.25", 3, 0)
      .Record(L"云南省", L"五度县", L"", 5, 0.30, 0, L"")
      .Record(L"云南省", L"七度县", L"", 7, 0.20, 5, L"")
      .Record(L"云南省", L"九度县", L"", 9, 0.40, 2, L"");
  WriteFortifyFile(file.Bytes());
}

std::vector<std::string> PickRow(const char* szRow) { return {"click", "656", "pick", "654", szRow, "click", "655"}; }

TEST(QuakeMagnitudePageTest, PickedTownWithoutAnEntryLeavesTheListUnselected) {
  WriteOddTowns();
  // No "5度": the intensity list has no selection, so the acceleration list is not rebuilt,
  // and the rules read 6 degrees and give no construction requirement.
  DriverRun run = Drive("KZHDJ", Concat({"click", "252"}, Concat(PickRow("0"), {"click", "621", "show"})));
  EXPECT_EQ(TextOf(run, 203), "云南省五度县");
  EXPECT_EQ(SelOf(run, 603), -1);
  EXPECT_EQ(Shown(run, 201)["items"].toArray(), (QJsonArray{"0.20g", "0.30g"}));
  EXPECT_EQ(TextOf(run, 733), "第一组");
  EXPECT_EQ(TextOf(run, 653),
            "按抗震设防烈度为6度,结构类型为框架结构，查表得,抗震等级为框架三级.\r\n"
            "根据抗震规范,建筑场地为Ⅲ类,丙类建筑,");

  // No "0.20g" under "7度": the acceleration list is left without a selection.
  run = Drive("KZHDJ", Concat(PickRow("1"), {"show"}));
  EXPECT_EQ(TextOf(run, 603), "7度");
  EXPECT_EQ(Shown(run, 201)["items"].toArray(), (QJsonArray{"0.10g", "0.15g"}));
  EXPECT_EQ(SelOf(run, 201), -1);
  EXPECT_EQ(TextOf(run, 733), "第一组");

  run = Drive("KZHDJ", Concat(PickRow("2"), {"show"}));
  EXPECT_EQ(TextOf(run, 603), "9度");
  EXPECT_EQ(TextOf(run, 201), "0.40g");
  EXPECT_EQ(TextOf(run, 733), "第二组");
}

// The driver closes a picker still open when the steps run out with the cancel result; the
// page then goes on without a town and the frame is cancelled in turn.
TEST(QuakeMagnitudePageTest, PickerLeftWithoutChoiceEndsCleanly) {
  DriverRun run = Drive("KZHDJ", {"click", "656"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(MessageBoxes(run).empty());
}

}  // namespace
