#include "vxtools/drawing/icon_shadow.h"

#include <cmath>
#include <vector>

#include "vxbasekit/ops.h"

namespace {

constexpr float kDeepestAlpha = 172;

// The 2 * radius + 1 weights of a bell curve, which add up to 1.
std::vector<float> GaussianKernel(int radius) {
  std::vector<float> kernel(2 * size_t(radius) + 1);
  float oneSide = 0;
  for (int i = 0; i <= radius; ++i) {
    const float weight = std::exp(-(float(i) * float(i)) / (float(radius) * float(radius)));
    kernel[radius - i] = kernel[radius + i] = weight;
    if (i > 0) oneSide += weight;
  }
  const float total = kernel[radius] + 2 * oneSide;
  for (float& weight : kernel) weight /= total;
  return kernel;
}

// Adds `amount`, spread by the kernel, to the values that lie `stride` apart from `first` on.
void Spread(float amount, const std::vector<float>& kernel, float* first, size_t stride) {
  for (size_t i = 0; i < kernel.size(); ++i) first[i * stride] += amount * kernel[i];
}

}  // namespace

Gdiplus::Bitmap* CreateShadow(HICON hIcon, int radius) {
  if (!VX_VERIFY(hIcon != NULL) || !VX_VERIFY(radius > 0)) return nullptr;
  const Gdiplus::Bitmap icon(hIcon);
  const int width = icon.GetWidth();
  const int height = icon.GetHeight();
  if (!VX_VERIFY(width > 0) || !VX_VERIFY(height > 0)) return nullptr;

  const std::vector<float> kernel = GaussianKernel(radius);
  const int shadowWidth = width + 2 * radius;
  const int shadowHeight = height + 2 * radius;
  const auto at = [&](int x, int y) { return size_t(y) * shadowWidth + x; };

  // The blur is separable: each row of the icon is spread sideways, and the result up and down.
  std::vector<float> depth(at(0, shadowHeight));
  for (int y = 0; y < height; ++y) {
    std::vector<float> row(shadowWidth);
    for (int x = 0; x < width; ++x) {
      Gdiplus::Color color;
      icon.GetPixel(x, y, &color);
      if (color.GetA() != 0) Spread(1, kernel, &row[x], 1);
    }
    for (int x = 0; x < shadowWidth; ++x) Spread(row[x], kernel, &depth[at(x, y)], shadowWidth);
  }

  auto* shadow = new Gdiplus::Bitmap(shadowWidth, shadowHeight);
  for (int y = 0; y < shadowHeight; ++y) {
    for (int x = 0; x < shadowWidth; ++x) {
      shadow->SetPixel(x, y, {static_cast<BYTE>(depth[at(x, y)] * kDeepestAlpha), 0, 0, 0});
    }
  }
  return shadow;
}
