// The fortification query page through the headless driver, on small town files made by the
// tests: page start, the division search, the fallback, select mode and the last query.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include <tests/support/TestSupport.h>
#include <vemo/CVemoMainInfo.h>
#include <vemo/TextConvert.h>

#include "FortifyFixture.h"

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
void PrintTo(const QStringList& texts, std::ostream* os) { *os << texts.join(", ").toStdString(); }

namespace {

struct Town {
  QString province, city, district, intensity, acceleration, group, remark;
};

// In file order. 张家口 is listed before 张家, whose name begins it; 新城 is a city of two
// provinces; one remark; accelerations 0.2 and 0.15.
const std::vector<Town> kTowns = {
    {"首都和直辖市", "北京", "东城", "8", "0.200000", "1", ""},
    {"首都和直辖市", "北京", "西城", "8", "0.200000", "1", ""},
    {"首都和直辖市", "天津", "汉沽", "8", "0.200000", "1", ""},
    {"河北省", "唐山", "路北", "8", "0.200000", "1", "城镇中心位于分界线"},
    {"河北省", "唐山", "路南", "8", "0.200000", "1", ""},
    {"河北省", "张家口", "桥东", "7", "0.100000", "2", ""},
    {"河北省", "张家", "", "7", "0.100000", "3", ""},
    {"河北省", "新城", "东区", "7", "0.150000", "1", ""},
    {"山西省", "新城", "西区", "8", "0.300000", "2", ""},
    {"山西省", "太原", "小店", "8", "0.200000", "1", ""},
};

std::wstring Wide(const QString& text) { return text.toStdWString(); }

void WriteTowns(const std::wstring& province = L"", const std::wstring& city = L"", const std::wstring& district = L"") {
  FortifyBytes file;
  file.Head(static_cast<std::uint32_t>(kTowns.size()), 3, province, city, district)
      .Index(L"首都和直辖市", L"A.0.1", 3, 0)
      .Index(L"河北省", L"A.0.2", 5, 3)
      .Index(L"山西省", L"A.0.3", 2, 8);
  for (const Town& t : kTowns)
    file.Record(Wide(t.province), Wide(t.city), Wide(t.district), t.intensity.toInt(), t.acceleration.toDouble(),
                t.group.toInt(), Wide(t.remark));
  WriteFortifyFile(file.Bytes());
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

QStringList RowOf(const Town& t) {
  return {t.province, t.city, t.district, t.intensity, t.acceleration, t.group, t.remark};
}

// The rows of the towns that pass the filter, in file order.
template <class Filter>
std::vector<QStringList> Expected(Filter filter) {
  std::vector<QStringList> rows;
  for (const Town& t : kTowns)
    if (filter(t)) rows.push_back(RowOf(t));
  return rows;
}

QStringList Items(const QJsonObject& combo) {
  QStringList items;
  for (const QJsonValue& item : combo["items"].toArray()) items << item.toString();
  return items;
}

QStringList Texts(const DriverRun& run) {
  return {Shown(run, 617)["text"].toString(), Shown(run, 254)["text"].toString(), Shown(run, 204)["text"].toString()};
}

std::vector<QString> Titles(const DriverRun& run) {
  std::vector<QString> titles;
  for (const QJsonObject& line : JsonLines(run))
    if (line.contains("title")) titles.push_back(line["title"].toString());
  return titles;
}

class FortifyPageTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteTowns(); }
};

TEST_F(FortifyPageTest, StartsWithColumnsProvincesAndEveryTownInFileOrder) {
  const DriverRun run = Drive("SHFLD", {"show"});
  const QJsonObject list = Shown(run, 654);
  QStringList columns;
  for (const QJsonValue& c : list["columns"].toArray()) columns << c.toString();
  EXPECT_EQ(columns, (QStringList{"省、自治区", "直辖市、市、县", "市辖区", "设防烈度", "加速度", "组别", "备注"}));
  EXPECT_EQ(Rows(list), Expected([](const Town&) { return true; }));
  const QStringList provinces = Items(Shown(run, 617));
  ASSERT_EQ(provinces.size(), 29);
  EXPECT_EQ(provinces.front(), "首都和直辖市");
  EXPECT_EQ(provinces[1], "河北省");
  EXPECT_EQ(provinces.back(), "港澳特区和台湾");
  EXPECT_EQ(Texts(run), (QStringList{"", "", ""}));
  EXPECT_FALSE(Shown(run, 655)["visible"].toBool()) << "no select button in the tool";
  EXPECT_TRUE(MessageBoxes(run).empty());
}

