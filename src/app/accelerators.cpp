/*
 * Loads the main and modal accelerator tables, and reads or removes the & marks in menu texts. The
 * two getters give null until VXLoadAccelerators has run.
 */
#include "vxtools/app/accelerators.h"

#include <string_view>

#include "app/accelerator_tables.h"
#include "vxtools/core/module_state.h"
#include "vxtools/core/text.h"

namespace {

constexpr char kMark = '&';

constinit HACCEL mainTable = nullptr;
constinit HACCEL modalTable = nullptr;

// Tells where the shortcut in a menu text begins: "Ctrl+C" and "F5" match, "File" and a lone "F"
// do not.
bool StartsWithKeyName(std::string_view text) {
  return text.starts_with("Ctrl") || (text.size() > 1 && text[0] == 'F' && IsAsciiDigit(text[1]));
}

}  // namespace

void VXLoadAccelerators() {
  mainTable = LoadAcceleratorsA(GetToolsHInstance(), kMainAcceleratorsName);
  modalTable = LoadAcceleratorsA(GetToolsHInstance(), kModalAcceleratorsName);
}

HACCEL VXGetAccelHandle() { return mainTable; }

HACCEL VXGetModalAccelHandle() { return modalTable; }

int16_t KeyToAccelerator(int16_t key) {
  // Relies on consecutive codes for letters and for digits: 'C' and 'c' both give kAcceleratorA +
  // 2.
  if (key >= 'A' && key <= 'Z') return static_cast<int16_t>(kAcceleratorA + key - 'A');
  if (key >= 'a' && key <= 'z') return static_cast<int16_t>(kAcceleratorA + key - 'a');
  if (key >= '0' && key <= '9') return static_cast<int16_t>(kAccelerator0 + key - '0');
  if (key == '`') return kAcceleratorBackquote;
  return key == '~' ? kAcceleratorTilde : kNoAccelerator;
}

uint16_t StringToAccelerator(const char* text) {
  for (; text && *text; ++text) {
    // A doubled mark is a literal &, and both are passed over: "R&&D &Save" gives the code for S.
    // A mark at the very end gives kNoAccelerator.
    if (*text == kMark && *++text != kMark) return KeyToAccelerator(static_cast<unsigned char>(*text));
  }
  return kNoAccelerator;
}

char* RemoveAccelCharFromMenuItem(char* out, const char* in, bool collapseDouble) {
  char* end = out;
  // Stops at the shortcut but keeps the tab before it: "&Copy\tCtrl+C" becomes "Copy\t". The
  // result is never longer than `in`.
  for (std::string_view rest = in; !rest.empty() && !StartsWithKeyName(rest); rest.remove_prefix(1)) {
    if (rest.starts_with("&&")) {
      rest.remove_prefix(1);
      *end++ = kMark;
      if (!collapseDouble) *end++ = kMark;
    } else if (rest.front() != kMark) {
      *end++ = rest.front();
    }
  }
  *end = '\0';
  return out;
}
