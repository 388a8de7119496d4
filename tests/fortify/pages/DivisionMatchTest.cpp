// How the division boxes match what the user typed, in the fortification query page and in the
// seismic grade page's place picker (the same page in select mode): a text that begins exactly
// one item takes it, and a query that finds nothing keeps every text and choice.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include <tests/support/TestSupport.h>

#include "FortifyFixture.h"


namespace {

// Position of 四川省 in the province list.
constexpr const char* kSichuan = "19";

// 张家 is a town whose name begins 张家口, listed before it; 河北省 and 河南省 share 河; 锦江区
// and 成华区 are districts of 成都市, 路北 and 路南 of 唐山.
void WriteTowns(const std::wstring& province = L"", const std::wstring& city = L"", const std::wstring& district = L"") {
  FortifyBytes file;
  file.Head(10, 4, province, city, district)
      .Index(L"首都和直辖市", L"A.0.1", 1, 0)
      .Index(L"河北省", L"A.0.2", 4, 1)
      .Index(L"河南省", L"A.0.16", 1, 5)
      .Index(L"四川省", L"A.0.20", 4, 6)
      .Record(L"首都和直辖市", L"北京", L"东城", 8, 0.2, 1, L"")
      .Record(L"河北省", L"唐山", L"路北", 8, 0.2, 1, L"")
      .Record(L"河北省", L"唐山", L"路南", 8, 0.2, 1, L"")
      .Record(L"河北省", L"张家口", L"桥东", 7, 0.1, 2, L"")
      .Record(L"河北省", L"张家", L"", 7, 0.1, 3, L"")
      .Record(L"河南省", L"郑州", L"中原", 7, 0.15, 2, L"")
      .Record(L"四川省", L"成都市", L"锦江区", 7, 0.1, 3, L"")
      .Record(L"四川省", L"成都市", L"成华区", 7, 0.1, 3, L"")
      .Record(L"四川省", L"自贡市", L"自流井区", 7, 0.1, 2, L"")
      .Record(L"四川省", L"成都市", L"都江堰市", 8, 0.2, 2, L"");
  WriteFortifyFile(file.Bytes());
}

QStringList BoxTexts(const DriverRun& run) {
  return {Shown(run, 617)["text"].toString(), Shown(run, 254)["text"].toString(), Shown(run, 204)["text"].toString()};
}

// Each row as "province city district".
QStringList RowNames(const DriverRun& run) {
  QStringList names;
  for (const QJsonValue& row : Shown(run, 654)["rows"].toArray()) {
    const QJsonArray cells = row.toArray();
    names << cells[0].toString() + " " + cells[1].toString() + " " + cells[2].toString();
  }
  return names;
}

struct MatchCase {
  const char* name;
  std::vector<std::string> steps;
  QStringList texts;  // the three boxes afterwards
  QStringList rows;
  int messages;  // "没有此项数据！" shown
  bool inPicker = true;  // the picker has no frame: no "book"
};

const MatchCase kCases[] = {
    // Completion of a text that begins exactly one item.
    {"province typed without 省", {"type", "617", "四川", "focus", "654"}, {"四川省", "", ""},
     {"四川省 成都市 锦江区", "四川省 成都市 成华区", "四川省 自贡市 自流井区", "四川省 成都市 都江堰市"}, 0},
    {"city typed in part after a province", {"pick", "617", kSichuan, "type", "254", "成都", "focus", "654"},
     {"四川省", "成都市", ""}, {"四川省 成都市 锦江区", "四川省 成都市 成华区", "四川省 成都市 都江堰市"}, 0},
    {"city typed in part, no province: every city is an item", {"type", "254", "唐", "focus", "654"},
     {"", "唐山", ""}, {"河北省 唐山 路北", "河北省 唐山 路南"}, 0},
    {"district typed in part", {"pick", "617", kSichuan, "pick", "254", "0", "type", "204", "锦", "focus", "654"},
     {"四川省", "成都市", "锦江区"}, {"四川省 成都市 锦江区"}, 0},
    {"Enter completes the text too", {"type", "617", "四川", "type", "254", "自", "enter"}, {"四川省", "自贡市", ""},
     {"四川省 自贡市 自流井区"}, 0},
    {"a town's own name stays, though it begins another item", {"type", "254", "张家", "focus", "654"},
     {"", "张家", ""}, {"河北省 张家 "}, 0},
    // A query that finds nothing keeps what was typed and chosen.
    {"district that names no town of the city",
     {"pick", "617", kSichuan, "pick", "254", "0", "type", "204", "成都", "focus", "654"}, {"四川省", "成都市", "成都"},
     {}, 1},
    {"text that begins two items", {"type", "617", "河", "focus", "654"}, {"河", "", ""}, {}, 1},
    {"district that begins two districts", {"pick", "617", "1", "pick", "254", "0", "type", "204", "路", "focus", "654"},
     {"河北省", "唐山", "路"}, {}, 1},
    {"city of no town after a province was chosen, before a save",
     {"pick", "617", "1", "type", "254", "不存在", "focus", "654"}, {"河北省", "不存在", ""}, {}, 1},
    {"city of no town after a save", {"pick", "617", "1", "book", "type", "254", "不存在", "focus", "654"},
     {"河北省", "不存在", ""}, {}, 1, false},
    {"province typed with a trailing blank", {"type", "617", "四川省 ", "focus", "654"}, {"四川省 ", "", ""}, {}, 1},
};

void RunCases(const std::string& command, const std::vector<std::string>& opening) {
  for (const MatchCase& c : kCases) {
    if (command != "SHFLD" && !c.inPicker) continue;
    SCOPED_TRACE(c.name);
    WriteTowns();  // closing the page saved the last query
    std::vector<std::string> steps = opening;
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    steps.push_back("show");
    const DriverRun run = Drive(command, steps);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(BoxTexts(run), c.texts);
    EXPECT_EQ(RowNames(run), c.rows);
    const std::vector<QString> messages = MessageBoxes(run);
    EXPECT_EQ(messages.size(), static_cast<size_t>(c.messages));
    for (const QString& message : messages) EXPECT_EQ(message, "没有此项数据！");
  }
}

TEST(DivisionMatchTest, CasesInTheFortificationPage) { RunCases("SHFLD", {}); }

TEST(DivisionMatchTest, CasesInTheSeismicGradePicker) { RunCases("KZHDJ", {"click", "656"}); }

TEST(DivisionMatchTest, CompletedProvinceListsItsCities) {
  WriteTowns();
  const DriverRun run = Drive("SHFLD", {"type", "617", "四川", "focus", "654", "show", "254"});
  QStringList cities;
  for (const QJsonValue& item : Shown(run, 254)["items"].toArray()) cities << item.toString();
  EXPECT_EQ(cities, (QStringList{"成都市", "自贡市"}));
}

// A page closed with the focus still in a box remembers the item its text completes to, so the
// next opening finds it without a message.
TEST(DivisionMatchTest, TextLeftUnfinishedIsRememberedCompleted) {
  WriteTowns();
  Drive("SHFLD", {"type", "617", "四川"});  // closed as the steps run out, the focus in the box
  const DriverRun run = Drive("SHFLD", {"show"});
  EXPECT_TRUE(MessageBoxes(run).empty());
  EXPECT_EQ(BoxTexts(run), (QStringList{"四川省", "", ""}));
  EXPECT_FALSE(RowNames(run).isEmpty());
}

// Right after opening, another province chosen lists its towns: the remembered city and district
// of the former province are not kept to find nothing.
TEST(DivisionMatchTest, AnotherProvinceChosenAfterOpeningListsItsTowns) {
  WriteTowns(L"河北省", L"唐山", L"路北");
  const DriverRun run = Drive("SHFLD", {"pick", "617", "19", "show"});
  EXPECT_TRUE(MessageBoxes(run).empty());
  EXPECT_EQ(BoxTexts(run), (QStringList{"四川省", "", ""}));
  EXPECT_FALSE(RowNames(run).isEmpty());
}

// The texts of a query that found nothing are what closing the page remembers; the page opens
// on them again, with the message once and an empty list, and keeps them.
TEST(DivisionMatchTest, RememberedQueryThatFindsNothingOpensWithItsTexts) {
  const struct {
    const char* name;
    std::wstring province, city, district;
  } cases[] = {
      {"a city of no town in the province", L"首都和直辖市", L"不存在", L""},
      {"a city of no town, no province", L"", L"不存在", L""},
      {"a district of no town", L"河北省", L"", L"不存在"},
      {"a district of another city", L"河北省", L"唐山", L"桥东"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTowns(c.province, c.city, c.district);
    const std::string header = ReadFortifyFile().substr(84, 75);
    // Leaving the province box puts the remembered city and district back: the same query.
    const DriverRun run = Drive("SHFLD", {"focus", "654", "show", "ok"});
    EXPECT_EQ(MessageBoxes(run), std::vector<QString>{"没有此项数据！"});
    EXPECT_EQ(BoxTexts(run), (QStringList{QString::fromStdWString(c.province), QString::fromStdWString(c.city),
                                          QString::fromStdWString(c.district)}));
    EXPECT_TRUE(RowNames(run).isEmpty());
    EXPECT_EQ(ReadFortifyFile().substr(84, 75), header) << "the same query stored";
  }
}

}  // namespace
