#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <numbers>

#include <lum3cal/SectionCatalogue.h>
#include <lum3cal/SectionReport.h>
#include <mfc/CString.h>
#include <orba/OrbaPath.h>
#include <tests/support/TestSupport.h>

namespace {

namespace fs = std::filesystem;

// The shipped folder the tests run with.
std::wstring ShippedFolder() { return gKel_GetOrbaPath(ORBA_PATH_SHARE).str() + L"sections/"; }

const SectionCatalogue& Shipped() {
  static const SectionCatalogue catalogue = [] {
    SectionCatalogue c;
    std::vector<std::wstring> errors;
    c.Load(ShippedFolder(), errors);
    EXPECT_TRUE(errors.empty()) << ToUtf8(errors.front());
    return c;
  }();
  return catalogue;
}

const CatalogueSection& Named(const std::wstring& name) {
  for (const CatalogueSection& s : Shipped().Sections()) {
    if (s.name == name) return s;
  }
  throw std::runtime_error("no section " + ToUtf8(name));
}

void ExpectListed(const CatalogueSection& section, const wchar_t* symbol, const wchar_t* text, const wchar_t* unit) {
  const CatalogueValue* v = section.Find(symbol);
  ASSERT_NE(nullptr, v) << ToUtf8(section.name) << " " << ToUtf8(symbol);
  EXPECT_EQ(text, v->text) << ToUtf8(section.name) << " " << ToUtf8(symbol);
  EXPECT_EQ(unit, v->unit) << ToUtf8(section.name) << " " << ToUtf8(symbol);
}

std::vector<std::wstring> NamesOf(const std::vector<size_t>& found) {
  std::vector<std::wstring> names;
  for (size_t i : found) names.push_back(Shipped().Sections()[i].name);
  return names;
}

}  // namespace

TEST(SectionCatalogue, LoadsEverySeriesOfTheShippedTables) {
  ASSERT_EQ(702u, Shipped().Sections().size());
  std::map<std::wstring, int> counts;
  for (const CatalogueSection& s : Shipped().Sections()) ++counts[s.series];
  // The H sections are the 431 of GB/T 11263-2024, which names no HW/HM/HN/HT series.
  const std::map<std::wstring, int> expected = {{L"工字钢", 45}, {L"槽钢", 41}, {L"等边角钢", 114}, {L"不等边角钢", 71}, {L"H", 431}};
  EXPECT_EQ(expected, counts);
  for (const CatalogueSection& s : Shipped().Sections()) {
    EXPECT_EQ(s.standard, s.series == L"H" ? L"GB/T 11263-2024" : L"GB/T 706-2008") << ToUtf8(s.name);
    for (const CatalogueValue& v : s.values) EXPECT_FALSE(CatalogueValueMeaning(s, v.symbol).empty()) << ToUtf8(v.symbol);
  }
}

TEST(SectionCatalogue, ListsValuesAsTheStandardGivesThem) {
  const CatalogueSection& hw = Named(L"H200×200×8×12");
  ExpectListed(hw, L"A", L"63.53", L"cm²");
  ExpectListed(hw, L"Ix", L"4720", L"cm⁴");
  ExpectListed(hw, L"Wx", L"472", L"cm³");
  ExpectListed(hw, L"ix", L"8.61", L"cm");
  ExpectListed(hw, L"mass", L"49.9", L"kg/m");
  ExpectListed(hw, L"h", L"200", L"mm");
  EXPECT_EQ(nullptr, hw.Find(L"r1"));  // not listed for H sections
  ExpectListed(Named(L"I20a"), L"Ix", L"2370", L"cm⁴");
  ExpectListed(Named(L"[20a"), L"z0", L"2.01", L"cm");
  ExpectListed(Named(L"L63×40×5"), L"tanα", L"0.396", L"");
  EXPECT_EQ(L"GB/T 706-2008", Named(L"I20a").standard);
}

TEST(SectionCatalogue, FindsByTheBeginningOfTheNameAsTyped) {
  EXPECT_EQ((std::vector<std::wstring>{L"I20a", L"I20b"}), NamesOf(Shipped().Find(L"", L"I20")));
  EXPECT_EQ(NamesOf(Shipped().Find(L"", L"L63x40")), NamesOf(Shipped().Find(L"", L" l63×40")));
  const std::vector<std::wstring> h300 = NamesOf(Shipped().Find(L"", L"H300x"));
  ASSERT_FALSE(h300.empty());
  for (const std::wstring& name : h300) EXPECT_EQ(0u, name.rfind(L"H300×", 0)) << ToUtf8(name);
  // L63 begins equal and unequal angles; the series keeps one kind.
  const std::vector<size_t> equal = Shipped().Find(L"等边角钢", L"L63");
  ASSERT_FALSE(equal.empty());
  EXPECT_LT(equal.size(), Shipped().Find(L"", L"L63").size());
  for (size_t i : equal) EXPECT_EQ(L"等边角钢", Shipped().Sections()[i].series);
  EXPECT_EQ(702u, Shipped().Find(L"", L"").size());
  EXPECT_TRUE(Shipped().Find(L"H", L"I20").empty());
}

