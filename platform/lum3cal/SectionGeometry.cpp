/*
 * Integrates polygonal regions with holes and checks that corner lists form one. The integrals
 * come from PolygonMoments, a sum over edges whose sign follows the direction of the corners;
 * RegionMoments evens out that sign, so IntegrateRegion and the plastic moduli accept either
 * direction. ComputePlasticModuli needs the result of IntegrateRegion for the same region.
 * ParseRegion looks only at the numbers, so its region has to pass RegionError before the
 * integrals mean anything. The tests in RegionError lean on the earlier ones, so their order
 * matters.
 */
#include "SectionGeometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {

// Corners the checks accept in one region: their cost grows with the square of the count.
constexpr size_t kMaxCorners = 2000;
// Chords per quarter circle: a fillet's area comes out 8e-5·r² too large.
constexpr int kArcSegments = 64;

// Integrals over a polygon, signed by the direction of its corners, about the origin `o`.
struct Moments {
  double a = 0, sx = 0, sy = 0, ixx = 0, iyy = 0, ixy = 0;  // ∫1, ∫x, ∫y, ∫y², ∫x², ∫xy
  void Add(const Moments& m, double sign) {
    a += sign * m.a, sx += sign * m.sx, sy += sign * m.sy;
    ixx += sign * m.ixx, iyy += sign * m.iyy, ixy += sign * m.ixy;
  }
};

Moments PolygonMoments(const Polygon& polygon, Point o) {
  Moments m;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point& p = polygon[i];
    const Point& q = polygon[(i + 1) % polygon.size()];
    const double x0 = p.x - o.x, y0 = p.y - o.y, x1 = q.x - o.x, y1 = q.y - o.y;
    const double c = x0 * y1 - x1 * y0;
    m.a += c / 2;
    m.sx += (x0 + x1) * c / 6;
    m.sy += (y0 + y1) * c / 6;
    m.ixx += (y0 * y0 + y0 * y1 + y1 * y1) * c / 12;
    m.iyy += (x0 * x0 + x0 * x1 + x1 * x1) * c / 12;
    m.ixy += (x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) * c / 24;
  }
  return m;
}

double SignedArea(const Polygon& polygon) { return PolygonMoments(polygon, {0, 0}).a; }

// The outline counts positive, the holes negative, whatever their direction.
Moments RegionMoments(const Region& region, Point o) {
  Moments total;
  const Moments outline = PolygonMoments(region.outline, o);
  total.Add(outline, outline.a < 0 ? -1 : 1);
  for (const Polygon& hole : region.holes) {
    const Moments m = PolygonMoments(hole, o);
    total.Add(m, m.a < 0 ? 1 : -1);
  }
  return total;
}

double Coordinate(const Point& p, bool alongY) { return alongY ? p.y : p.x; }

// The part of the polygon where the coordinate (x, or y when alongY) is at most c.
Polygon ClipBelow(const Polygon& polygon, bool alongY, double c) {
  Polygon out;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point& p = polygon[i];
    const Point& q = polygon[(i + 1) % polygon.size()];
    const double u = Coordinate(p, alongY), v = Coordinate(q, alongY);
    // Corners on the line are kept here, and the crossing test below is strict on both sides, so
    // such a corner is not added twice. A concave polygon may fall into several parts; they stay
    // joined by edges along the line, which enclose no area and leave the integrals right.
    if (u <= c) out.push_back(p);
    if ((u < c && v > c) || (u > c && v < c)) {
      const double t = (c - u) / (v - u);
      out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  }
  return out;
}

Region ClipRegionBelow(const Region& region, bool alongY, double c) {
  Region part{ClipBelow(region.outline, alongY, c), {}};
  for (const Polygon& hole : region.holes) part.holes.push_back(ClipBelow(hole, alongY, c));
  return part;
}

// ∫|u − c| dA over the region, u the coordinate, c where the area is halved.
double PlasticModulus(const Region& region, bool alongY, const RegionIntegrals& whole) {
  double lo = alongY ? whole.ymin : whole.xmin, hi = alongY ? whole.ymax : whole.xmax;
  // Bisection for the cut with half the area below it: that area only grows with the cut, so too
  // small a part moves lo up and otherwise hi comes down. It stops when no double is left between
  // the two, with 200 rounds as the limit.
  for (int i = 0; i < 200 && lo < hi; ++i) {
    const double mid = lo + (hi - lo) / 2;
    if (mid <= lo || mid >= hi) break;
    (RegionMoments(ClipRegionBelow(region, alongY, mid), {0, 0}).a < whole.A / 2 ? lo : hi) = mid;
  }
  const double c = lo + (hi - lo) / 2;
  const Point o = alongY ? Point{0, c} : Point{c, 0};
  const Moments below = RegionMoments(ClipRegionBelow(region, alongY, c), o);
  const double belowMoment = alongY ? below.sy : below.sx;  // ∫(u − c) over the lower half, ≤ 0
  const double totalMoment = whole.A * ((alongY ? whole.yc : whole.xc) - c);
  // The upper half's moment is totalMoment − belowMoment, and taking belowMoment away once more
  // adds the lower half as a positive amount. A rectangle 2 wide and 4 high has c = 2, totalMoment
  // 0 and belowMoment −4, giving 8 = 2·4²/4.
  return totalMoment - 2 * belowMoment;
}

