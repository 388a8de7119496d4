// The town tables that the shipped databases are built from, read for the tests.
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

// The town tables: VEMO_TOWN_CSV of the default QuakeFortify.dat (the 2016 edition),
// VEMO_TOWN_CSV_2010 of QuakeFortify-2010.dat.
// The rows of a CSV in file order (the header line left out).
std::vector<TownRow> ReadTownTable(const char* path = VEMO_TOWN_CSV);
