// The drawing devices against Cairo and Pango used directly, on a window of 1920 by 1080 pixels.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <random>
#include <string>
#include <vector>

#include "vxplatform/desktop/window.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/drawing/color_manager.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/memory_device.h"
#include "vxtools/drawing/window_devices.h"

namespace {

// Left and top are zero, so right and bottom also serve as width and height below.
constexpr RECT kScreen = {0, 0, 1920, 1080};

// The member initializer makes the window before the constructor's body starts the color manager.
// At the end the window goes first, while the color manager is still up.
struct Window {
  Window() { ColorMgrInitMod(); }
  ~Window() {
    DestroyWindow(handle);
    ColorMgrTermMod();
  }
  HWND handle = Platform::MakeWindow({.rect = kScreen});
};

struct CairoCanvas {
  ~CairoCanvas() {
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
  }
  // Declared before `cairo`, whose initializer needs it: members are initialized in the order of
  // their declaration.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreen.right, kScreen.bottom);
  cairo_t* cairo = cairo_create(surface);
};

// One frame: a fresh buffer is cleared, gets a table's worth of fills, and is copied to the window.

struct Fill {
  RECT rect;
  ColorId color;
};

// Gives 1,001 fills: the background over the whole window, then 1,000 rectangles 1 to 400 pixels
// wide and 1 to 40 high. Their corners lie inside the window, but a rectangle may reach past its
// right or bottom edge, so clipping is part of the work.
std::vector<Fill> Fills() {
  std::mt19937 random(1);
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  std::vector<Fill> fills = {{kScreen, CMGR_DEFBK}};
  for (int i = 0; i < 1000; ++i) {
    const POINT corner = {below(kScreen.right), below(kScreen.bottom)};
    fills.push_back({{corner.x, corner.y, corner.x + 1 + below(400), corner.y + 1 + below(40)},
                     static_cast<ColorId>(1 + below(CMGR_LAST_DEFCOLOR))});
  }
  return fills;
}

void FillOurs(benchmark::State& state) {
  const Window window;
  const std::vector<Fill> fills = Fills();
  for (auto _ : state) {
    // Both devices are made anew for each frame. The buffer is declared last and so destroyed
    // first, while the screen device that it was given still exists.
    GDrawDevice screen(window.handle);
    GDrawMemDevice buffer(&screen, nullptr, true, false);
    for (const Fill& fill : fills) {
      buffer.SetFG(fill.color);
      buffer.FillRect(&fill.rect, 0, 0);
    }
  }
}

void FillReference(benchmark::State& state) {
  // Keeps the color manager up while the color ids are turned into RGB values, which is done
  // before the timing starts.
  const Window forItsColors;
  std::vector<std::pair<RECT, COLORREF>> fills;
  for (const Fill& fill : Fills()) fills.emplace_back(fill.rect, GlueColorIdToColorRef(fill.color));

  const CairoCanvas screen;
  // SOURCE replaces the pixels of the screen, so the copy of the buffer does no blending.
  cairo_set_operator(screen.cairo, CAIRO_OPERATOR_SOURCE);
  for (auto _ : state) {
    const CairoCanvas buffer;
    for (const auto& [rect, color] : fills) {
      cairo_set_source_rgb(buffer.cairo, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                           GetBValue(color) / 255.0);
      cairo_rectangle(buffer.cairo, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
      cairo_fill(buffer.cairo);
    }
    cairo_set_source_surface(screen.cairo, buffer.surface, 0, 0);
    cairo_paint(screen.cairo);
    cairo_set_source_rgb(screen.cairo, 0, 0, 0);  // Lets go of the buffer.
  }
}

// 2,000 cells of a table, of which about half are too narrow for their texts.

struct Cell {
  RECT rect;
  std::string text;
};

std::vector<Cell> Cells() {
  constexpr const char* kWords[] = {"Alder", "Joinery", "Caf\xE9", "Northwestern", "Supply", "1,299.95",
                                    "Inc.",  "Payroll", "&",       "M\xFCller",    "Rent",   "06/14/2024"};
  constexpr SIZE kCell = {120, 18};
  constexpr int kColumns = kScreen.right / kCell.cx;
  constexpr int kRows = kScreen.bottom / kCell.cy;

  std::mt19937 random(2);
  std::vector<Cell> cells;
  for (int i = 0; i < 2000; ++i) {
    // 16 columns by 60 rows make 960 places, so the 2,000 cells go round more than twice: cell 17
    // is at (120, 18), and cell 960 is back at (0, 0).
    const POINT corner = {i % kColumns * kCell.cx, i / kColumns % kRows * kCell.cy};
    std::string text = kWords[random() % std::size(kWords)];
    for (size_t more = random() % 5; more > 0; --more)
      text.append(" ").append(kWords[random() % std::size(kWords)]);
    cells.push_back({{corner.x, corner.y, corner.x + kCell.cx - 4, corner.y + kCell.cy}, text});
  }
  return cells;
}

void TextOurs(benchmark::State& state) {
  const Window window;
  std::vector<Cell> cells = Cells();
  GDrawDevice device(window.handle);
  device.SetFG(CMGR_BLUE);
  for (auto _ : state) {
    for (Cell& cell : cells) {
      // DT_NOPREFIX draws the word "&" as it stands instead of taking it for the mark of a
      // shortcut key.
      device.DrawTextClip(cell.text.c_str(), -1, &cell.rect, DT_SINGLELINE | DT_NOPREFIX, kClipEllipsisLast);
    }
  }
}

void TextReference(benchmark::State& state) {
  std::vector<Cell> cells = Cells();
  // Pango takes UTF-8, while the words hold single-byte accented letters. They are converted here,
  // outside the timed loop.
  for (Cell& cell : cells) cell.text = Platform::ToUtf8(cell.text);

  const CairoCanvas screen;
  cairo_set_source_rgb(screen.cairo, 0, 0, 1);
  PangoLayout* layout = pango_cairo_create_layout(screen.cairo);
  PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 13px");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  for (auto _ : state) {
    for (const auto& [rect, text] : cells) {
      // Pango measures in 1/1024 of a pixel, so a cell of 116 pixels is 118,784 units. Without a
      // width the layout would not be shortened with an ellipsis.
      pango_layout_set_width(layout, (rect.right - rect.left) * PANGO_SCALE);
      pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
      cairo_move_to(screen.cairo, rect.left, rect.top);
      pango_cairo_show_layout(screen.cairo, layout);
    }
  }
  pango_font_description_free(font);
  g_object_unref(layout);
}

BENCHMARK(FillOurs)->Name("fill_and_blit/vxtools");
BENCHMARK(FillReference)->Name("fill_and_blit/reference");
BENCHMARK(TextOurs)->Name("draw_text/vxtools");
BENCHMARK(TextReference)->Name("draw_text/reference");

}  // namespace
