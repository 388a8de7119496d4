// The catalogue of standard rolled sections: read-only tables shipped as CSV files (one file per
// series family), with every value as the standard lists it and in its unit.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "SectionProperties.h"

struct CatalogueValue {
  std::wstring symbol;  // "h", "A", "Ix", "tanα" …
  std::wstring unit;    // "mm", "cm²", "kg/m", "cm⁴" …; empty for a ratio
  std::wstring text;    // as listed
  double value;
};

// A name the section had in an earlier edition of its standard.
struct CatalogueFormerName {
  std::wstring name;      // "HN300×150×6.5×9"
  std::wstring standard;  // "GB/T 11263-2017"
};

struct CatalogueSection {
  std::wstring name;      // "H200×200×8×12", "I20a", "[20a", "L63×40×5"
  std::wstring series;    // one of CatalogueSeries()
  std::wstring standard;  // "GB/T 706-2008"
  std::vector<CatalogueValue> values;  // in the table's order: dimensions (mm) first
  std::vector<CatalogueFormerName> formerNames;  // found by these names too
  // nullptr when the table lists no such value for the section.
  const CatalogueValue* Find(const std::wstring& symbol) const;
};

// Whether name begins with prefix as typed: letter case, "×" for "x" and blanks do not matter.
bool NameBeginsWith(const std::wstring& name, const std::wstring& prefix);

// The series, in the browser's order.
const std::vector<std::wstring>& CatalogueSeries();
// What a value is, for the user ("截面面积", "惯性矩" …).
std::wstring CatalogueValueMeaning(const CatalogueSection& section, const std::wstring& symbol);

class SectionCatalogue {
 public:
  // Reads the tables in folder. A table that is missing or damaged is left out whole and its
  // fault added to errors (file and line); the other tables are read all the same. The H
  // sections are those of GB/T 11263-2024; the 2017 table gives them its names (HN300×150×6.5×9
  // for H300×150×6.5×9), matched by their dimensions.
  void Load(const std::wstring& folder, std::vector<std::wstring>& errors);
  const std::vector<CatalogueSection>& Sections() const { return m_sections; }
  // The sections of the series (empty: all) whose names, or former names, begin with prefix
  // (NameBeginsWith).
  std::vector<size_t> Find(const std::wstring& series, const std::wstring& prefix) const;

 private:
  std::vector<CatalogueSection> m_sections;
};

// The section as a shape of plates for its drawing and computed properties: I-beams and H
// sections as I-sections, channels as channels, angles as angles, each with its root fillet.
// The sloping flanges of I-beams and channels and the toe roundings are not drawn.
SectionInput CatalogueSectionInput(const CatalogueSection& section);

// A listed property against the one computed from the dimensions, in the listed unit.
struct ComputedAgainstListed {
  std::wstring symbol, unit;
  double listed, computed;
  double Deviation() const;  // |computed − listed| / listed
};
// For H sections (parallel flanges): A, Ix, Iy, Wx, Wy, ix, iy; empty for other series.
std::vector<ComputedAgainstListed> CompareWithDimensions(const CatalogueSection& section);
