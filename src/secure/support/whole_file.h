// Reading a file that may hold a secret, without leaving a copy of it behind.
#pragma once

#include "vxplatform/files/file.h"
#include "vxtools/secure/support/buffer.h"

namespace SCE {

// All of the file's bytes, with a NUL beyond their length; invalid on any failure.
Buffer ReadWholeFile(const char* path, DWORD shareMode);

}  // namespace SCE
