// Bitmap 836: a 210 x 180, 256-colour, RLE8 BMP of a red line with three labelled yellow dots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

#include <QByteArray>
#include <QImage>

#include "resources/ModuleResources.h"

namespace {

std::uint32_t Read32(size_t offset)
{
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | g_Bitmap836[offset + i];
  return value;
}

std::uint16_t Read16(size_t offset) { return static_cast<std::uint16_t>(g_Bitmap836[offset] | g_Bitmap836[offset + 1] << 8); }

TEST(Bitmap836, IsA256ColourRle8BmpOf210By180)
{
  ASSERT_GT(g_Bitmap836Size, 54u + 1024u);
  EXPECT_EQ(std::memcmp(g_Bitmap836, "BM", 2), 0);
  EXPECT_EQ(Read32(2), g_Bitmap836Size);
  EXPECT_EQ(Read32(10), 54u + 1024u);  // pixels follow the headers and the 256-entry palette
  EXPECT_EQ(Read32(14), 40u);
  EXPECT_EQ(Read32(18), 210u);
  EXPECT_EQ(Read32(22), 180u);  // positive: rows bottom-up, as RLE requires
  EXPECT_EQ(Read16(28), 8u);
  EXPECT_EQ(Read32(30), 1u);  // BI_RLE8
  EXPECT_EQ(Read32(34), g_Bitmap836Size - 54u - 1024u);
  EXPECT_EQ(Read32(46), 256u);
  // The encoded pixels end with the end-of-bitmap mark.
  EXPECT_EQ(g_Bitmap836[g_Bitmap836Size - 2], 0);
  EXPECT_EQ(g_Bitmap836[g_Bitmap836Size - 1], 1);
}

class Bitmap836Picture : public ::testing::Test {
 protected:
  void SetUp() override
  {
    image_ = QImage::fromData(QByteArray(reinterpret_cast<const char*>(g_Bitmap836), static_cast<int>(g_Bitmap836Size)),
                              "BMP");
    ASSERT_FALSE(image_.isNull()) << "Qt cannot decode the bitmap";
  }
  QRgb At(int x, int y) const { return image_.pixel(x, y) & 0xFFFFFF; }

  // The pixels of a colour, as (x, y).
  std::vector<std::pair<int, int>> PixelsOf(QRgb colour) const
  {
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (At(x, y) == colour) pixels.emplace_back(x, y);
    return pixels;
  }

  bool RedInColumn(int x, int top, int bottom) const
  {
    for (int y = top; y <= bottom; ++y)
      if (At(x, y) == kRed) return true;
    return false;
  }

  static constexpr QRgb kBlack = 0x000000, kRed = 0xFF0000, kYellow = 0xFFFF00;
  QImage image_;
};

TEST_F(Bitmap836Picture, HasOnlyBlackRedAndYellowOnABlackGround)
{
  EXPECT_EQ(image_.size(), QSize(210, 180));
  std::set<QRgb> colours;
  for (int y = 0; y < image_.height(); ++y)
    for (int x = 0; x < image_.width(); ++x) colours.insert(At(x, y));
  EXPECT_EQ(colours, (std::set<QRgb>{kBlack, kRed, kYellow}));
  EXPECT_GT(PixelsOf(kBlack).size(), 210u * 180u * 9 / 10);
  for (auto [x, y] : {std::pair{0, 0}, {209, 0}, {0, 179}, {209, 179}}) EXPECT_EQ(At(x, y), kBlack);
}

TEST_F(Bitmap836Picture, RedLineRisesFromLowerLeftToUpperRight)
{
  const auto red = PixelsOf(kRed);
  ASSERT_FALSE(red.empty());
  const auto [left, right] = std::minmax_element(red.begin(), red.end());
  EXPECT_LT(left->first, 210 / 4);
  EXPECT_GT(left->second, 180 * 3 / 4);
  EXPECT_GT(right->first, 210 * 3 / 4);
  EXPECT_LT(right->second, 180 / 4);
}

// Three dots on the line, in its lower, middle and upper part, each with a label to its right.
TEST_F(Bitmap836Picture, ThreeYellowDotsOnTheLineCarryLabels)
{
  const int dots[][2] = {{54, 132}, {105, 90}, {156, 48}};
  for (const auto& dot : dots) {
    SCOPED_TRACE(testing::Message() << dot[0] << "," << dot[1]);
    EXPECT_EQ(At(dot[0], dot[1]), kYellow);
    // The line runs through the dot: red ten columns before it, lower, and ten after it, higher.
    EXPECT_TRUE(RedInColumn(dot[0] - 10, dot[1] + 5, dot[1] + 12));
    EXPECT_TRUE(RedInColumn(dot[0] + 10, dot[1] - 12, dot[1] - 5));
    int labelPixels = 0;
    for (int y = dot[1] + 4; y < dot[1] + 14; ++y)
      for (int x = dot[0] + 6; x < std::min(dot[0] + 48, 210); ++x) labelPixels += At(x, y) == kYellow;
    EXPECT_GT(labelPixels, 40);
  }
}

}  // namespace
