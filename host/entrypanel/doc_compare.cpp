/*
 * Compares document numbers piece by piece, so that runs of digits count by value and other
 * characters by their order without regard to case. "A9" thus comes before "A10". A null pointer
 * counts as empty text.
 */
#include <algorithm>
#include <string_view>

#include "vxbasekit/tstring.h"
#include "vxtools/records/imports/entrypanel.h"

namespace {

// The text must not be empty.
bool StartsWithDigit(std::string_view text) { return text.front() >= '0' && text.front() <= '9'; }

std::string_view Take(std::string_view& text, size_t count) {
  const std::string_view taken = text.substr(0, count);
  text.remove_prefix(taken.size());
  return taken;
}

// The leading digits, without leading zeros.
std::string_view TakeNumber(std::string_view& text) {
  // A run of zeros alone leaves an empty number, so "A0" and "A000" compare as equal.
  Take(text, text.find_first_not_of('0'));
  return Take(text, text.find_first_not_of("0123456789"));
}

int CompareNextParts(std::string_view& a, std::string_view& b) {
  if (!StartsWithDigit(a) || !StartsWithDigit(b)) {
    return Util::CompareStrings(Take(a, 1), Take(b, 1), Util::kIgnoreCase);
  }
  const std::string_view first = TakeNumber(a), second = TakeNumber(b);
  // Without leading zeros, more digits mean a larger number. Nothing is converted, so long numbers
  // cannot overflow.
  if (first.size() != second.size()) return first.size() < second.size() ? -1 : 1;
  return std::clamp(first.compare(second), -1, 1);
}

}  // namespace

int DocCompare(const char* a, const char* b) {
  std::string_view first = a != nullptr ? a : "", second = b != nullptr ? b : "";
  while (!first.empty() && !second.empty()) {
    if (const int order = CompareNextParts(first, second); order != 0) return order;
  }
  // The text with something left comes later: "A1" before "A1B".
  return int{!first.empty()} - int{!second.empty()};
}

int RefDocCompare(const char* a, const char* b) {
  // Empty texts go last here: for "" and "5" the swapped comparison gives 1.
  const bool oneIsEmpty = DocCompare(a, "") == 0 || DocCompare(b, "") == 0;
  return oneIsEmpty ? DocCompare(b, a) : DocCompare(a, b);
}
