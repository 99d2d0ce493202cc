/*
 * Reads identification leaf 1 on first use and keeps the family and feature word in one static
 * value, from which the queries answer.
 */
#include "base/cpu.h"

#if defined(__x86_64__)
#include <cpuid.h>
#include <mmintrin.h>
#endif

namespace Toolkit {
namespace {

struct Processor {
  uint32_t family = 3;
  uint32_t features = 0;
};

Processor Probe() {
#if defined(__x86_64__)
  constexpr uint32_t kFamilyWithoutLeaf1 = 4;
  unsigned eax, ebx, ecx, edx;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return {.family = kFamilyWithoutLeaf1};
  // Bits 8 to 11 hold the base family: 0x906EA gives 0x906 after the shift and 6 after the mask.
  return {.family = (eax >> 8) & 0xF, .features = edx};
#else
  return {};
#endif
}

const Processor& ThisProcessor() {
  static const Processor processor = Probe();
  return processor;
}

}  // namespace

uint32_t CryptoCpuFamily() { return ThisProcessor().family; }

bool CryptoCpuHasFeatures(uint32_t mask) { return (ThisProcessor().features & mask) == mask; }

void CryptoCpuClearMMX([[maybe_unused]] uint32_t mask) {
#if defined(__x86_64__)
  if (ThisProcessor().features & mask) _mm_empty();
#endif
}

}  // namespace Toolkit
