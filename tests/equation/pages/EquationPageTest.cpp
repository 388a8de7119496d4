/*
 * Runs the equation page from scripted steps and checks what its controls show, which message
 * boxes it raises and what it stores or hands to the calculation book. Radios 594, 593 and 592
 * choose degree four, three and two; edits 432 to 436 hold the coefficients from x^4 down to the
 * constant; 224 calculates and 462 shows the result. Expected texts are exact, spaces and line
 * ends included. Where one control is shown twice, the JSON lines are read in order. The tests of
 * storing use two openings, or plant the stored values first.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include <string>
#include <vector>

#include <tests/support/TestSupport.h>
#include <vemo/CVemoSave.h>

namespace {

struct EditState {
  int id;
  const char* text;
  bool enabled;
};

// EXPECT, not ASSERT: a wrong edit still leaves the others checked, and the id in the message
// tells them apart.
void ExpectEdits(const DriverRun& run, const std::vector<EditState>& edits) {
  for (const EditState& e : edits) {
    QJsonObject shown = Shown(run, e.id);
    EXPECT_EQ(shown["text"].toString().toStdString(), e.text) << "edit " << e.id;
    EXPECT_EQ(shown["enabled"].toBool(), e.enabled) << "edit " << e.id;
  }
}

std::string TextOf(const DriverRun& run, int id) { return Shown(run, id)["text"].toString().toStdString(); }

struct RadioCase {
  const char* radio;
  std::vector<EditState> edits;
  // The edit of the leading coefficient, which takes the focus when the type is chosen.
  int focus;
  const char* result;  // of calculating at once
};

TEST(EquationPageTest, EachRadioButtonSetsItsEquationAndSolvesIt) {
  // With every coefficient 1, the quartic is (x^5 - 1)/(x - 1) and has no real root, the cubic is
  // (x + 1)(x^2 + 1) with the one root -1, and the quadratic has the discriminant 1 - 4 = -3.
  // Powers above the chosen degree show a disabled 0. The two outcomes without a root differ in
  // wording and line end.
  const RadioCase cases[] = {
      {"594", {{432, "1", true}, {433, "1", true}, {434, "1", true}, {435, "1", true}, {436, "1", true}}, 432,
       "方程无实根！"},
      {"593", {{432, "0", false}, {433, "1", true}, {434, "1", true}, {435, "1", true}, {436, "1", true}}, 433,
       "X=-1.000 \r\n"},
      {"592", {{432, "0", false}, {433, "0", false}, {434, "1", true}, {435, "1", true}, {436, "1", true}}, 434,
       "方程无解！\r\n"},
  };
  for (const RadioCase& c : cases) {
    SCOPED_TRACE(c.radio);
    // The state is read before any calculation; a second run then calculates at once with these
    // defaults.
    DriverRun chosen = Drive("QFCHG", {"click", c.radio, "show"});
    ExpectEdits(chosen, c.edits);
    EXPECT_TRUE(Shown(chosen, c.focus)["focus"].toBool());
    EXPECT_TRUE(Shown(chosen, std::stoi(c.radio))["checked"].toBool());

    DriverRun solved = Drive("QFCHG", {"click", c.radio, "click", "224", "show", "462"});
    EXPECT_EQ(TextOf(solved, 462), c.result);
    EXPECT_TRUE(MessageBoxes(solved).empty());
  }
}

TEST(EquationPageTest, OpensAsTheDefaultQuadratic) {
  DriverRun run = Drive("QFCHG", {"show"});
  EXPECT_TRUE(Shown(run, 592)["checked"].toBool());
  EXPECT_FALSE(Shown(run, 593)["checked"].toBool());
  ExpectEdits(run, {{432, "0", false}, {433, "0", false}, {434, "1", true}, {435, "1", true}, {436, "1", true}});
  EXPECT_EQ(TextOf(run, 462), "");
}

TEST(EquationPageTest, ChoosingATypeClearsTheResult) {
  DriverRun run = Drive("QFCHG", {"click", "594", "click", "224", "show", "462", "click", "593", "show", "462"});
  // 462 is shown twice, so both texts are collected: the first after calculating, the second after
  // choosing the cubic.
  std::vector<QString> texts;
  for (const QJsonObject& line : JsonLines(run))
    if (line["id"].toInt() == 462) texts.push_back(line["text"].toString());
  // The indexing below needs exactly two texts.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].toStdString(), "方程无实根！");
  EXPECT_EQ(texts[1].toStdString(), "");
}

struct ZeroLeadCase {
  const char* radio;
  const char* edit;
  const char* message;
};

TEST(EquationPageTest, ZeroLeadingCoefficientIsRefusedWhenItsEditLosesTheFocus) {
  const ZeroLeadCase cases[] = {
      {"593", "433", "三次项系数不能为 0!"},
      {"594", "432", "四次项系数不能为 0!"},
  };
  for (const ZeroLeadCase& c : cases) {
    SCOPED_TRACE(c.edit);
    // The move to 435 triggers the check. The edit gets its 1 back and the focus returns to it, so
    // 435 does not keep it.
    DriverRun run = Drive("QFCHG", {"click", c.radio, "type", c.edit, "0", "focus", "435", "show"});
    std::vector<QString> boxes = MessageBoxes(run);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].toStdString(), c.message);
    EXPECT_EQ(TextOf(run, std::stoi(c.edit)), "1");
    EXPECT_TRUE(Shown(run, std::stoi(c.edit))["focus"].toBool());
  }
}

// No focus step comes between typing and calculating. The root -1 shows that the 0 became 1,
// giving x^3 + x^2 + x + 1; with the 0 kept, x^2 + x + 1 would have no real root.
TEST(EquationPageTest, ZeroLeadingCoefficientBeforeCalculatingIsReplacedByOne) {
  DriverRun run = Drive("QFCHG", {"click", "593", "type", "433", "0", "click", "224", "show", "462"});
  ASSERT_EQ(MessageBoxes(run).size(), 1u);
  EXPECT_EQ(TextOf(run, 462), "X=-1.000 \r\n");
}

TEST(EquationPageTest, ZeroInANonLeadingEditRaisesNoMessage) {
  // x^3 may be 0 in a quartic; 433 keeps its 0 while another type is chosen.
  DriverRun quartic = Drive("QFCHG", {"click", "594", "type", "433", "0", "focus", "434", "show", "433"});
  EXPECT_TRUE(MessageBoxes(quartic).empty());
  EXPECT_EQ(TextOf(quartic, 433), "0");

  // The default quadratic has 0 in the disabled 432 and 433, and neither moving the focus nor
  // calculating may count that as a zero leading coefficient.
  DriverRun quadratic = Drive("QFCHG", {"focus", "435", "focus", "436", "click", "224"});
  EXPECT_TRUE(MessageBoxes(quadratic).empty());
}

TEST(EquationPageTest, DisabledEditTakesNoInput) {
  // The page opens as a quadratic with 433 disabled, so the typing step itself must fail: a
  // nonzero exit code, and no message box.
  DriverRun run = RunHeadless("QFCHG", {"type", "433", "0"});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(MessageBoxes(run).empty());
}

TEST(EquationPageTest, NonNumericCoefficientIsRefusedAndChangesNothing) {
  DriverRun run = Drive("QFCHG", {"click", "594", "type", "433", "abc", "focus", "434", "click", "224", "show"});
  std::vector<QString> boxes = MessageBoxes(run);
  // Without a box the loop below would check nothing. How many boxes appear is left open; only
  // their text is fixed.
  ASSERT_FALSE(boxes.empty());
  for (const QString& box : boxes) EXPECT_EQ(box.toStdString(), "请输入一个数字。");
  // Solved with the previous x^3 coefficient 1: x^4 + x^3 + x^2 + x + 1.
  EXPECT_EQ(TextOf(run, 462), "方程无实根！");
  EXPECT_EQ(TextOf(run, 433), "1");
}

TEST(EquationPageTest, ADoubleRootIsListedTwice) {
  // (x + 1)(x + 2)^2 (x + 3), typed from the highest power down.
  DriverRun run = Drive("QFCHG", {"click", "594", "type", "432", "1", "type", "433", "8", "type", "434", "23", "type",
                                  "435", "28", "type", "436", "12", "click", "224", "show", "462"});
  // The order of the roots is not fixed here, so the lines are sorted as text. Skipping empty
  // parts drops the piece after the last line end.
  QStringList lines = QString::fromStdString(TextOf(run, 462)).split("\r\n", Qt::SkipEmptyParts);
  lines.sort();
  EXPECT_EQ(lines.join(" ").toStdString(), "X=-1.000 X=-2.000 X=-2.000 X=-3.000");
  EXPECT_TRUE(MessageBoxes(run).empty());
}

TEST(EquationPageTest, CoefficientBeyondADoubleIsRefused) {
  DriverRun run = Drive("QFCHG", {"click", "594", "type", "435", "1e999", "click", "224", "show", "462"});
  // Refused as no number, and x^4 + x^3 + x^2 + x + 1 with the coefficient kept has no real root.
  const std::vector<QString> boxes = MessageBoxes(run);
  ASSERT_FALSE(boxes.empty());
  for (const QString& box : boxes) EXPECT_EQ(box.toStdString(), "请输入一个数字。");
  EXPECT_EQ(TextOf(run, 462), "方程无实根！");
}

TEST(EquationPageTest, CalculationBookTakesTheInputSummaryAndTheRealRootsOnce) {
  // x^4 - 16 = (x^2 - 4)(x^2 + 4): only 2 and -2 are real, and each must stand in the book once.
  DriverRun run = Drive("QFCHG", {"click", "594", "type", "433", "0", "type", "434", "0", "type", "435", "0", "type",
                                  "436", "-16", "click", "224", "book"});
  QJsonObject book;
  for (const QJsonObject& line : JsonLines(run))
    if (line.contains("book")) book = line["book"].toObject();
  ASSERT_FALSE(book.isEmpty());
  EXPECT_EQ(book["type"].toString().toStdString(), "方程求根");
  EXPECT_EQ(book["dim"].toString().toStdString(),
            "四次项 1 \r\n三次项 0\r\n二次项 0\r\n一次项 0\r\n常数项 -16\r\n");
  EXPECT_EQ(book["load"].toString().toStdString(), "");
  EXPECT_EQ(book["result"].toString().toStdString(), "X=2.000\r\nX=-2.000\r\n");
}

TEST(EquationPageTest, HelpOpensTheToolsTopic) {
  DriverRun run = Drive("QFCHG", {"help"});
  // Guards against a run that prints no help line, for which the loop would pass without a check.
  bool found = false;
  for (const QJsonObject& line : JsonLines(run)) {
    if (!line.contains("help")) continue;
    QJsonArray help = line["help"].toArray();
    EXPECT_EQ(help[0].toString().toStdString(), "Orba.chm");
    EXPECT_EQ(help[1].toString().toStdString(), "QFCHG");
    found = true;
  }
  EXPECT_TRUE(found);
}

TEST(EquationPageTest, OkStoresInputsTypeAndResultForTheNextOpening) {
  // x^3 - 6x^2 + 11x - 6 = (x - 1)(x - 2)(x - 3). Edit 433 is not typed into and keeps its 1. The
  // reopened page must show the result without calculating, in the same order 3, 1, 2.
  Drive("QFCHG", {"click", "593", "type", "434", "-6", "type", "435", "11", "type", "436", "-6", "click", "224", "ok"});
  DriverRun reopened = Drive("QFCHG", {"show"});
  EXPECT_TRUE(Shown(reopened, 593)["checked"].toBool());
  EXPECT_FALSE(Shown(reopened, 592)["checked"].toBool());
  ExpectEdits(reopened, {{432, "0", false}, {433, "1", true}, {434, "-6", true}, {435, "11", true}, {436, "-6", true}});
  EXPECT_TRUE(Shown(reopened, 433)["focus"].toBool());
  EXPECT_EQ(TextOf(reopened, 462), "X=3.000 \r\nX=1.000 \r\nX=2.000 \r\n");
}

TEST(EquationPageTest, CancelStoresNothing) {
  // A stored run would reopen as a quartic with its result text; the default quadratic and an
  // empty result show that nothing was kept.
  Drive("QFCHG", {"click", "594", "click", "224", "cancel"});
  DriverRun reopened = Drive("QFCHG", {"show"});
  EXPECT_TRUE(Shown(reopened, 592)["checked"].toBool());
  EXPECT_EQ(TextOf(reopened, 462), "");
}

TEST(EquationPageTest, StoredTypeOutsideTheRangeChecksNoRadioAndGivesNoResult) {
  std::string error;
  ASSERT_TRUE(LoadToolbox(error)) << error;
  // Planted directly, since choosing a radio button gives one of the three valid types. The
  // planted result makes the empty text expected below mean something: X=5.000 must not appear
  // there.
  CVemoSave::SetValue(L"QFCHG/EquationType", 3);
  CVemoSave::SetValue(L"QFCHG/strResult", CString(L"X=5.000"));
  DriverRun run = Drive("QFCHG", {"show", "click", "224", "show", "462"});
  for (int radio : {592, 593, 594}) EXPECT_FALSE(Shown(run, radio)["checked"].toBool()) << radio;
  EXPECT_EQ(TextOf(run, 462), "");
}

}  // namespace

namespace {

// Every text "show 462" printed, in order.
std::vector<std::string> ResultTexts(const DriverRun& run) {
  // Keeps each showing of 462, so that the results of two calculations in one run can be compared.
  std::vector<std::string> texts;
  for (const QJsonObject& line : JsonLines(run)) {
    if (line["id"].toInt() == 462) texts.push_back(line["text"].toString().toStdString());
  }
  return texts;
}

TEST(EquationPageTest, HardEquationsListTheirTrueRootsAgainAtASecondCalculation) {
  // For a small leading a, the far root is near -b/a + c/b: -47/0.0001 - 99/47 = -470000 - 2.106 =
  // -470002.106, and likewise -510000000000 - 70/51 = -510000000001.373. Three decimals therefore
  // test the correction, not just the quotient.
  const struct {
    const char* radio;
    std::vector<std::pair<const char*, const char*>> coefficients;
    const char* result;
  } cases[] = {
      // A small leading coefficient: one root near infinity, the others ordinary.
      {"594", {{"432", "0.0001"}, {"433", "47"}, {"434", "-99"}, {"435", "32"}, {"436", "-63"}},
       "X=2.088\r\nX=-470002.106\r\n"},
      {"594", {{"432", "1e-10"}, {"433", "51"}, {"434", "-70"}, {"435", "-18"}, {"436", "58"}},
       "X=-0.808\r\nX=-510000000001.373\r\n"},
      // Seventeen digits, which the page shows with fifteen before the second calculation.
      {"593", {{"433", "4.908722294532106"}, {"434", "-1262321.6856906374"}, {"435", "-2876.902236397119"},
               {"436", "-1.2341241236138547"}},
       "X=257158.915 \r\nX=-0.002 \r\nX=-0.001 \r\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> steps{"click", c.radio};
    for (auto [id, text] : c.coefficients) steps.insert(steps.end(), {"type", id, text});
    // The second click calculates from what the page holds after the first, so a coefficient
    // changed by its display would show as a different result.
    steps.insert(steps.end(), {"click", "224", "show", "462", "click", "224", "show", "462"});
    DriverRun run = Drive("QFCHG", steps);
    // Comparing whole vectors also checks that exactly two results were printed.
    EXPECT_EQ(ResultTexts(run), (std::vector<std::string>{c.result, c.result})) << c.coefficients[0].second;
  }
}

}  // namespace
