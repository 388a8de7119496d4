/*
 * Checks a section's dimensions, draws its outline as polygons and computes its properties.
 * SectionInputError comes first: SectionRegion and ComputeSectionProperties index dims unchecked
 * and rely on the fillets fitting. ComputeSectionProperties integrates the polygons of
 * SectionRegion, except for circles and tubes, which have closed forms; Complete then derives
 * moduli, radii and principal axes, and TorsionOf gives J by a method chosen per shape.
 * SectionInputError itself runs the whole computation last, to catch sizes whose results overflow
 * or vanish. The table in SectionShapes fixes the meaning and order of dims.
 */
#include "SectionProperties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Coordinates beyond this make the edge tests themselves overflow.
constexpr double kMaxCoordinate = 1e150;
// Corners of a circle as drawn.
constexpr int kCircleCorners = 256;

// The plates' dimensions, named as on the form.
struct Plates {
  double h, b, tw, tf, r;
};
Plates PlatesOf(const std::vector<double>& d) { return {d[0], d[1], d[2], d[3], d.size() > 4 ? d[4] : 0}; }

// Outline corners, counter-clockwise from the lower left; each fillet an arc.
Polygon IOutline(const Plates& p) {
  const double xl = (p.b - p.tw) / 2, xr = (p.b + p.tw) / 2, top = p.h - p.tf;
  Polygon o = {{0, 0}, {p.b, 0}, {p.b, p.tf}};
  AppendArc(o, {xr + p.r, p.tf + p.r}, p.r, -kPi / 2, -kPi);
  AppendArc(o, {xr + p.r, top - p.r}, p.r, kPi, kPi / 2);
  o.insert(o.end(), {{p.b, top}, {p.b, p.h}, {0, p.h}, {0, top}});
  AppendArc(o, {xl - p.r, top - p.r}, p.r, kPi / 2, 0);
  AppendArc(o, {xl - p.r, p.tf + p.r}, p.r, 0, -kPi / 2);
  o.push_back({0, p.tf});
  return o;
}

// Flange on top, the stem below it in the middle.
Polygon TeeOutline(const Plates& p) {
  const double xl = (p.b - p.tw) / 2, xr = (p.b + p.tw) / 2, top = p.h - p.tf;
  Polygon o = {{xl, 0}, {xr, 0}};
  AppendArc(o, {xr + p.r, top - p.r}, p.r, kPi, kPi / 2);
  o.insert(o.end(), {{p.b, top}, {p.b, p.h}, {0, p.h}, {0, top}});
  AppendArc(o, {xl - p.r, top - p.r}, p.r, kPi / 2, 0);
  return o;
}

// Web on the left, the flanges reaching right.
Polygon ChannelOutline(const Plates& p) {
  const double top = p.h - p.tf;
  Polygon o = {{0, 0}, {p.b, 0}, {p.b, p.tf}};
  AppendArc(o, {p.tw + p.r, p.tf + p.r}, p.r, -kPi / 2, -kPi);
  AppendArc(o, {p.tw + p.r, top - p.r}, p.r, kPi, kPi / 2);
  o.insert(o.end(), {{p.b, top}, {p.b, p.h}, {0, p.h}});
  return o;
}

// Corner at the origin, leg B upwards, leg b to the right, thickness t, root fillet r.
Polygon AngleOutline(double B, double b, double t, double r) {
  Polygon o = {{0, 0}, {b, 0}, {b, t}};
  AppendArc(o, {t + r, t + r}, r, -kPi / 2, -kPi);
  o.insert(o.end(), {{t, B}, {0, B}});
  return o;
}

