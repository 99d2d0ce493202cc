/*
 * Keeps the state behind a device context and carries out the calls that read or change it. Most
 * calls look up the handle and swap one field of the state through the small templates, returning
 * the old value, or a failure value when the handle is not found. The drawable area is worked out
 * beforehand from the surface, the window's reach and the clip region, so a change of bitmap or
 * clip must be followed by UpdateDrawable. The clip region and the drawable area are held in
 * pixels, while the callers' coordinates are relative to the origin.
 */
#include "graphics/context.h"

#include <algorithm>
#include <utility>

namespace Platform {

Context::Context() { UpdateDrawable(); }

Context::Context(HWND window, std::shared_ptr<Surface> pixels, const Area& reach)
    : m_window(window), m_windowPixels(std::move(pixels)), m_reach(reach) {
  UpdateDrawable();
}

// Starts anew from the whole surface, since a clip that was widened or removed could not be undone
// by cutting the old area further. A memory context has no window pixels, so its empty reach must
// not be applied.
void Context::UpdateDrawable() {
  m_drawable = Area(Target().Bounds());
  if (m_windowPixels) m_drawable.Intersect(m_reach);
  if (state.clip) m_drawable.Intersect(*state.clip);
}

POINT Context::ToPixels(POINT point) const {
  // The difference is taken in 64 bits, where it cannot overflow, and is then confined. With the
  // origin at 100, the point 130 becomes pixel 30.
  return {Confine(int64_t{point.x} - state.origin.x), Confine(int64_t{point.y} - state.origin.y)};
}

// The corners keep their order, so a rectangle that comes in inside out stays so; callers that
// need it in order use Ordered.
RECT Context::ToPixels(const RECT& rect) const {
  const POINT first = ToPixels(POINT{rect.left, rect.top});
  const POINT second = ToPixels(POINT{rect.right, rect.bottom});
  return {first.x, first.y, second.x, second.y};
}

LONG Confine(int64_t coordinate) {
  // The limit is 2 to the power of 27, so up to fifteen confined values can be added without
  // leaving 32 bits.
  constexpr int64_t kLimit = 1 << 27;
  return static_cast<LONG>(std::clamp(coordinate, -kLimit, kLimit));
}

RECT RectAt(int x, int y, int width, int height) {
  return {Confine(x), Confine(y), Confine(int64_t{x} + width), Confine(int64_t{y} + height)};
}

}  // namespace Platform

using namespace Platform;
using State = Context::State;

namespace {

template <class T>
T Get(HDC dc, T State::*field, T failure = {}) {
  const Context* context = Find<Context>(dc);
  return context ? context->state.*field : failure;
}

// Nothing else is brought up to date here, so a field on which the drawable area depends needs a
// call of UpdateDrawable afterwards.
template <class T>
T Set(HDC dc, T State::*field, T value, T failure = {}) {
  Context* context = Find<Context>(dc);
  return context ? std::exchange(context->state.*field, value) : failure;
}

// Every kind of mode is numbered from 1.
int SetMode(HDC dc, int State::*field, int mode, int lastMode) {
  // A mode out of range changes nothing. The 0 cannot be mistaken for an earlier mode, as those
  // start at 1.
  return mode >= 1 && mode <= lastMode ? Set(dc, field, mode) : 0;
}

bool SetPoint(HDC dc, POINT State::*field, POINT point, POINT* previous) {
  Context* context = Find<Context>(dc);
  if (!context) return false;
  if (previous) *previous = context->state.*field;
  context->state.*field = point;
  return true;
}

template <class T>
typename T::HandleType Select(HDC dc, std::shared_ptr<T> State::*field, typename T::HandleType handle) {
  Context* context = Find<Context>(dc);
  std::shared_ptr<T> object = Share<T>(handle);
  // Both handles are looked up before anything changes, so a failure leaves the old object
  // selected. The old object's handle is read while the exchanged pointer still holds it. The
  // state owns a share of what is selected, and so does each saved copy of the state.
  return context && object ? std::exchange(context->state.*field, std::move(object))->Handle() : nullptr;
}

int CombineClip(HDC dc, const RECT& rect, void (Area::*combine)(const Area&)) {
  Context* context = Find<Context>(dc);
  if (!context) return 0;
  std::optional<Area>& clip = context->state.clip;
  // Without a clip region there is nothing to combine with, so it starts as the largest square
  // that a surface can fill. Excluding a rectangle then leaves the rest of that square.
  if (!clip) clip.emplace(RECT{0, 0, Surface::kMaxSide, Surface::kMaxSide});
  ((*clip).*combine)(Area(context->ToPixels(Ordered(rect))));
  context->UpdateDrawable();
  // Tells the kind of what can be drawn on, which the surface and the window's reach may have cut
  // further than the clip.
  return context->Drawable().Kind();
}

}  // namespace

// The given context is merely checked; the new one starts with the default state and takes nothing
// over from it.
HDC CreateCompatibleDC(HDC like) { return !like || Find<Context>(like) ? Create<Context>() : nullptr; }
BOOL DeleteDC(HDC dc) { return Delete<Context>(dc); }

int SaveDC(HDC dc) {
  Context* context = Find<Context>(dc);
  if (!context) return 0;
  // The list of saved states and the path lie outside State, so neither is saved or restored.
  context->savedStates.push_back(context->state);
  return static_cast<int>(context->savedStates.size());
}

