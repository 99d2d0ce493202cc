#include "icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kSide = 32;
constexpr int kSamples = 4;  // Along each side of a pixel.

struct Spot {
  bool InBox(double left, double top, double right, double bottom) const {
    return x >= left && x < right && y >= top && y < bottom;
  }

  bool OnStroke(Spot from, Spot to) const {
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double along = std::clamp(((x - from.x) * dx + (y - from.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - from.x - along * dx, y - from.y - along * dy) < 1.1;
  }

  double x, y;
};

bool IsInside(IconShape shape, Spot spot) {
  switch (shape) {
    case IconShape::kBank:
      return (spot.y < 11 && spot.y > 2 + 0.6 * std::abs(spot.x - 16)) ||
             (spot.InBox(5, 13, 27, 24) && std::fmod(spot.x - 5, 6) < 4) || spot.InBox(2, 26, 30, 30);
    case IconShape::kPlus: return spot.InBox(10, 15, 22, 17) || spot.InBox(15, 10, 17, 22);
    case IconShape::kTick:
      return spot.OnStroke({11, 16.5}, {14.5, 20}) || spot.OnStroke({14.5, 20}, {21, 12});
    case IconShape::kPrinter:
      return spot.InBox(12, 8, 20, 12) || (spot.InBox(8, 13, 24, 21) && !spot.InBox(11, 17, 21, 21)) ||
             spot.InBox(12, 18, 20, 24);
  }
  return false;
}

}  // namespace

HICON MakeIcon(IconShape shape, uint32_t color) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      uint32_t covered = 0;
      for (int i = 0; i < kSamples * kSamples; ++i) {
        covered +=
            IsInside(shape, {x + (i % kSamples + 0.5) / kSamples, y + (i / kSamples + 0.5) / kSamples});
      }
      pixels.push_back(covered * 255 / (kSamples * kSamples) << 24 | color);
    }
  }
  return Platform::CreateIcon(kSide, kSide, pixels);
}