Polygon RectangleOutline(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Polygon CircleOutline(double d) {
  Polygon o;
  for (int k = 0; k < kCircleCorners; ++k) {
    const double angle = 2 * kPi * k / kCircleCorners;
    o.push_back({d / 2 * (1 + std::cos(angle)), d / 2 * (1 + std::sin(angle))});
  }
  return o;
}

// J of a solid rectangle: b·t³/3·(1 − 192·t/(π⁵·b)·Σ tanh(nπb/2t)/n⁵, n odd), t the shorter side.
double RectangleTorsion(double w, double h) {
  const double t = std::min(w, h), b = std::max(w, h);
  double sum = 0;
  // tanh does not exceed 1 and n⁵ grows fast, so the terms are down to about 1e-15 at n = 1001.
  // For a square of side a the sum is about 0.9217 and J comes to 0.1406·a⁴.
  for (int n = 1; n <= 1001; n += 2) sum += std::tanh(n * kPi * b / (2 * t)) / std::pow(n, 5);
  return b * t * t * t / 3 * (1 - 192 * t / (std::pow(kPi, 5) * b) * sum);
}

// Thin-walled open section: Σ l·t³/3 over plates of centre-line length l.
double OpenTorsion(std::initializer_list<std::pair<double, double>> plates) {
  double J = 0;
  for (auto [length, thickness] : plates) J += length * thickness * thickness * thickness / 3;
  return J;
}

struct Torsion {
  double J;
  TorsionMethod method;
};

Torsion TorsionOf(const SectionInput& in) {
  const std::vector<double>& d = in.dims;
  switch (in.shape) {
    case SectionShape::Rectangle:
      return {RectangleTorsion(d[0], d[1]), TorsionMethod::Series};
    case SectionShape::Circle:
      return {kPi * std::pow(d[0], 4) / 32, TorsionMethod::Exact};
    case SectionShape::Tube:
      return {kPi * (std::pow(d[0], 4) - std::pow(d[0] - 2 * d[1], 4)) / 32, TorsionMethod::Exact};
    case SectionShape::Box: {
      // Bredt: Am the area inside the centre line, s its length.
      const double B = d[0], H = d[1], t = d[2];
      // B = 100, H = 50 and t = 5 give Am = 95·45 = 4275, s = 280 and J ≈ 1.305e6.
      const double Am = (B - t) * (H - t), s = 2 * (B - t) + 2 * (H - t);
      return {4 * Am * Am * t / s, TorsionMethod::ThinWalledClosed};
    }
    case SectionShape::WeldedI: {
      const Plates p = PlatesOf(d);
      // The web counts from the middle of one flange to the middle of the other; fillets add
      // nothing. h = 200, b = 100, tw = 6 and tf = 10 give 2·100·10³/3 + 190·6³/3 ≈ 80347.
      return {OpenTorsion({{p.b, p.tf}, {p.b, p.tf}, {p.h - p.tf, p.tw}}), TorsionMethod::ThinWalledOpen};
    }
    case SectionShape::Tee: {
      const Plates p = PlatesOf(d);
      return {OpenTorsion({{p.b, p.tf}, {p.h - p.tf / 2, p.tw}}), TorsionMethod::ThinWalledOpen};
    }
    case SectionShape::Channel: {
      const Plates p = PlatesOf(d);
      const double flange = p.b - p.tw / 2;
      return {OpenTorsion({{flange, p.tf}, {flange, p.tf}, {p.h - p.tf, p.tw}}), TorsionMethod::ThinWalledOpen};
    }
    case SectionShape::Angle: {
      const double B = d[0], b = d[1], t = d[2];
      return {OpenTorsion({{B - t / 2, t}, {b - t / 2, t}}), TorsionMethod::ThinWalledOpen};
    }
    case SectionShape::Polygon:
      break;
  }
  return {std::numeric_limits<double>::quiet_NaN(), TorsionMethod::None};
}

// The elastic moduli, radii of gyration and principal axes from A, centroid and second moments.
SectionProperties Complete(SectionProperties p, const RegionIntegrals& extent) {
  // yc counts from the lower edge, so the two arguments are the distances to the top and bottom
  // fibres; the farther one gives the smaller modulus. A height of 100 with yc = 70 divides by 70,
  // not 30.
  p.Wx = p.Ix / std::max(extent.ymax - extent.ymin - p.yc, p.yc);
  p.Wy = p.Iy / std::max(extent.xmax - extent.xmin - p.xc, p.xc);
  p.ix = std::sqrt(p.Ix / p.A);
  p.iy = std::sqrt(p.Iy / p.A);
  const double mean = (p.Ix + p.Iy) / 2, radius = std::hypot((p.Ix - p.Iy) / 2, p.Ixy);
  p.I1 = mean + radius;
  p.I2 = mean - radius;
  // Degrees from the x axis to the axis of I1, between −90 and 90. An angle with equal legs has Ix
  // = Iy and a negative Ixy, which gives 45. A radius of 0 makes every axis principal, and the
  // angle is set to 0.
  p.alpha = radius == 0 ? 0 : std::atan2(-2 * p.Ixy, p.Ix - p.Iy) / 2 * 180 / kPi;
  return p;
}

// Circle of diameter D less the concentric hole d (0 for the solid circle): closed forms.
SectionProperties RoundProperties(double D, double d) {
  SectionProperties p{};
  p.A = kPi * (D * D - d * d) / 4;
  p.xc = p.yc = D / 2;
  p.Ix = p.Iy = kPi * (std::pow(D, 4) - std::pow(d, 4)) / 64;
  p.Zx = p.Zy = (D * D * D - d * d * d) / 6;
  RegionIntegrals extent;
  extent.xmax = extent.ymax = D;
  return Complete(p, extent);
}

bool AnyInfinite(const SectionProperties& p) {
  for (double v : {p.A, p.Ix, p.Iy, p.Wx, p.Wy, p.ix, p.iy, p.Zx, p.Zy, p.Ixy, p.I1, p.I2}) {
    if (std::isinf(v)) return true;
  }
  return p.torsion != TorsionMethod::None && std::isinf(p.J);
}

bool AllFinite(const SectionProperties& p) {
  for (double v : {p.A, p.Ix, p.Iy, p.Wx, p.Wy, p.ix, p.iy, p.Zx, p.Zy, p.Ixy, p.I1, p.I2}) {
    if (!std::isfinite(v)) return false;
  }
  return p.torsion == TorsionMethod::None || std::isfinite(p.J);
}

bool AllPositive(const SectionProperties& p) {
  // Ixy is left out because it may be negative, and I2 because its difference can round down to 0
  // or less. Writing !(v > 0) also catches NaN, for which v > 0 is false.
  for (double v : {p.A, p.Ix, p.Iy, p.Wx, p.Wy, p.ix, p.iy, p.Zx, p.Zy}) {
    if (!(v > 0)) return false;
  }
  return p.torsion == TorsionMethod::None || p.J > 0;
}

std::wstring DimensionsError(const SectionInput& in) {
  const SectionShapeInfo& info = SectionShapeOf(in.shape);
  if (in.dims.size() != info.dimensions.size()) return L"截面尺寸的个数不对。";
  for (size_t i = 0; i < in.dims.size(); ++i) {
    const double v = in.dims[i];
    const bool zeroAllowed = info.dimensions[i].optional;
    if (!std::isfinite(v)) return std::wstring(L"尺寸 ") + info.dimensions[i].symbol + L" 超出数值范围或不是数字。";
    if (v < 0 || (v == 0 && !zeroAllowed)) {
      return std::wstring(L"尺寸 ") + info.dimensions[i].symbol + (zeroAllowed ? L" 不能小于 0。" : L" 必须是大于 0 的数。");
    }
  }
  const std::vector<double>& d = in.dims;
  switch (in.shape) {
    case SectionShape::Rectangle:
    case SectionShape::Circle:
    case SectionShape::Polygon:
      break;
    case SectionShape::Tube:
      if (2 * d[1] >= d[0]) return L"壁厚 t 过大：两倍壁厚必须小于外径 D。";
      break;
    case SectionShape::Box:
      if (2 * d[2] >= d[0] || 2 * d[2] >= d[1]) return L"壁厚 t 过大：两倍壁厚必须小于宽度 B 和高度 H。";
      break;
    case SectionShape::WeldedI: {
      const Plates p = PlatesOf(d);
      if (p.tw > p.b) return L"腹板厚度 tw 不能大于翼缘宽度 b。";
      if (2 * p.tf >= p.h) return L"翼缘厚度 tf 过大：两倍翼缘厚度必须小于截面高度 h。";
      // One fillet sits on each side of the web and two along its height, so both free lengths are
      // halved. For h = 200, b = 100, tw = 6 and tf = 10, r may go up to 47, the smaller of 94/2
      // and 180/2; there the arcs just reach the flange tips.
      if (2 * p.r > p.b - p.tw || 2 * p.r > p.h - 2 * p.tf) {
        return L"圆角半径 r 过大：圆角放不下，r 不能大于 (b − tw)/2 和 (h − 2tf)/2。";
      }
      break;
    }
    case SectionShape::Tee: {
      const Plates p = PlatesOf(d);
      if (p.tw > p.b) return L"腹板厚度 tw 不能大于翼缘宽度 b。";
      if (p.tf >= p.h) return L"翼缘厚度 tf 过大：翼缘厚度必须小于截面高度 h。";
      // Only one fillet lies along each side of the stem, so its height is not halved as for the
      // I-section.
      if (2 * p.r > p.b - p.tw || p.r > p.h - p.tf) {
        return L"圆角半径 r 过大：圆角放不下，r 不能大于 (b − tw)/2 和 h − tf。";
      }
      break;
    }
    case SectionShape::Channel: {
      const Plates p = PlatesOf(d);
      if (p.tw > p.b) return L"腹板厚度 tw 不能大于翼缘宽度 b。";
      if (2 * p.tf >= p.h) return L"翼缘厚度 tf 过大：两倍翼缘厚度必须小于截面高度 h。";
      // The flanges reach to one side only, so the whole b − tw is open to a fillet, while the web
      // still holds two.
      if (p.r > p.b - p.tw || 2 * p.r > p.h - 2 * p.tf) {
        return L"圆角半径 r 过大：圆角放不下，r 不能大于 b − tw 和 (h − 2tf)/2。";
      }
      break;
    }
    case SectionShape::Angle: {
      const double B = d[0], b = d[1], t = d[2], r = d[3];
      if (t > B || t > b) return L"肢厚 t 不能大于肢宽 B 和 b。";
      if (r > B - t || r > b - t) return L"圆角半径 r 过大：圆角放不下，r 不能大于 B − t 和 b − t。";
      break;
    }
  }
  return {};
}

bool CoordinatesInRange(const Region& region) {
  auto inRange = [](const Polygon& polygon) {
    return std::all_of(polygon.begin(), polygon.end(), [](Point p) {
      // 1e150 squared is 1e300, still below the largest double of about 1.8e308. NaN fails the
      // comparison and is refused as well.
      return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate;
    });
  };
  return inRange(region.outline) && std::all_of(region.holes.begin(), region.holes.end(), inRange);
}

}  // namespace

