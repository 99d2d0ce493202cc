#include "vxplatform/pointer_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

BOOL IsBadWritePtr(void* address, size_t size) {
  if (size == 0) return FALSE;
  int ends[2];
  if (address == nullptr || pipe2(ends, O_CLOEXEC) != 0) return TRUE;

  // One byte of each page goes through a pipe and back to its place: where we would crash, the kernel fails.
  const auto pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  bool writable = true;
  for (size_t offset = 0; writable && offset < size;) {
    char* byte = static_cast<char*>(address) + offset;
    writable = write(ends[1], byte, 1) == 1 && read(ends[0], byte, 1) == 1;
    offset += pageSize - reinterpret_cast<uintptr_t>(byte) % pageSize;
  }
  close(ends[0]);
  close(ends[1]);
  return !writable;
}
