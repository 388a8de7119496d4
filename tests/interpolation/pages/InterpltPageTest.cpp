// The interpolation page driven as a user drives it: typing, leaving X, calculating, storing.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

#include <vemo/CVemoMainInfo.h>
#include <vemo/CVemoSave.h>

#include "tests/calcsheet/PdfTools.h"
#include "tests/support/TestSupport.h"

namespace {

const QString kOutside = QStringLiteral("请在两点之间给出插值点!");
const QString kTooClose = QStringLiteral("两点横坐标距离太近,请重新输入!");
const QString kOutOfRange = QStringLiteral("输入的某个或某些数据超出范围，请检查!");
const QString kOverflow = QStringLiteral("插值结果Y超出了数值范围，请检查输入的数据!");

QString TextOf(const DriverRun& run, int id) { return Shown(run, id)["text"].toString(); }

TEST(InterpltPageTest, CalculateWithTheInitialValuesShowsTwenty) {
  DriverRun run = Drive("NCHF", {"click", "224", "show", "563"});
  EXPECT_EQ(TextOf(run, 563), "20");
  EXPECT_TRUE(MessageBoxes(run).empty());
  EXPECT_FALSE(Shown(run, 563)["enabled"].toBool());
}

TEST(InterpltPageTest, LeavingXOutsideThePointsWarnsOnce) {
  DriverRun run = Drive("NCHF", {"type", "558", "50", "focus", "559", "show", "558"});
  EXPECT_EQ(MessageBoxes(run), std::vector<QString>{kOutside});
  EXPECT_EQ(TextOf(run, 558), "50");
}

// A refused calculation shows no number in Y (a real result may be -1); the store keeps -1, and
// the next opening shows no number either.
TEST(InterpltPageTest, ARefusedCalculationShowsNoNumberAndStoresMinusOne) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::vector<QString> messages;
  };
  const Case cases[] = {
      {"outside", {"type", "558", "50", "click", "224"}, {kOutside, kOutside}},
      {"too close", {"type", "560", "10", "click", "224"}, {kTooClose}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> steps = c.steps;
    steps.insert(steps.end(), {"show", "563", "ok"});
    DriverRun run = Drive("NCHF", steps);
    EXPECT_EQ(MessageBoxes(run), c.messages);
    EXPECT_EQ(TextOf(run, 563), "");
    double stored = 0;
    EXPECT_TRUE(CVemoSave::GetValue(L"NCHF/dDepthInEarth", stored, 0));
    EXPECT_EQ(stored, -1);
    EXPECT_EQ(TextOf(Drive("NCHF", {"show", "563"}), 563), "");
    Drive("NCHF", {"type", "558", "20", "type", "560", "30", "ok"});
  }
  // A real result of -1 shows: (0, -1) and (2, 1) at X = 0.
  DriverRun run = Drive("NCHF", {"type", "559", "0", "type", "564", "-1", "type", "560", "2", "type", "565", "1",
                                 "type", "558", "0", "click", "224", "show", "563"});
  EXPECT_EQ(TextOf(run, 563), "-1");
  EXPECT_TRUE(MessageBoxes(run).empty());
}

// Points the formula takes beyond a double (10 × (-1e308 - 10)): "确定" and "计算书" refuse them
// with a message naming Y, as a bad input; nothing stored, no sheet.
TEST(InterpltPageTest, AResultBeyondADoubleIsRefusedByOkAndBook) {
  for (const char* press : {"ok", "book"}) {
    SCOPED_TRACE(press);
    DriverRun run = Drive("NCHF", {"type", "565", "-1e308", press, "show", "563"});
    EXPECT_EQ(MessageBoxes(run), std::vector<QString>{kOverflow + "\r\n"});
    EXPECT_EQ(TextOf(run, 563), "");
    for (const QJsonObject& line : JsonLines(run)) EXPECT_FALSE(line.contains("book"));
    double stored = 0;
    EXPECT_FALSE(CVemoSave::GetValue(L"NCHF/dY2", stored, 0));
  }
}

