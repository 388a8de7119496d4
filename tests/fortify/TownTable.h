// The town table that the shipped database is built from, read for the tests.
#pragma once
#include <string>
#include <vector>

struct TownRow {
  std::wstring province, city, district, remark;
  std::string accelerationText;  // as the table writes it, e.g. "0.20"
  int intensity;
  double acceleration;
  int group;
};

// The rows of the CSV in file order (the header line left out).
std::vector<TownRow> ReadTownTable();
