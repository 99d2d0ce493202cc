// Accelerator tables, which turn keys into commands. Any thread may load a table; translating a key is for
// the thread whose queue it came from.
#pragma once

#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/export.h"
#include "vxplatform/types.h"

inline constexpr WORD FVIRTKEY = 0x01;
inline constexpr WORD FNOINVERT = 0x02;  // The command's menu is not highlighted.
inline constexpr WORD FSHIFT = 0x04;
inline constexpr WORD FCONTROL = 0x08;
inline constexpr WORD FALT = 0x10;

struct ACCEL {
  WORD fVirt;
  WORD key;
  WORD cmd;
};
static_assert(sizeof(ACCEL) == 6);

// The type, for MAKEINTRESOURCEA, of a resource that is an array of ACCEL.
inline constexpr int RT_ACCELERATOR = 9;

namespace Platform {
struct AcceleratorTable;
}
using HACCEL = const Platform::AcceleratorTable*;

// A table lasts as long as the process, and equal resources give the same one. Null when the resource is
// missing or damaged.
VXPLATFORM_API HACCEL LoadAcceleratorsA(HINSTANCE module, const char* name);

// If `message` presses a key of the table, with exactly its modifiers held, sends `window` a WM_COMMAND and
// answers TRUE. Of two entries for one key the first counts. wParam has the command in its low half, and 1 in
// its high half.
VXPLATFORM_API BOOL TranslateAcceleratorA(HWND window, HACCEL table, const MSG* message);