// What an older version stored: the overflowed result -inf with its Y2 of -1e308. It counts as
// absent, so Y shows no number instead of "-inf"; "确定" refuses, and retyping Y2 calculates.
TEST(InterpltPageTest, AStoreHoldingAnInfinityFromBefore) {
  const double inf = std::numeric_limits<double>::infinity();
  Drive("NCHF", {"cancel"});
  ASSERT_TRUE(CVemoSave::SetValue(L"NCHF/dY2", -1e308));
  ASSERT_TRUE(CVemoSave::SetValue(L"NCHF/dDepthInEarth", -inf));
  DriverRun run = Drive("NCHF", {"show", "565", "show", "563", "ok", "type", "565", "30", "click", "224", "show",
                                 "565", "show", "563"});
  std::vector<QString> shown;
  for (const QJsonObject& line : JsonLines(run))
    if (line.contains("kind")) shown.push_back(line["text"].toString());
  EXPECT_EQ(shown, (std::vector<QString>{"-1e+308", "", "30", "20"}));
  EXPECT_EQ(MessageBoxes(run), std::vector<QString>{kOverflow + "\r\n"});

  // Infinite inputs read as their defaults; an infinite result of finite inputs is theirs.
  ASSERT_TRUE(CVemoSave::SetValue(L"NCHF/dX1", inf));
  ASSERT_TRUE(CVemoSave::SetValue(L"NCHF/dY2", 50.0));
  ASSERT_TRUE(CVemoSave::SetValue(L"NCHF/dDepthInEarth", inf));
  run = Drive("NCHF", {"show", "559", "show", "563"});
  EXPECT_EQ(TextOf(run, 559), "10");
  EXPECT_EQ(TextOf(run, 563), "30");  // 10 + (20 - 10) × (50 - 10) / (30 - 10)
  EXPECT_TRUE(MessageBoxes(run).empty());
}

// The sheet: the formula with the numbers substituted and the result, or no result at all.
TEST(InterpltPageTest, TheSheetShowsTheFormulaOrNoResult) {
  const std::string pdf = TestHome() + "nchf.pdf";
  DriverRun run = RunBook("NCHF", pdf, {"type", "559", "1", "type", "564", "2", "type", "560", "5", "type", "565",
                                        "10", "type", "558", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(ToUtf8(g_VemoMainInfo.GetCurCmd().strCalcInfo.str()),
            "y = y₁ + (x − x₁)(y₂ − y₁)/(x₂ − x₁)\r\n  = 2 + (3 − 1)(10 − 2)/(5 − 1)\r\n  = 6");
  EXPECT_FALSE(g_VemoMainInfo.GetCurCmd().strBasis.IsEmpty());

  run = RunBook("NCHF", pdf, {"type", "558", "50"});
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const QString text = PdfText(pdf).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
  EXPECT_TRUE(text.contains("X= 50 Y=")) << text.toStdString();
  EXPECT_FALSE(text.contains("Y= -1")) << text.toStdString();
  EXPECT_EQ(ToUtf8(g_VemoMainInfo.GetCurCmd().strCalcInfo.str()), "X = 50 不在 X1 = 10 与 X2 = 30 之间，无插值结果");
}

TEST(InterpltPageTest, ValueOutOfRangeStopsTheCalculation) {
  DriverRun run = Drive("NCHF", {"type", "558", "25", "type", "565", "2000000", "click", "224", "show", "563"});
  EXPECT_EQ(MessageBoxes(run), std::vector<QString>{kOutOfRange});
  EXPECT_EQ(TextOf(run, 563), "");  // taken away as X changed, and left so
}

// An input left with another text than Y was calculated from takes Y's number away; "计算"
// gives the new one.
TEST(InterpltPageTest, ChangingAnInputTakesYsNumberAwayUntilTheNextCalculation) {
  const struct {
    const char* id;
    const char* text;
    const char* shown;
  } cases[] = {{"559", "0", ""}, {"564", "0", ""}, {"560", "40", ""}, {"565", "50", ""}, {"558", "25", ""},
               {"559", "10", "20"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " = " + c.text);
    DriverRun run = Drive("NCHF", {"type", c.id, c.text, "focus", "224", "show", "563"});
    EXPECT_EQ(TextOf(run, 563), c.shown);
  }
  // (10, 10) and (30, 50) at X = 20: 10 + 10 × 40 / 20 = 30.
  DriverRun run = Drive("NCHF", {"type", "565", "50", "focus", "559", "show", "563", "click", "224", "show", "563"});
  std::vector<QString> shown;
  for (const QJsonObject& line : JsonLines(run))
    if (line.contains("kind")) shown.push_back(line["text"].toString());
  EXPECT_EQ(shown, (std::vector<QString>{"", "30"}));
}

struct RangeCase {
  const char* id;
  const char* text;
  bool refused;
};

TEST(InterpltPageTest, RangeCheckAllowsBothBounds) {
  const RangeCase cases[] = {{"565", "1000000", false},   {"564", "-1000000", false},
                             {"559", "-1000000", false},  {"560", "1000000", false},
                             {"565", "1000000.5", true},  {"564", "-1000001", true},
                             {"564", "1e300", true}};
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " = " + c.text);
    DriverRun run = Drive("NCHF", {"type", c.id, c.text, "click", "224"});
    std::vector<QString> messages = MessageBoxes(run);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), kOutOfRange), c.refused ? 1 : 0);
  }
}