// Each case: the user's steps, then the rows and box texts they lead to.
TEST_F(FortifyPageTest, SearchCases) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    std::vector<QStringList> rows;
  } cases[] = {
      {"province chosen", {"pick", "617", "1"}, Expected([](const Town& t) { return t.province == "河北省"; })},
      {"city typed with an empty province, any province; the district ignored",
       {"type", "254", "新城", "type", "204", "北区", "focus", "654"},
       Expected([](const Town& t) { return t.city == "新城"; })},
      {"province and district, no city",
       {"type", "617", "河北省", "type", "204", "路南", "focus", "654"},
       Expected([](const Town& t) { return t.province == "河北省" && t.district == "路南"; })},
      {"province and city",
       {"pick", "617", "1", "type", "254", "唐山", "focus", "654"},
       Expected([](const Town& t) { return t.city == "唐山"; })},
      {"province, city and district",
       {"pick", "617", "1", "type", "254", "唐山", "type", "204", "路北", "focus", "654"},
       Expected([](const Town& t) { return t.district == "路北"; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTowns();  // closing the page saved the last query
    std::vector<std::string> steps = c.steps;
    steps.insert(steps.end(), {"show", "cancel"});
    const DriverRun run = Drive("SHFLD", steps);
    EXPECT_EQ(Rows(Shown(run, 654)), c.rows);
  }
}

// Until the first change of the province selection, a province change keeps the city and
// district texts and leaving the province box puts the last query's city and district back;
// from then on both empty them.
TEST_F(FortifyPageTest, CityAndDistrictTextsAreKeptUntilTheFirstProvinceChange) {
  const auto capital = [](const Town& t) { return t.province == "首都和直辖市"; };
  const struct {
    const char* name;
    std::vector<std::string> steps;
    QStringList texts;
    std::vector<QStringList> rows;
    size_t messages;
  } cases[] = {
      {"first province change keeps the texts", {"pick", "617", "0"}, {"首都和直辖市", "北京", "西城"},
       Expected([](const Town& t) { return t.district == "西城"; }), 0},
      {"second province change empties them", {"pick", "617", "0", "pick", "617", "0"}, {"首都和直辖市", "", ""},
       Expected(capital), 0},
      {"leaving the box after a province change empties them", {"pick", "617", "0", "focus", "654"},
       {"首都和直辖市", "", ""}, Expected(capital), 0},
      // 河北省/北京/西城 finds nothing: the texts stay.
      {"leaving the box before a province change puts the last city back", {"type", "617", "河北省", "focus", "654"},
       {"河北省", "北京", "西城"}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTowns(L"首都和直辖市", L"北京", L"西城");
    std::vector<std::string> steps = c.steps;
    steps.insert(steps.end(), {"show", "cancel"});
    const DriverRun run = Drive("SHFLD", steps);
    EXPECT_EQ(Texts(run), c.texts);
    EXPECT_EQ(Rows(Shown(run, 654)), c.rows);
    EXPECT_EQ(MessageBoxes(run).size(), c.messages);
  }
}

TEST_F(FortifyPageTest, ChoosingAProvinceListsItsCitiesOnceEachUnlessAnItemBeginsWithTheName) {
  const DriverRun run = Drive("SHFLD", {"pick", "617", "1", "show", "254", "show", "617"});
  EXPECT_EQ(Items(Shown(run, 254)), (QStringList{"唐山", "张家口", "新城"}));
  EXPECT_EQ(Shown(run, 617)["text"].toString(), "河北省");
}

TEST_F(FortifyPageTest, CityOfTwoProvincesChosenListsTheDistrictsOfBoth) {
  // Leaving the empty province box lists every city; 新城 is the fifth.
  const DriverRun cities = Drive("SHFLD", {"focus", "617", "focus", "654", "show", "254", "cancel"});
  const QStringList items = Items(Shown(cities, 254));
  EXPECT_EQ(items, (QStringList{"北京", "天津", "唐山", "张家口", "新城", "太原"}));
  const int index = static_cast<int>(items.indexOf("新城"));
  ASSERT_GE(index, 0);
  const DriverRun run = Drive("SHFLD", {"focus", "617", "focus", "654", "pick", "254", std::to_string(index), "show"});
  EXPECT_EQ(Items(Shown(run, 204)), (QStringList{"东区", "西区"}));
  EXPECT_EQ(Rows(Shown(run, 654)), Expected([](const Town& t) { return t.city == "新城"; }));
}

// A name longer than its header field is left out of the remembered query instead of being cut
// into a name of no town: the query without it finds the town again on reopening.
TEST_F(FortifyPageTest, NameTooLongForItsHeaderFieldIsLeftOutOfTheLastQuery) {
  // 11 characters, 22 GBK bytes: the city field of the header holds 19.
  const std::wstring kLongCity = L"克孜勒苏柯尔克孜自治州";
  FortifyBytes file;
  file.Head(2, 1)
      .Index(L"新疆自治区", L"A.0.28", 2, 0)
      .Record(L"新疆自治区", kLongCity, L"阿图什市", 8, 0.2, 3, L"")
      .Record(L"新疆自治区", kLongCity, L"乌恰县", 9, 0.4, 3, L"");
  WriteFortifyFile(file.Bytes());
  Drive("SHFLD", {"type", "617", "新疆自治区", "type", "254", "克孜勒苏柯尔克孜自治州", "type", "204", "乌恰县",
                  "focus", "654", "ok"});
  const std::string header = ReadFortifyFile().substr(0, 159);
  EXPECT_EQ(header.substr(84, 25), ToGbk(CString(L"新疆自治区")) + std::string(25 - 10, '\0'));
  EXPECT_EQ(header.substr(109, 20), std::string(20, '\0')) << "the city left out";
  EXPECT_EQ(header.substr(129, 7), ToGbk(CString(L"乌恰县")) + '\0');

  const DriverRun run = Drive("SHFLD", {"show", "cancel"});
  EXPECT_TRUE(MessageBoxes(run).empty());
  EXPECT_EQ(Texts(run), (QStringList{"新疆自治区", "", "乌恰县"}));
  ASSERT_EQ(Rows(Shown(run, 654)).size(), 1u);
  EXPECT_EQ(Rows(Shown(run, 654)).front()[2], "乌恰县");
}

// The calculation sheet's input row names the database's edition from the header texts; the
// picker leaves the seismic grade tool's record alone.
TEST_F(FortifyPageTest, SheetNamesTheEditionOfTheDatabase) {
  const auto basis = [](const std::vector<std::string>& steps) {
    Drive("SHFLD", steps);
    return g_VemoMainInfo.GetCurCmd().strBasis.str();
  };
  EXPECT_EQ(basis({"book", "cancel"}), L"城镇数据库：头二 Head 3 第四段文字（HT1）");
  FortifyBytes unnamed;
  unnamed.Text(L"", 6).Text(L"", 20).Text(L"", 20).Text(L"", 30).U32(0).U32(0).Text(L"", 25).Text(L"", 20).Text(L"", 30);
  WriteFortifyFile(unnamed.Bytes());
  EXPECT_EQ(basis({"book", "cancel"}), L"城镇数据库：未注明版本");
  // The place picker leaves the seismic grade's record alone.
  WriteTowns();
  Drive("KZHDJ", {"click", "656", "pick", "654", "0", "click", "655", "book", "cancel"});
  EXPECT_NE(g_VemoMainInfo.GetCurCmd().strType, L"抗震设防烈度查询");
  EXPECT_EQ(g_VemoMainInfo.GetCurCmd().strBasis.Find(L"城镇数据库"), -1);
}

// With no town at all every query finds nothing: the reverted query must not revert again.
TEST_F(FortifyPageTest, EmptyTownListShowsTheMessageOnceAndAnEmptyList) {
  WriteFortifyFile(FortifyBytes().Head(0, 0).Bytes());
  const DriverRun run = Drive("SHFLD", {"show", "654", "focus", "654", "show", "654"});
  // One message for the query at start; leaving the province box runs the same query again,
  // which shows none.
  int messages = 0;
  std::vector<int> messagesBeforeShow;
  for (const QJsonObject& line : JsonLines(run)) {
    if (line.contains("msgbox")) {
      EXPECT_EQ(line["msgbox"].toString(), "没有此项数据！");
      ++messages;
    }
    if (line.contains("rows")) {
      EXPECT_TRUE(line["rows"].toArray().isEmpty());
      messagesBeforeShow.push_back(messages);
    }
  }
  EXPECT_EQ(messagesBeforeShow, (std::vector<int>{1, 1}));
}

TEST_F(FortifyPageTest, MissingDatabaseLeavesThePageEmpty) {
  std::filesystem::remove(FortifyPath());
  UseEmptyShare();
  const DriverRun run = Drive("SHFLD", {"show", "cancel"});
  // The cancel button takes the focus from the province box: its query finds nothing too. The
  // header write on closing opens nothing after the failed load.
  const QString missing = "\r\n" + QString::fromStdString(FortifyPath()) + " 不存在。";
  EXPECT_EQ(MessageBoxes(run), (std::vector<QString>{"打开文件失败[OnInitData]" + missing, "数据库文件打开失败!",
                                                     "没有此项数据！", "文件指针为空[ReadFromDisk]"}));
  EXPECT_TRUE(Items(Shown(run, 617)).empty());
  EXPECT_TRUE(Rows(Shown(run, 654)).empty());
  EXPECT_FALSE(std::filesystem::exists(FortifyPath()));
}

// A file whose index could not be had is no town database: closing the page leaves it as it is.
TEST_F(FortifyPageTest, CorruptIndexCountLeavesThePageEmptyAndTheFileUnchanged) {
  FortifyBytes file;
  file.Head(1, 0xFFFFFFFFu, L"河北省").Record(L"河北省", L"唐山", L"路北", 8, 0.2, 1, L"");
  WriteFortifyFile(file.Bytes());
  const DriverRun run = Drive("SHFLD", {"show", "cancel"});
  EXPECT_EQ(MessageBoxes(run), (std::vector<QString>{"申请空间失败[OnInitData]", "数据库文件打开失败!",
                                                     "没有此项数据！", "文件指针为空[ReadFromDisk]"}));
  EXPECT_TRUE(Items(Shown(run, 617)).empty());
  EXPECT_TRUE(Rows(Shown(run, 654)).empty());
  EXPECT_EQ(ReadFortifyFile(), file.Bytes());
}

TEST_F(FortifyPageTest, LastQueryComesBackOnReopening) {
  Drive("SHFLD", {"pick", "617", "1", "cancel"});  // closing the page saves the query too
  const DriverRun run = Drive("SHFLD", {"show", "cancel"});
  EXPECT_EQ(Texts(run), (QStringList{"河北省", "", ""}));
  EXPECT_EQ(Items(Shown(run, 254)), (QStringList{"唐山", "张家口", "新城"}));
  EXPECT_EQ(Rows(Shown(run, 654)), Expected([](const Town& t) { return t.province == "河北省"; }));
}

TEST_F(FortifyPageTest, LastQueryIsSavedTrimmed) {
  // With an empty province the district is ignored, so the untrimmed text still finds towns.
  Drive("SHFLD", {"type", "204", "  东区 ", "focus", "654", "ok"});
  const std::string file = ReadFortifyFile();
  EXPECT_EQ(file.substr(129, 5), ToGbk(CString(L"东区")) + '\0');
  const DriverRun run = Drive("SHFLD", {"show", "cancel"});
  EXPECT_EQ(Shown(run, 204)["text"].toString(), "东区");
}

TEST_F(FortifyPageTest, HelpOpensTheToolsTopic) {
  const DriverRun run = Drive("SHFLD", {"help", "cancel"});
  bool found = false;
  for (const QJsonObject& line : JsonLines(run))
    if (line.contains("help")) found = line["help"].toArray() == QJsonArray{"Orba.chm", "SHFLD"};
  EXPECT_TRUE(found);
}

// Select mode: the seismic grade page's place picker (button 656).
TEST_F(FortifyPageTest, PickerTakesTheOnlyRowWithoutHighlighting) {
  const DriverRun run = Drive("KZHDJ", {"click", "656", "show", "655", "type", "254", "太原", "focus", "654",
                                        "click", "655", "show", "203", "cancel"});
  EXPECT_EQ(Titles(run).back(), "选择抗震设防参数");
  EXPECT_TRUE(Shown(run, 655)["visible"].toBool());
  EXPECT_EQ(Shown(run, 203)["text"].toString(), "山西省太原");
  EXPECT_TRUE(MessageBoxes(run).empty());
}

TEST_F(FortifyPageTest, PickerTakesTheHighlightedRowAmongSeveral) {
  const DriverRun run = Drive("KZHDJ", {"click", "656", "pick", "617", "1", "pick", "654", "4", "click", "655",
                                        "show", "203", "show", "201", "cancel"});
  EXPECT_EQ(Shown(run, 203)["text"].toString(), "河北省新城");
  EXPECT_TRUE(Shown(run, 201)["text"].toString().startsWith("0.15")) << "0.150000 read back as 0.15";
}

TEST_F(FortifyPageTest, PickerWithoutAChosenRowStaysOpen) {
  const struct {
    const char* name;
    std::vector<std::string> query;
  } cases[] = {
      {"several rows, none highlighted", {"pick", "617", "1"}},
      {"no row", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.query.empty())
      WriteFortifyFile(FortifyBytes().Head(0, 0).Bytes());
    else
      WriteTowns();
    std::vector<std::string> steps = {"click", "656"};
    steps.insert(steps.end(), c.query.begin(), c.query.end());
    steps.insert(steps.end(), {"click", "655", "show", "654"});
    // The steps end with the picker still open, which cancels it.
    const DriverRun run = Drive("KZHDJ", steps);
    const std::vector<QString> messages = MessageBoxes(run);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "请选择一个查询结果!");
    EXPECT_FALSE(Shown(run, 654).isEmpty()) << "the picker is still the top window";
  }
}

TEST_F(FortifyPageTest, EnterInThePickerRepeatsTheQueryAndKeepsItOpen) {
  const DriverRun run = Drive("KZHDJ", {"click", "656", "type", "617", "山西省", "enter", "show", "654"});
  EXPECT_EQ(Rows(Shown(run, 654)), Expected([](const Town& t) { return t.province == "山西省"; }));
  EXPECT_EQ(Titles(run).size(), 2u) << "the picker opened once and stayed open";
}

}  // namespace
