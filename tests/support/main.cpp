#include <gmock/gmock.h>

#include "support/folders.h"
#include "vxtools/core/module_state.h"

// fontconfig holds its patterns by offsets, which the leak checker does not know for pointers.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so";
}

// Pango starts fontconfig in a thread of its own, and fontconfig hands over its caches in ways that the race
// checker cannot see from outside the library.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
  return "race:libfontconfig.so\n";
}

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  const Support::ScratchFolder scratch;
  SetInAppCode(true);
  return RUN_ALL_TESTS();
}
