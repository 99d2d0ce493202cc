// What the modules of the file layer share.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "vxplatform/types.h"
#include "vxtools/core/file_spec.h"

// The file layer's codes for ErrorHandler.
enum FileErrorCode : int16_t {
  kSeekFailed = 5,
  kSkipFailed = 6,
  kMoveToEndFailed = 7,
  kTellFailed = 8,
  kReadFailed = 9,
  kWriteFailed = 10,
};

// What GlueBytesTransfered answers. The background writers set it too.
extern std::atomic<uint32_t> bytesMoved;

// The specification's name, in the start-up folder if it is relative.
std::string ResolvedName(const GlueFSSpecTag& spec);

// CreateFileA of the resolved name, refusing one that the start-up folder has made too long.
HANDLE OpenResolved(const GlueFSSpecTag& spec, DWORD access, DWORD shareMode, DWORD disposition, DWORD flags);

// Whether the write that has just failed, after so many bytes, ran out of room part of the way.
bool WasCutShort(DWORD written);
