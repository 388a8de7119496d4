/*
 * Turns a town table CSV into rows that the tests compare with the database. Lines are split at
 * every comma, with no quoting.
 */
#include "TownTable.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>

#include <mfc/CString.h>

std::vector<TownRow> ReadTownTable(const char* path) {
  std::ifstream csv(path);
  EXPECT_TRUE(csv) << "cannot open " << path;
  std::vector<TownRow> rows;
  std::string line;
  std::getline(csv, line);
  while (std::getline(csv, line)) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
      fields.push_back(line.substr(start, comma - start));
    // The rest after the last comma is a field even when empty, so six commas always give seven
    // fields.
    fields.push_back(line.substr(start));
    EXPECT_EQ(fields.size(), 7u) << line;
    if (fields.size() != 7) continue;
    // Remark is the seventh column but comes fourth in the struct. The numbers start at 0 and stay
    // so if their text does not parse.
    TownRow row{FromUtf8(fields[0]), FromUtf8(fields[1]), FromUtf8(fields[2]), FromUtf8(fields[6]), fields[4], 0, 0, 0};
    std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), row.intensity);
    std::from_chars(fields[4].data(), fields[4].data() + fields[4].size(), row.acceleration);
    std::from_chars(fields[5].data(), fields[5].data() + fields[5].size(), row.group);
    rows.push_back(row);
  }
  return rows;
}
