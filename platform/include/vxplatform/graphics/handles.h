// The handles and colours that all of the graphics interface shares.
//
// A handle is a number that is never given out twice, so a call with a null or stale one fails and harms
// nothing. Graphics belong to the user-interface thread: nothing here is locked.
#pragma once

#include "vxplatform/export.h"
#include "vxplatform/types.h"

namespace Platform {
struct ContextHandle;
struct PenHandle;
struct BrushHandle;
struct FontHandle;
struct BitmapHandle;
struct RegionHandle;
struct PaletteHandle;
struct IconHandle;
}  // namespace Platform

using HDC = Platform::ContextHandle*;
using HPEN = Platform::PenHandle*;
using HBRUSH = Platform::BrushHandle*;
using HFONT = Platform::FontHandle*;
using HBITMAP = Platform::BitmapHandle*;
using HRGN = Platform::RegionHandle*;
using HPALETTE = Platform::PaletteHandle*;
using HICON = Platform::IconHandle*;
using HGDIOBJ = void*;  // Any of the handles from HPEN to HPALETTE.

constexpr COLORREF RGB(int red, int green, int blue) {
  return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr BYTE GetRValue(COLORREF color) { return static_cast<BYTE>(color); }
constexpr BYTE GetGValue(COLORREF color) { return static_cast<BYTE>(color >> 8); }
constexpr BYTE GetBValue(COLORREF color) { return static_cast<BYTE>(color >> 16); }

// What a call that answers a colour answers when it fails.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

namespace Platform {

// How many device contexts, objects and icons the process holds, stock objects aside.
VXPLATFORM_API size_t GraphicsObjectCount();

// Makes every creation fail while the process holds `quota` of them. At first there is no limit.
VXPLATFORM_API void SetGraphicsObjectQuota(size_t quota);

}  // namespace Platform
