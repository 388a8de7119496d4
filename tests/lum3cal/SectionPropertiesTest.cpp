#include <gtest/gtest.h>

#include <cmath>

#include <lum3cal/SectionProperties.h>

namespace {

struct PropertiesCase {
  SectionShape shape;
  std::vector<double> dims;
  SectionProperties expected;
};

// Expected values worked out by hand; the box and the I-section by Steiner's theorem over
// their plates (the code subtracts the hollow from the bounding rectangle instead).
const PropertiesCase kCases[] = {
    // b × h = 200 × 400: A = bh, Ix = bh³/12, Wx = bh²/6, ix = h/√12
    {SectionShape::Rectangle, {200, 400},
     {80000, 100, 200, 1066666666.6666667, 266666666.66666667, 5333333.3333333, 2666666.6666667, 115.47005383792516,
      57.73502691896258}},
    // d = 100: A = πd²/4, I = πd⁴/64, W = πd³/32, i = d/4
    {SectionShape::Circle, {100}, {7853.981633974483, 50, 50, 4908738.521234051, 4908738.521234051,
                                   98174.77042468103, 98174.77042468103, 25, 25}},
    // D = 100, t = 10: A = π(100² − 80²)/4 = 900π, I = π(100⁴ − 80⁴)/64 = 922500π, i = √(D² + d²)/4
    {SectionShape::Tube, {100, 10}, {2827.4333882308138, 50, 50, 2898119.222936584, 2898119.222936584,
                                     57962.384458731685, 57962.384458731685, 32.01562118716424, 32.01562118716424}},
    // B × H × t = 200 × 300 × 10: flanges 200 × 10 at ±145, webs 10 × 280 at ±95
    {SectionShape::Box, {200, 300, 10},
     {9600, 100, 150, 120720000, 63920000, 804800, 639200, 112.13830746002903, 81.59861109929098}},
    // h, b, tw, tf = 400, 200, 8, 12: flanges 200 × 12 at ±194, web 8 × 376
    {SectionShape::WeldedI, {400, 200, 8, 12},
     {7808, 100, 200, 216148650.66666667, 16016042.666666667, 1080743.2533333333, 160160.42666666667,
      166.38200827492022, 45.290561629081125}},
};

void ExpectNear(double expected, double actual, const char* what) {
  EXPECT_NEAR(expected, actual, std::abs(expected) * 1e-12) << what;
}

}  // namespace

TEST(SectionProperties, MatchHandComputedValuesForEveryShape) {
  for (const PropertiesCase& c : kCases) {
    SCOPED_TRACE(SectionShapeOf(c.shape).name);
    ASSERT_EQ(L"", SectionDimensionError(c.shape, c.dims));
    const SectionProperties p = ComputeSectionProperties(c.shape, c.dims);
    ExpectNear(c.expected.A, p.A, "A");
    ExpectNear(c.expected.xc, p.xc, "xc");
    ExpectNear(c.expected.yc, p.yc, "yc");
    ExpectNear(c.expected.Ix, p.Ix, "Ix");
    ExpectNear(c.expected.Iy, p.Iy, "Iy");
    ExpectNear(c.expected.Wx, p.Wx, "Wx");
    ExpectNear(c.expected.Wy, p.Wy, "Wy");
    ExpectNear(c.expected.ix, p.ix, "ix");
    ExpectNear(c.expected.iy, p.iy, "iy");
  }
}

TEST(SectionProperties, ShapesOfferTheirDimensionsInFormOrder) {
  ASSERT_EQ(5u, SectionShapes().size());
  const std::vector<std::vector<std::wstring>> expected = {
      {L"b", L"h"}, {L"d"}, {L"D", L"t"}, {L"B", L"H", L"t"}, {L"h", L"b", L"tw", L"tf"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const SectionShapeInfo& info = SectionShapes()[i];
    EXPECT_EQ(&info, &SectionShapeOf(info.shape));
    EXPECT_EQ(&info, FindSectionShape(info.key));
    EXPECT_EQ(expected[i], std::vector<std::wstring>(info.dimensions.begin(), info.dimensions.end()));
  }
  EXPECT_EQ(nullptr, FindSectionShape(L"hexagon"));
}

TEST(SectionProperties, RefusesDimensionsThatDescribeNoSection) {
  struct Refused {
    SectionShape shape;
    std::vector<double> dims;
    const wchar_t* message;
  };
  const Refused cases[] = {
      {SectionShape::Rectangle, {0, 400}, L"尺寸 b 必须是大于 0 的数。"},
      {SectionShape::Rectangle, {200, -1}, L"尺寸 h 必须是大于 0 的数。"},
      {SectionShape::Circle, {NAN}, L"尺寸 d 必须是大于 0 的数。"},
      {SectionShape::Circle, {INFINITY}, L"尺寸 d 必须是大于 0 的数。"},
      {SectionShape::Tube, {100, 50}, L"壁厚 t 过大：两倍壁厚必须小于外径 D。"},
      {SectionShape::Tube, {100, 60}, L"壁厚 t 过大：两倍壁厚必须小于外径 D。"},
      {SectionShape::Box, {200, 100, 50}, L"壁厚 t 过大：两倍壁厚必须小于宽度 B 和高度 H。"},
      {SectionShape::Box, {100, 200, 50}, L"壁厚 t 过大：两倍壁厚必须小于宽度 B 和高度 H。"},
      {SectionShape::WeldedI, {400, 200, 201, 12}, L"腹板厚度 tw 不能大于翼缘宽度 b。"},
      {SectionShape::WeldedI, {400, 200, 8, 200}, L"翼缘厚度 tf 过大：两倍翼缘厚度必须小于截面高度 h。"},
      {SectionShape::WeldedI, {400, 200, 8, 0}, L"尺寸 tf 必须是大于 0 的数。"},
      {SectionShape::WeldedI, {400, 200, 8}, L"截面尺寸的个数不对。"},
  };
  for (const Refused& c : cases) {
    EXPECT_EQ(c.message, SectionDimensionError(c.shape, c.dims)) << SectionShapeOf(c.shape).key;
  }
}

TEST(SectionProperties, AcceptsSectionsJustShortOfTheLimits) {
  EXPECT_EQ(L"", SectionDimensionError(SectionShape::Tube, {100, 49.9}));
  EXPECT_EQ(L"", SectionDimensionError(SectionShape::Box, {200, 100, 49.9}));
  // A web as wide as the flanges makes a rectangle: still a section.
  EXPECT_EQ(L"", SectionDimensionError(SectionShape::WeldedI, {400, 200, 200, 12}));
  EXPECT_EQ(L"", SectionDimensionError(SectionShape::WeldedI, {400, 200, 8, 199.9}));
}
