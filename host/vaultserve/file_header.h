// What the first bytes of a file say of it, read before SQLite is let near the file.
//
// SQLite's first read of a database may already write to it: it moves the commits of a log into the file, or
// rolls a hot journal back. A file that is no company file must be left exactly as it was, so it is known
// by its header, which is SQLite's: the first 100 bytes of the file, and of its first page wherever that is.
//
// A new company file's first commit, which gives it its marks, stays in the log beside it until the first
// checkpoint. When the file's own header is not a company file's, the log is read as SQLite would recover it:
// frame by frame for as long as their salts and checksums hold, up to the last commit among them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "vxtools/core/imports/vaultserve.h"

namespace Vaultserve {

// The marks in the header of every company file, as SQLite's application id and user version.
inline constexpr int32_t kApplicationId = 0x56584346;  // "VXCF"
inline constexpr int32_t kSchemaVersion = 1;

// How many of a file's first bytes tell whether it is a company file.
inline constexpr size_t kCompanyHeaderSize = 100;

// kDBOk for a file whose header is a company file's, however damaged the rest of it may be; kDBDamaged for an
// SQLite file that ends before its marks; kDBNotACompanyFile for every other file; kDBFailed when its log
// cannot be read. `header` is the file's first bytes, up to kCompanyHeaderSize, which the caller has read
// from the file at `path`. Writes nothing and makes nothing, neither in the file nor beside it.
VXDBRetCode CheckCompanyHeader(std::span<const std::byte> header, const std::string& path);

}  // namespace Vaultserve
