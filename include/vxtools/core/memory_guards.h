// What the library does when memory or window resources run short, and its check of a memory block.
#pragma once

#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/export.h"

// Loads the texts of the out-of-memory messages while there is still memory for them, and then installs the
// library's new-handler (vxbasekit/memory.h) unless the host has installed one of its own. A second start
// loads the texts again and leaves the handler as it finds it. Without memory for the texts it installs
// nothing, and the shortage is what operator new makes of it: std::bad_alloc unless the host's handler says
// otherwise.
VXTOOLS_API void GMemInitMod();

// Takes the library's new-handler away again, leaving none, as before the start. A handler that the host
// has installed since the start is the host's, and stays. The texts stay until the library is unloaded.
VXTOOLS_API void GMemTermMod();

// The memory manager needs no start-up or shutdown; the application calls these all the same.
VXTOOLS_API void VXMemMgrInit();
VXTOOLS_API void VXMemMgrTerm();

// Tells the user that memory has run out, and ends the application. The library's new-handler calls it too
// (vxbasekit/memory.h).
[[noreturn]] VXTOOLS_API void MemFailAbort();

// Held, on its thread, by a function whose header promises an answer of its own when memory runs out.
// Meanwhile an operator new of that thread that finds no memory throws std::bad_alloc, for that function to
// catch, instead of ending the application. They may nest.
class VXTOOLS_API ShortageIsAnswered {
 public:
  ShortageIsAnswered();
  ~ShortageIsAnswered();
  ShortageIsAnswered(const ShortageIsAnswered&) = delete;
  ShortageIsAnswered& operator=(const ShortageIsAnswered&) = delete;
};

// Warns the user that memory is short. The caller goes on.
VXTOOLS_API void MemFailContinue();

// A flag kept for the application. The library neither sets nor reads it.
VXTOOLS_API unsigned char& GetVXMemError();
VXTOOLS_API void SetVXMemError(unsigned char error);

// Whether `block` is a live block of the memory manager, of at least `size` bytes (0 counts as 4), whose
// first 16-bit word is `tag` (0 accepts any). With `report`, a bad block is logged as an error of `module`.
VXTOOLS_API bool GlueValidHandle(const void* block, uint16_t tag, uint16_t size, bool report, int module,
                                 int line);

// Has the system check the heap. What it does about damage is up to the system.
VXTOOLS_API void HeapCheck();

// Physical memory and page file together, in bytes.
VXTOOLS_API uint64_t GlueGetTotalMemory();

// Whether enough drawing and window resources are free to go on; if not, the user has been warned. Enough
// is the percentage [PREFS] ResourceCheck of the user's ini file (10, at most 20), which is read once.
VXTOOLS_API bool WCheckGDI();
