// The member sections the user defines: shapes, their dimensions, the check that the dimensions
// describe a section, and the section properties. Lengths in mm.
#pragma once
#include <string>
#include <vector>

#include "SectionGeometry.h"

enum class SectionShape { Rectangle, Circle, Tube, Box, WeldedI, Tee, Channel, Angle, Polygon };

struct SectionDimension {
  const wchar_t* symbol;
  bool optional;  // an empty field counts as 0 (a root fillet left out)
};

struct SectionShapeInfo {
  SectionShape shape;
  const wchar_t* key;   // stable name kept in the section library
  const wchar_t* name;  // shown to the user
  std::vector<SectionDimension> dimensions;  // in the order of the form's fields; none for the polygon
};

// Every shape, in the order of the browser's shape list.
const std::vector<SectionShapeInfo>& SectionShapes();
const SectionShapeInfo& SectionShapeOf(SectionShape shape);
// nullptr for a key no shape has.
const SectionShapeInfo* FindSectionShape(const std::wstring& key);

// A section as the user describes it: a shape and its dimensions, or a polygon region.
struct SectionInput {
  SectionShape shape = SectionShape::Rectangle;
  std::vector<double> dims;  // in the order of the shape's dimension symbols
  Region region;             // the polygon shape's corners
};

// How the torsion constant was found.
enum class TorsionMethod {
  Exact,             // circle and tube
  Series,            // solid rectangle: the series of the elastic solution
  ThinWalledOpen,    // Σ l·t³/3 over the plates, centre-line lengths, fillets left out
  ThinWalledClosed,  // the box: 4·Am²·t / s along the centre line
  None,              // polygon: not computed
};

struct SectionProperties {
  double A;          // area, mm²
  double xc, yc;     // centroid, mm from the lower left corner of the bounding box
  double Ix, Iy;     // second moments about the centroidal x (horizontal) and y axes, mm⁴
  double Wx, Wy;     // elastic section moduli, the smaller of the two sides, mm³
  double ix, iy;     // radii of gyration, mm
  double Zx, Zy;     // plastic section moduli, mm³
  double Ixy;        // product of inertia about the centroidal axes, mm⁴
  double alpha;      // angle of the major principal axis from x, counter-clockwise, degrees
  double I1, I2;     // major and minor principal moments, mm⁴
  bool unsymmetric;  // no axis of symmetry parallel to x or y: Ixy, alpha, I1 and I2 matter
  double J;          // torsion constant, mm⁴ (NaN when not computed)
  TorsionMethod torsion;
};

// The user's message for a section that cannot be: dimensions that describe none of the shape,
// a polygon that is no region, or properties out of the range of numbers. Empty when it is one.
std::wstring SectionInputError(const SectionInput& input);

// The properties of a section SectionInputError accepted. The x axis is horizontal: Ix is the
// second moment for bending in the plane of the height.
SectionProperties ComputeSectionProperties(const SectionInput& input);

// The section drawn: lower left corner of the bounding box at the origin, y upwards (circles as
// polygons of many corners).
Region SectionRegion(const SectionInput& input);
