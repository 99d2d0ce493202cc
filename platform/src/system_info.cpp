#include <pthread.h>
#include <unistd.h>

#include "vxplatform/process.h"

namespace {

// The end of the lower half of a 48-bit address space, which is what Linux gives a process.
constexpr uintptr_t kHighestUserAddress = 0x7FFF'FFFF'FFFF;

// Unlike a thread id, this costs no system call to compare and stays right in a forked child.
const pthread_t mainThread = pthread_self();

}  // namespace

void GetSystemInfo(SYSTEM_INFO* info) {
  *info = {kHighestUserAddress, static_cast<DWORD>(sysconf(_SC_NPROCESSORS_ONLN))};
}

bool Platform::IsMainThread() { return pthread_equal(pthread_self(), mainThread); }
