/*
 * Projects the total time from the share of work done and formats what is left of it, remembering
 * only when it last gave an estimate.
 */
#include "files/remaining_time.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr uint64_t kSecondsBeforeFirstEstimate = 10;
constexpr uint64_t kSecondsBetweenEstimates = 5;
constexpr uint64_t kLatestPercentForFirstEstimate = 30;

std::string TimeText(uint64_t seconds) {
  const uint64_t hours = seconds / 3600;
  const uint64_t minutes = seconds / 60 % 60;
  return hours ? fmt::format("{}:{:02}:{:02}", hours, minutes, seconds % 60)
               : fmt::format("{}:{:02}", minutes, seconds % 60);
}

}  // namespace

std::string RemainingTime::Estimate(uint32_t elapsedMs, uint32_t current, uint32_t maximum) {
  const uint64_t elapsed = (uint64_t{elapsedMs} + 500) / 1000;
  if (current == 0 || elapsed < kSecondsBeforeFirstEstimate) return {};
  // This limit holds for the first estimate only; once one was shown, later ones follow at any
  // percent.
  if (m_secondsAtLastEstimate == 0 && uint64_t{current} * 100 / maximum > kLatestPercentForFirstEstimate)
    return {};
  if (elapsed < m_secondsAtLastEstimate + kSecondsBetweenEstimates) return {};

  m_secondsAtLastEstimate = elapsed;
  // Rounds up: 10 seconds for 25 of 100 make a total of 40, so "0:30" is left. A current beyond
  // the maximum makes the total smaller than elapsed, and max then gives 0 instead of wrapping.
  const uint64_t total = (elapsed * maximum + current - 1) / current;
  return TimeText(std::max(total, elapsed) - elapsed);
}
