#include "secure/sabotage.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdlib>
#include <new>

namespace {

// Negative once the failure is past, or when none is planned.
int grantsLeft = -1;
std::string_view watchedSecret;
int leaks = 0;

}  // namespace

bool BreakRandomSource() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_getrandom, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program = {std::size(filter), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

FailingArray::FailingArray(int granted) { grantsLeft = granted; }
FailingArray::~FailingArray() { grantsLeft = -1; }
bool FailingArray::HasFailed() const { return grantsLeft < 0; }

FreedArrayWatch::FreedArrayWatch(std::string_view secret) {
  watchedSecret = secret;
  leaks = 0;
}
FreedArrayWatch::~FreedArrayWatch() { watchedSecret = {}; }
int FreedArrayWatch::Leaks() const { return leaks; }

// Arrays start as zeros, so that what a watch finds in one was put there by its owner.
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return grantsLeft >= 0 && grantsLeft-- == 0 ? nullptr : std::calloc(1, size ? size : 1);
}

void* operator new[](size_t size) {
  if (void* array = std::calloc(1, size ? size : 1)) return array;
  throw std::bad_alloc();
}

void operator delete[](void* array) noexcept {
  if (array && !watchedSecret.empty()) {
    const std::string_view bytes(static_cast<const char*>(array), malloc_usable_size(array));
    leaks += bytes.find(watchedSecret) != bytes.npos;
  }
  std::free(array);
}

void operator delete[](void* array, size_t) noexcept { operator delete[](array); }
