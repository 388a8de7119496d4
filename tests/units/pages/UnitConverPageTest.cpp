// The unit conversion page driven as a user drives it: rows converting alone, results that follow
// their value and units, refused values, and the page's state stored by "确定" and shown again.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QRegularExpression>
#include <limits>

#include <vemo/CVemoMainInfo.h>
#include <vemo/CVemoSave.h>

#include "tests/calcsheet/PdfTools.h"
#include "tests/support/TestSupport.h"

namespace {

QString TextOf(const DriverRun& run, int id) { return Shown(run, id)["text"].toString(); }

TEST(UnitConverPageTest, EachRowConvertsOneOfItsFirstUnits) {
  struct Row {
    const char* button;
    int result;
    const char* text;
  };
  const Row rows[] = {{"217", 428, "3.28084"}, {"218", 426, "10.7639"}, {"219", 429, "35.3147"}, {"220", 427, "2"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    DriverRun run = Drive("DWHS", {"click", row.button, "show"});
    EXPECT_EQ(TextOf(run, row.result), row.text);
    EXPECT_FALSE(Shown(run, row.result)["enabled"].toBool());
  }
}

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
  EXPECT_EQ(TextOf(run, 429), "35.3147");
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
  // 2 ÷ 0.028316846592 = 70.6293
  EXPECT_EQ(TextOf(run, 429), "70.6293");
  EXPECT_EQ(TextOf(run, 426), "10.7639");
  EXPECT_EQ(TextOf(run, 428), "3.28084");
  EXPECT_EQ(TextOf(run, 427), "2");
}

// A value that is no number has no result beside it, whether the value is left or "=" is pressed;
// the number typed again (even the one of the old result) converts again, other rows keep theirs.
TEST(UnitConverPageTest, ValueThatIsNoNumberClearsItsResult) {
  for (const char* leave : {"focus", "click"}) {
    SCOPED_TRACE(leave);
    const std::string target = std::string(leave) == "focus" ? "408" : "217";
    DriverRun run = Drive("DWHS", {"type", "501", "2", "click", "217", "type", "501", "abc", leave, target.c_str(), "show", "428",
                                   "show", "426", "type", "501", "2", "click", "217", "show", "428"});
    std::vector<QString> messages = MessageBoxes(run);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], QStringLiteral("请输入一个数字。"));
    std::vector<QJsonObject> shown;
    for (const QJsonObject& line : JsonLines(run))
      if (line["id"].toInt() == 428) shown.push_back(line);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]["text"].toString(), "");
    // 2 m ÷ 0.3048 m/ft = 6.56168 ft
    EXPECT_EQ(shown[1]["text"].toString(), "6.56168");
    EXPECT_EQ(TextOf(run, 426), "10.7639");
  }
}

const QString kLongOverflow = QStringLiteral("1e+308 英里换算为毫米的结果超出了数值范围，请检查输入的数值!");

// A result beyond a double is refused as a bad value is: told, not shown, and "确定" and
// "计算书" keep the frame open with nothing stored or printed.
TEST(UnitConverPageTest, AResultTooLargeIsRefusedNotShownNorStored) {
  const std::vector<std::string> huge = {"type", "501", "1e308", "pick", "334", "0", "pick", "306", "5"};
  struct Case {
    const char* last;
    size_t messages;  // the message each step that changed the row or pressed a button gave
  };
  // Leaving the value (to the box, 1e308 m in feet is too large already), the two picks, then "=",
  // "确定" or "计算书" (the frame's refusal).
  for (const Case& c : {Case{"217", 4}, Case{"ok", 4}, Case{"book", 4}}) {
    SCOPED_TRACE(c.last);
    std::vector<std::string> steps = huge;
    if (std::string(c.last) == "217") steps.insert(steps.end(), {"click", "217"});
    else steps.push_back(c.last);
    steps.insert(steps.end(), {"show", "428", "show", "426"});
    DriverRun run = Drive("DWHS", steps);
    std::vector<QString> messages = MessageBoxes(run);
    ASSERT_EQ(messages.size(), c.messages);
    EXPECT_EQ(messages.back(), std::string(c.last) == "217" ? kLongOverflow : kLongOverflow + "\r\n");
    EXPECT_EQ(TextOf(run, 428), "");
    EXPECT_EQ(TextOf(run, 426), "10.7639");
    for (const QJsonObject& line : JsonLines(run)) EXPECT_FALSE(line.contains("book"));
  }
  double stored = 0;
  EXPECT_FALSE(CVemoSave::GetValue(L"DWHS/dLongRevalue", stored, 0));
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
  EXPECT_EQ(TextOf(run, 427), "6");
  EXPECT_EQ(Shown(run, 1021)["sel"].toInt(), 3);
  EXPECT_EQ(TextOf(run, 426), "107639");  // 10000 ÷ 0.09290304

  // What was shown is what is stored.
  double revalue = 0;
  CVemoSave::GetValue(L"DWHS/dLongRevalue", revalue, 0);
  EXPECT_EQ(revalue, 1);
  int index = 0;
  CVemoSave::GetValue(L"DWHS/nIndexLong1", index, 0);
  EXPECT_EQ(index, 2);
}

// A stored position outside its list leaves the box without a selection and the row without a
// result: the stored one belongs to no unit shown.
TEST(UnitConverPageTest, DamagedStoredPositionShowsNoResult) {
  Drive("DWHS", {"cancel"});
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/nIndexLong1", 9));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/dLongRevalue", 4.5));
  DriverRun run = Drive("DWHS", {"click", "217", "show", "334", "show", "428"});
  EXPECT_EQ(Shown(run, 334)["sel"].toInt(), -1);
  EXPECT_EQ(TextOf(run, 428), "");
}

// A changed value or unit changes the row's result at once: what is shown, printed by "计算书"
// and stored by "确定" is the conversion of the value and units beside it.
// 1 in = 0.0254 m; 2.5 mm = 2.5 ÷ 25.4 in = 0.0984252 in; 2.5 m = 2.5 ÷ 0.3048 ft = 8.2021 ft.
TEST(UnitConverPageTest, AResultFollowsItsValueAndUnits) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    const char* shown;
  };
  const Case cases[] = {
      {"=", {"type", "501", "1", "pick", "334", "2", "pick", "306", "4", "click", "217"}, "0.0254"},
      {"units picked", {"type", "501", "2.5", "pick", "334", "5", "pick", "306", "2"}, "0.0984252"},
      {"value left for another row", {"type", "501", "2.5", "focus", "408"}, "8.2021"},
      {"from unit picked", {"pick", "334", "2"}, "0.0833333"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> steps = c.steps;
    steps.insert(steps.end(), {"show", "428"});
    DriverRun run = Drive("DWHS", steps);
    EXPECT_EQ(TextOf(run, 428), c.shown);
    EXPECT_TRUE(MessageBoxes(run).empty());
  }
}

// Each case starts from what the one before stored.
TEST(UnitConverPageTest, OkStoresTheResultOfTheValueAndUnitsBesideIt) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    double value;
    int from, to;
    double result;
  };
  const Case cases[] = {
      {"typed, then ok at once", {"type", "501", "2.5"}, 2.5, 4, 1, 2.5 / 0.3048},
      {"units picked, then ok", {"type", "501", "2.5", "pick", "334", "5", "pick", "306", "2"}, 2.5, 5, 2, 2.5 / 25.4},
      {"converted, then retyped", {"pick", "334", "1", "pick", "306", "4", "click", "217", "type", "501", "3"}, 3, 1, 4,
       3 * 0.3048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> steps = c.steps;
    steps.push_back("ok");
    Drive("DWHS", steps);
    double value = 0, result = 0;
    int from = -1, to = -1;
    CVemoSave::GetValue(L"DWHS/dLong", value, 0);
    CVemoSave::GetValue(L"DWHS/nIndexLong1", from, -1);
    CVemoSave::GetValue(L"DWHS/nIndexLong2", to, -1);
    CVemoSave::GetValue(L"DWHS/dLongRevalue", result, 0);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(to, c.to);
    EXPECT_NEAR(result, c.result, 1e-14 * c.result);
  }
}

// "计算书" after changing the value and units without "=": the sheet shows the new result, and
// its calculation converts the same numbers with the factor by definition.
TEST(UnitConverPageTest, TheSheetPrintsTheResultOfTheValueAndUnitsBesideIt) {
  const std::string pdf = TestHome() + "dwhs.pdf";
  DriverRun run = RunBook("DWHS", pdf, {"type", "501", "2.5", "pick", "334", "5", "pick", "306", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const QString text = PdfText(pdf).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
  EXPECT_TRUE(text.contains("2.5 毫米 = 0.0984252 英寸")) << text.toStdString();
  EXPECT_FALSE(text.contains("3.28084")) << text.toStdString();
  const CurCmdRecord& record = g_VemoMainInfo.GetCurCmd();
  EXPECT_NE(record.strCalcInfo.Find(L"长度：1 英寸 = 25.4 毫米，2.5 毫米 = 2.5 ÷ 25.4 英寸 = 0.0984252 英寸"), -1)
      << ToUtf8(record.strCalcInfo.str());
  EXPECT_NE(record.strBasis.Find(L"1 英寸 = 25.4 毫米"), -1);
}

// Values an older version stored that are no finite number read as absent: the defaults show,
// and every result is the conversion of the value and units shown.
TEST(UnitConverPageTest, AStoreHoldingInfinitiesFromBeforeShowsDefaultsAndTheirResults) {
  const double inf = std::numeric_limits<double>::infinity();
  Drive("DWHS", {"cancel"});
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/dLong", inf));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/dLongRevalue", inf));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/dArea", 2.0));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/dAreaRevalue", -inf));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/dVolume", 1e308));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/nIndexVolume1", 3));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/nIndexVolume2", 0));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/dVolumeRevalue", 42.0));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/nIndexCubage1", 2));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/nIndexCubage2", 0));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/dCubage", 1e308));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/dCubageRevalue", inf));
  DriverRun run = Drive("DWHS", {"show"});
  EXPECT_TRUE(MessageBoxes(run).empty());
  EXPECT_EQ(TextOf(run, 501), "1");
  EXPECT_EQ(TextOf(run, 428), "3.28084");
  EXPECT_EQ(TextOf(run, 408), "2");
  EXPECT_EQ(TextOf(run, 426), "21.5278");  // 2 ÷ 0.09290304
  EXPECT_EQ(TextOf(run, 556), "1e+308");
  EXPECT_EQ(TextOf(run, 429), "3.53147e+303");  // 1e308 cm³ ÷ 28316.846592
  EXPECT_EQ(TextOf(run, 425), "1e+308");
  EXPECT_EQ(TextOf(run, 427), "8.79877e+307");  // 1e308 L ÷ 1.1365225
}

TEST(UnitConverPageTest, HelpOpensTheToolTopic) {
  DriverRun run = Drive("DWHS", {"help"});
  bool found = false;
  for (const QJsonObject& line : JsonLines(run))
    if (line.contains("help")) found = line["help"].toArray().last().toString() == "DWHS";
  EXPECT_TRUE(found);
}

}  // namespace
