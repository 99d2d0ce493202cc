/*
 * Keeps the pixels and the outstanding update area of every window that is drawn on, and runs the
 * paint cycle over them. Entry points fetch the contents through WindowContents::Of, which also
 * fits them to the present client area, and draw through a context limited to part of that area.
 * InvalidateRect, scrolling and growth add to the update area; BeginPaint takes it over and has
 * the background erased. PaintByDefault handles the messages that a window leaves alone, and
 * printing passes down from a window to its dependants through WM_PRINT.
 */
#include "vxplatform/graphics/painting.h"

#include <algorithm>
#include <utility>

#include "desktop/window_record.h"
#include "graphics/default_painting.h"
#include "graphics/raster.h"
#include "graphics/typeface.h"
#include "vxplatform/graphics/blit.h"

using namespace Platform;

namespace {

// What the graphics keep for each window.
class WindowContents {
 public:
  // Null when there is no such window.
  static std::shared_ptr<WindowContents> Of(HWND window) {
    const auto record = FindWindowRecord(window);
    if (!record) return nullptr;
    // The contents are made on first use and live in the window record. The cast below relies on
    // nothing else being stored in that member.
    if (!record->surface) record->surface = std::make_shared<WindowContents>();
    auto contents = std::static_pointer_cast<WindowContents>(record->surface);
    RECT client = {};
    GetClientRect(window, &client);
    // Fitting at every lookup means that a change of size is noticed by whichever call comes next,
    // with no separate resize notice.
    contents->FitTo(client);
    return contents;
  }

  // The part of the client area that `rect` covers; all of it for null.
  RECT Within(const RECT* rect) const { return rect ? Overlap(Ordered(*rect), m_client) : m_client; }

  // They only ever grow, so a window that is restored or enlarged again still has what was drawn on it.
  std::shared_ptr<Surface> Pixels() {
    // The least size is 1 by 1 because Surface::Create refuses empty ones. Each side grows by
    // itself: 300 by 200 pixels and a client area of 200 by 250 lead to 300 by 250.
    const SIZE old = m_pixels ? SIZE{m_pixels->Width(), m_pixels->Height()} : SIZE{1, 1};
    if (m_pixels && old.cx >= m_client.right && old.cy >= m_client.bottom) return m_pixels;
    const auto larger = Surface::Create(std::max(old.cx, m_client.right), std::max(old.cy, m_client.bottom));
    // The old pixels are still in place when this fails, so a later call can try again.
    if (!larger) return nullptr;
    if (m_pixels) larger->Copy(m_pixels->Bounds(), *m_pixels, {0, 0});
    return m_pixels = larger;
  }

  // What still has to be painted, in client coordinates.
  Area update;
  // Whether the background must be erased before that painting.
  bool erase = false;

 private:
  void FitTo(const RECT& client) {
    if (client == m_client) return;
    Area gained(client);
    // Only newly gained parts need painting. Widening from 100 by 50 to 120 by 50 adds the strip
    // from x = 100 to 120, while shrinking adds nothing and the intersection below drops what is
    // now outside. The first fit starts from an empty rectangle, so the whole client area is
    // gained.
    gained.Subtract(Area(std::exchange(m_client, client)));
    update.Add(gained);
    update.Intersect(Area(client));
    erase |= !gained.IsEmpty();
  }

  RECT m_client = {};
  std::shared_ptr<Surface> m_pixels;
};

HDC MakeContext(HWND window, WindowContents& contents, const Area& reach) {
  const auto pixels = contents.Pixels();
  return pixels ? Create<Context>(window, pixels, reach) : nullptr;
}

bool EraseBackground(HWND window, HDC dc) {
  const Context* context = Find<Context>(dc);
  RECT client;
  if (!context || !GetClientRect(window, &client)) return false;
  Paint(*context, context->ToPixels(client), GetSysColor(COLOR_WINDOW));
  return true;
}

void PrintChild(HWND parent, HWND child, HDC dc, LPARAM flags) {
  RECT client;
  POINT corner = {};
  if (!GetClientRect(child, &client) || !ClientToScreen(child, &corner)) return;
  // The corner of the child, now relative to the parent's client area.
  ScreenToClient(parent, &corner);

  const int saved = SaveDC(dc);
  POINT origin = {};
  GetWindowOrgEx(dc, &origin);
  // Moving the window origin back by the corner shifts the output forward: with an origin of (0,
  // 0) and a corner of (10, 20) it becomes (-10, -20), and the child's own (0, 0) lands at (10,
  // 20). The clip comes after this because it is given in the child's coordinates.
  SetWindowOrgEx(dc, origin.x - corner.x, origin.y - corner.y, nullptr);
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  SendMessageA(child, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags);
  RestoreDC(dc, saved);
}

void Print(HWND window, HDC dc, LPARAM flags) {
  if (flags & PRF_ERASEBKGND) SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  if (flags & PRF_CLIENT) SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), flags);

  // Looked up only now, since the handlers called above may have destroyed the window.
  const std::shared_ptr<WindowRecord> record = FindWindowRecord(window);
  if (!record) return;
  // A copy is walked because a dependant's handler can change the list while it prints.
  for (const HWND dependant : std::vector(record->dependants)) {
    const auto style = static_cast<DWORD>(GetWindowLongA(dependant, GWL_STYLE));
    if (style & WS_VISIBLE && flags & (style & WS_CHILD ? PRF_CHILDREN : PRF_OWNED)) {
      PrintChild(window, dependant, dc, flags);
    }
  }
}

