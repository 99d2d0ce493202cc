// GlueCompare against ICU's collator, on the comparisons that sorting a list of names makes.
#include <benchmark/benchmark.h>
#include <unicode/coll.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vxplatform/text/code_page.h"
#include "vxtools/core/collation.h"

namespace {

constexpr int kNameCount = 1000;

// A hex escape takes in all hex digits that follow it, so a letter from a to f right after one has
// to be written as an escape itself.
constexpr const char* kFamilies[] = {
    "Anderson", "Andersen",   "Baker",     "Barker",   "C\xF4t\xE9",  "de la Cruz", "Garc\xED\x61",
    "Johnson",  "Johnston",   "MacDonald", "McDonald", "M\xFCller",   "Miller",     "Nguyen",
    "O'Brien",  "Pe\xF1\x61", "Smith",     "SMITH",    "Smith-Jones", "Strau\xDF",  "Williams"};
constexpr const char* kEndings[] = {", Ann",         ", Anna",      ", Jos\xE9",    ", John",    ", Mary",
                                    ", Ren\xE9\x65", ", Zo\xEB",    " & Sons",      " Plumbing", " Caf\xE9",
                                    " Consulting",   " Supply Co.", " Supply, Inc."};
// Three of the eight are empty, so about three names in eight end without a job.
constexpr const char* kJobs[] = {"",          "",          "",     ":Kitchen", ":Kitchen remodel",
                                 ":Job 1042", ":Job 1057", ":roof"};

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Records each pair the sort asks about, which weights the work toward close names as a real sort
// does. The fixed seed gives both benchmarks the same pairs, and the order comes from a third
// comparison, so neither contestant shapes its own input. The strings are copied because the sort
// moves the originals about.
Pairs PairsComparedBySorting() {
  std::mt19937 random(1);
  const auto anyOf = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
  std::vector<std::string> names(kNameCount);
  for (std::string& name : names) name.append(anyOf(kFamilies)).append(anyOf(kEndings)).append(anyOf(kJobs));

  Pairs pairs;
  std::ranges::sort(names, [&](const std::string& a, const std::string& b) {
    pairs.emplace_back(a, b);
    return Platform::CompareIgnoringCase(a, b) < 0;
  });
  return pairs;
}

// The pairs are made before the timed loop. DoNotOptimize keeps the comparisons from being
// dropped, as nothing else uses their results.
void Ours(benchmark::State& state) {
  const Pairs pairs = PairsComparedBySorting();
  for (auto _ : state) {
    for (const auto& [a, b] : pairs) benchmark::DoNotOptimize(GlueCompare(a.c_str(), b.c_str()));
  }
}

void Reference(benchmark::State& state) {
  UErrorCode error = U_ZERO_ERROR;
  const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getUS(), error));
  if (U_FAILURE(error)) return state.SkipWithError(u_errorName(error));
  // At primary strength only base letters count, and differences of accent or case are ignored.
  collator->setStrength(icu::Collator::PRIMARY);

  const auto convert = [](const std::string& text) {
    return icu::UnicodeString::fromUTF8(Platform::ToUtf8(text));
  };
  // Converted to UTF-16 ahead of the timed loop, so that only the collator's own work is measured.
  std::vector<std::pair<icu::UnicodeString, icu::UnicodeString>> pairs;
  for (const auto& [a, b] : PairsComparedBySorting()) pairs.emplace_back(convert(a), convert(b));

  for (auto _ : state) {
    for (const auto& [a, b] : pairs) {
      benchmark::DoNotOptimize(
          collator->compare(a.getBuffer(), a.length(), b.getBuffer(), b.length(), error));
    }
  }
}

// The shared prefix lets one filter select both benchmarks.
BENCHMARK(Ours)->Name("collate/vxtools");
BENCHMARK(Reference)->Name("collate/reference");

}  // namespace
