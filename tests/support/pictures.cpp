#include "support/pictures.h"

#include <algorithm>
#include <map>

#include "vxplatform/graphics/images.h"
#include "vxplatform/graphics/shapes.h"

namespace Support {
namespace {

const std::map<char, COLORREF> kLegend = {{'.', kWhite}, {'#', kBlack}, {'r', kRed},
                                          {'g', kGreen}, {'b', kBlue},  {'o', kGray}};

uint32_t RgbOf(char symbol) {
  const COLORREF color = kLegend.at(symbol);
  return GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
}

}  // namespace

std::vector<COLORREF> PixelsOf(HDC dc, const RECT& rect) {
  std::vector<COLORREF> pixels;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  return pixels;
}

Sketch SketchOf(HDC dc, const RECT& rect) {
  Sketch sketch;
  for (int y = rect.top; y < rect.bottom; ++y) {
    std::string& row = sketch.emplace_back();
    for (const COLORREF pixel : PixelsOf(dc, {rect.left, y, rect.right, y + 1})) {
      const auto known =
          std::ranges::find_if(kLegend, [&](const auto& entry) { return entry.second == pixel; });
      row += known == kLegend.end() ? '?' : known->first;
    }
  }
  return sketch;
}

RECT InkBounds(HDC dc, const RECT& rect) {
  RECT ink = {rect.right, rect.bottom, rect.left, rect.top};
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (GetPixel(dc, x, y) == kWhite) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), y + 1};
    }
  }
  return ink.left < ink.right ? ink : RECT{};
}

HBITMAP BitmapOf(const Sketch& sketch) {
  std::vector<uint32_t> pixels;
  for (const std::string& row : sketch) std::ranges::transform(row, std::back_inserter(pixels), RgbOf);
  return CreateBitmap(static_cast<int>(sketch[0].size()), static_cast<int>(sketch.size()), 1, 32,
                      pixels.data());
}

HICON IconOf(const Sketch& sketch) {
  constexpr int kSide = 32;
  std::vector<uint32_t> pixels(kSide * kSide);
  for (size_t y = 0; y < sketch.size(); ++y) {
    for (size_t x = 0; x < sketch[y].size(); ++x) {
      if (sketch[y][x] != ' ') pixels[y * kSide + x] = 0xFF000000 | RgbOf(sketch[y][x]);
    }
  }
  return Platform::CreateIcon(kSide, kSide, pixels);
}

std::string PackedDibOf(const Sketch& sketch) {
  const BITMAPINFOHEADER header = {sizeof header, static_cast<LONG>(sketch[0].size()),
                                   static_cast<LONG>(sketch.size()), 1, 24};
  std::string dib(reinterpret_cast<const char*>(&header), sizeof header);
  for (auto row = sketch.rbegin(); row != sketch.rend(); ++row) {
    for (const char symbol : *row) {
      const uint32_t pixel = RgbOf(symbol);
      dib.append(reinterpret_cast<const char*>(&pixel), 3);
    }
    dib.resize((dib.size() + 3) / 4 * 4);
  }
  return dib;
}

HFONT FixedWidthFont() {
  const LOGFONTA description = {.lfHeight = 16, .lfFaceName = "Courier New"};
  return CreateFontIndirectA(&description);
}

Sheet::Sheet(const Sketch& sketch)
    : m_bounds{0, 0, static_cast<LONG>(sketch[0].size()), static_cast<LONG>(sketch.size())} {
  const HBITMAP bitmap = BitmapOf(sketch);
  SelectObject(m_dc, bitmap);
  DeleteObject(bitmap);
}

}  // namespace Support