SIZE DialogBaseUnits(HWND dialog) {
  Font* font = Find<Font>(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  // A dialog that reports no known font is measured as if its characters were 8 by 16 pixels.
  if (!font) return {8, 16};
  const TEXTMETRICA& metrics = Typeface::Of(*font).Metrics();
  return {metrics.tmAveCharWidth, metrics.tmHeight};
}

}  // namespace

LRESULT Platform::PaintByDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND: return EraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_PRINT: Print(window, reinterpret_cast<HDC>(wParam), lParam); break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Even with nothing to draw, this pair empties the update area and has the background
      // erased. Without it the window would go on asking to be painted.
      if (BeginPaint(window, &paint)) EndPaint(window, &paint);
      break;
    }
  }
  return 0;
}

HDC GetDC(HWND window) {
  if (!window) window = GetDesktopWindow();
  const auto contents = WindowContents::Of(window);
  return contents ? MakeContext(window, *contents, Area(contents->Within(nullptr))) : nullptr;
}

// A context that belongs to no window is refused, not deleted.
BOOL ReleaseDC(HWND, HDC dc) { return WindowFromDC(dc) && Delete<Context>(dc); }

HWND WindowFromDC(HDC dc) {
  const Context* context = Find<Context>(dc);
  return context ? context->Window() : nullptr;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  const auto contents = WindowContents::Of(window);
  if (!contents) return false;
  contents->update.Add(Area(contents->Within(rect)));
  // A request to erase stays until it is met or nothing is left to paint; a later call without it
  // does not take it back.
  contents->erase |= erase != 0;
  return true;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  const auto contents = WindowContents::Of(window);
  if (!contents) return false;
  contents->update.Subtract(Area(contents->Within(rect)));
  contents->erase &= !contents->update.IsEmpty();
  return true;
}

BOOL GetUpdateRect(HWND window, RECT* bounds) {
  const auto contents = WindowContents::Of(window);
  if (bounds) *bounds = contents ? contents->update.Bounds() : RECT{};
  return contents && !contents->update.IsEmpty();
}

BOOL UpdateWindow(HWND window) {
  if (GetUpdateRect(window, nullptr)) SendMessageA(window, WM_PAINT, 0, 0);
  // Asked after the message, whose handler may have destroyed the window.
  return IsWindow(window);
}

BOOL RedrawWindow(HWND window, UINT flags) {
  const auto contents = WindowContents::Of(window);
  if (!contents) return false;
  if (flags & RDW_ERASENOW && contents->erase) {
    if (const HDC dc = MakeContext(window, *contents, contents->update)) {
      // The update area is kept, so WM_PAINT still follows. The request to erase is dropped only
      // if the handler answers that it did the work.
      contents->erase = !SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
      ReleaseDC(window, dc);
    }
  }
  if (flags & RDW_ALLCHILDREN) {
    for (const HWND child : ChildWindows(window)) RedrawWindow(child, flags);
  }
  return true;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (!paint) return nullptr;
  *paint = {};
  const auto contents = WindowContents::Of(window);
  // The update area limits the context, so the context must be made before the area is emptied. If
  // that fails, the area stays and painting can be tried again.
  if (contents) paint->hdc = MakeContext(window, *contents, contents->update);
  if (!paint->hdc) return nullptr;

  // Emptied before any handler runs, so whatever is invalidated during painting counts towards the
  // next cycle.
  paint->rcPaint = std::exchange(contents->update, {}).Bounds();
  if (std::exchange(contents->erase, false)) {
    // True tells the caller that the background is still to be erased, because the handler
    // answered 0.
    paint->fErase = !SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
  }
  return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) { return paint && ReleaseDC(window, paint->hdc); }

BOOL ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, UINT flags) {
  const auto contents = WindowContents::Of(window);
  if (!contents) return false;
  const RECT limit = contents->Within(clip);
  const RECT from = Overlap(contents->Within(scroll), limit);
  if (IsEmpty(from)) return true;
  // Limiting the context to the clip keeps moved pixels from landing outside it.
  const HDC dc = MakeContext(window, *contents, Area(limit));
  if (!dc) return false;

  const POINT shift = {Confine(dx), Confine(dy)};
  const bool moved = BitBlt(dc, from.left + shift.x, from.top + shift.y, from.right - from.left,
                            from.bottom - from.top, dc, from.left, from.top, SRCCOPY);
  ReleaseDC(window, dc);

  // Pixels that needed painting still do where they have gone.
  Area stale = contents->update;
  stale.Intersect(Area(from));
  stale.Offset(shift.x, shift.y);
  stale.Intersect(Area(limit));
  contents->update.Add(stale);

  if (flags & SW_INVALIDATE) {
    Area covered(from);
    covered.Offset(shift.x, shift.y);
    Area uncovered(from);
    // What the moved rectangle no longer covers must be painted anew: rows 0 to 100 scrolled by
    // -10 leave rows 90 to 100.
    uncovered.Subtract(covered);
    contents->update.Add(uncovered);
  }
  return moved;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect || !IsWindow(dialog)) return false;
  const SIZE base = DialogBaseUnits(dialog);
  const auto scaled = [](int64_t units, LONG pixels, int perCharacter) {
    // Rounds to the nearest pixel, halves away from zero. With 7 units, 6 pixels and 4 units per
    // character the exact value is 10.5, and (84 + 4) / 8 gives 11; -7 units give -11.
    return Confine((2 * units * pixels + (units < 0 ? -perCharacter : perCharacter)) / (2 * perCharacter));
  };
  *rect = {scaled(rect->left, base.cx, 4), scaled(rect->top, base.cy, 8), scaled(rect->right, base.cx, 4),
           scaled(rect->bottom, base.cy, 8)};
  return true;
}
