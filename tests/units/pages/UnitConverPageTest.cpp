// The unit conversion page driven as a user drives it: rows converting alone, refused values,
// and the page's state stored by "确定" and shown again.
#include <gtest/gtest.h>

#include <QJsonArray>

#include <vemo/CVemoSave.h>

#include "tests/support/TestSupport.h"

namespace {

QString TextOf(const DriverRun& run, int id) { return Shown(run, id)["text"].toString(); }

TEST(UnitConverPageTest, EachRowConvertsOneOfItsFirstUnits) {
  struct Row {
    const char* button;
    int result;
    const char* text;
  };
  const Row rows[] = {{"217", 428, "3.28084"}, {"218", 426, "10.7643"}, {"219", 429, "35.3357"}, {"220", 427, "2"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    DriverRun run = Drive("DWHS", {"click", row.button, "show"});
    EXPECT_EQ(TextOf(run, row.result), row.text);
    EXPECT_FALSE(Shown(run, row.result)["enabled"].toBool());
  }
}

// A fresh store holds the default results; the area one is 10.7639, not the table's 10.7643.
TEST(UnitConverPageTest, OpensWithTheDefaultUnitsAndResults) {
  DriverRun run = Drive("DWHS", {"show"});
  EXPECT_EQ(Shown(run, 334)["sel"].toInt(), 4);
  EXPECT_EQ(Shown(run, 306)["sel"].toInt(), 1);
  EXPECT_EQ(Shown(run, 1021)["sel"].toInt(), 4);
  EXPECT_EQ(Shown(run, 304)["sel"].toInt(), 1);
  EXPECT_EQ(Shown(run, 361)["sel"].toInt(), 2);
  EXPECT_EQ(Shown(run, 307)["sel"].toInt(), 0);
  EXPECT_EQ(Shown(run, 302)["sel"].toInt(), 0);
  EXPECT_EQ(Shown(run, 305)["sel"].toInt(), 1);
  EXPECT_EQ(Shown(run, 334)["items"].toArray().size(), 6);
  EXPECT_EQ(Shown(run, 307)["items"].toArray().at(3).toString(), QStringLiteral("立方厘米"));
  EXPECT_EQ(Shown(run, 305)["items"].toArray().size(), 3);
  EXPECT_EQ(TextOf(run, 428), "3.28084");
  EXPECT_EQ(TextOf(run, 426), "10.7639");
  EXPECT_EQ(TextOf(run, 429), "35.3357");
  EXPECT_EQ(TextOf(run, 427), "2");
  EXPECT_EQ(TextOf(run, 501), "1");
}

TEST(UnitConverPageTest, TwelveInchesAreOneFoot) {
  DriverRun run = Drive("DWHS", {"type", "501", "12", "pick", "334", "2", "pick", "306", "1", "click", "217", "show", "428"});
  EXPECT_EQ(TextOf(run, 428), "1");
}

TEST(UnitConverPageTest, SameUnitShowsTheValue) {
  DriverRun run = Drive("DWHS", {"type", "425", "7.25", "pick", "305", "0", "click", "220", "show", "427"});
  EXPECT_EQ(TextOf(run, 427), "7.25");
}

TEST(UnitConverPageTest, OneRowLeavesTheOthersAlone) {
  DriverRun run = Drive("DWHS", {"click", "218", "type", "556", "2", "click", "219", "show"});
  EXPECT_EQ(TextOf(run, 429), "70.6714");
  EXPECT_EQ(TextOf(run, 426), "10.7643");
  EXPECT_EQ(TextOf(run, 428), "3.28084");
  EXPECT_EQ(TextOf(run, 427), "2");
}

TEST(UnitConverPageTest, ValueThatIsNoNumberLeavesTheResult) {
  DriverRun run = Drive("DWHS", {"type", "501", "abc", "click", "217", "show"});
  std::vector<QString> messages = MessageBoxes(run);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], QStringLiteral("请输入一个数字。"));
  EXPECT_EQ(TextOf(run, 428), "3.28084");
  EXPECT_EQ(TextOf(run, 426), "10.7639");
}

TEST(UnitConverPageTest, HugeValueOverflowsWithoutHarm) {
  DriverRun run = Drive("DWHS", {"type", "501", "1e308", "pick", "334", "0", "pick", "306", "5", "click", "217",
                                 "show", "428", "show", "426"});
  EXPECT_EQ(TextOf(run, 428), "inf");
  EXPECT_EQ(TextOf(run, 426), "10.7639");
}

TEST(UnitConverPageTest, StateComesBackAfterOk) {
  Drive("DWHS", {"type", "501", "12", "pick", "334", "2", "pick", "306", "1", "click", "217", "type", "425", "3",
                 "pick", "1021", "3", "ok"});
  DriverRun run = Drive("DWHS", {"show"});
  EXPECT_EQ(TextOf(run, 501), "12");
  EXPECT_EQ(Shown(run, 334)["sel"].toInt(), 2);
  EXPECT_EQ(Shown(run, 306)["sel"].toInt(), 1);
  EXPECT_EQ(TextOf(run, 428), "1");
  EXPECT_EQ(TextOf(run, 425), "3");
  EXPECT_EQ(TextOf(run, 427), "2");
  EXPECT_EQ(Shown(run, 1021)["sel"].toInt(), 3);

  // What was shown is what is stored.
  double revalue = 0;
  CVemoSave::GetValue(L"DWHS/dLongRevalue", revalue, 0);
  EXPECT_EQ(revalue, 1);
  int index = 0;
  CVemoSave::GetValue(L"DWHS/nIndexLong1", index, 0);
  EXPECT_EQ(index, 2);
}

// A stored position outside its list leaves the box without a selection; "=" then keeps the
// row's stored result.
TEST(UnitConverPageTest, DamagedStoredPositionKeepsTheResult) {
  Drive("DWHS", {"cancel"});
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/nIndexLong1", 9));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/dLongRevalue", 4.5));
  DriverRun run = Drive("DWHS", {"click", "217", "show", "334", "show", "428"});
  EXPECT_EQ(Shown(run, 334)["sel"].toInt(), -1);
  EXPECT_EQ(TextOf(run, 428), "4.5");
}

TEST(UnitConverPageTest, HelpOpensTheToolTopic) {
  DriverRun run = Drive("DWHS", {"help"});
  bool found = false;
  for (const QJsonObject& line : JsonLines(run))
    if (line.contains("help")) found = line["help"].toArray().last().toString() == "DWHS";
  EXPECT_TRUE(found);
}

}  // namespace
