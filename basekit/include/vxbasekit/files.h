// The C runtime's file functions, taking names as the rest of the library writes them (either separator).
// For handles, folders and copies, see vxplatform/files/file.h and vxplatform/files/file_system.h.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "vxbasekit/export.h"

namespace Util {

// fopen. The mode may hold a 't', which changes nothing: line ends are never translated. Null on failure,
// with errno and the last error set. A read-only file does not open for writing, not even for the superuser.
VXBASEKIT_API FILE* _VXfopen(const char* name, const char* mode);

// Each answers 0, or -1 on failure.
VXBASEKIT_API int _VX_tunlink(const char* name);
VXBASEKIT_API int _VX_stat(const char* name, struct stat* status);

struct StreamCloser {
  void operator()(FILE* stream) const { std::fclose(stream); }
};

// Owns a stream. A writer that must know whether its bytes arrived flushes before it lets go.
using Stream = std::unique_ptr<FILE, StreamCloser>;

}  // namespace Util
