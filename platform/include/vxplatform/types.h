// The scalar types, handles and small records that the whole platform interface shares. Every integer has
// the width that it has on 32-bit Windows, except those that carry an address.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using BOOL = int32_t;
using HRESULT = int32_t;
using COLORREF = uint32_t;  // 0x00BBGGRR

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// The room for a path with its NUL.
inline constexpr int MAX_PATH = 260;

// Handles. What they point to is the platform's own business.
namespace Platform {
class Module;
class Window;
class Menu;
}  // namespace Platform

using HANDLE = void*;
using HINSTANCE = Platform::Module*;
using HMODULE = HINSTANCE;
using HWND = Platform::Window*;
using HMENU = Platform::Menu*;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(intptr_t{-1}))

struct POINT {
  LONG x, y;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  LONG cx, cy;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

// The right and bottom edges lie outside the rectangle.
struct RECT {
  LONG left, top, right, bottom;
  friend bool operator==(const RECT&, const RECT&) = default;
};

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
  friend bool operator==(const GUID&, const GUID&) = default;
};

// A result code from its bit pattern. Failures have the top bit set, so they are negative.
constexpr HRESULT MakeResult(uint32_t bits) { return static_cast<HRESULT>(bits); }
constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeResult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeResult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeResult(0x80004003);
inline constexpr HRESULT E_ABORT = MakeResult(0x80004004);
inline constexpr HRESULT E_FAIL = MakeResult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeResult(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = MakeResult(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = MakeResult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeResult(0x80070057);

constexpr WORD LOWORD(uintptr_t value) { return static_cast<WORD>(value); }
constexpr WORD HIWORD(uintptr_t value) { return static_cast<WORD>(value >> 16); }