double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
int Sign(double v) { return (v > 0) - (v < 0); }

// Compares only the bounding box, so p must already be known to be in line with a and b.
bool OnSegment(Point p, Point a, Point b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Segments ab and cd share a point (touching counts).
bool SegmentsMeet(Point a, Point b, Point c, Point d) {
  const int d1 = Sign(Cross(c, d, a)), d2 = Sign(Cross(c, d, b));
  const int d3 = Sign(Cross(a, b, c)), d4 = Sign(Cross(a, b, d));
  // A proper crossing: each segment has its ends on opposite sides of the other. Touching and
  // overlapping segments give a 0 sign and fall to the tests below.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && OnSegment(a, c, d)) || (d2 == 0 && OnSegment(b, c, d)) || (d3 == 0 && OnSegment(c, a, b)) ||
         (d4 == 0 && OnSegment(d, a, b));
}

// No two edges meet but at the corner they share, and neighbouring edges do not fold back.
bool IsSimple(const Polygon& polygon) {
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const Point a = polygon[i], b = polygon[(i + 1) % n];
    if (a.x == b.x && a.y == b.y) return false;
    const Point next = polygon[(i + 2) % n];
    // Neighbours share a corner, so SegmentsMeet would refuse them all; in line and pointing
    // backwards means the second edge overlaps the first.
    if (Cross(a, b, next) == 0 && (b.x - a.x) * (next.x - b.x) + (b.y - a.y) * (next.y - b.y) < 0) return false;
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the last edge ends where the first begins
      if (SegmentsMeet(a, b, polygon[j], polygon[(j + 1) % n])) return false;
    }
  }
  return true;
}

bool EdgesMeet(const Polygon& p, const Polygon& q) {
  for (size_t i = 0; i < p.size(); ++i) {
    for (size_t j = 0; j < q.size(); ++j) {
      if (SegmentsMeet(p[i], p[(i + 1) % p.size()], q[j], q[(j + 1) % q.size()])) return true;
    }
  }
  return false;
}

// Strictly inside (a point on the boundary is caught by EdgesMeet beforehand).
bool Contains(const Polygon& polygon, Point p) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[i], b = polygon[j];
    // Counts the edges crossed by a ray to the right; an odd count is inside. Using > for both
    // ends keeps the count right when a corner lies at the ray's height, and skips level edges, so
    // b.y − a.y is not 0.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::wstring Ordinal(size_t i) { return L"第 " + std::to_wstring(i + 1) + L" 个孔洞"; }

// The shortest text that reads back as the same double.
std::wstring ExactText(double v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::wstring(buffer, result.ptr);
}

bool ParsePolygon(const std::wstring& text, Polygon& polygon, std::wstring& error) {
  std::vector<double> numbers;
  std::wstring token;
  auto flush = [&]() {
    if (token.empty()) return true;
    std::string narrow;
    for (wchar_t c : token) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    double v = 0;
    const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
    // from_chars stops at the first character it cannot use, so the end pointer must be checked to
    // refuse "12abc"; it also reads "inf" and "nan", hence isfinite. A leading plus sign is
    // refused.
    if (result.ec != std::errc() || result.ptr != narrow.data() + narrow.size() || !std::isfinite(v)) {
      error = L"坐标“" + token + L"”不是数字。";
      return false;
    }
    numbers.push_back(v);
    token.clear();
    return true;
  };
  for (wchar_t c : text) {
    if (c == L',' || c == L'，' || c == L' ' || c == L'\t' || c == L'　') {
      if (!flush()) return false;
    } else {
      token += c;
    }
  }
  if (!flush()) return false;
  if (numbers.size() % 2 != 0) {
    error = L"坐标的个数是奇数：每个角点要有 x 和 y。";
    return false;
  }
  for (size_t i = 0; i < numbers.size(); i += 2) polygon.push_back({numbers[i], numbers[i + 1]});
  return true;
}

}  // namespace

