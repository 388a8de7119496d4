// A section as the browser shows it and the sheet prints it, whether from the catalogue or the
// user's library: its name, kind, inputs and every property with its unit.
#pragma once
#include <string>
#include <vector>

#include "SectionCatalogue.h"
#include "SectionLibrary.h"

struct ReportLine {
  std::wstring meaning;  // "惯性矩"
  std::wstring symbol;   // "Ix"
  std::wstring value;    // "4720"
  std::wstring unit;     // "cm⁴"
  std::wstring note;     // how it was found, where that matters
};

struct SectionReport {
  std::wstring name;
  std::wstring kind;      // the series ("HW", "工字钢" …) or the shape ("矩形" …)
  std::wstring standard;  // the catalogue's standard; "自定义截面" for the user's own
  std::wstring dimensions;          // "b=200, h=400", in mm
  std::vector<ReportLine> inputs;   // the dimensions or corners
  std::vector<ReportLine> properties;
  std::vector<std::wstring> notes;  // computed against listed values, for H sections
  SectionInput drawing;             // the shape drawn on the sheet
};

SectionReport ReportOf(const StoredSection& section);
SectionReport ReportOf(const CatalogueSection& section);
// The same with name, kind, standard and dimensions only: the list's cells.
SectionReport HeadingOf(const StoredSection& section);
SectionReport HeadingOf(const CatalogueSection& section);

// "%.6g"
std::wstring NumberText(double value);
// "b=200, h=400" for the shape's dimensions; the polygon's corner and hole counts.
std::wstring DimensionsText(const SectionInput& input);
// The report as the browser's text: a heading, then one line per input, property and note.
std::wstring ReportText(const SectionReport& report);
