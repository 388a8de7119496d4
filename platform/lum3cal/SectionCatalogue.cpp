/*
 * Reads the shipped CSV tables of rolled sections, searches them by name and turns a listed
 * section into shape input for computing its properties. Load reads each table into a vector of
 * its own and then either appends it whole or, for a superseded edition, takes only its names. A
 * table with a fault is left out entirely and adds one message, while the others still load. Find
 * returns indices into the loaded sections, which hold until the next Load. For H sections,
 * CompareWithDimensions sets the computed values beside the listed ones.
 */
#include "SectionCatalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <filesystem>
#include <map>
#include <sstream>

#include <mfc/CString.h>
#include <orba/EscapedText.h>
#include <orba/ShippedFile.h>

namespace {

// Larger files are no table of ours.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;

struct CatalogueTable {
  const char* file;
  const wchar_t* series;  // nullptr: the row's "series" column names it
  bool formerNames;       // a superseded edition: only its names are kept, for the current sections
};
// The tables load in this order. A superseded edition must come after the current one, because its
// names can only be attached to sections already loaded.
const CatalogueTable kTables[] = {
    {"i_beams.csv", L"工字钢", false},
    {"channels.csv", L"槽钢", false},
    {"angles_equal.csv", L"等边角钢", false},
    {"angles_unequal.csv", L"不等边角钢", false},
    {"h_sections_2024.csv", nullptr, false},
    {"h_sections_2017.csv", nullptr, true},
};

// Column "Ix_cm4": symbol "Ix", unit "cm⁴". The area is A, as in the standards.
struct Column {
  std::wstring symbol, unit;
};
bool ParseColumn(const std::string& header, Column& column) {
  // Handled before the split, because "alpha" is not a unit and the header would be refused.
  if (header == "tan_alpha") {
    column = {L"tanα", L""};
    return true;
  }
  static const std::map<std::string, std::wstring> units = {
      {"mm", L"mm"},   {"cm", L"cm"},     {"cm2", L"cm²"},    {"cm3", L"cm³"},
      {"cm4", L"cm⁴"}, {"kg_m", L"kg/m"}, {"m2_m", L"m²/m"},
  };
  // Cuts at the first underscore, since a unit may contain one itself: "mass_kg_m" gives "mass"
  // and "kg_m". A header with no underscore, or with nothing before it, is refused.
  const size_t cut = header.find('_');
  if (cut == std::string::npos || cut == 0) return false;
  const auto unit = units.find(header.substr(cut + 1));
  if (unit == units.end()) return false;
  const std::string symbol = header.substr(0, cut);
  column = {symbol == "area" ? L"A" : FromUtf8(symbol), unit->second};
  return true;
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  // Every comma separates; quotes have no special meaning. Empty fields are kept, so "a,,b," gives
  // four fields and the count can be compared with the header's.
  for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
    fields.push_back(line.substr(start, comma - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

bool ParseNumber(const std::string& text, double& value) {
  // from_chars ignores the locale, so the decimal sign is a point on every system. The whole text
  // must be used up, which refuses "12.5x" and also blanks around the number. It accepts "inf" and
  // "nan", hence the isfinite test.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

// A text of the file, cut short and its control characters escaped for a message.
std::wstring Quoted(const std::wstring& wide) {
  constexpr size_t kShown = 40;
  const bool cut = wide.size() > kShown;
  // Cut before escaping, so an escape sequence is never split; the shown text can therefore be
  // longer than 40 characters.
  return L"“" + EscapedControls(cut ? wide.substr(0, kShown) : wide) + (cut ? L"…" : L"") + L"”";
}

bool HasControlCharacter(const std::string& line) {
  // Without the cast, the bytes of UTF-8 Chinese text would be negative where char is signed and
  // would count as control characters.
  return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Sets fault to "file 第 n 行：what" (line 0: the whole file) and returns false.
bool Fail(std::wstring& fault, const char* file, size_t line, const std::wstring& what) {
  fault = FromUtf8(file) + (line ? L" 第 " + std::to_wstring(line) + L" 行" : L"") + L"：" + what;
  return false;
}

// The tables write "x" between dimensions, the standards "×": "H300×150×6.5×9".
std::wstring DisplayName(std::wstring name) {
  // Starts at the second character and stops before the last, so both neighbours exist. An "x"
  // that isn't between two digits is left as it is.
  for (size_t i = 1; i + 1 < name.size(); ++i) {
    if (name[i] == L'x' && std::iswdigit(name[i - 1]) && std::iswdigit(name[i + 1])) name[i] = L'×';
  }
  return name;
}

// The section's dimensions (mm) as listed.
std::vector<std::wstring> Dimensions(const CatalogueSection& section) {
  std::vector<std::wstring> dimensions;
  for (const CatalogueValue& v : section.values) {
    // The listed text is used, not the number, so "10" and "10.0" count as different when
    // AddFormerNames compares dimensions.
    if (v.unit == L"mm") dimensions.push_back(v.symbol + L"=" + v.text);
  }
  return dimensions;
}

// Each former section's name goes to the current section of the same series family and
// dimensions; a former section with none is left out.
void AddFormerNames(const std::vector<CatalogueSection>& former, std::vector<CatalogueSection>& sections) {
  for (const CatalogueSection& old : former) {
    for (CatalogueSection& section : sections) {
      // The family is the first character of the series. The dimensions must agree in symbol, text
      // and order, so both editions need their mm columns in the same sequence. The first match
      // gets the name and ends the search.
      if (section.series[0] == old.series[0] && Dimensions(section) == Dimensions(old)) {
        section.formerNames.push_back({old.name, old.standard});
        break;
      }
    }
  }
}

// The table's sections, or its fault.
bool ReadTable(const std::filesystem::path& folder, const CatalogueTable& table, std::vector<CatalogueSection>& sections,
               std::wstring& fault) {
  std::string bytes;
  // An empty text from ReadShippedFile means the file was read; otherwise it is the reason and
  // becomes the fault of the whole table.
  if (const std::wstring why = ReadShippedFile(folder / table.file, folder, kMaxFileSize, bytes); !why.empty())
    return Fail(fault, table.file, 0, why);
  std::istringstream in(bytes);

  std::string line;
  size_t lineNumber = 0;
  std::vector<std::string> headers;
  std::vector<Column> columns;
  int nameAt = -1, seriesAt = -1, standardAt = -1;
  while (std::getline(in, line)) {
    ++lineNumber;
    // Lines ending in CR LF keep the CR after getline, and the control character check below would
    // then refuse them.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A byte order mark would otherwise become part of the first header, which would not be
    // recognised.
    if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    // Blank lines are skipped after being counted, so a message names the line as an editor shows
    // it.
    if (line.empty()) continue;
    if (HasControlCharacter(line))
      return Fail(fault, table.file, lineNumber, L"含有控制字符：" + Quoted(FromUtf8(line)) + L"。");
    const std::vector<std::string> fields = SplitFields(line);
    // The first line that isn't blank is the header. SplitFields gives at least one field, so
    // headers is filled after that and this branch runs once.
    if (headers.empty()) {
      headers = fields;
      columns.resize(headers.size());
      // The name, series and standard columns keep a blank entry in columns, so that columns[i]
      // still belongs to fields[i]; the value loop skips them.
      for (size_t i = 0; i < headers.size(); ++i) {
        if (headers[i] == "name") nameAt = static_cast<int>(i);
        else if (headers[i] == "series") seriesAt = static_cast<int>(i);
        else if (headers[i] == "standard") standardAt = static_cast<int>(i);
        else if (!ParseColumn(headers[i], columns[i])) return Fail(fault, table.file, 1, L"不认识的列" + Quoted(FromUtf8(headers[i])) + L"。");
      }
      // A series column is required only where the table has no fixed series.
      if (nameAt < 0 || standardAt < 0 || (!table.series && seriesAt < 0)) {
        return Fail(fault, table.file, 1, L"缺少 name、standard 或 series 列。");
      }
      continue;
    }
    // A missing or extra comma would shift the values into wrong columns. The check also makes the
    // column positions valid indices into fields.
    if (fields.size() != headers.size()) {
      return Fail(fault, table.file, lineNumber, L"有 " + std::to_wstring(fields.size()) + L" 项，应为 " +
                                                       std::to_wstring(headers.size()) + L" 项。");
    }
    CatalogueSection section;
    section.name = DisplayName(FromUtf8(fields[nameAt]));
    section.standard = FromUtf8(fields[standardAt]);
    // The table's fixed series wins, even if the file has a series column too.
    section.series = table.series ? table.series : FromUtf8(fields[seriesAt]);
    if (section.name.empty()) return Fail(fault, table.file, lineNumber, L"缺少截面名称。");
    const auto& known = CatalogueSeries();
    // A superseded table may use other series names, because only their first character is
    // compared later.
    if (!table.formerNames && std::find(known.begin(), known.end(), section.series) == known.end()) {
      return Fail(fault, table.file, lineNumber, L"不认识的系列" + Quoted(section.series) + L"。");
    }
    for (size_t i = 0; i < fields.size(); ++i) {
      if (static_cast<int>(i) == nameAt || static_cast<int>(i) == seriesAt || static_cast<int>(i) == standardAt) continue;
      if (fields[i].empty()) continue;  // not listed for this section
      double value = 0;
      if (!ParseNumber(fields[i], value)) {
        return Fail(fault, table.file, lineNumber, Quoted(FromUtf8(headers[i])) + L" 的值" + Quoted(FromUtf8(fields[i])) + L"不是数字。");
      }
      // The text is kept next to the number, so that a value can be matched exactly as it was
      // listed.
      section.values.push_back({columns[i].symbol, columns[i].unit, FromUtf8(fields[i]), value});
    }
    sections.push_back(std::move(section));
  }
  // A file with only a header, or with nothing in it, counts as a fault.
  if (sections.empty()) return Fail(fault, table.file, 0, L"没有截面。");
  return true;
}

// Letter case, "×" and blanks aside.
std::wstring NameKey(const std::wstring& text) {
  // "H 300×150", "h300X150" and "H300*150" all become "h300x150". The wide space of Chinese text
  // is dropped too, and only the letters A to Z change case.
  std::wstring key;
  for (wchar_t c : text) {
    if (c == L' ' || c == L'　' || c == L'\t') continue;
    if (c == L'×' || c == L'X' || c == L'*') c = L'x';
    key += (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
  }
  return key;
}

double ValueOf(const CatalogueSection& section, const wchar_t* symbol) {
  const CatalogueValue* v = section.Find(symbol);
  // A value that isn't listed reads as 0, the same as a listed 0; where the difference matters,
  // use Find.
  return v ? v->value : 0;
}

bool IsAngle(const CatalogueSection& section) {
  return section.series == L"等边角钢" || section.series == L"不等边角钢";
}

}  // namespace

bool NameBeginsWith(const std::wstring& name, const std::wstring& prefix) {
  // rfind from position 0 tests only the start of the key. An empty prefix, or one of blanks only,
  // matches every name.
  return NameKey(name).rfind(NameKey(prefix), 0) == 0;
}

const CatalogueValue* CatalogueSection::Find(const std::wstring& symbol) const {
  // The pointer leads into values and holds only while the section stays unchanged; null means the
  // symbol isn't listed.
  for (const CatalogueValue& v : values) {
    if (v.symbol == symbol) return &v;
  }
  return nullptr;
}

const std::vector<std::wstring>& CatalogueSeries() {
  // ReadTable refuses a current table whose series isn't here, so a new series has to be added to
  // this list as well. The browser offers them in this order.
  static const std::vector<std::wstring> series = {L"工字钢", L"槽钢", L"等边角钢", L"不等边角钢", L"H"};
  return series;
}

std::wstring CatalogueValueMeaning(const CatalogueSection& section, const std::wstring& symbol) {
  // Some symbols depend on the kind of section: "b" is the shorter leg of an unequal angle, the
  // leg of an equal one and the plain width elsewhere.
  const bool angle = IsAngle(section);
  if (symbol == L"h") return L"高度";
  if (symbol == L"B") return L"长边宽度";
  if (symbol == L"b") return angle ? (section.series == L"不等边角钢" ? L"短边宽度" : L"边宽度") : L"宽度";
  if (symbol == L"d") return L"边厚度";
  if (symbol == L"tw") return L"腹板厚度";
  if (symbol == L"tf") return angle ? L"厚度" : L"翼缘厚度";
  if (symbol == L"r") return L"内圆弧半径";
  if (symbol == L"r1") return L"端部圆弧半径";
  if (symbol == L"A") return L"截面面积";
  if (symbol == L"mass") return L"理论重量";
  if (symbol == L"surface") return L"外表面积";
  if (symbol == L"tanα") return L"主轴倾角正切";
  if (symbol == L"z0" || symbol == L"x0" || symbol == L"y0") return L"重心距离";
  // Compared by first letter, to cover every axis: "Ix" and "Iy" are moments of inertia, "ix" and
  // "iy" radii of gyration, so letter case matters. Exact symbols are tested before this.
  if (!symbol.empty() && symbol[0] == L'I') return L"惯性矩";
  if (!symbol.empty() && symbol[0] == L'W') return L"截面模数";
  if (!symbol.empty() && symbol[0] == L'i') return L"回转半径";
  return L"";
}

void SectionCatalogue::Load(const std::wstring& folder, std::vector<std::wstring>& errors) {
  // Loading again replaces the sections, while messages are added to whatever errors already
  // holds.
  m_sections.clear();
  for (const CatalogueTable& table : kTables) {
    std::vector<CatalogueSection> sections;
    std::wstring fault;
    if (!ReadTable(std::filesystem::path(folder), table, sections, fault)) {
      errors.push_back(fault);
    } else if (table.formerNames) {
      // The former sections are dropped after this; only their names and standards live on in
      // m_sections.
      AddFormerNames(sections, m_sections);
    } else {
      m_sections.insert(m_sections.end(), std::make_move_iterator(sections.begin()),
                        std::make_move_iterator(sections.end()));
    }
  }
}

std::vector<size_t> SectionCatalogue::Find(const std::wstring& series, const std::wstring& prefix) const {
  std::vector<size_t> found;
  for (size_t i = 0; i < m_sections.size(); ++i) {
    const CatalogueSection& s = m_sections[i];
    if (!series.empty() && s.series != series) continue;
    // A section is also found by a superseded name. It is added once, even if several of its names
    // match.
    const bool former = std::any_of(s.formerNames.begin(), s.formerNames.end(),
                                    [&](const CatalogueFormerName& f) { return NameBeginsWith(f.name, prefix); });
    if (former || NameBeginsWith(s.name, prefix)) found.push_back(i);
  }
  return found;
}

SectionInput CatalogueSectionInput(const CatalogueSection& s) {
  if (IsAngle(s)) {
    // An equal angle lists a single leg, which then serves for both: b = 50 without B gives legs
    // of 50 and 50.
    const double b = ValueOf(s, L"b");
    const double B = s.Find(L"B") ? ValueOf(s, L"B") : b;
    return {SectionShape::Angle, {B, b, ValueOf(s, L"d"), ValueOf(s, L"r")}, {}};
  }
  // Whatever is neither an angle nor a channel, so I-beams and H sections, becomes a welded I. The
  // values are positional, so their order must stay as the shape expects it; an r that isn't
  // listed goes in as 0.
  const SectionShape shape = s.series == L"槽钢" ? SectionShape::Channel : SectionShape::WeldedI;
  return {shape, {ValueOf(s, L"h"), ValueOf(s, L"b"), ValueOf(s, L"tw"), ValueOf(s, L"tf"), ValueOf(s, L"r")}, {}};
}

// A fraction of the listed value: 51 computed against 50 listed gives 0.02. The listed value must
// not be 0.
double ComputedAgainstListed::Deviation() const { return std::abs(computed - listed) / std::abs(listed); }

std::vector<ComputedAgainstListed> CompareWithDimensions(const CatalogueSection& section) {
  std::vector<ComputedAgainstListed> rows;
  // Sections of the other series get no comparison and return an empty result.
  if (section.series != L"H") return rows;
  const SectionInput input = CatalogueSectionInput(section);
  // Dimensions missing from the table went in as 0; if the input is refused, there is nothing to
  // compare.
  if (!SectionInputError(input).empty()) return rows;
  const SectionProperties p = ComputeSectionProperties(input);
  // mm², mm⁴, mm³, mm into the tables' cm², cm⁴, cm³, cm
  const std::pair<const wchar_t*, double> computed[] = {
      {L"A", p.A / 1e2},   {L"Ix", p.Ix / 1e4}, {L"Iy", p.Iy / 1e4}, {L"Wx", p.Wx / 1e3},
      {L"Wy", p.Wy / 1e3}, {L"ix", p.ix / 10},  {L"iy", p.iy / 10},
  };
  // Symbols the table doesn't list are skipped. The unit shown is the listed one, so the factors
  // above must match the table's columns: 4678 mm² becomes 46.78 and is compared as cm².
  for (auto [symbol, value] : computed) {
    if (const CatalogueValue* listed = section.Find(symbol)) {
      rows.push_back({symbol, listed->unit, listed->value, value});
    }
  }
  return rows;
}
