// Keyboard shortcuts: the application's accelerator tables, and the letters that menus and buttons underline.
#pragma once

#include <cstdint>

#include "vxplatform/desktop/accelerators.h"
#include "vxtools/export.h"

// The tables for ordinary and for modal windows. They are null until they are loaded, and then last as long
// as the process. The library's module also holds "ULMARACCEL" and "ULMARMODALACCEL", for the host to load.
VXTOOLS_API void VXLoadAccelerators();
VXTOOLS_API HACCEL VXGetAccelHandle();
VXTOOLS_API HACCEL VXGetModalAccelHandle();

// The codes of the characters that can be underlined. Letters, of either case, and digits run on from theirs.
inline constexpr int16_t kNoAccelerator = 0;
inline constexpr int16_t kAcceleratorA = 323;
inline constexpr int16_t kAccelerator0 = 349;
inline constexpr int16_t kAcceleratorBackquote = 362;
inline constexpr int16_t kAcceleratorTilde = 363;

VXTOOLS_API int16_t KeyToAccelerator(int16_t key);

// The code of the character after the first '&' that is not part of a "&&".
VXTOOLS_API uint16_t StringToAccelerator(const char* text);

// Copies a menu text without its single '&'s and its key name, which is taken to begin at any "Ctrl", or "F"
// and a digit. With `collapseDouble` a "&&" becomes "&". `out` needs the room of `in`, may be `in`, and is
// answered.
VXTOOLS_API char* RemoveAccelCharFromMenuItem(char* out, const char* in, bool collapseDouble);
