/*
 * Reads a whole file with one call straight into a Buffer, which is wiped when freed.
 */
#include "secure/support/whole_file.h"

namespace SCE {
namespace {

Buffer ReadAll(HANDLE file) {
  int64_t size = 0;
  if (!GetFileSizeEx(file, &size)) return {};
  // The extra byte is for the NUL: a 5-byte file gets room for 6 and a length of 5.
  Buffer bytes(static_cast<size_t>(size) + 1);
  DWORD count = 0;
  // A short read counts as a failure, not as a shorter file.
  if (!bytes || !ReadFile(file, bytes.GetData(), static_cast<DWORD>(size), &count) || count != size)
    return {};
  bytes.GetData()[count] = 0;
  bytes.SetLength(count);
  return bytes;
}

}  // namespace

Buffer ReadWholeFile(const char* path, DWORD shareMode) {
  const HANDLE file = CreateFileA(path, GENERIC_READ, shareMode, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) return {};
  Buffer bytes = ReadAll(file);
  CloseHandle(file);
  return bytes;
}

}  // namespace SCE