const std::vector<SectionShapeInfo>& SectionShapes() {
  // SectionShapeOf uses the enumerator's value as an index, so the entries have to stand in the
  // enum's order. The library file stores the key: a changed key makes Load leave out rows saved
  // under the old one. The flag marks dimensions that may be 0, here the root radius. The vector
  // lives until the program ends, so pointers from FindSectionShape stay valid.
  static const std::vector<SectionShapeInfo> shapes = {
      {SectionShape::Rectangle, L"rectangle", L"矩形", {{L"b", false}, {L"h", false}}},
      {SectionShape::Circle, L"circle", L"圆形", {{L"d", false}}},
      {SectionShape::Tube, L"tube", L"圆管", {{L"D", false}, {L"t", false}}},
      {SectionShape::Box, L"box", L"矩形管", {{L"B", false}, {L"H", false}, {L"t", false}}},
      {SectionShape::WeldedI, L"welded-i", L"工字形",
       {{L"h", false}, {L"b", false}, {L"tw", false}, {L"tf", false}, {L"r", true}}},
      {SectionShape::Tee, L"tee", L"T形", {{L"h", false}, {L"b", false}, {L"tw", false}, {L"tf", false}, {L"r", true}}},
      {SectionShape::Channel, L"channel", L"槽形",
       {{L"h", false}, {L"b", false}, {L"tw", false}, {L"tf", false}, {L"r", true}}},
      {SectionShape::Angle, L"angle", L"角形", {{L"B", false}, {L"b", false}, {L"t", false}, {L"r", true}}},
      {SectionShape::Polygon, L"polygon", L"多边形", {}},
  };
  return shapes;
}

