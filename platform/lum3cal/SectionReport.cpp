/*
 * Turns a user's section or a catalogue section into the same SectionReport of finished text, so
 * the browser and the sheet can show either alike. HeadingOf fills the name, kind, standard and
 * dimensions; ReportOf starts from that heading and adds inputs, properties, notes and the
 * drawing; ReportText flattens the result into lines. A user's properties are computed here in mm
 * units, so its input must already have passed SectionInputError. Catalogue values keep their
 * listed text and units, with computed rows and comparison notes appended where
 * CompareWithDimensions yields rows.
 */
#include "SectionReport.h"

#include <cwchar>

namespace {

// Catalogue differences beyond this are shown beside the listed value.
constexpr double kListedTolerance = 0.01;

// The switch has no default, so compilers that check enum switches can point out a new method
// lacking a note. None leaves the switch for the polygon's text.
const wchar_t* TorsionNote(TorsionMethod method) {
  switch (method) {
    case TorsionMethod::Exact:
      return L"精确解";
    case TorsionMethod::Series:
      return L"矩形截面弹性解的级数";
    case TorsionMethod::ThinWalledOpen:
      return L"薄壁开口截面公式 Σl·t³/3，未计圆角";
    case TorsionMethod::ThinWalledClosed:
      return L"薄壁闭口截面公式 4Am²·t/s";
    case TorsionMethod::None:
      break;
  }
  return L"任意多边形截面不计算";
}

// Rows appear in the order pushed here. Values stay in mm, mm², mm³ and mm⁴, unlike the cm units
// of ComputedForH.
std::vector<ReportLine> UserProperties(const SectionProperties& p) {
  std::vector<ReportLine> lines = {
      {L"截面面积", L"A", NumberText(p.A), L"mm²", L""},
      {L"形心位置", L"xc", NumberText(p.xc), L"mm", L"自外轮廓左下角量起"},
      {L"形心位置", L"yc", NumberText(p.yc), L"mm", L"自外轮廓左下角量起"},
      {L"惯性矩", L"Ix", NumberText(p.Ix), L"mm⁴", L""},
      {L"惯性矩", L"Iy", NumberText(p.Iy), L"mm⁴", L""},
      {L"截面模量", L"Wx", NumberText(p.Wx), L"mm³", L"取较小值"},
      {L"截面模量", L"Wy", NumberText(p.Wy), L"mm³", L"取较小值"},
      {L"回转半径", L"ix", NumberText(p.ix), L"mm", L""},
      {L"回转半径", L"iy", NumberText(p.iy), L"mm", L""},
      {L"塑性截面模量", L"Zx", NumberText(p.Zx), L"mm³", L""},
      {L"塑性截面模量", L"Zy", NumberText(p.Zy), L"mm³", L""},
  };
  // With a symmetry axis parallel to x or y, Ixy is zero and the principal axes are x and y, so
  // these rows would repeat Ix and Iy.
  if (p.unsymmetric) {
    lines.insert(lines.end(), {
                                  {L"惯性积", L"Ixy", NumberText(p.Ixy), L"mm⁴", L""},
                                  {L"主轴倾角", L"α", NumberText(p.alpha), L"°", L"强轴自 x 轴逆时针量起"},
                                  {L"主惯性矩", L"I1", NumberText(p.I1), L"mm⁴", L"强轴"},
                                  {L"主惯性矩", L"I2", NumberText(p.I2), L"mm⁴", L"弱轴"},
                              });
  }
  // J is NaN when not computed. The row then shows a dash without a unit, and its note gives the
  // reason.
  const bool computed = p.torsion != TorsionMethod::None;
  lines.push_back({L"扭转常数", L"J", computed ? NumberText(p.J) : L"—", computed ? L"mm⁴" : L"", TorsionNote(p.torsion)});
  return lines;
}

// Takes a fraction: 0.0234 gives "2.3%".
std::wstring PercentText(double fraction) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"%.1f%%", fraction * 100);
  return buffer;
}

