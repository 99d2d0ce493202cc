// What the processor can do. It is asked once in a process; one that is no x86 reports family 3 and no
// features.
#pragma once

#include <cstdint>

namespace Toolkit {

// Bits of the feature word: EDX of identification leaf 1.
inline constexpr uint32_t kCpuSSE = 0x2000000;
inline constexpr uint32_t kCpuSSE2 = 0x4000000;

// The base family, so 15 for every processor with an extended family.
uint32_t CryptoCpuFamily();

// Whether the processor has every feature of `mask`.
bool CryptoCpuHasFeatures(uint32_t mask);

// Empties the multimedia register state if the processor has any feature of `mask`.
void CryptoCpuClearMMX(uint32_t mask);

}  // namespace Toolkit
