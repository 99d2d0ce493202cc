// The edition file "vxedition.dat", which stands beside the executables of versions before 15 and names the
// flavor of that installation. It is a protected file (product_files.h) that holds "Flavor=" and the name.
#pragma once

#include <cstddef>

#include "vxtools/export.h"

// Room enough for any flavor of an edition file, which has at most 30 characters.
inline constexpr size_t kEditionFlavorSize = 32;

enum FlavorFileResult : int {
  kFlavorRead = 0,
  kFlavorFileUnreadable = 1,
  kFlavorFileNotDecrypted = 2,
  kFlavorFileTooLong = 3,  // 38 characters or more.
  kFlavorEntryMissing = 4,
};

// `out` needs room for kEditionFlavorSize bytes, and is empty after a failure.
VXTOOLS_API FlavorFileResult ReadFlavorFile(char* out, const char* path);

// The flavor, or the empty text, in a buffer of the library. A flavor once read is answered again, whatever
// `path` is, until a call asks to `reload`.
VXTOOLS_API const char* GetEditionFileFlavor(const char* path, bool reload);