// The H sections' listed properties against those of their dimensions with four root fillets.
// H654×301×14×22 lists ix 27.4 and iy 6.81 (both editions) where √(I/A) of its own listed I and A
// gives 27.0 and 6.73: the browser shows both.
TEST(SectionCatalogue, HSectionsAgreeWithTheirDimensionsWithinOnePercent) {
  const std::set<std::pair<std::wstring, std::wstring>> misprints = {{L"H654×301×14×22", L"ix"},
                                                                     {L"H654×301×14×22", L"iy"}};
  int compared = 0;
  for (const CatalogueSection& s : Shipped().Sections()) {
    const std::vector<ComputedAgainstListed> rows = CompareWithDimensions(s);
    if (s.series != L"H") {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    ASSERT_EQ(7u, rows.size()) << ToUtf8(s.name);
    for (const ComputedAgainstListed& row : rows) {
      if (misprints.count({s.name, row.symbol})) {
        EXPECT_GT(row.Deviation(), 0.01);
        continue;
      }
      EXPECT_LE(row.Deviation(), 0.01) << ToUtf8(s.name) << " " << ToUtf8(row.symbol) << " listed " << row.listed
                                       << " computed " << row.computed;
    }
    ++compared;
  }
  EXPECT_EQ(431, compared);
  // H200×200×8×12 by hand: A = 2·200·12 + 176·8 + (4 − π)·13² = 6353.1 mm²
  const std::vector<ComputedAgainstListed> hw = CompareWithDimensions(Named(L"H200×200×8×12"));
  EXPECT_NEAR((4800 + 1408 + (4 - std::numbers::pi) * 169) / 100, hw[0].computed, 1e-3);
}

// An equal angle of plates against the table: the root fillet and toe roundings make the difference.
TEST(SectionCatalogue, AngleFromPlatesAgreesWithTheTableWithinTheFilletsEffect) {
  const CatalogueSection& L100 = Named(L"L100×10");
  const double filletArea = 12 * 12 * (1 - std::numbers::pi / 4);                    // root fillet r = 12
  const double toeArea = 2 * (10.0 / 3) * (10.0 / 3) * (1 - std::numbers::pi / 4);  // two toes r1 = d/3
  const SectionProperties plates = ComputeSectionProperties({SectionShape::Angle, {100, 100, 10, 0}, {}});
  EXPECT_NEAR(L100.Find(L"A")->value * 100, plates.A, filletArea);
  EXPECT_NEAR(L100.Find(L"A")->value * 100, plates.A + filletArea - toeArea, 0.5);

  const SectionProperties p = ComputeSectionProperties(CatalogueSectionInput(L100));
  const std::pair<const wchar_t*, double> computed[] = {
      {L"A", p.A / 100}, {L"Ix", p.Ix / 1e4}, {L"Ix0", p.I1 / 1e4}, {L"Iy0", p.I2 / 1e4}, {L"z0", p.xc / 10},
      {L"ix", p.ix / 10}};
  for (auto [symbol, value] : computed) {
    EXPECT_NEAR(L100.Find(symbol)->value, value, L100.Find(symbol)->value * 0.01) << ToUtf8(symbol);
  }
  EXPECT_NEAR(45, p.alpha, 1e-9);
  // An unequal angle's principal axis: tan α of the table.
  const CatalogueSection& L63 = Named(L"L63×40×5");
  const SectionProperties u = ComputeSectionProperties(CatalogueSectionInput(L63));
  EXPECT_NEAR(L63.Find(L"tanα")->value, std::tan(u.alpha * std::numbers::pi / 180), 0.01);
}

TEST(SectionCatalogue, ReportsMissingAndDamagedTablesAndReadsTheRest) {
  const fs::path folder = TestHome() + "catalogue/";
  fs::create_directories(folder);
  for (const char* file : {"i_beams.csv", "channels.csv", "angles_equal.csv"}) {
    fs::copy_file(fs::path(ShippedFolder()) / file, folder / file);
  }
  // A row cut short, and a table whose value is no number.
  std::ofstream(folder / "channels.csv", std::ios::app) << "[99,1,2\n";
  {
    std::ifstream in(fs::path(ShippedFolder()) / "angles_unequal.csv");
    std::string header, row;
    std::getline(in, header);
    std::getline(in, row);
    std::ofstream(folder / "angles_unequal.csv") << header << "\n" << row.replace(row.find(','), 1, ",x") << "\n";
  }
  fs::create_directory(folder / "h_sections_2024.csv");  // not a file
  SectionCatalogue catalogue;
  std::vector<std::wstring> errors;
  catalogue.Load(folder.wstring(), errors);
  ASSERT_EQ(4u, errors.size());
  EXPECT_EQ(L"channels.csv 第 43 行：有 3 项，应为 19 项。", errors[0]);
  EXPECT_EQ(L"angles_unequal.csv 第 2 行：“B_mm” 的值“x25”不是数字。", errors[1]);
  EXPECT_EQ(L"h_sections_2024.csv：不是普通文件。", errors[2]);
  EXPECT_EQ(L"h_sections_2017.csv：文件不存在。", errors[3]);
  EXPECT_EQ(45u + 114u, catalogue.Sections().size());

  // Tables that are empty, bare headers, binary or of unknown columns: each refused, nothing read.
  const std::string garbage[] = {"", "name,h_mm,standard\n", std::string("\x00\xff\xfe,\x01\n1,2\n", 10),
                                 "name,h_furlong,standard\nI1,3,x\n" + std::string(5000, 'x')};
  for (const std::string& content : garbage) {
    std::ofstream(folder / "i_beams.csv", std::ios::binary | std::ios::trunc) << content;
    errors.clear();
    catalogue.Load(folder.wstring(), errors);
    ASSERT_EQ(5u, errors.size());
    EXPECT_EQ(0u, errors[0].find(L"i_beams.csv")) << ToUtf8(errors[0]);
    EXPECT_LT(errors[0].size(), 120u);
    EXPECT_EQ(114u, catalogue.Sections().size());
  }

  errors.clear();
  catalogue.Load(FromUtf8(TestHome() + "nowhere/"), errors);
  ASSERT_EQ(6u, errors.size());
  EXPECT_EQ(L"i_beams.csv：文件不存在。", errors[0]);
  EXPECT_TRUE(catalogue.Sections().empty());
}

// A control character in a table (a NUL above all) makes its row a bad row like any other; the
// message shows it escaped, so it cuts nothing off the message, and every table's fault is named.
TEST(SectionCatalogue, ControlCharactersMakeABadRowShownEscaped) {
  const fs::path folder = TestHome() + "catalogue/";
  fs::create_directories(folder);
  for (const auto& table : fs::directory_iterator(fs::path(ShippedFolder())))
    if (table.path().extension() == ".csv") fs::copy_file(table.path(), folder / table.path().filename());
  struct Case {
    const char* file;
    std::string row;  // appended
    const wchar_t* fault;
  };
  const Case cases[] = {
      {"i_beams.csv", std::string("I99\0x", 6) + std::string(18, ','), L"i_beams.csv 第 "},
      {"channels.csv", "[99" + std::string(15, ',') + std::string("1\0", 2) + ",x,y", L"channels.csv 第 "},
      {"angles_equal.csv", "L99\x1b[2J" + std::string(15, ','), L"angles_equal.csv 第 "},
  };
  for (const Case& c : cases) std::ofstream(folder / c.file, std::ios::binary | std::ios::app) << c.row << "\n";
  SectionCatalogue catalogue;
  std::vector<std::wstring> errors;
  catalogue.Load(folder.wstring(), errors);
  ASSERT_EQ(errors.size(), 3u);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(errors[i].find(cases[i].fault), 0u) << ToUtf8(errors[i]);
    EXPECT_NE(errors[i].find(L"含有控制字符"), std::wstring::npos) << ToUtf8(errors[i]);
    EXPECT_EQ(errors[i].find_first_of(std::wstring(L"\0\x1b", 2)), std::wstring::npos) << ToUtf8(errors[i]);
  }
  EXPECT_NE(errors[0].find(L"I99\\x00x"), std::wstring::npos) << ToUtf8(errors[0]);
  EXPECT_NE(errors[2].find(L"L99\\x1B[2J"), std::wstring::npos) << ToUtf8(errors[2]);
  for (const CatalogueSection& section : catalogue.Sections()) EXPECT_NE(section.name.substr(0, 3), L"I99");
}

