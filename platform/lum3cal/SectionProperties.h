// Geometry of the member sections the browser offers: shapes, their dimensions, the check that
// the dimensions describe a section, and the section properties. Lengths in mm.
#pragma once
#include <string>
#include <vector>

enum class SectionShape { Rectangle, Circle, Tube, Box, WeldedI };

struct SectionShapeInfo {
  SectionShape shape;
  const wchar_t* key;   // stable name kept in the section library
  const wchar_t* name;  // shown to the user
  std::vector<const wchar_t*> dimensions;  // symbols, in the order of the form's fields
};

// Every shape, in the order of the browser's shape list.
const std::vector<SectionShapeInfo>& SectionShapes();
const SectionShapeInfo& SectionShapeOf(SectionShape shape);
// nullptr for a key no shape has.
const SectionShapeInfo* FindSectionShape(const std::wstring& key);

// The user's message for dimensions that describe no section of the shape; empty when they do.
std::wstring SectionDimensionError(SectionShape shape, const std::vector<double>& dims);

struct SectionProperties {
  double A;         // area, mm²
  double xc, yc;    // centroid, mm from the lower left corner of the bounding box
  double Ix, Iy;    // second moments about the centroidal axes, mm⁴
  double Wx, Wy;    // elastic section moduli, mm³
  double ix, iy;    // radii of gyration, mm
};

// The properties of a section whose dimensions SectionDimensionError accepted. The x axis is
// horizontal: Ix is the second moment for bending in the plane of the height.
SectionProperties ComputeSectionProperties(SectionShape shape, const std::vector<double>& dims);
