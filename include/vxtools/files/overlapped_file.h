// Writing a large file, such as a backup, in big pieces.
//
// With [PREFS] BackupOverlap set in the per-user ini file (read once per process), each file has a thread
// that writes one piece while the caller prepares the next. A piece's failure is then reported by the next
// write or by the close, and by every one after it: only a close that answers true says that all of the file
// was written.
//
// An unbuffered file is written in whole sectors, and so ends padded with zeros to a whole sector. Its close
// also waits until the data are on the disk.
//
// Each `error` receives the system error, or 0.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/core/file_spec.h"
#include "vxtools/export.h"

// The caller's record of one file. If it ends while the file is open, the file is closed and nothing
// reported.
struct VXTOOLS_API AnOverlappedFile {
  class Writer;

  AnOverlappedFile();
  ~AnOverlappedFile();

  std::unique_ptr<Writer> writer;  // Null unless the file is open.
};

// Opens an existing file, for this caller alone, and empties it. A relative name is taken from the start-up
// folder.
VXTOOLS_API bool GlueOpenOverlapped(const GlueFSSpecTag* spec, AnOverlappedFile* file, uint32_t* error,
                                    int unbuffered);

// The data are the caller's again as soon as the call returns.
VXTOOLS_API bool GlueWriteOverlapped(const void* data, int length, AnOverlappedFile* file, uint32_t* error);

// These wait for the piece in flight, so they see everything written so far. An unbuffered seek beyond the
// data answers false but still moves. GlueBytesTransfered says how much a read got.
VXTOOLS_API bool GlueSeekOverlapped(AnOverlappedFile* file, int32_t position);
VXTOOLS_API int32_t GlueTellOverlapped(AnOverlappedFile* file);
VXTOOLS_API bool GlueReadOverlapped(AnOverlappedFile* file, void* buffer, int length);

// Adds to a GlueRunningChecksum of the data what the file's padding will add to it. Call it before the close.
VXTOOLS_API uint32_t GlueOverlapFinishChecksum(AnOverlappedFile* file, uint32_t running);

// Releases the file, its thread and its buffers, whatever it answers.
VXTOOLS_API bool GlueCloseOverlapped(AnOverlappedFile* file, uint32_t* error);
