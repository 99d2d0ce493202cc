/*
 * Keeps the state of the one screen that these GDI calls consult: its resolution and depth, its
 * system colours and its system palette. The Platform setters change that shared state and the
 * query functions read it. A logical palette travels from CreatePalette to RealizePalette, which
 * copies its entries between the fixed ends of the system palette, where GetSystemPaletteEntries
 * finds them. Functions that take a device context answer 0 or false when the handle is not that
 * of a living one.
 */
#include "vxplatform/graphics/display.h"

#include <algorithm>
#include <array>

#include "graphics/context.h"

using namespace Platform;

namespace {

constexpr int kPaletteDepth = 8;

// The first half opens the system palette and the second half closes it.
constexpr PALETTEENTRY kStaticColors[] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                          {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                          {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                          {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                          {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
constexpr size_t kStaticColorsPerEnd = std::size(kStaticColors) / 2;

struct Display {
  constexpr Display() {
    colors[COLOR_SCROLLBAR] = RGB(200, 200, 200);
    colors[COLOR_ACTIVECAPTION] = RGB(153, 180, 209);
    colors[COLOR_INACTIVECAPTION] = RGB(191, 205, 219);
    colors[COLOR_WINDOW] = RGB(255, 255, 255);
    colors[COLOR_HIGHLIGHT] = RGB(0, 120, 215);
    colors[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
    colors[COLOR_BTNFACE] = RGB(240, 240, 240);
    colors[COLOR_BTNSHADOW] = RGB(160, 160, 160);
    colors[COLOR_GRAYTEXT] = RGB(109, 109, 109);
    colors[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);

    // The entries between the two ends stay zero until a palette is realized.
    const std::span statics(kStaticColors);
    std::ranges::copy(statics.first(kStaticColorsPerEnd), palette.begin());
    std::ranges::copy(statics.last(kStaticColorsPerEnd), palette.end() - kStaticColorsPerEnd);
  }

  bool HasPalette() const { return mode.bitsPerPixel == kPaletteDepth; }
  bool HasColor(int index) const { return index >= 0 && index < std::ssize(colors); }

  DisplayMode mode;
  std::array<COLORREF, COLOR_BTNHIGHLIGHT + 1> colors = {};
  std::array<PALETTEENTRY, LOGPALETTE::kMaxEntries> palette = {};
};

// Initialised at compile time, so constructors of static objects elsewhere can already query it.
constinit Display display;

// An 8-bit screen reports just its 20 fixed colours, a shallower one all it can show, such as 16
// for 4 bits, and a deeper one -1.
int ColorCount() {
  if (display.HasPalette()) return std::size(kStaticColors);
  return display.mode.bitsPerPixel < kPaletteDepth ? 1 << display.mode.bitsPerPixel : -1;
}

UINT CopyEntries(std::span<const PALETTEENTRY> all, UINT first, UINT count, PALETTEENTRY* out) {
  if (!out || first >= all.size()) return 0;
  // Subtracting `first` from the size cannot wrap, as it was checked above, while adding it to
  // `count` could. Of 20 entries, first 18 and count 5 give 2.
  const auto wanted = all.subspan(first, std::min<size_t>(count, all.size() - first));
  std::ranges::copy(wanted, out);
  return static_cast<UINT>(wanted.size());
}

}  // namespace

void Platform::SetDisplayMode(DisplayMode mode) {
  // A depth of at least 1 also keeps the shift in ColorCount from being negative.
  display.mode = {std::max(mode.pixelsPerInch, 1), std::max(mode.bitsPerPixel, 1)};
}

void Platform::SetSystemColor(int index, COLORREF color) {
  if (display.HasColor(index)) display.colors[index] = color;
}

// An unknown index gives 0, which is also the value of black.
COLORREF GetSysColor(int index) { return display.HasColor(index) ? display.colors[index] : 0; }

int GetDeviceCaps(HDC dc, int index) {
  if (!Find<Context>(dc)) return 0;
  switch (index) {
    case BITSPIXEL: return display.mode.bitsPerPixel;
    case NUMCOLORS: return ColorCount();
    case LOGPIXELSX:
    case LOGPIXELSY: return display.mode.pixelsPerInch;
    default: return 0;
  }
}

HPALETTE Platform::StockPalette() {
  static const HPALETTE palette =
      CreateStock<Palette>(std::vector(std::begin(kStaticColors), std::end(kStaticColors)));
  return palette;
}

HPALETTE CreatePalette(const LOGPALETTE* description) {
  if (!description || description->palVersion != LOGPALETTE::kVersion) return nullptr;
  if (description->palNumEntries == 0 || description->palNumEntries > LOGPALETTE::kMaxEntries) return nullptr;
  // The entries are copied, so the caller may free the description afterwards.
  const PALETTEENTRY* first = description->palPalEntry;
  return Create<Palette>(std::vector(first, first + description->palNumEntries));
}

UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* entries) {
  const Palette* found = Find<Palette>(palette);
  return found ? CopyEntries(found->entries, first, count, entries) : 0;
}

UINT GetSystemPaletteEntries(HDC dc, UINT first, UINT count, PALETTEENTRY* entries) {
  return Find<Context>(dc) && display.HasPalette() ? CopyEntries(display.palette, first, count, entries) : 0;
}

UINT RealizePalette(HDC dc) {
  const Context* context = Find<Context>(dc);
  if (!context || !display.HasPalette()) return 0;
  Palette& palette = *context->state.palette;
  // The flag belongs to the palette, not the context, so a second call through any context yields
  // 0 until UnrealizeObject clears it.
  if (palette.realized) return 0;

  if (!context->state.paletteInBackground) {
    // Entries that do not fit are left out, so that the static colours at both ends survive.
    const size_t room = display.palette.size() - std::size(kStaticColors);
    std::copy_n(palette.entries.begin(), std::min(room, palette.entries.size()),
                display.palette.begin() + kStaticColorsPerEnd);
  }
  palette.realized = true;
  return static_cast<UINT>(palette.entries.size());
}

BOOL UnrealizeObject(HGDIOBJ object) {
  if (Palette* palette = Find<Palette>(object)) palette->realized = false;
  return GraphicsObject::Find(object) != nullptr;
}

BOOL UpdateColors(HDC dc) { return Find<Context>(dc) != nullptr; }
