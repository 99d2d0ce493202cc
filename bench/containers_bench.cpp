/*
 * Times the sort, string cache and integer set of vxtools against standard library counterparts.
 * Each benchmark makes its input from a fixed seed before the timed loop, so the contestants work
 * on the same data. Containers are built anew in each round, and their construction and release
 * count toward the time.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "vxtools/containers/int_set.h"
#include "vxtools/containers/quicksort.h"
#include "vxtools/containers/string_cache.h"
#include "vxtools/core/collation.h"

namespace {

constexpr size_t kNameCount = 100'000;
constexpr size_t kCachedStringCount = 1'000'000;
constexpr size_t kSetSize = 100'000;

// A name as the lists store it.
using Name = std::array<char, 42>;

// Two words of two to five syllables each.
std::vector<Name> Names() {
  // No syllable exceeds three letters, so a word has at most 15 and a full name at most 31, well
  // within the 41 that may be copied.
  constexpr const char* kSyllables[] = {"an",  "ber", "cor", "da",  "el", "fin",
                                        "gar", "hol", "is",  "ken", "lo", "mar"};
  std::mt19937 random(1);
  const auto word = [&] {
    std::string text;
    for (auto left = 2 + random() % 4; left > 0; --left) text += kSyllables[random() % std::size(kSyllables)];
    text[0] += 'A' - 'a';
    return text;
  };
  std::vector<Name> names(kNameCount);
  // copy adds no terminator. The arrays start out zeroed and their last byte is never written, so
  // each name still ends in a zero.
  for (Name& name : names) word().append(" ").append(word()).copy(name.data(), name.size() - 1);
  return names;
}

int CompareNames(const void* a, const void* b) {
  return GlueCompare(static_cast<const char*>(a), static_cast<const char*>(b));
}

void SortNames(benchmark::State& state, void (*sort)(std::vector<Name>&)) {
  const std::vector<Name> unsorted = Names();
  std::vector<Name> names;
  for (auto _ : state) {
    // Each round needs the unsorted names again, or all but the first would sort a sorted list.
    // The copying is timed, but equally for both sorts.
    names = unsorted;
    sort(names);
    benchmark::DoNotOptimize(names.data());
  }
}

void SortWithHqsort(std::vector<Name>& names) {
  hqsortEx(names.data(), names.size(), sizeof(Name), CompareNames, hqsortDefaultExchangeFunc, nullptr);
}

void SortWithQsort(std::vector<Name>& names) {
  std::qsort(names.data(), names.size(), sizeof(Name), CompareNames);
}

void StringCache(benchmark::State& state) {
  const std::vector<Name> names = Names();
  for (auto _ : state) {
    UStringCache cache(512);
    // The index wraps round, so each name is added ten times in a round.
    for (size_t i = 0; i < kCachedStringCount; ++i) cache.Add(names[i % kNameCount].data());
    benchmark::DoNotOptimize(cache.GetPtr(0));
  }
}

// One arena of characters, and where each string begins.
void StringCacheReference(benchmark::State& state) {
  const std::vector<Name> names = Names();
  for (auto _ : state) {
    std::vector<char> arena;
    std::vector<uint32_t> offsets;
    for (size_t i = 0; i < kCachedStringCount; ++i) {
      const char* name = names[i % kNameCount].data();
      // Taken before the insertion, when the arena's size is where the new string will begin. At
      // most 32 bytes for each of a million strings stay far below the 32-bit limit.
      offsets.push_back(static_cast<uint32_t>(arena.size()));
      arena.insert(arena.end(), name, name + std::strlen(name) + 1);
    }
    benchmark::DoNotOptimize(arena.data());
    benchmark::DoNotOptimize(offsets.data());
  }
}

// In no order, and a few of them twice.
std::vector<int32_t> RecordNumbers() {
  std::mt19937 random(2);
  std::vector<int32_t> numbers(kSetSize);
  // Drawn from 0 to 999,999, so about one in twenty repeats an earlier number and the sets must
  // deal with duplicates.
  for (int32_t& number : numbers) number = static_cast<int32_t>(random() % (10 * kSetSize));
  return numbers;
}

void SetBuild(benchmark::State& state) {
  const std::vector<int32_t> numbers = RecordNumbers();
  for (auto _ : state) {
    SetTag* set = nullptr;
    // The set starts as a null pointer and is passed by address, so that adding can change the
    // pointer itself.
    for (const int32_t number : numbers) SetAddElem(&set, number);
    benchmark::DoNotOptimize(SetCount(set));
    // Belongs in the loop: each round builds its own set, which would otherwise pile up in memory.
    SetDestroy(set);
  }
}

// A caller who needs no order of addition picks the faster of these two.
void SetBuildHashed(benchmark::State& state) {
  const std::vector<int32_t> numbers = RecordNumbers();
  for (auto _ : state) {
    std::unordered_set<int32_t> set;
    for (const int32_t number : numbers) set.insert(number);
    benchmark::DoNotOptimize(set.size());
  }
}

void SetBuildSorted(benchmark::State& state) {
  const std::vector<int32_t> numbers = RecordNumbers();
  for (auto _ : state) {
    std::vector<int32_t> set(numbers);
    std::ranges::sort(set);
    // unique drops only neighbouring equals, which is why the sort comes first: 3, 1, 3 becomes 1,
    // 3, 3 and then 1, 3.
    set.erase(std::ranges::unique(set).begin(), set.end());
    benchmark::DoNotOptimize(set.size());
  }
}

// The case name between the commas is left empty, since Name replaces the generated one.
BENCHMARK_CAPTURE(SortNames, , SortWithHqsort)->Name("sort_names/vxtools");
BENCHMARK_CAPTURE(SortNames, , SortWithQsort)->Name("sort_names/reference");
BENCHMARK(StringCache)->Name("string_cache/vxtools");
BENCHMARK(StringCacheReference)->Name("string_cache/reference");
BENCHMARK(SetBuild)->Name("set_build/vxtools");
BENCHMARK(SetBuildHashed)->Name("set_build/reference/hashed");
BENCHMARK(SetBuildSorted)->Name("set_build/reference/sorted");

}  // namespace