// Without rows to compare there are no notes. Otherwise each deviation beyond the tolerance gets
// its own sentence, or one closing sentence covers them all.
std::vector<std::wstring> ComparisonNotes(const CatalogueSection& section) {
  const std::vector<ComputedAgainstListed> rows = CompareWithDimensions(section);
  if (rows.empty()) return {};
  std::vector<std::wstring> notes;
  for (const ComputedAgainstListed& row : rows) {
    // The limit itself still passes, matching the "不超过 1%" below. A deviation of 0.0104 is noted,
    // though it prints as 1.0%.
    if (row.Deviation() > kListedTolerance) {
      notes.push_back(L"按尺寸计算 " + row.symbol + L" = " + NumberText(row.computed) + L" " + row.unit +
                      L"，与表列值 " + NumberText(row.listed) + L" " + row.unit + L" 相差 " +
                      PercentText(row.Deviation()) + L"。");
    }
  }
  // The sentence spells out both the quantities and the 1%, so it must change together with
  // kListedTolerance or the compared rows.
  if (notes.empty()) notes.push_back(L"按尺寸计算的 A、Ix、Iy、Wx、Wy、ix、iy 与表列值相差均不超过 1%。");
  return notes;
}

// What the H sections' tables leave out, from their dimensions, in the tables' units.
std::vector<ReportLine> ComputedForH(const CatalogueSection& section) {
  // An empty comparison serves as the test that this section gets no computed rows.
  if (CompareWithDimensions(section).empty()) return {};
  const SectionProperties p = ComputeSectionProperties(CatalogueSectionInput(section));
  const std::wstring torsion = std::wstring(L"按尺寸计算，") + TorsionNote(p.torsion);
  // 1 cm³ is 1e3 mm³ and 1 cm⁴ is 1e4 mm⁴: a Zx of 1286000 mm³ prints as 1286.
  return {{L"塑性截面模量", L"Zx", NumberText(p.Zx / 1e3), L"cm³", L"按尺寸计算"},
          {L"塑性截面模量", L"Zy", NumberText(p.Zy / 1e3), L"cm³", L"按尺寸计算"},
          {L"扭转常数", L"J", NumberText(p.J / 1e4), L"cm⁴", torsion}};
}

// Gives "惯性矩 Ix = 4720 cm⁴（note）". An empty symbol drops its " = " too, and the degree sign
// follows its number without a space.
std::wstring LineText(const ReportLine& line) {
  std::wstring text = line.meaning + L" " + (line.symbol.empty() ? L"" : line.symbol + L" = ") + line.value;
  if (!line.unit.empty()) text += (line.unit == L"°" ? L"" : L" ") + line.unit;
  if (!line.note.empty()) text += L"（" + line.note + L"）";
  return text;
}

}  // namespace

// Six significant digits, switching to an exponent for large values: 1234567 becomes
// "1.23457e+06".
std::wstring NumberText(double value) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"%.6g", value);
  return buffer;
}

std::wstring DimensionsText(const SectionInput& input) {
  if (input.shape == SectionShape::Polygon) {
    std::wstring text = std::to_wstring(input.region.outline.size()) + L" 个角点";
    if (!input.region.holes.empty()) text += L"，" + std::to_wstring(input.region.holes.size()) + L" 个孔洞";
    return text;
  }
  const SectionShapeInfo& info = SectionShapeOf(input.shape);
  std::wstring text;
  for (size_t i = 0; i < input.dims.size(); ++i) {
    // A fillet left out is not mentioned in the heading, while ReportOf still lists it as 0.
    // Indexing by i needs dims to be no longer than the shape's dimension list.
    if (info.dimensions[i].optional && input.dims[i] == 0) continue;
    // Testing the text rather than i avoids a leading comma when the first dimension is skipped.
    if (!text.empty()) text += L", ";
    text += std::wstring(info.dimensions[i].symbol) + L"=" + NumberText(input.dims[i]);
  }
  return text;
}

