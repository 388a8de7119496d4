// Draws bitmap 836 of the interpolation page: on a black ground a red line rising from lower left
// to upper right, three yellow dots on it labelled "(X1,Y1)", "(X,Y)" and "(X2,Y2)".
// Writes it as a 256-colour BMP with RLE8 compression, and as a C++ byte array.
//
//   make_bitmap836 OUT.bmp OUT.cpp
//
// Everything is drawn with integer steps and a built-in pixel font, so the output is the same
// byte for byte on every machine.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 210;
constexpr int kHeight = 180;

enum Colour : std::uint8_t { kBlack = 0, kRed = 1, kYellow = 2 };

// Pixels, top row first; one palette index each.
using Canvas = std::vector<std::uint8_t>;

void Plot(Canvas& canvas, int x, int y, std::uint8_t colour)
{
  if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) canvas[y * kWidth + x] = colour;
}

// A line two pixels thick, by Bresenham's steps.
void DrawLine(Canvas& canvas, int x0, int y0, int x1, int y1, std::uint8_t colour)
{
  const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
  const int dy = y1 > y0 ? y0 - y1 : y1 - y0;  // -|y1 - y0|
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Plot(canvas, x0, y0, colour);
    Plot(canvas, x0, y0 + 1, colour);
    if (x0 == x1 && y0 == y1) break;
    const int twice = 2 * error;
    if (twice >= dy) { error += dy; x0 += sx; }
    if (twice <= dx) { error += dx; y0 += sy; }
  }
}

void DrawDot(Canvas& canvas, int cx, int cy, int radius, std::uint8_t colour)
{
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x)
      if (x * x + y * y <= radius * radius) Plot(canvas, cx + x, cy + y, colour);
}

// A 5 x 7 pixel font holding the characters of the labels; each row's bits read left to right.
struct Glyph {
  char ch;
  std::array<std::uint8_t, 7> rows;
};
constexpr std::array<Glyph, 7> kFont = {{
    {'(', {0b00010, 0b00100, 0b01000, 0b01000, 0b01000, 0b00100, 0b00010}},
    {')', {0b01000, 0b00100, 0b00010, 0b00010, 0b00010, 0b00100, 0b01000}},
    {',', {0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b00100, 0b01000}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
}};
constexpr int kAdvance = 6;

void DrawText(Canvas& canvas, int left, int top, const std::string& text, std::uint8_t colour)
{
  for (char ch : text) {
    for (const Glyph& glyph : kFont) {
      if (glyph.ch != ch) continue;
      for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
          if (glyph.rows[row] & (0b10000 >> column)) Plot(canvas, left + column, top + row, colour);
    }
    left += kAdvance;
  }
}

Canvas DrawPicture()
{
  Canvas canvas(kWidth * kHeight, kBlack);
  // The line runs from (20, 160) to (190, 20); the dots lie on it at 2/10, 5/10 and 8/10.
  DrawLine(canvas, 20, 160, 190, 20, kRed);
  struct Point {
    int x, y;
    const char* label;
  };
  const Point points[] = {{54, 132, "(X1,Y1)"}, {105, 90, "(X,Y)"}, {156, 48, "(X2,Y2)"}};
  for (const Point& point : points) {
    DrawDot(canvas, point.x, point.y, 3, kYellow);
    DrawText(canvas, point.x + 6, point.y + 5, point.label, kYellow);
  }
  return canvas;
}

// RLE8: each row bottom-up as runs of (count, index), an end-of-line mark after each row and an
// end-of-bitmap mark at the end.
std::vector<std::uint8_t> EncodeRle8(const Canvas& canvas)
{
  std::vector<std::uint8_t> out;
  for (int y = kHeight - 1; y >= 0; --y) {
    const std::uint8_t* row = &canvas[y * kWidth];
    for (int x = 0; x < kWidth;) {
      int run = 1;
      while (x + run < kWidth && run < 255 && row[x + run] == row[x]) ++run;
      out.push_back(static_cast<std::uint8_t>(run));
      out.push_back(row[x]);
      x += run;
    }
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);
  }
  return out;
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

std::vector<std::uint8_t> MakeBmpFile(const std::vector<std::uint8_t>& pixels)
{
  constexpr std::uint32_t kFileHeaderSize = 14, kInfoHeaderSize = 40, kPaletteSize = 256 * 4;
  constexpr std::uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;
  constexpr std::uint32_t kBiRle8 = 1;
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, kPixelOffset + static_cast<std::uint32_t>(pixels.size()));
  Put32(out, 0);
  Put32(out, kPixelOffset);

  Put32(out, kInfoHeaderSize);
  Put32(out, kWidth);
  Put32(out, kHeight);
  Put16(out, 1);  // planes
  Put16(out, 8);  // bits per pixel
  Put32(out, kBiRle8);
  Put32(out, static_cast<std::uint32_t>(pixels.size()));
  Put32(out, 2835);  // 72 dpi, in pixels per metre
  Put32(out, 2835);
  Put32(out, 256);  // colours used
  Put32(out, 0);

  // Palette entries are blue, green, red, reserved; entries past yellow stay black.
  const std::uint8_t palette[][3] = {{0, 0, 0}, {0, 0, 255}, {0, 255, 255}};
  for (int index = 0; index < 256; ++index) {
    const std::uint8_t* bgr = index < 3 ? palette[index] : palette[0];
    out.insert(out.end(), bgr, bgr + 3);
    out.push_back(0);
  }
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

std::string MakeByteArraySource(const std::vector<std::uint8_t>& bytes)
{
  std::string text =
      "// Written by make_bitmap836: the BMP file image of bitmap 836.\n"
      "#include \"resources/ModuleResources.h\"\n\n"
      "extern const unsigned char g_Bitmap836[] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%u,", bytes[i]);
    text += (i % 20 == 0) ? "\n    " : " ";
    text += number;
  }
  text += "\n};\nextern const size_t g_Bitmap836Size = sizeof g_Bitmap836;\n";
  return text;
}

bool WriteFile(const char* path, const void* data, size_t size)
{
  std::ofstream file(path, std::ios::binary);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::cerr << "usage: make_bitmap836 OUT.bmp OUT.cpp\n";
    return 2;
  }
  const std::vector<std::uint8_t> bmp = MakeBmpFile(EncodeRle8(DrawPicture()));
  const std::string source = MakeByteArraySource(bmp);
  if (!WriteFile(argv[1], bmp.data(), bmp.size())) {
    std::cerr << "make_bitmap836: cannot write " << argv[1] << "\n";
    return 1;
  }
  if (!WriteFile(argv[2], source.data(), source.size())) {
    std::cerr << "make_bitmap836: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
