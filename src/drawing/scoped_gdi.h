// Graphics handles that are given back at the end of a scope. Each converts to its handle, which is null when
// it could not be made.
#pragma once

#include <utility>

#include "vxplatform/graphics/painting.h"

template <class Handle, auto Free>
class ScopedHandle {
 public:
  explicit ScopedHandle(Handle handle = nullptr) : m_handle(handle) {}
  ScopedHandle(ScopedHandle&& other) noexcept : m_handle(other.Release()) {}
  ScopedHandle& operator=(ScopedHandle other) noexcept {
    std::swap(m_handle, other.m_handle);
    return *this;
  }
  ~ScopedHandle() { Free(m_handle); }

  operator Handle() const { return m_handle; }
  Handle Release() { return std::exchange(m_handle, nullptr); }

 private:
  Handle m_handle;
};

template <class Handle>
using ScopedObject = ScopedHandle<Handle, DeleteObject>;

inline void ReleaseDesktopDC(HDC dc) { ReleaseDC(nullptr, dc); }

struct DesktopDC : ScopedHandle<HDC, ReleaseDesktopDC> {
  DesktopDC() : ScopedHandle(GetDC(nullptr)) {}
};

// Draws on `bitmap`, which stays the caller's. Null without one.
struct BitmapDC : ScopedHandle<HDC, DeleteDC> {
  explicit BitmapDC(HBITMAP bitmap) : ScopedHandle(CreateCompatibleDC(nullptr)) {
    if (!SelectObject(*this, bitmap)) DeleteDC(Release());
  }
};

// Draws on a new bitmap, which it takes over.
struct ScratchDC : BitmapDC {
  // A deleted bitmap lives for as long as it is selected.
  explicit ScratchDC(HBITMAP bitmap) : BitmapDC(bitmap) { DeleteObject(bitmap); }
};

// 0 by 0 when there is no such bitmap.
inline SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP description = {};
  GetObjectA(bitmap, sizeof description, &description);
  return {description.bmWidth, description.bmHeight};
}

constexpr SIZE SizeOf(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }
