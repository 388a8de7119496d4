// Builds a shipped town database from a town table CSV, the header texts naming its edition:
//   make_quakefortify TOWNS.csv OUT.dat TEXT1 TEXT2 TEXT3 TEXT4
// (for example V2016, "GB 50011-2010", "2016年版 附录A", 我国主要城镇抗震设防烈度).
// Rows are grouped by province in the order of the province list, keeping their order within
// a province; the group index has one entry per province that has rows. Texts are stored in
// GBK with a terminating zero byte; a text that does not fit its field, a province spelled
// otherwise than in the list, or any malformed row stops the build.
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fortify/QuakeFortifyProvinces.h"
#include "platform/vemo/IconvConverter.h"

namespace {

// Header texts of the file (UTF-8): edition, code, part and subject of the table.
using HeadTexts = std::array<std::string, 4>;
// Their field widths in bytes, terminator included.
constexpr std::array<size_t, 4> kHeadTextWidths = {6, 20, 20, 30};

constexpr std::string_view kCsvHeader = "province,city,district,intensity,acceleration,group,remark";

struct Town {
  std::string province, city, district, remark;  // UTF-8
  std::int32_t intensity = 0;
  double acceleration = 0;
  std::int32_t group = 0;
};

// The whole text converted; a character the target cannot hold is an error.
std::string Converted(IconvConverter& converter, const char* data, size_t size) {
  std::string out;
  converter.Convert(data, size, out, [&](std::string&, int) -> size_t {
    throw std::runtime_error("text cannot be converted: " + std::string(data, size));
  });
  return out;
}

// A conversion the C library must have.
struct Conversion : IconvConverter {
  Conversion(const char* to, const char* from) : IconvConverter(to, from) {
    if (!IsOpen()) throw std::runtime_error(std::string("no conversion to ") + to);
  }
};

// Little-endian, field by field.
class RecordWriter {
 public:
  explicit RecordWriter(IconvConverter& gbk) : m_gbk(gbk) {}

  void Text(const std::string& utf8, size_t width) {
    const std::string bytes = Converted(m_gbk, utf8.data(), utf8.size());
    if (bytes.size() + 1 > width)
      throw std::runtime_error("text too long for its " + std::to_string(width) + "-byte field: " + utf8);
    m_bytes += bytes;
    m_bytes.append(width - bytes.size(), '\0');
  }
  void Int32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i, value >>= 8) m_bytes += static_cast<char>(value & 0xFF);
  }
  void Double(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i, bits >>= 8) m_bytes += static_cast<char>(bits & 0xFF);
  }
  const std::string& Bytes() const { return m_bytes; }

 private:
  IconvConverter& m_gbk;
  std::string m_bytes;
};

template <class Number>
Number ParseNumber(std::string_view text, const std::string& where) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::runtime_error(where + ": not a number: " + std::string(text));
  return value;
}

std::vector<std::string> ProvinceNames() {
  Conversion utf8("UTF-8", "WCHAR_T");
  std::vector<std::string> names;
  for (const wchar_t* name : g_szQuakeProvinces)
    names.push_back(Converted(utf8, reinterpret_cast<const char*>(name), std::wcslen(name) * sizeof(wchar_t)));
  return names;
}

// The towns of the CSV, grouped by the province list's order.
std::vector<std::vector<Town>> ReadTowns(const char* path, const std::vector<std::string>& provinces) {
  std::ifstream csv(path);
  if (!csv) throw std::runtime_error(std::string("cannot open ") + path);
  std::string line;
  // A line may end in CR LF when the table was edited elsewhere.
  const auto readLine = [&csv, &line] {
    if (!std::getline(csv, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  if (!readLine() || line != kCsvHeader) throw std::runtime_error("unexpected CSV header");

  std::vector<std::vector<Town>> groups(provinces.size());
  for (int lineNumber = 2; readLine(); ++lineNumber) {
    const std::string where = std::string(path) + ":" + std::to_string(lineNumber);
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
      const size_t comma = line.find(',', start);
      fields.push_back(line.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (fields.size() != 7) throw std::runtime_error(where + ": expected 7 fields");
    if (line.find('"') != std::string::npos) throw std::runtime_error(where + ": quoted fields are not supported");

    Town town{fields[0], fields[1], fields[2], fields[6], ParseNumber<std::int32_t>(fields[3], where),
              ParseNumber<double>(fields[4], where), ParseNumber<std::int32_t>(fields[5], where)};
    size_t group = 0;
    while (group < provinces.size() && provinces[group] != town.province) ++group;
    if (group == provinces.size()) throw std::runtime_error(where + ": province not in the list: " + town.province);
    groups[group].push_back(std::move(town));
  }
  return groups;
}

std::string BuildFile(const HeadTexts& headTexts, const std::vector<std::vector<Town>>& groups,
                      const std::vector<std::string>& provinces) {
  Conversion gbk("GBK", "UTF-8");
  std::uint32_t dataCount = 0, indexCount = 0;
  for (const auto& towns : groups) {
    dataCount += static_cast<std::uint32_t>(towns.size());
    indexCount += towns.empty() ? 0 : 1;
  }

  RecordWriter file(gbk);
  for (size_t i = 0; i < headTexts.size(); ++i) file.Text(headTexts[i], kHeadTextWidths[i]);
  file.Int32(dataCount);
  file.Int32(indexCount);
  file.Text("", 25);  // no last query yet
  file.Text("", 20);
  file.Text("", 30);

  // Index entries: the province, its number in the province list as code (A.0.n), the number
  // of its records, and the number of the group's first record.
  std::uint32_t firstRecord = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].empty()) continue;
    file.Text(provinces[g], 25);
    file.Text("A.0." + std::to_string(g + 1), 7);
    file.Int32(static_cast<std::uint32_t>(groups[g].size()));
    file.Int32(firstRecord);
    firstRecord += static_cast<std::uint32_t>(groups[g].size());
  }

  for (const auto& towns : groups) {
    for (const Town& town : towns) {
      file.Text(town.province, 25);
      file.Text(town.city, 60);
      file.Text(town.district, 30);
      file.Int32(static_cast<std::uint32_t>(town.intensity));
      file.Double(town.acceleration);
      file.Int32(static_cast<std::uint32_t>(town.group));
      file.Text(town.remark, 60);
    }
  }
  return file.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: make_quakefortify TOWNS.csv OUT.dat TEXT1 TEXT2 TEXT3 TEXT4\n";
    return 2;
  }
  try {
    const HeadTexts headTexts = {argv[3], argv[4], argv[5], argv[6]};
    const std::vector<std::string> provinces = ProvinceNames();
    const std::string bytes = BuildFile(headTexts, ReadTowns(argv[1], provinces), provinces);
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "make_quakefortify: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
