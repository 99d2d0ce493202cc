/*
 * Stands between the toolkit and its allocator: the __wrap_ functions receive its calls, as the
 * linker's --wrap option arranges, and pass them on to the __real_ ones. Each request is counted
 * and perhaps refused, a granted block is recorded, and a released one is checked for zeros. All
 * of this shares one `heap` record, which the fixture resets before and after each test.
 */
#include "toolkit/heap_watch.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

constexpr int kNever = -1;
constexpr int kRubbish = 0xA5;

struct Heap {
  bool isWatched = false;
  std::unordered_map<void*, size_t> sizes;
  int requests = 0;
  int refusedRequest = kNever;
} heap;

bool Grants() { return heap.requests++ != heap.refusedRequest; }

void* Note(void* block, size_t size) {
  // The nonzero fill means a new block cannot pass for wiped. It also overwrites what a resized
  // block held, so contents do not survive a watched resize.
  if (heap.isWatched && block) heap.sizes[std::memset(block, kRubbish, size)] = size;
  return block;
}

void Forget(void* block) {
  if (!heap.isWatched || !block) return;
  const size_t size = heap.sizes.at(block);
  heap.sizes.erase(block);
  const auto* bytes = static_cast<const char*>(block);
  // If the first byte is 0 and each byte equals its neighbour, the whole block is 0.
  const bool isWiped = size == 0 || (bytes[0] == 0 && std::memcmp(bytes, bytes + 1, size - 1) == 0);
  EXPECT_TRUE(isWiped) << "a block of " << size << " bytes was given up as it was";
}

}  // namespace

extern "C" {

void* __real_CryptoAllocate(size_t size);
void* __real_CryptoResize(void* block, size_t size);
void __real_CryptoFree(void* block);

void* __wrap_CryptoAllocate(size_t size) {
  return Grants() ? Note(__real_CryptoAllocate(size), size) : nullptr;
}

void __wrap_CryptoFree(void* block) {
  Forget(block);
  __real_CryptoFree(block);
}

void* __wrap_CryptoResize(void* block, size_t size) {
  // The check has to read the block before the real resize can move or release it.
  Forget(block);
  if (Grants()) return Note(__real_CryptoResize(block, size), size);
  // A refused resize frees the old block as well, so the caller must not free it again.
  __real_CryptoFree(block);
  return nullptr;
}

}  // extern "C"

void WatchedHeap::SetUp() { heap = {.isWatched = true}; }

void WatchedHeap::TearDown() {
  EXPECT_EQ(heap.sizes.size(), 0u) << "blocks were never freed";
  heap = {};
}

int WatchedHeap::Allocations() { return heap.requests; }

// After 7 requests, `successes` of 2 lets two more through and refuses the one after them.
void WatchedHeap::FailAllocation(int successes) { heap.refusedRequest = heap.requests + successes; }

void WatchedHeap::ExpectSurvivesEveryShortage(std::initializer_list<int> failures,
                                              const std::function<int()>& work) {
  const int before = Allocations();
  ASSERT_EQ(work(), 0);
  const int requests = Allocations() - before;
  ASSERT_GT(requests, 0);
  // `work` must make the same requests on every run, since the count from the undisturbed run sets
  // how many are refused in turn.
  for (int successes = 0; successes < requests; ++successes) {
    FailAllocation(successes);
    const int status = work();
    ASSERT_EQ(std::ranges::count(failures, status), 1) << "status " << status << " for request " << successes;
  }
}
