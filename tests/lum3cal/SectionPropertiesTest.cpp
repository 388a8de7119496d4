/*
 * Checks computed cross-section properties, the messages for impossible input and the parsing of
 * corner coordinates, largely against values worked out by hand. A table pairs inputs with
 * expected values, either written out or summed from plates, and one loop compares them with
 * ComputeSectionProperties. Polygons traced over the same shapes must then give the same results
 * as the shapes themselves. SectionInputError answers with an empty string for a usable section,
 * and the table and polygon tests ask it before they compute.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <lum3cal/SectionProperties.h>

namespace {

constexpr double kPi = std::numbers::pi;

// The properties the hand computation gives.
struct Expected {
  // The table and FromPlates fill these by position, so a field added or moved here shifts the
  // values of both without a compile error. Ix, Wx, ix and Zx belong to bending about the
  // horizontal axis, the y values to the vertical one.
  double A, xc, yc, Ix, Iy, Wx, Wy, ix, iy, Zx, Zy, J;
};

struct PropertiesCase {
  const char* what;
  SectionInput input;
  Expected expected;
  // Applies to A through iy; the plastic moduli and J have tolerances of their own in the test
  // loop.
  double tolerance;  // relative
};

// A rectangle w × h with its lower left corner at (x, y): A, its centroid and own moments.
struct Plate {
  double x, y, w, h;
  double A() const { return w * h; }
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
};

// Steiner's theorem over the plates, about the plates' common centroid.
Expected FromPlates(std::initializer_list<Plate> plates, double width, double height, double Zx, double Zy, double J) {
  // The areas are simply added, so the plates must not overlap. They also have to stand with the
  // section's lower left corner at (0, 0), because width and height serve below to find the far
  // edges.
  double A = 0, Sx = 0, Sy = 0;
  for (const Plate& p : plates) A += p.A(), Sx += p.A() * p.cx(), Sy += p.A() * p.cy();
  const double xc = Sx / A, yc = Sy / A;
  double Ix = 0, Iy = 0;
  for (const Plate& p : plates) {
    // A plate's own moment w·h³/12 plus its area times the squared distance to the common
    // centroid. For the T's flange that is 200·20³/12 + 4000·(290 − 228.24)².
    Ix += p.w * p.h * p.h * p.h / 12 + p.A() * (p.cy() - yc) * (p.cy() - yc);
    Iy += p.h * p.w * p.w * p.w / 12 + p.A() * (p.cx() - xc) * (p.cx() - xc);
  }
  // W divides by the distance to the farther edge, which gives the smaller of the two moduli. For
  // the T, yc = 1552000/6800 = 228.24 of 300, so Ix is divided by 228.24 and not by 71.76. Zx, Zy
  // and J pass through unchanged, since the sums above do not yield them.
  return {A, xc, yc, Ix, Iy, Ix / std::max(yc, height - yc), Iy / std::max(xc, width - xc), std::sqrt(Ix / A),
          std::sqrt(Iy / A), Zx, Zy, J};
}

// The dimensions are positional and follow the order that SectionShapes lists for the shape; the
// region stays empty.
SectionInput Shape(SectionShape shape, std::vector<double> dims) { return {shape, std::move(dims), {}}; }

// The first polygon is the outline and the others are holes, so the list must hold at least one.
SectionInput PolygonOf(std::vector<Polygon> polygons) {
  SectionInput input{SectionShape::Polygon, {}, {polygons.front(), {}}};
  input.region.holes.assign(polygons.begin() + 1, polygons.end());
  return input;
}

// Channel 200 × 75 × 9 × 11: the strip x < 9 is 200 high, so half the area (1626 mm²) lies left
// of x = 8.13: Zy = 200·(xp²/2 + (9 − xp)²/2) + 2·11·((75 − xp)² − (9 − xp)²)/2.
double ChannelZy() {
  // The whole area is 2·825 + 9·178 = 3252 mm². The axis at 8.13 falls inside the 9 mm web, which
  // is what makes the formula's split at x = 9 valid.
  const double xp = 1626.0 / 200;
  // The factors 100 and 11 are the 200 and 2·11 of the formula with its division by 2 already
  // done.
  return 100 * (xp * xp + (9 - xp) * (9 - xp)) + 11 * ((75 - xp) * (75 - xp) - (9 - xp) * (9 - xp));
}

// The last dimension of the I, T, channel and angle is the root radius. It is 0 here because the
// hand values come from plates without fillets. Centroids count from the lower left corner of the
// section, so the 200 × 400 rectangle has (100, 200).
const PropertiesCase kCases[] = {
    // b × h = 200 × 400: Zx = bh²/4 = 8.0e6, Zy = hb²/4; J = β·h·b³, β = 0.229 for h/b = 2 (tables, 3 digits)
    {"rectangle", Shape(SectionShape::Rectangle, {200, 400}),
     {80000, 100, 200, 1066666666.6666667, 266666666.66666667, 5333333.3333333, 2666666.6666667, 115.47005383792516,
      57.73502691896258, 8.0e6, 4.0e6, 0.229 * 400 * 200 * 200 * 200},
     1e-12},
    // d = 100: A = πd²/4, I = πd⁴/64, W = πd³/32, i = d/4, Z = d³/6, J = πd⁴/32
    {"circle", Shape(SectionShape::Circle, {100}),
     {7853.981633974483, 50, 50, 4908738.521234051, 4908738.521234051, 98174.77042468103, 98174.77042468103, 25, 25,
      1e6 / 6, 1e6 / 6, kPi * 1e8 / 32},
     1e-12},
    // D = 100, t = 10: A = 900π, I = 922500π, i = √(D² + d²)/4, Z = (D³ − d³)/6, J = π(D⁴ − d⁴)/32
    {"tube", Shape(SectionShape::Tube, {100, 10}),
     {2827.4333882308138, 50, 50, 2898119.222936584, 2898119.222936584, 57962.384458731685, 57962.384458731685,
      32.01562118716424, 32.01562118716424, (1e6 - 512000) / 6.0, (1e6 - 512000) / 6.0, kPi * (1e8 - 4.096e7) / 32},
     1e-12},
    // B × H × t = 200 × 300 × 10: flanges 200 × 10 at ±145, webs 10 × 280 at ±95;
    // Zx = 2·2000·145 + 2·10·280²/4, Zy = 2·10·200²/4 + 2·2800·95, J = 4·(190·290)²·10/960 (Bredt)
    {"box", Shape(SectionShape::Box, {200, 300, 10}),
     {9600, 100, 150, 120720000, 63920000, 804800, 639200, 112.13830746002903, 81.59861109929098, 972000, 732000,
      4.0 * 55100 * 55100 * 10 / 960},
     1e-12},
    // h, b, tw, tf = 400, 200, 8, 12: Zx = 2·2400·194 + 8·376²/4, Zy = 2·12·200²/4 + 376·8²/4,
    // J = (2·200·12³ + 388·8³)/3
    {"I", Shape(SectionShape::WeldedI, {400, 200, 8, 12, 0}),
     {7808, 100, 200, 216148650.66666667, 16016042.666666667, 1080743.2533333333, 160160.42666666667,
      166.38200827492022, 45.290561629081125, 1213952, 246016, (2 * 200 * 1728 + 388 * 512) / 3.0},
     1e-12},
    // T: flange 200 × 20 on a stem 10 × 280; plastic axis in the flange at y = 283:
    // Zx = 200·17·8.5 + 200·3·1.5 + 2800·143, Zy = 2·20·100·50 + 2·280·5·2.5, J = (200·20³ + 290·10³)/3
    {"T", Shape(SectionShape::Tee, {300, 200, 10, 20, 0}),
     FromPlates({{0, 280, 200, 20}, {95, 0, 10, 280}}, 200, 300, 430200, 207000, 630000), 1e-12},
    // Channel 200 × 75 × 9 × 11: Zx = 2·825·94.5 + 9·178²/4, J = (2·70.5·11³ + 189·9³)/3
    {"channel", Shape(SectionShape::Channel, {200, 75, 9, 11, 0}),
     FromPlates({{0, 0, 75, 11}, {0, 189, 75, 11}, {0, 11, 9, 178}}, 75, 200, 227214, ChannelZy(),
                (2 * 70.5 * 1331 + 189 * 729) / 3.0),
     1e-12},
    // Angle 100 × 60 × 10: legs 60 × 10 (horizontal) and 10 × 90; J = (95 + 55)·10³/3.
    // Half the area (750 mm²) lies below y = 25 and left of x = 7.5:
    // Zx = 60·∫₀¹⁰(25 − y) + 10·(∫₁₀²⁵(25 − y) + ∫₂₅¹⁰⁰(y − 25)) = 12000 + 29250,
    // Zy = 100·∫₀¹⁰|x − 7.5| + 10·∫₁₀⁶⁰(x − 7.5) = 3125 + 13750
    {"angle", Shape(SectionShape::Angle, {100, 60, 10, 0}),
     FromPlates({{0, 0, 60, 10}, {0, 10, 10, 90}}, 60, 100, 41250, 16875, 150.0 * 1000 / 3), 1e-12},
};

// The tolerance is relative, so an expected value of 0 would demand an exact match.
void ExpectNear(double expected, double actual, double tolerance, const char* what) {
  EXPECT_NEAR(expected, actual, std::abs(expected) * tolerance) << what;
}

}  // namespace

TEST(SectionProperties, MatchHandComputedValuesForEveryShape) {
  for (const PropertiesCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // ASSERT leaves the whole test, so the cases after a refused input are not compared.
    ASSERT_EQ(L"", SectionInputError(c.input));
    const SectionProperties p = ComputeSectionProperties(c.input);
    const Expected& e = c.expected;
    ExpectNear(e.A, p.A, c.tolerance, "A");
    ExpectNear(e.xc, p.xc, c.tolerance, "xc");
    ExpectNear(e.yc, p.yc, c.tolerance, "yc");
    ExpectNear(e.Ix, p.Ix, c.tolerance, "Ix");
    ExpectNear(e.Iy, p.Iy, c.tolerance, "Iy");
    ExpectNear(e.Wx, p.Wx, c.tolerance, "Wx");
    ExpectNear(e.Wy, p.Wy, c.tolerance, "Wy");
    ExpectNear(e.ix, p.ix, c.tolerance, "ix");
    ExpectNear(e.iy, p.iy, c.tolerance, "iy");
    ExpectNear(e.Zx, p.Zx, 1e-9, "Zx");  // the plastic axis is found by bisection
    ExpectNear(e.Zy, p.Zy, 1e-9, "Zy");
    // the rectangle's β comes from a three-digit table
    ExpectNear(e.J, p.J, c.input.shape == SectionShape::Rectangle ? 2e-3 : 1e-12, "J");
  }
}

// The method tells a reader of J how far to rely on it: a series for the rectangle, an exact
// formula for the tube, thin-wall formulas for the box and the angle. A polygon has no method, and
// its J is NaN rather than 0, so code that uses J has to check for that first.
TEST(SectionProperties, TorsionConstantSaysHowItWasFound) {
  EXPECT_EQ(TorsionMethod::Series, ComputeSectionProperties(Shape(SectionShape::Rectangle, {200, 400})).torsion);
  EXPECT_EQ(TorsionMethod::Exact, ComputeSectionProperties(Shape(SectionShape::Tube, {100, 10})).torsion);
  EXPECT_EQ(TorsionMethod::ThinWalledClosed, ComputeSectionProperties(Shape(SectionShape::Box, {200, 300, 10})).torsion);
  EXPECT_EQ(TorsionMethod::ThinWalledOpen, ComputeSectionProperties(Shape(SectionShape::Angle, {100, 100, 10, 0})).torsion);
  const SectionProperties polygon = ComputeSectionProperties(PolygonOf({{{0, 0}, {10, 0}, {0, 10}}}));
  EXPECT_EQ(TorsionMethod::None, polygon.torsion);
  EXPECT_TRUE(std::isnan(polygon.J));
  // A square: β = 0.1406 (tables), a thin strip tends to b·t³/3.
  EXPECT_NEAR(0.1406 * 1e8, ComputeSectionProperties(Shape(SectionShape::Rectangle, {100, 100})).J, 0.1406e8 * 1e-3);
  // The strip is wider than high, while the 200 × 400 rectangle of the table is higher than wide,
  // so J must not depend on which side is given first. Here b·t³/3 = 333333 is reduced by 0.63 %
  // to 331233 mm⁴.
  EXPECT_NEAR(1000.0 * 1000 / 3 * (1 - 0.630 * 10 / 1000),
              ComputeSectionProperties(Shape(SectionShape::Rectangle, {1000, 10})).J, 10);
}

TEST(SectionProperties, AngleHasItsPrincipalAxes) {
  // Equal angle 100 × 100 × 10: legs 100 × 10 and 10 × 90 about the centroid (28.684, 28.684).
  const double c = 54500.0 / 1900;
  // The horizontal leg adds 100·10³/12 and the upright one 10·90³/12, each with its area times its
  // squared distance from the centroid. Together they give about 1.800e6 mm⁴, and Iy is the same
  // by symmetry.
  const double Ix = 100 * 1000 / 12.0 + 1000 * (5 - c) * (5 - c) + 10 * 729000 / 12.0 + 900 * (55 - c) * (55 - c);
  // Each leg is symmetric about its own axes and has no product of inertia there, so only the
  // distance terms remain. Both are negative and sum to about −1.066e6 mm⁴, hence the std::abs in
  // the tolerance below.
  const double Ixy = 1000 * (50 - c) * (5 - c) + 900 * (5 - c) * (55 - c);
  const SectionProperties p = ComputeSectionProperties(Shape(SectionShape::Angle, {100, 100, 10, 0}));
  EXPECT_TRUE(p.unsymmetric);
  EXPECT_NEAR(Ix, p.Ix, Ix * 1e-12);
  EXPECT_NEAR(Ixy, p.Ixy, std::abs(Ixy) * 1e-12);
  EXPECT_NEAR(45, p.alpha, 1e-9);
  // With Ix = Iy the principal moments are Ix ± |Ixy|. Ixy is negative, so Ix − Ixy is the larger
  // one: I1 is about 2.866e6 and I2 about 0.734e6 mm⁴.
  EXPECT_NEAR(Ix - Ixy, p.I1, Ix * 1e-12);
  EXPECT_NEAR(Ix + Ixy, p.I2, Ix * 1e-12);
  // An I-section has none.
  EXPECT_FALSE(ComputeSectionProperties(Shape(SectionShape::WeldedI, {400, 200, 8, 12, 0})).unsymmetric);
}

TEST(SectionProperties, RootFilletsAddTheirArea) {
  // Each fillet adds r²(1 − π/4); the chords of its arc give it 8e-5·r² more at most.
  const double fillet = 13 * 13 * (1 - kPi / 4);
  // The radius is the last dimension of all four shapes, which lets the loop clear it through
  // back(). The fillet count is the number of inner corners between web and flanges, or between
  // the legs of the angle.
  const struct {
    SectionShape shape;
    std::vector<double> dims;
    int fillets;
  } cases[] = {
      {SectionShape::WeldedI, {200, 200, 8, 12, 13}, 4},
      {SectionShape::Tee, {200, 200, 8, 12, 13}, 2},
      {SectionShape::Channel, {200, 200, 8, 12, 13}, 2},
      {SectionShape::Angle, {200, 200, 12, 13}, 1},
  };
  for (const auto& c : cases) {
    std::vector<double> plain = c.dims;
    plain.back() = 0;
    const double A = ComputeSectionProperties(Shape(c.shape, c.dims)).A;
    const double A0 = ComputeSectionProperties(Shape(c.shape, plain)).A;
    // For r = 13 a fillet has 36.27 mm². The tolerance of 1e-4·r² allows 0.0169 mm² for each, just
    // above the 0.0135 mm² that the chords may add, so a missing fillet cannot pass.
    EXPECT_NEAR(A0 + c.fillets * fillet, A, c.fillets * 13 * 13 * 1e-4) << SectionShapeOf(c.shape).key;
  }
}

TEST(SectionProperties, PolygonsGiveTheSameAsTheShapesTheyTrace) {
  // The moved rectangle is compared with one at the origin, so the centroid has to be measured
  // from the polygon's own lower left corner and a clockwise outline must not turn any sign.
  // Moments taken about the far origin would reach about 80000·1e12 = 8e16 against an Ix of
  // 1.07e9, and the rounding of that difference could exceed the tolerance of 1e-9.
  const struct {
    const char* what;
    SectionInput shape;
    std::vector<Polygon> polygons;
  } cases[] = {
      {"rectangle", Shape(SectionShape::Rectangle, {200, 400}), {{{0, 0}, {200, 0}, {200, 400}, {0, 400}}}},
      // clockwise and far from the origin
      {"rectangle moved", Shape(SectionShape::Rectangle, {200, 400}),
       {{{1e6, 1e6}, {1e6, 1e6 + 400}, {1e6 + 200, 1e6 + 400}, {1e6 + 200, 1e6}}}},
      {"T", Shape(SectionShape::Tee, {300, 200, 10, 20, 0}),
       {{{95, 0}, {105, 0}, {105, 280}, {200, 280}, {200, 300}, {0, 300}, {0, 280}, {95, 280}}}},
      {"I", Shape(SectionShape::WeldedI, {400, 200, 8, 12, 0}),
       {{{0, 0}, {200, 0}, {200, 12}, {104, 12}, {104, 388}, {200, 388}, {200, 400}, {0, 400}, {0, 388}, {96, 388},
         {96, 12}, {0, 12}}}},
      {"box", Shape(SectionShape::Box, {200, 300, 10}),
       {{{0, 0}, {200, 0}, {200, 300}, {0, 300}}, {{10, 10}, {190, 10}, {190, 290}, {10, 290}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SectionInput polygon = PolygonOf(c.polygons);
    ASSERT_EQ(L"", SectionInputError(polygon));
    const SectionProperties e = ComputeSectionProperties(c.shape), p = ComputeSectionProperties(polygon);
    // J is left out because a polygon's J is NaN, which would fail any comparison.
    const double pairs[][2] = {{e.A, p.A},   {e.xc, p.xc}, {e.yc, p.yc}, {e.Ix, p.Ix}, {e.Iy, p.Iy}, {e.Wx, p.Wx},
                               {e.Wy, p.Wy}, {e.ix, p.ix}, {e.iy, p.iy}, {e.Zx, p.Zx}, {e.Zy, p.Zy}};
    for (const auto& pair : pairs) EXPECT_NEAR(pair[0], pair[1], std::abs(pair[0]) * 1e-9);
    // All of these outlines have an axis of symmetry, so a rounding remainder in Ixy must not
    // raise the flag.
    EXPECT_FALSE(p.unsymmetric);
  }
}

TEST(SectionProperties, ShapesOfferTheirDimensionsInFormOrder) {
  // One row for each entry of SectionShapes, in the same order. The order within a row is also the
  // meaning of each index in SectionInput::dims, so swapping two symbols would change what
  // existing dimension lists say. The polygon has no dimensions and comes last.
  const std::vector<std::vector<std::wstring>> expected = {
      {L"b", L"h"}, {L"d"}, {L"D", L"t"}, {L"B", L"H", L"t"}, {L"h", L"b", L"tw", L"tf", L"r"},
      {L"h", L"b", L"tw", L"tf", L"r"}, {L"h", L"b", L"tw", L"tf", L"r"}, {L"B", L"b", L"t", L"r"}, {}};
  ASSERT_EQ(expected.size(), SectionShapes().size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const SectionShapeInfo& info = SectionShapes()[i];
    // Comparing addresses shows that both lookups return the entry of the list itself and not a
    // copy.
    EXPECT_EQ(&info, &SectionShapeOf(info.shape));
    EXPECT_EQ(&info, FindSectionShape(info.key));
    std::vector<std::wstring> symbols;
    for (const SectionDimension& d : info.dimensions) symbols.push_back(d.symbol);
    EXPECT_EQ(expected[i], symbols);
    // only the root fillet may be left empty
    for (const SectionDimension& d : info.dimensions) EXPECT_EQ(std::wstring(d.symbol) == L"r", d.optional);
  }
  // An unknown key gives a null pointer, so the result has to be checked before use.
  EXPECT_EQ(nullptr, FindSectionShape(L"hexagon"));
}

// The limits of double come from the powers involved. A circle of 1e100 needs d⁴ = 1e400, beyond
// the largest double of about 1.8e308, and a square of 1e-100 needs 1e-400, which becomes 0. A
// polygon has two messages: with corners at 1e200 the products of coordinates already overflow,
// while at 1e100 the area still fits and the second moments do not.
TEST(SectionProperties, RefusesSectionsThatCannotBe) {
  const struct {
    SectionInput input;
    const wchar_t* message;
  } cases[] = {
      {Shape(SectionShape::Rectangle, {0, 400}), L"尺寸 b 必须是大于 0 的数。"},
      {Shape(SectionShape::Rectangle, {200, -1}), L"尺寸 h 必须是大于 0 的数。"},
      {Shape(SectionShape::Circle, {NAN}), L"尺寸 d 超出数值范围或不是数字。"},
      {Shape(SectionShape::Circle, {INFINITY}), L"尺寸 d 超出数值范围或不是数字。"},
      {Shape(SectionShape::Tube, {100, 50}), L"壁厚 t 过大：两倍壁厚必须小于外径 D。"},
      {Shape(SectionShape::Box, {100, 200, 50}), L"壁厚 t 过大：两倍壁厚必须小于宽度 B 和高度 H。"},
      {Shape(SectionShape::WeldedI, {400, 200, 201, 12, 0}), L"腹板厚度 tw 不能大于翼缘宽度 b。"},
      {Shape(SectionShape::WeldedI, {400, 200, 8, 200, 0}), L"翼缘厚度 tf 过大：两倍翼缘厚度必须小于截面高度 h。"},
      {Shape(SectionShape::WeldedI, {400, 200, 8, 12, -1}), L"尺寸 r 不能小于 0。"},
      {Shape(SectionShape::WeldedI, {400, 200, 8, 12, 96.5}), L"圆角半径 r 过大：圆角放不下，r 不能大于 (b − tw)/2 和 (h − 2tf)/2。"},
      {Shape(SectionShape::WeldedI, {400, 200, 8, 12}), L"截面尺寸的个数不对。"},
      {Shape(SectionShape::Tee, {300, 200, 201, 20, 0}), L"腹板厚度 tw 不能大于翼缘宽度 b。"},
      {Shape(SectionShape::Tee, {300, 200, 10, 300, 0}), L"翼缘厚度 tf 过大：翼缘厚度必须小于截面高度 h。"},
      {Shape(SectionShape::Tee, {300, 200, 10, 20, 96}), L"圆角半径 r 过大：圆角放不下，r 不能大于 (b − tw)/2 和 h − tf。"},
      {Shape(SectionShape::Channel, {200, 75, 80, 11, 0}), L"腹板厚度 tw 不能大于翼缘宽度 b。"},
      {Shape(SectionShape::Channel, {200, 75, 9, 100, 0}), L"翼缘厚度 tf 过大：两倍翼缘厚度必须小于截面高度 h。"},
      {Shape(SectionShape::Channel, {200, 75, 9, 11, 67}), L"圆角半径 r 过大：圆角放不下，r 不能大于 b − tw 和 (h − 2tf)/2。"},
      {Shape(SectionShape::Angle, {100, 60, 61, 0}), L"肢厚 t 不能大于肢宽 B 和 b。"},
      {Shape(SectionShape::Angle, {100, 60, 10, 51}), L"圆角半径 r 过大：圆角放不下，r 不能大于 B − t 和 b − t。"},
      // properties out of the range of doubles
      {Shape(SectionShape::Rectangle, {1e200, 1}), L"尺寸过大：截面特性超出数值范围。"},
      {Shape(SectionShape::Circle, {1e100}), L"尺寸过大：截面特性超出数值范围。"},
      {Shape(SectionShape::WeldedI, {1e80, 1e80, 1e79, 1e79, 0}), L"尺寸过大：截面特性超出数值范围。"},
      {Shape(SectionShape::Rectangle, {1e-100, 1e-100}), L"尺寸过小：截面特性小到无法用数值表示。"},
      // the area itself gone to 0: the radii of gyration are 0/0
      {Shape(SectionShape::Rectangle, {1e-200, 1e-200}), L"尺寸过小：截面特性小到无法用数值表示。"},
      {Shape(SectionShape::Circle, {1e-200}), L"尺寸过小：截面特性小到无法用数值表示。"},
      {PolygonOf({{{0, 0}, {1e200, 0}, {0, 1e200}}}), L"坐标过大：截面特性超出数值范围。"},
      {PolygonOf({{{0, 0}, {1e100, 0}, {0, 1e100}}}), L"尺寸过大：截面特性超出数值范围。"},
      // polygons that are no region
      {PolygonOf({{{0, 0}, {10, 0}}}), L"外轮廓至少要有 3 个角点。"},
      {PolygonOf({{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}), L"外轮廓的边相互交叉或重叠（多边形自相交）。"},
      {PolygonOf({{{0, 0}, {100, 0}, {50, 0}}}), L"外轮廓的边相互交叉或重叠（多边形自相交）。"},
      {PolygonOf({{{0, 0}, {100, 0}, {100, 0}, {0, 100}}}), L"外轮廓的边相互交叉或重叠（多边形自相交）。"},
      {PolygonOf({{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{200, 200}, {210, 200}, {210, 210}}}), L"第 1 个孔洞不在外轮廓之内。"},
      {PolygonOf({{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{50, 50}, {150, 50}, {150, 60}}}), L"第 1 个孔洞不在外轮廓之内。"},
      {PolygonOf({{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{0, 0}, {10, 10}, {0, 10}}}), L"第 1 个孔洞不在外轮廓之内。"},
      {PolygonOf({{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{10, 10}, {20, 10}, {20, 20}}, {{12, 11}, {18, 11}, {18, 15}}}),
       L"第 1 个孔洞与第 2 个孔洞重叠。"},
      {PolygonOf({{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{10, 10}, {20, 20}, {20, 10}, {10, 20}}}),
       L"第 1 个孔洞的边相互交叉或重叠（多边形自相交）。"},
  };
  for (const auto& c : cases) {
    // The whole text is compared, so a section with several faults must keep reporting the same
    // one first.
    EXPECT_EQ(c.message, SectionInputError(c.input)) << SectionShapeOf(c.input.shape).key;
  }
}

TEST(SectionProperties, AcceptsSectionsJustShortOfTheLimits) {
  // Twice the wall is 99.8, just under the diameter of 100.
  EXPECT_EQ(L"", SectionInputError(Shape(SectionShape::Tube, {100, 49.9})));
  // Here the height is the smaller side and sets the limit; in the refused box it is the width.
  EXPECT_EQ(L"", SectionInputError(Shape(SectionShape::Box, {200, 100, 49.9})));
  // A web as wide as the flanges makes a rectangle: still a section.
  EXPECT_EQ(L"", SectionInputError(Shape(SectionShape::WeldedI, {400, 200, 200, 12, 0})));
  EXPECT_EQ(L"", SectionInputError(Shape(SectionShape::WeldedI, {400, 200, 8, 199.9, 0})));
  // The largest fillets that fit.
  EXPECT_EQ(L"", SectionInputError(Shape(SectionShape::WeldedI, {400, 200, 8, 12, 96})));
  // The radius equals the shorter leg less its thickness, 60 − 10 = 50: equality still fits.
  EXPECT_EQ(L"", SectionInputError(Shape(SectionShape::Angle, {100, 60, 10, 50})));
  // Big and small sections within the range of numbers.
  EXPECT_EQ(L"", SectionInputError(Shape(SectionShape::Rectangle, {1e50, 1e50})));
  // The fourth power is 1e-200, still well inside the range of double, as is the 1e200 of the case
  // before.
  EXPECT_EQ(L"", SectionInputError(Shape(SectionShape::Rectangle, {1e-50, 1e-50})));
  // A hole touching nothing, a concave outline.
  EXPECT_EQ(L"", SectionInputError(PolygonOf({{{0, 0}, {100, 0}, {100, 100}, {50, 40}, {0, 100}}, {{40, 10}, {60, 10}, {50, 30}}})));
}

TEST(SectionProperties, ParsesCornersAndReadsBackWhatItWrites) {
  Region region;
  std::wstring error;
  // A semicolon and a line break both end a polygon, and the full-width comma separates like the
  // plain one. The first polygon becomes the outline, the next two the holes.
  ASSERT_TRUE(ParseRegion(L"0,0 200,0 200,400 0,400; 10，10 20,10 20,20\n30,30 40,30 35,0.1", region, error)) << error;
  ASSERT_EQ(4u, region.outline.size());
  ASSERT_EQ(2u, region.holes.size());
  EXPECT_EQ(0.1, region.holes[1][2].y);
  Region again;
  ASSERT_TRUE(ParseRegion(RegionText(region), again, error));
  // Equal texts prove little if both were written with too few digits, so the 0.1 is also checked
  // as a number.
  EXPECT_EQ(RegionText(region), RegionText(again));
  EXPECT_EQ(0.1, again.holes[1][2].y);

  // The first text has five numbers, which leaves the last corner without its y. 1e999 exceeds the
  // range of double and is refused as no number rather than read as infinity. The last text holds
  // separators alone, so there is no outline.
  const struct {
    const wchar_t* text;
    const wchar_t* message;
  } bad[] = {
      {L"0,0 10,0 10", L"坐标的个数是奇数：每个角点要有 x 和 y。"},
      {L"0,0 a,0 10,10", L"坐标“a”不是数字。"},
      {L"0,0 1e999,0 10,10", L"坐标“1e999”不是数字。"},
      {L" ; \n", L"请输入外轮廓的角点坐标。"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(ParseRegion(c.text, region, error));
    EXPECT_EQ(c.message, error);
  }
}
