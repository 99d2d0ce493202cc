// What the platform's file calls share: descriptors, their handles, and the way from errno to the last error.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/open_files.h"
#include "vxplatform/errors.h"
#include "vxplatform/types.h"

namespace Platform {

// Owns a file descriptor, which it closes as the table of open files says (files/open_files.h).
class Descriptor {
 public:
  explicit Descriptor(int number) : m_number(number) {}
  Descriptor(Descriptor&& other) noexcept : m_number(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    const Descriptor old(std::exchange(m_number, other.Release()));
    return *this;
  }
  ~Descriptor() {
    const int saved = errno;
    if (m_number >= 0) OpenFiles::Close(m_number);
    errno = saved;
  }

  explicit operator bool() const { return m_number >= 0; }
  int Get() const { return m_number; }
  int Release() { return std::exchange(m_number, -1); }

 private:
  int m_number;
};

// A handle is its descriptor plus one, so that descriptor 0 is not the null handle.
inline HANDLE HandleOf(int descriptor) { return reinterpret_cast<HANDLE>(intptr_t{descriptor} + 1); }
inline int DescriptorOf(HANDLE file) {
  const auto value = reinterpret_cast<intptr_t>(file);
  return value > 0 && value <= INT32_MAX ? static_cast<int>(value - 1) : -1;
}

// Each sets the last error and answers false.
bool Fail(DWORD error);
bool FailOnDescriptor(int descriptor);     // From errno.
bool FailOnPath(const std::string& path);  // From errno, telling a missing file from a missing folder.

// The system's name for `path`; none, with the last error set, when it cannot name anything here.
std::optional<std::string> SystemName(std::string_view path);

inline bool IsReadOnly(const struct stat& status) { return !(status.st_mode & S_IWUSR); }

// Writes until all is written or a write fails, and answers how many bytes went out.
size_t WriteAll(int descriptor, std::string_view bytes);

// Whether any handle other than `descriptor`'s has the file open for reading or writing.
bool IsOpenElsewhere(int descriptor);

// A descriptor for reading `name` at once and letting go: refused, as a sharing violation, where a handle
// keeps the file from readers. It claims no share mode of its own, since it lasts a moment, so whoever
// replaces or deletes the file meanwhile may (the reader goes on with what it opened). A pipe opens without
// waiting for a writer. Holds -1, with the last error set, when it is refused or does not open.
Descriptor OpenToLookInto(const std::string& name);

// Opens `name` inside the folder open at `folder`, following only links whose targets lie inside it too. A
// name or link that would lead out (a ".." above the folder, an absolute name, a link elsewhere) fails with
// errno EXDEV, and nothing outside is touched. With O_CREAT a missing `name` is made at the end of its links.
Descriptor OpenBeneath(int folder, const std::string& name, int flags, mode_t mode = 0);

// Sets the last error for a failed OpenBeneath: leading out is ERROR_ACCESS_DENIED.
bool FailBeneath(const std::string& path);

}  // namespace Platform