const SectionShapeInfo& SectionShapeOf(SectionShape shape) { return SectionShapes()[static_cast<size_t>(shape)]; }

const SectionShapeInfo* FindSectionShape(const std::wstring& key) {
  for (const SectionShapeInfo& info : SectionShapes()) {
    if (key == info.key) return &info;
  }
  return nullptr;
}

Region SectionRegion(const SectionInput& in) {
  const std::vector<double>& d = in.dims;
  switch (in.shape) {
    case SectionShape::Rectangle:
      return {RectangleOutline(0, 0, d[0], d[1]), {}};
    case SectionShape::Circle:
      return {CircleOutline(d[0]), {}};
    case SectionShape::Tube: {
      Polygon hole = CircleOutline(d[0] - 2 * d[1]);
      // CircleOutline starts at 0, so the hole moves by t to be concentric: D = 100 and t = 10 put
      // a hole 80 wide between 10 and 90.
      for (Point& p : hole) p.x += d[1], p.y += d[1];
      return {CircleOutline(d[0]), {hole}};
    }
    case SectionShape::Box:
      return {RectangleOutline(0, 0, d[0], d[1]), {RectangleOutline(d[2], d[2], d[0] - d[2], d[1] - d[2])}};
    case SectionShape::WeldedI:
      return {IOutline(PlatesOf(d)), {}};
    case SectionShape::Tee:
      return {TeeOutline(PlatesOf(d)), {}};
    case SectionShape::Channel:
      return {ChannelOutline(PlatesOf(d)), {}};
    case SectionShape::Angle:
      return {AngleOutline(d[0], d[1], d[2], d[3]), {}};
    case SectionShape::Polygon:
      break;
  }
  return in.region;
}