TEST(SectionCatalogue, ReportShowsComputedBesideListedWhereTheyDifferByMoreThanOnePercent) {
  const SectionReport report = ReportOf(Named(L"H654×301×14×22"));
  EXPECT_EQ((std::vector<std::wstring>{L"GB/T 11263-2017 中的名称：HN654×301×14×22。", L"按尺寸计算 ix = 27.0395 cm，与表列值 27.4 cm 相差 1.3%。",
                                       L"按尺寸计算 iy = 6.7382 cm，与表列值 6.81 cm 相差 1.1%。"}),
            report.notes);
  EXPECT_TRUE(ReportOf(Named(L"I20a")).notes.empty());  // sloping flanges: not compared
}

// H200×200×8×12 by hand: plates Zx = 2·200·12·94 + 8·176²/4 = 513152 mm³, and each of the four
// fillets (area r²(1 − π/4), centroid r(10 − 3π)/(12 − 3π) from the flange and web faces) adds its
// area times its distance 100 − 12 − that; J = (2·200·12³ + 188·8³)/3 = 262485.33 mm⁴ (no fillets).
TEST(SectionCatalogue, ReportAddsThePlasticModuliAndTorsionOfHSections) {
  const SectionReport report = ReportOf(Named(L"H200×200×8×12"));
  auto find = [&](const wchar_t* symbol) {
    for (const ReportLine& line : report.properties) {
      if (line.symbol == symbol) return line;
    }
    return ReportLine{};
  };
  EXPECT_EQ(L"cm³", find(L"Zx").unit);
  const double pi = std::numbers::pi, fillet = 169 * (1 - pi / 4), offset = 13 * (10 - 3 * pi) / (12 - 3 * pi);
  EXPECT_NEAR((513152 + 4 * fillet * (88 - offset)) / 1e3, std::stod(find(L"Zx").value), 0.01);
  EXPECT_NEAR(26.2485, std::stod(find(L"J").value), 1e-3);
  EXPECT_EQ(L"按尺寸计算，薄壁开口截面公式 Σl·t³/3，未计圆角", find(L"J").note);
  EXPECT_EQ(L"", ReportOf(Named(L"I20a")).properties.back().note);  // listed values only
}

