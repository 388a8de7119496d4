// The page on the shipped database, as a fresh VEMO_HOME gets it: every row of the town table
// is listed exactly once with its values, and each province lists exactly its own rows.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include <tests/support/TestSupport.h>

#include "TownTable.h"

namespace {

// The row the page shows for a town, its numbers formatted independently of the page:
// the table's two decimals padded to six.
QStringList RowOf(const TownRow& row) {
  return {QString::fromStdWString(row.province), QString::fromStdWString(row.city),
          QString::fromStdWString(row.district),  QString::number(row.intensity),
          QString::fromStdString(row.accelerationText + std::string(8 - row.accelerationText.size(), '0')),
          QString::number(row.group),            QString::fromStdWString(row.remark)};
}

std::vector<QStringList> Rows(const QJsonObject& list) {
  std::vector<QStringList> rows;
  for (const QJsonValue& row : list["rows"].toArray()) {
    QStringList cells;
    for (const QJsonValue& cell : row.toArray()) cells << cell.toString();
    rows.push_back(cells);
  }
  return rows;
}

TEST(ShippedDatabasePage, ListsEveryRowOfTheTownTableExactlyOnce) {
  const std::vector<TownRow> table = ReadTownTable();
  ASSERT_EQ(table.size(), 2884u);
  const DriverRun run = Drive("SHFLD", {"show", "654", "cancel"});
  const std::vector<QStringList> shown = Rows(Shown(run, 654));
  std::map<QStringList, int> count;
  for (const QStringList& row : shown) ++count[row];
  for (const TownRow& row : table) EXPECT_EQ(count[RowOf(row)], 1) << RowOf(row).join(",").toStdString();
  EXPECT_EQ(shown.size(), table.size());
  EXPECT_TRUE(MessageBoxes(run).empty());
}

TEST(ShippedDatabasePage, EachProvinceChosenListsExactlyItsTownsInFileOrder) {
  const std::vector<TownRow> table = ReadTownTable();
  std::vector<std::string> steps;
  for (int i = 0; i < 29; ++i) steps.insert(steps.end(), {"pick", "617", std::to_string(i), "show", "654", "show", "617"});
  steps.push_back("cancel");
  const DriverRun run = Drive("SHFLD", steps);

  std::vector<QJsonObject> lists, provinceBoxes;
  for (const QJsonObject& line : JsonLines(run)) {
    if (line["id"].toInt() == 654) lists.push_back(line);
    if (line["id"].toInt() == 617) provinceBoxes.push_back(line);
  }
  ASSERT_EQ(lists.size(), 29u);
  for (size_t i = 0; i < lists.size(); ++i) {
    const QString province = provinceBoxes[i]["text"].toString();
    SCOPED_TRACE(province.toStdString());
    std::vector<QStringList> expected;
    for (const TownRow& row : table)
      if (QString::fromStdWString(row.province) == province) expected.push_back(RowOf(row));
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Rows(lists[i]), expected);
  }
}

// The 2016 edition on the 2015 divisions: the capital group holds the 16 districts of Beijing,
// Tianjin's 15 districts and 蓟县, Shanghai's 16 districts and 崇明县, Chongqing's 23 districts
// and 15 counties, Beijing first; the published table gives 东城区 8 degrees, 0.20 g, group 2.
TEST(ShippedDatabasePage, CapitalGroupChosenListsItsRowsFromBeijingDongcheng) {
  const DriverRun run = Drive("SHFLD", {"pick", "617", "0", "show", "654", "cancel"});
  const std::vector<QStringList> shown = Rows(Shown(run, 654));
  ASSERT_EQ(shown.size(), 87u);
  EXPECT_EQ(shown.front(), (QStringList{"首都和直辖市", "北京", "东城区", "8", "0.200000", "2", ""}));
  std::map<QString, int> perCity;
  for (const QStringList& row : shown) ++perCity[row[1]];
  EXPECT_EQ(perCity, (std::map<QString, int>{{"北京", 16}, {"天津", 16}, {"上海", 17}, {"重庆", 38}}));
  EXPECT_TRUE(MessageBoxes(run).empty());
}

}  // namespace
