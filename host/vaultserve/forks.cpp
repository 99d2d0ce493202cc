#include "vaultserve/forks.h"

#include <pthread.h>

#include <atomic>

namespace Vaultserve {
namespace {

std::atomic<uint64_t>& Generation() {
  static std::atomic<uint64_t> generation = 0;
  return generation;
}

}  // namespace

// Anything that asks has been asked before a fork that concerns it, so that is when the count begins.
uint64_t ForkGeneration() {
  static const bool isCounting =
      pthread_atfork(nullptr, nullptr, [] { Generation().fetch_add(1, std::memory_order_relaxed); }) == 0;
  static_cast<void>(isCounting);
  return Generation().load(std::memory_order_relaxed);
}

}  // namespace Vaultserve
