#include "SectionProperties.h"

#include <cmath>
#include <numbers>

const std::vector<SectionShapeInfo>& SectionShapes() {
  static const std::vector<SectionShapeInfo> shapes = {
      {SectionShape::Rectangle, L"rectangle", L"矩形", {L"b", L"h"}},
      {SectionShape::Circle, L"circle", L"圆形", {L"d"}},
      {SectionShape::Tube, L"tube", L"圆管", {L"D", L"t"}},
      {SectionShape::Box, L"box", L"矩形管", {L"B", L"H", L"t"}},
      {SectionShape::WeldedI, L"welded-i", L"焊接工字形", {L"h", L"b", L"tw", L"tf"}},
  };
  return shapes;
}

const SectionShapeInfo& SectionShapeOf(SectionShape shape) {
  return SectionShapes()[static_cast<size_t>(shape)];
}

const SectionShapeInfo* FindSectionShape(const std::wstring& key) {
  for (const SectionShapeInfo& info : SectionShapes()) {
    if (key == info.key) return &info;
  }
  return nullptr;
}

std::wstring SectionDimensionError(SectionShape shape, const std::vector<double>& dims) {
  const SectionShapeInfo& info = SectionShapeOf(shape);
  if (dims.size() != info.dimensions.size()) return L"截面尺寸的个数不对。";
  for (size_t i = 0; i < dims.size(); ++i) {
    if (!std::isfinite(dims[i]) || dims[i] <= 0) {
      return std::wstring(L"尺寸 ") + info.dimensions[i] + L" 必须是大于 0 的数。";
    }
  }
  switch (shape) {
    case SectionShape::Rectangle:
    case SectionShape::Circle:
      break;
    case SectionShape::Tube:
      if (2 * dims[1] >= dims[0]) return L"壁厚 t 过大：两倍壁厚必须小于外径 D。";
      break;
    case SectionShape::Box:
      if (2 * dims[2] >= dims[0] || 2 * dims[2] >= dims[1]) {
        return L"壁厚 t 过大：两倍壁厚必须小于宽度 B 和高度 H。";
      }
      break;
    case SectionShape::WeldedI:
      if (dims[2] > dims[1]) return L"腹板厚度 tw 不能大于翼缘宽度 b。";
      if (2 * dims[3] >= dims[0]) return L"翼缘厚度 tf 过大：两倍翼缘厚度必须小于截面高度 h。";
      break;
  }
  return {};
}

namespace {

// A doubly symmetric section of bounding box width × height: the centroid is the box's centre,
// W = I / (half the extent) and i = sqrt(I / A).
SectionProperties Symmetric(double width, double height, double A, double Ix, double Iy) {
  return {A, width / 2, height / 2, Ix, Iy, Ix / (height / 2), Iy / (width / 2), std::sqrt(Ix / A),
          std::sqrt(Iy / A)};
}

// Solid rectangle b × h: A = b·h, Ix = b·h³/12, Iy = h·b³/12.
SectionProperties SolidRectangle(double b, double h) {
  return Symmetric(b, h, b * h, b * h * h * h / 12, h * b * b * b / 12);
}

// Solid circle of diameter d: A = π·d²/4, I = π·d⁴/64.
double CircleArea(double d) { return std::numbers::pi * d * d / 4; }
double CircleInertia(double d) { return std::numbers::pi * d * d * d * d / 64; }

}  // namespace

SectionProperties ComputeSectionProperties(SectionShape shape, const std::vector<double>& dims) {
  switch (shape) {
    case SectionShape::Rectangle:
      return SolidRectangle(dims[0], dims[1]);
    case SectionShape::Circle: {
      const double d = dims[0];
      return Symmetric(d, d, CircleArea(d), CircleInertia(d), CircleInertia(d));
    }
    case SectionShape::Tube: {
      // outer circle D less the hole d = D − 2t
      const double D = dims[0], d = D - 2 * dims[1];
      const double I = CircleInertia(D) - CircleInertia(d);
      return Symmetric(D, D, CircleArea(D) - CircleArea(d), I, I);
    }
    case SectionShape::Box: {
      // outer rectangle B × H less the hole (B − 2t) × (H − 2t)
      const double B = dims[0], H = dims[1], t = dims[2];
      const SectionProperties outer = SolidRectangle(B, H), hole = SolidRectangle(B - 2 * t, H - 2 * t);
      return Symmetric(B, H, outer.A - hole.A, outer.Ix - hole.Ix, outer.Iy - hole.Iy);
    }
    case SectionShape::WeldedI: {
      // Ix: the box h × b less the two gaps beside the web, (b − tw) × (h − 2tf);
      // Iy: two flanges tf × b and the web (h − 2tf) × tw, all centred on the y axis.
      const double h = dims[0], b = dims[1], tw = dims[2], tf = dims[3];
      const double hw = h - 2 * tf;
      const double A = 2 * b * tf + hw * tw;
      const double Ix = (b * h * h * h - (b - tw) * hw * hw * hw) / 12;
      const double Iy = (2 * tf * b * b * b + hw * tw * tw * tw) / 12;
      return Symmetric(b, h, A, Ix, Iy);
    }
  }
  return {};
}
