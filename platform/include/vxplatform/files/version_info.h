// Which executable is running, and what an executable says of its version. Any thread may call these.
//
// ELF has no version resource, so a program states its version in a note, which survives stripping:
//
//   VX_PRODUCT_VERSION("29.0 R3");  // Once, in a source of the executable, outside any function.
//
// The note holds pairs of texts, each with its NUL: the name under which VerQueryValueA finds a value, and
// the value.
#pragma once

#include <string>
#include <string_view>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

// The room that the file's version information needs; 0 when the file cannot be read or has none.
VXPLATFORM_API DWORD GetFileVersionInfoSizeA(const char* path);
VXPLATFORM_API BOOL GetFileVersionInfoA(const char* path, DWORD size, void* block);

// Finds a value in a block that GetFileVersionInfoA has filled, ignoring the case of `name`. The text lies in
// the block.
VXPLATFORM_API BOOL VerQueryValueA(const void* block, const char* name, const char** text);

// The name of the product version in US English and Windows-1252.
#define VX_PRODUCT_VERSION_NAME "\\StringFileInfo\\040904E4\\ProductVersion"

#define VX_PRODUCT_VERSION(text)                                  \
  [[gnu::used, gnu::section(".note.vxtools.version"),             \
    gnu::aligned(4)]] static constexpr auto kProductVersionNote = \
      ::Platform::VersionNote(VX_PRODUCT_VERSION_NAME "\0" text)

namespace Platform {

// The full path of the running executable.
VXPLATFORM_API std::string ExecutablePath();

// For a program that stands in for another, as an interpreter or a launcher does. Empty: the real one again.
VXPLATFORM_API void SetExecutablePath(std::string_view path);

inline constexpr char kVersionNoteOwner[] = "VXTOOLS";
inline constexpr uint32_t kVersionNoteType = 0x56455253;

template <size_t Size>
struct VersionNote {
  constexpr explicit VersionNote(const char (&pairs)[Size]) {
    std::char_traits<char>::copy(owner, kVersionNoteOwner, sizeof owner);
    std::char_traits<char>::copy(contents, pairs, Size);
  }

  uint32_t ownerSize = sizeof kVersionNoteOwner;
  uint32_t contentsSize = Size;
  uint32_t type = kVersionNoteType;
  char owner[sizeof kVersionNoteOwner] = {};
  char contents[(Size + 3) / 4 * 4] = {};
};

}  // namespace Platform