BOOL RestoreDC(HDC dc, int level) {
  Context* context = Find<Context>(dc);
  if (!context) return false;
  std::vector<State>& saved = context->savedStates;
  // Positive levels count from the oldest, starting at 1, and negative ones back from the newest.
  // With three states saved, 1 gives index 0 and -1 gives index 2; level 0 gives -1 and is
  // refused.
  const ptrdiff_t index = level < 0 ? std::ssize(saved) + level : level - 1;
  if (index < 0 || index >= std::ssize(saved)) return false;
  context->state = saved[index];
  // The restored state and those saved after it are dropped, so a level can be restored once.
  saved.erase(saved.begin() + index, saved.end());
  context->UpdateDrawable();
  return true;
}

HPEN SelectObject(HDC dc, HPEN pen) { return Select(dc, &State::pen, pen); }
HBRUSH SelectObject(HDC dc, HBRUSH brush) { return Select(dc, &State::brush, brush); }
HFONT SelectObject(HDC dc, HFONT font) { return Select(dc, &State::font, font); }

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
  Context* context = Find<Context>(dc);
  // A window's context draws on the window's pixels, so no bitmap can be selected into it.
  if (!context || context->Window()) return nullptr;
  const HBITMAP previous = Select(dc, &State::bitmap, bitmap);
  // The new bitmap may have another size, and the drawable area must follow it.
  context->UpdateDrawable();
  return previous;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background) {
  const HPALETTE previous = Select(dc, &State::palette, palette);
  // The flag changes only together with the palette, so a failed selection leaves both as they
  // were.
  if (previous) Set(dc, &State::paletteInBackground, background != 0);
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind) {
  const Context* context = Find<Context>(dc);
  if (!context) return nullptr;
  switch (kind) {
    case OBJ_PEN: return context->state.pen->Handle();
    case OBJ_BRUSH: return context->state.brush->Handle();
    case OBJ_PAL: return context->state.palette->Handle();
    case OBJ_FONT: return context->state.font->Handle();
    case OBJ_BITMAP: return context->state.bitmap->Handle();
    default: return nullptr;
  }
}

// Failure needs a value of its own for colours, because 0 is black.
COLORREF SetTextColor(HDC dc, COLORREF color) { return Set(dc, &State::textColor, color, CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return Get(dc, &State::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return Set(dc, &State::backgroundColor, color, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return Get(dc, &State::backgroundColor, CLR_INVALID); }

int SetBkMode(HDC dc, int mode) { return SetMode(dc, &State::backgroundMode, mode, OPAQUE); }
int GetBkMode(HDC dc) { return Get(dc, &State::backgroundMode); }
int SetROP2(HDC dc, int mode) { return SetMode(dc, &State::mixMode, mode, R2_WHITE); }
int GetROP2(HDC dc) { return Get(dc, &State::mixMode); }
int SetStretchBltMode(HDC dc, int mode) { return SetMode(dc, &State::stretchMode, mode, HALFTONE); }
int SetArcDirection(HDC dc, int direction) {
  return SetMode(dc, &State::arcDirection, direction, AD_CLOCKWISE);
}
UINT SetTextAlign(HDC dc, UINT alignment) { return Set(dc, &State::textAlignment, alignment); }
UINT GetTextAlign(HDC dc) { return Get(dc, &State::textAlignment); }

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  if (!SetPoint(dc, &State::position, {x, y}, previous)) return false;
  // The handle was found just above, so this lookup needs no check. While a path is being
  // recorded, a move starts a new figure in it.
  std::optional<Context::Path>& path = Find<Context>(dc)->path;
  if (path && path->recording) path->figures.emplace_back();
  return true;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
  // The drawable area needs no update, as it is held in pixels. For the same reason a clip region
  // already set does not move with the origin.
  return SetPoint(dc, &State::origin, {Confine(x), Confine(y)}, previous);
}

BOOL GetWindowOrgEx(HDC dc, POINT* origin) {
  const Context* context = Find<Context>(dc);
  if (context && origin) *origin = context->state.origin;
  return context && origin;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) {
  return SetPoint(dc, &State::brushOrigin, {x, y}, previous);
}

int SelectClipRgn(HDC dc, HRGN region) {
  Context* context = Find<Context>(dc);
  const Region* found = Find<Region>(region);
  if (!context || (region && !found)) return 0;
  // The region's area is copied, so later changes to the region do not reach the clip. It is taken
  // in pixels as it stands, without the origin that CombineClip applies. A null handle removes the
  // clip, while one that is not found fails above.
  context->state.clip = found ? std::optional(found->area) : std::nullopt;
  context->UpdateDrawable();
  return context->Drawable().Kind();
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClip(dc, {left, top, right, bottom}, &Area::Intersect);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClip(dc, {left, top, right, bottom}, &Area::Subtract);
}

int GetClipBox(HDC dc, RECT* box) {
  const Context* context = Find<Context>(dc);
  if (!context || !box) return 0;
  Area drawable = context->Drawable();
  // Adds the origin that ToPixels takes off: with the origin at 100, pixels 0 to 50 are reported
  // as 100 to 150. This works on a copy, so the context's own area stays in place.
  drawable.Offset(context->state.origin.x, context->state.origin.y);
  *box = drawable.Bounds();
  return drawable.Kind();
}
