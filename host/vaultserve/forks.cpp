#include "vaultserve/forks.h"

#include <pthread.h>

namespace Vaultserve {

uint64_t ForkGenerationAtOpening() {
  static const bool isCounting = pthread_atfork(nullptr, nullptr, [] {
                                   Detail::forkGeneration.fetch_add(1, std::memory_order_relaxed);
                                 }) == 0;
  static_cast<void>(isCounting);
  return ForkGeneration();
}

}  // namespace Vaultserve
