#pragma once

#include <cstdint>
#include <string>

// Estimates how much longer an operation will take, from its pace so far.
class RemainingTime {
 public:
  // As "1:15" or "1:02:05". Empty whenever there is nothing new to show: for the first ten seconds, for an
  // operation that is well on its way by then, and for five seconds after each estimate.
  std::string Estimate(uint32_t elapsedMs, uint32_t current, uint32_t maximum);

 private:
  uint64_t m_secondsAtLastEstimate = 0;
};