RegionIntegrals IntegrateRegion(const Region& region) {
  RegionIntegrals r;
  if (region.outline.empty()) return r;
  auto [xmin, xmax] = std::minmax_element(region.outline.begin(), region.outline.end(),
                                          [](Point p, Point q) { return p.x < q.x; });
  auto [ymin, ymax] = std::minmax_element(region.outline.begin(), region.outline.end(),
                                          [](Point p, Point q) { return p.y < q.y; });
  r.xmin = xmin->x, r.xmax = xmax->x, r.ymin = ymin->y, r.ymax = ymax->y;
  // First about the outline's first corner, then again about the centroid, so that far-off
  // coordinates cost no precision in the second moments.
  const Point first = region.outline.front();
  const Moments m = RegionMoments(region, first);
  r.A = m.a;
  r.xc = first.x + m.sx / m.a;
  r.yc = first.y + m.sy / m.a;
  const Moments c = RegionMoments(region, {r.xc, r.yc});
  r.Ix = c.ixx;
  r.Iy = c.iyy;
  r.Ixy = c.ixy;
  return r;
}

PlasticModuli ComputePlasticModuli(const Region& region, const RegionIntegrals& integrals) {
  return {PlasticModulus(region, true, integrals), PlasticModulus(region, false, integrals)};
}

std::wstring RegionError(const Region& region) {
  size_t corners = region.outline.size();
  for (const Polygon& hole : region.holes) corners += hole.size();
  if (corners > kMaxCorners) return L"角点太多：一个截面最多 " + std::to_wstring(kMaxCorners) + L" 个角点。";
  if (region.outline.size() < 3) return L"外轮廓至少要有 3 个角点。";
  if (!IsSimple(region.outline)) return L"外轮廓的边相互交叉或重叠（多边形自相交）。";
  if (SignedArea(region.outline) == 0) return L"外轮廓的面积为 0。";
  for (size_t i = 0; i < region.holes.size(); ++i) {
    const Polygon& hole = region.holes[i];
    if (hole.size() < 3) return Ordinal(i) + L"至少要有 3 个角点。";
    if (!IsSimple(hole)) return Ordinal(i) + L"的边相互交叉或重叠（多边形自相交）。";
    if (SignedArea(hole) == 0) return Ordinal(i) + L"的面积为 0。";
    // Once no edges meet, the hole lies wholly on one side of the outline, and testing one corner
    // decides for all.
    if (EdgesMeet(hole, region.outline) || !Contains(region.outline, hole.front())) {
      return Ordinal(i) + L"不在外轮廓之内。";
    }
    for (size_t j = 0; j < i; ++j) {
      const Polygon& other = region.holes[j];
      if (EdgesMeet(hole, other) || Contains(other, hole.front()) || Contains(hole, other.front())) {
        return Ordinal(j) + L"与" + Ordinal(i) + L"重叠。";
      }
    }
  }
  return {};
}

void AppendArc(Polygon& polygon, Point centre, double r, double from, double to) {
  if (r == 0) {
    polygon.push_back(centre);
    return;
  }
  // A quarter circle takes 64 chords and so 65 corners; shorter arcs get fewer chords, but at
  // least one. When `to` is less than `from` the steps are negative and the arc runs clockwise.
  const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / (std::numbers::pi / 2) * kArcSegments)));
  for (int k = 0; k <= segments; ++k) {
    const double angle = from + (to - from) * k / segments;
    polygon.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
  }
}

bool ParseRegion(const std::wstring& text, Region& region, std::wstring& error) {
  // Cleared first and filled only at the end, so a failed parse leaves it empty.
  region = {};
  std::wstring piece;
  std::vector<Polygon> polygons;
  auto flush = [&]() {
    Polygon polygon;
    if (!ParsePolygon(piece, polygon, error)) return false;
    // Blank pieces are dropped: a "\r\n" line ending, a blank line or a trailing ";" adds no hole.
    if (!polygon.empty()) polygons.push_back(std::move(polygon));
    piece.clear();
    return true;
  };
  for (wchar_t c : text) {
    if (c == L';' || c == L'；' || c == L'\n' || c == L'\r') {
      if (!flush()) return false;
    } else {
      piece += c;
    }
  }
  if (!flush()) return false;
  if (polygons.empty()) {
    error = L"请输入外轮廓的角点坐标。";
    return false;
  }
  region.outline = std::move(polygons.front());
  region.holes.assign(std::make_move_iterator(polygons.begin() + 1), std::make_move_iterator(polygons.end()));
  return true;
}

// Writes "0,0 10,0 10,5; 2,1 3,1 3,2" for an outline with one hole. An empty region gives empty
// text, which ParseRegion refuses.
std::wstring RegionText(const Region& region) {
  auto polygonText = [](const Polygon& polygon) {
    std::wstring text;
    for (const Point& p : polygon) text += (text.empty() ? L"" : L" ") + ExactText(p.x) + L"," + ExactText(p.y);
    return text;
  };
  std::wstring text = polygonText(region.outline);
  for (const Polygon& hole : region.holes) text += L"; " + polygonText(hole);
  return text;
}