// Every name of the superseded 2017 table finds the 2024 section of its dimensions, by its whole
// name and by its beginning as engineers type it (HN300×150): 127 of the 130 sections list the
// same values in both editions; H194×150×6×9 lists Wy 67.5 (67.6 in 2017), H300×150×6.5×9 and
// H346×174×6×9 their surfaces, blank in 2017.
TEST(SectionCatalogue, NamesOfThe2017TableFindTheirSections) {
  std::ifstream in(fs::path(ShippedFolder()) / "h_sections_2017.csv");
  std::string line;
  std::getline(in, line);  // the header: name, h_mm, b_mm, tw_mm, tf_mm, r_mm, …
  int found = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::wstring> fields;
    std::wstringstream row(FromUtf8(line));
    for (std::wstring field; std::getline(row, field, L',');) fields.push_back(field);
    ASSERT_GE(fields.size(), 6u);
    SCOPED_TRACE(ToUtf8(fields[0]));
    const std::vector<size_t> byName = Shipped().Find(L"H", fields[0]);
    ASSERT_EQ(1u, byName.size());
    const CatalogueSection& section = Shipped().Sections()[byName[0]];
    const wchar_t* symbols[] = {L"h", L"b", L"tw", L"tf", L"r"};
    for (size_t i = 0; i < std::size(symbols); ++i) ExpectListed(section, symbols[i], fields[i + 1].c_str(), L"mm");
    ++found;
  }
  EXPECT_EQ(130, found);
  EXPECT_EQ((std::vector<std::wstring>{L"H300×150×6.5×9"}), NamesOf(Shipped().Find(L"", L"HN300x150")));
  EXPECT_EQ((std::vector<std::wstring>{L"H300×150×6.5×9"}), NamesOf(Shipped().Find(L"", L"hn300 × 150")));
  EXPECT_EQ(L"1.16", Named(L"H300×150×6.5×9").Find(L"surface")->text);
  EXPECT_EQ(L"67.5", Named(L"H194×150×6×9").Find(L"Wy")->text);
  // HW names the wide-flange sections only: HW300 does not find H300×150.
  for (const std::wstring& name : NamesOf(Shipped().Find(L"", L"HW300"))) EXPECT_NE(L"H300×150×6.5×9", name);
}
