// Plane regions bounded by polygons: the integrals of a section over its area, the plastic
// neutral axes, and the checks that corner lists describe a region. Lengths in mm.
#pragma once
#include <string>
#include <vector>

struct Point {
  double x, y;
};
using Polygon = std::vector<Point>;

// A region: the outline and the holes in it. Integrals count the outline positive and the holes
// negative, whichever way the corners run.
struct Region {
  Polygon outline;
  std::vector<Polygon> holes;
};

struct RegionIntegrals {
  double A = 0;              // area
  double xc = 0, yc = 0;     // centroid
  double Ix = 0, Iy = 0;     // ∫(y − yc)² dA, ∫(x − xc)² dA
  double Ixy = 0;            // ∫(x − xc)(y − yc) dA
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;  // extent of the outline
};
RegionIntegrals IntegrateRegion(const Region& region);

// Plastic section moduli: the first moments of the two halves of equal area about the axes
// that divide them, for bending about x (a horizontal axis) and about y.
struct PlasticModuli {
  double Zx = 0, Zy = 0;
};
// integrals: IntegrateRegion(region).
PlasticModuli ComputePlasticModuli(const Region& region, const RegionIntegrals& integrals);

// The user's message when the region is no section (fewer than three corners, edges that cross,
// no area, a hole not inside the outline, holes that overlap); empty when it is one.
std::wstring RegionError(const Region& region);

// The corners of an arc of radius r about centre from angle `from` to `to` (radians), both ends
// included: for fillets and circles. Radius 0 adds the centre, a sharp corner.
void AppendArc(Polygon& polygon, Point centre, double r, double from, double to);

// "x,y x,y …" one polygon per line or between ";"; the first is the outline, the rest holes.
// FALSE with the user's message when a coordinate is no number or a corner lacks its y.
bool ParseRegion(const std::wstring& text, Region& region, std::wstring& error);
// The text ParseRegion reads back as the same region.
std::wstring RegionText(const Region& region);