TEST(InterpltPageTest, CalculatesBetweenTheTypedPoints) {
  // (0, 0) and (4, 10): at X = 1 the line is at 2.5.
  DriverRun run = Drive("NCHF", {"type", "559", "0", "type", "564", "0", "type", "560", "4", "type", "565",
                                 "10", "type", "558", "1", "click", "224", "show", "563"});
  EXPECT_EQ(TextOf(run, 563), "2.5");
  EXPECT_TRUE(MessageBoxes(run).empty());
}

TEST(InterpltPageTest, LeavingXHoldsY2InRange) {
  DriverRun high = Drive("NCHF", {"type", "565", "2000000", "type", "558", "20", "focus", "559", "show", "565"});
  EXPECT_EQ(TextOf(high, 565), "1000000");
  EXPECT_TRUE(MessageBoxes(high).empty());
  DriverRun low = Drive("NCHF", {"type", "565", "-3e6", "type", "558", "20", "focus", "559", "show", "565"});
  EXPECT_EQ(TextOf(low, 565), "-1000000");
}

// "nan", "inf" and a number beyond a double's range are no numbers either: nothing is computed from them.
TEST(InterpltPageTest, TextThatIsNoNumberIsRefused) {
  for (const char* text : {"abc", "nan", "-inf", "1e999"}) {
    SCOPED_TRACE(text);
    DriverRun run = Drive("NCHF", {"type", "564", text, "click", "224", "show", "564", "show", "563"});
    std::vector<QString> messages = MessageBoxes(run);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], QStringLiteral("请输入一个数字。"));
    EXPECT_EQ(std::count(messages.begin(), messages.end(), kOutOfRange), 0);
    EXPECT_EQ(TextOf(run, 564), "10");
    EXPECT_EQ(TextOf(run, 563), "20");
  }
}

TEST(InterpltPageTest, PointsXAndResultComeBackAfterOk) {
  Drive("NCHF", {"type", "559", "0", "type", "564", "0", "type", "560", "4", "type", "565", "10", "type", "558",
                 "3", "click", "224", "ok"});
  DriverRun run = Drive("NCHF", {"show"});
  EXPECT_EQ(TextOf(run, 559), "0");
  EXPECT_EQ(TextOf(run, 564), "0");
  EXPECT_EQ(TextOf(run, 560), "4");
  EXPECT_EQ(TextOf(run, 565), "10");
  EXPECT_EQ(TextOf(run, 558), "3");
  EXPECT_EQ(TextOf(run, 563), "7.5");
}

TEST(InterpltPageTest, HelpOpensTheToolTopic) {
  DriverRun run = Drive("NCHF", {"help"});
  bool found = false;
  for (const QJsonObject& line : JsonLines(run))
    if (line.contains("help")) found = line["help"].toArray().last().toString() == "NCHF";
  EXPECT_TRUE(found);
}

// The picture shows bitmap 836: a red line and yellow dots on black.
TEST(InterpltPageTest, PictureShowsTheLineBitmap) {
  const std::string file = TestHome() + "nchf.png";
  DriverRun run = RunShot("NCHF", file, {});
  ASSERT_EQ(run.exitCode, 0) << run.error;
  QImage image(QString::fromStdString(file));
  ASSERT_FALSE(image.isNull());
  int red = 0;
  int yellow = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
      if (c.red() > 200 && c.green() > 200 && c.blue() < 60) ++yellow;
    }
  }
  EXPECT_GT(red, 50);
  EXPECT_GT(yellow, 20);
}

}  // namespace