SectionProperties ComputeSectionProperties(const SectionInput& in) {
  SectionProperties p{};
  if (in.shape == SectionShape::Circle || in.shape == SectionShape::Tube) {
    p = RoundProperties(in.dims[0], in.shape == SectionShape::Tube ? in.dims[0] - 2 * in.dims[1] : 0);
  } else {
    const Region region = SectionRegion(in);
    const RegionIntegrals r = IntegrateRegion(region);
    const PlasticModuli z = ComputePlasticModuli(region, r);
    p.A = r.A;
    // Counted from the lower left of the extent, as Complete expects; a polygon may lie anywhere.
    p.xc = r.xc - r.xmin;
    p.yc = r.yc - r.ymin;
    p.Ix = r.Ix;
    p.Iy = r.Iy;
    p.Zx = z.Zx;
    p.Zy = z.Zy;
    // Shapes symmetric about x or y have no product of inertia; the polygon's is what it sums to.
    const bool symmetric = in.shape != SectionShape::Angle && in.shape != SectionShape::Polygon;
    p.Ixy = symmetric ? 0 : r.Ixy;
    p = Complete(p, r);
    // Rounding can leave a small Ixy even for a symmetric polygon, so the threshold is relative to
    // the size of the moments.
    p.unsymmetric = !symmetric && std::abs(r.Ixy) > 1e-9 * (r.Ix + r.Iy);
  }
  const Torsion torsion = TorsionOf(in);
  p.J = torsion.J;
  p.torsion = torsion.method;
  return p;
}

std::wstring SectionInputError(const SectionInput& in) {
  if (std::wstring error = DimensionsError(in); !error.empty()) return error;
  if (in.shape == SectionShape::Polygon) {
    // Has to precede RegionError, whose cross products could otherwise overflow and give wrong
    // signs.
    if (!CoordinatesInRange(in.region)) return L"坐标过大：截面特性超出数值范围。";
    if (std::wstring error = RegionError(in.region); !error.empty()) return error;
  }
  const SectionProperties p = ComputeSectionProperties(in);
  // A rectangle 1e80 by 1e80 has a finite area, but its Ix overflows. Infinity is tested first
  // because it can also produce NaN, which would otherwise be reported as too small.
  if (AnyInfinite(p)) return L"尺寸过大：截面特性超出数值范围。";
  // Without an overflow, a value that is no number comes from an area or moment gone to 0 (0/0).
  if (!AllPositive(p) || !AllFinite(p)) return L"尺寸过小：截面特性小到无法用数值表示。";
  return {};
}