// Computes no properties, which keeps filling the list cheap. SectionSheetDocument compares the
// standard with this exact "自定义截面" to choose its basis text, so both must change together.
SectionReport HeadingOf(const StoredSection& section) {
  SectionReport report;
  report.name = section.name;
  report.kind = SectionShapeOf(section.input.shape).name;
  report.standard = L"自定义截面";
  report.dimensions = DimensionsText(section.input);
  return report;
}

SectionReport HeadingOf(const CatalogueSection& section) {
  SectionReport report;
  report.name = section.name;
  report.kind = section.series;
  report.standard = section.standard;
  for (const CatalogueValue& v : section.values) {
    // The unit decides what counts as a dimension, here and in ReportOf. The listed text is used
    // as it stands, without NumberText.
    if (v.unit == L"mm") report.dimensions += (report.dimensions.empty() ? L"" : L", ") + v.symbol + L"=" + v.text;
  }
  return report;
}

SectionReport ReportOf(const StoredSection& section) {
  SectionReport report = HeadingOf(section);
  const SectionInput& input = section.input;
  if (input.shape == SectionShape::Polygon) {
    // Each ring is wrapped in a region without holes, so that the outline and every hole get a row
    // of their own, holes numbered from 1.
    report.inputs.push_back({L"外轮廓角点", L"", RegionText({input.region.outline, {}}), L"mm", L""});
    for (size_t i = 0; i < input.region.holes.size(); ++i) {
      report.inputs.push_back({L"第 " + std::to_wstring(i + 1) + L" 个孔洞角点", L"",
                               RegionText({input.region.holes[i], {}}), L"mm", L""});
    }
  } else {
    const SectionShapeInfo& info = SectionShapeOf(input.shape);
    for (size_t i = 0; i < input.dims.size(); ++i) {
      report.inputs.push_back({L"尺寸", info.dimensions[i].symbol, NumberText(input.dims[i]), L"mm", L""});
    }
  }
  report.properties = UserProperties(ComputeSectionProperties(input));
  report.drawing = input;
  return report;
}

SectionReport ReportOf(const CatalogueSection& section) {
  SectionReport report = HeadingOf(section);
  for (const CatalogueValue& v : section.values) {
    const std::wstring meaning = CatalogueValueMeaning(section, v.symbol);
    // These two symbols are keys rather than notation. Blanking them makes LineText print the
    // meaning and value alone.
    const bool named = v.symbol != L"mass" && v.symbol != L"surface";
    ReportLine line{meaning, named ? v.symbol : L"", v.text, v.unit, L""};
    (v.unit == L"mm" ? report.inputs : report.properties).push_back(line);
  }
  // Computed rows go after the listed ones, and their notes mark them as computed.
  const std::vector<ReportLine> computed = ComputedForH(section);
  report.properties.insert(report.properties.end(), computed.begin(), computed.end());
  for (const CatalogueFormerName& former : section.formerNames) {
    report.notes.push_back(former.standard + L" 中的名称：" + former.name + L"。");
  }
  const std::vector<std::wstring> comparison = ComparisonNotes(section);
  report.notes.insert(report.notes.end(), comparison.begin(), comparison.end());
  report.drawing = CatalogueSectionInput(section);
  return report;
}

// Every line ends in CR LF, including the last.
std::wstring ReportText(const SectionReport& report) {
  std::wstring text = L"截面：" + report.name + L"（" + report.kind + L"，" + report.standard + L"）\r\n";
  for (const ReportLine& line : report.inputs) text += LineText(line) + L"\r\n";
  for (const ReportLine& line : report.properties) text += LineText(line) + L"\r\n";
  for (const std::wstring& note : report.notes) text += note + L"\r\n";
  return text;
}
