#include <gtest/gtest.h>

#include <tests/support/TestSupport.h>

namespace {

// The record the frame's "计算书" printed.
QJsonObject Book(const DriverRun& run) {
  for (const QJsonObject& line : JsonLines(run)) {
    if (line.contains("book")) return line["book"].toObject();
  }
  ADD_FAILURE() << "no book printed";
  return {};
}

void ExpectEmptyTexts(const QJsonObject& book) {
  for (const char* field : {"type", "number", "dim", "load", "result"}) {
    EXPECT_EQ(QString(), book[field].toString("missing")) << field;
  }
}

}  // namespace

TEST(BookStep, EquationSheetCarriesTheQuarticAndItsResult) {
  const QJsonObject book = Book(Drive("QFCHG", {"click", "594", "click", "224", "book"}));
  EXPECT_EQ("求解方程", book["title"].toString());
  EXPECT_EQ("方程求根", book["type"].toString());
  EXPECT_EQ("四次项 1.00 \r\n三次项 1.00\r\n二次项 1.00\r\n一次项 1.00\r\n常数项 1.00\r\n", book["dim"].toString());
  EXPECT_EQ("", book["load"].toString("missing"));
  EXPECT_EQ("方程无实根！", book["result"].toString());
  EXPECT_EQ(1, book["print"].toInt());
}

TEST(BookStep, EquationSheetOfAQuadraticListsItsRoots) {
  const QJsonObject book =
      Book(Drive("QFCHG", {"click", "592", "type", "434", "1", "type", "435", "-3", "type", "436", "2", "book"}));
  EXPECT_EQ("二次项 1.00\r\n一次项 -3.00\r\n常数项 2.00\r\n", book["dim"].toString());
  EXPECT_EQ("X=2.000  \r\nX=1.000  \r\n", book["result"].toString());
}

TEST(BookStep, UnitConversionHandsOverEmptyTexts) {
  const QJsonObject book = Book(Drive("DWHS", {"book"}));
  EXPECT_EQ("单位换算", book["title"].toString());
  for (const char* field : {"type", "dim", "load", "result"}) EXPECT_EQ(QString(), book[field].toString("missing")) << field;
  EXPECT_EQ(1, book["print"].toInt());
}

TEST(BookStep, SeismicToolsShowAnEmptyRecordNotTheEquationBefore) {
  Drive("QFCHG", {"click", "594", "click", "224", "book"});
  QJsonObject fortify = Book(Drive("SHFLD", {"book"}));
  // The fortification query names the edition of its town database, nothing else.
  EXPECT_EQ("城镇数据库：GB 50011-2010 2016年版 附录A 我国主要城镇抗震设防烈度（V2016）", fortify["dim"].toString());
  fortify["dim"] = "";
  ExpectEmptyTexts(fortify);
  const QJsonObject grade = Book(Drive("KZHDJ", {"book"}));
  ExpectEmptyTexts(grade);
  EXPECT_EQ(1, grade["print"].toInt());
}

TEST(BookStep, InterpolationSheetShowsNothingTheEquationLeft) {
  Drive("QFCHG", {"click", "594", "click", "224", "book"});
  const QJsonObject book = Book(Drive("NCHF", {"book"}));
  EXPECT_EQ("内插法计算", book["title"].toString());
  ExpectEmptyTexts(book);
}
