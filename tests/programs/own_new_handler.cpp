// A host with a new-handler of its own, which it sets before it loads the library with dlopen. It ends with
// 0 when loading has left its handler in place, and a request that cannot be met still reaches that handler
// and answers null. Its one argument is the library to load.
#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <limits>
#include <new>

// The sanitizers' allocators answer for themselves and ask no new-handler; they are to answer null as well.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VX_SANITIZED_ALLOCATOR
#endif
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "allocator_may_return_null=1";
}
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_options() {
  return "allocator_may_return_null=1";
}

namespace {

int handlerCalls = 0;

void OwnNewHandler() {
  ++handlerCalls;
  throw std::bad_alloc();
}

bool Holds(bool condition, const char* what) {
  if (!condition) std::fprintf(stderr, "Does not hold: %s\n", what);
  return condition;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::set_new_handler(OwnNewHandler);
  if (!dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL)) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }

  bool kept = Holds(std::get_new_handler() == OwnNewHandler, "the host's handler is the one installed");
  // More than any machine has; volatile, so that the compiler cannot answer for the allocator.
  const volatile size_t tooMuch = std::numeric_limits<size_t>::max() / 2;
  void* const block = operator new(tooMuch, std::nothrow);
  kept &= Holds(block == nullptr, "new (std::nothrow) answers null");
#ifndef VX_SANITIZED_ALLOCATOR
  kept &= Holds(handlerCalls == 1, "the host's handler was asked once");
#endif
  operator delete(block);
  return kept ? 0 : 1;
}
