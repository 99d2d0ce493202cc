// The process-wide pool of buffers that each hold the largest record, so that reading and writing records
// allocates nothing. Buffers are not cleared between uses. User-interface thread only.
#pragma once

#include <memory>

#include "vxtools/export.h"

// MAX_CI_RECORD_SIZE bytes: the buffer that was given back last, or a new one. Out of memory ends the
// application.
VXTOOLS_API char* AcquireDiskBuffer();
// Null is ignored.
VXTOOLS_API void ReleaseDiskBuffer(char* buffer);

// Frees the buffers that are in the pool. The pool can be used again afterwards.
VXTOOLS_API void DiskIOTermMod();

// A buffer of the pool for as long as the object lives.
class DiskBuffer {
 public:
  char* Get() const { return m_bytes.get(); }

 private:
  struct GiveBack {
    void operator()(char* buffer) const { ReleaseDiskBuffer(buffer); }
  };
  std::unique_ptr<char, GiveBack> m_bytes{AcquireDiskBuffer()};
};
