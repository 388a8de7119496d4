// The interpolation page driven as a user drives it: typing, leaving X, calculating, storing.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <algorithm>

#include "tests/support/TestSupport.h"

namespace {

const QString kOutside = QStringLiteral("请在两点之间给出插值点!");
const QString kTooClose = QStringLiteral("两点横坐标距离太近,请重新输入!");
const QString kOutOfRange = QStringLiteral("输入的某个或某些数据超出范围，请检查!");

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

TEST(InterpltPageTest, CalculatingOutsideWarnsAgainAndShowsMinusOne) {
  DriverRun run = Drive("NCHF", {"type", "558", "50", "click", "224", "show", "563"});
  EXPECT_EQ(MessageBoxes(run), (std::vector<QString>{kOutside, kOutside}));
  EXPECT_EQ(TextOf(run, 563), "-1");
}

TEST(InterpltPageTest, PointsTooCloseShowMinusOne) {
  DriverRun run = Drive("NCHF", {"type", "560", "10", "click", "224", "show", "563"});
  EXPECT_EQ(MessageBoxes(run), std::vector<QString>{kTooClose});
  EXPECT_EQ(TextOf(run, 563), "-1");
}

TEST(InterpltPageTest, ValueOutOfRangeStopsTheCalculation) {
  DriverRun run = Drive("NCHF", {"type", "558", "25", "type", "565", "2000000", "click", "224", "show", "563"});
  EXPECT_EQ(MessageBoxes(run), std::vector<QString>{kOutOfRange});
  EXPECT_EQ(TextOf(run, 563), "20");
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
