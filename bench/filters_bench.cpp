// Finding, among 100,000 names, those with a word that begins with what was typed and at least some balance.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>

#include "named_lists.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/lists/filters/field_filters.h"
#include "vxtools/lists/filters/filter_bag.h"
#include "vxtools/lists/filters/string_filter.h"
#include "vxtools/values/check_amount.h"

namespace {

using namespace VxEnumerations;

// All in lower case, as HasWordStartingWith requires.
constexpr const char* kTyped[] = {"j", "jo", "john", "s", "su", "mac", "o'b", "x"};

BalType LeastBalance() { return BalCreate(kBalPlus, 2500, 0); }

// Stops at the first filter that refuses the record. A bag without filters lets every record pass.
bool PassesAll(CFilterBag& bag, int32_t recNum) {
  UFilterIterator filters(&bag);
  for (CFilter* filter = filters.First(); filter; filter = filters.Next()) {
    if (!filter->ElementIn(recNum, nullptr)) return false;
  }
  return true;
}

void Ours(benchmark::State& state) {
  const CompanyOfNames company;
  const int32_t count = GetNameListRef().GetFileCount();
  int found = 0;
  for (auto _ : state) {
    // Starts again in each pass, so the counter reports the matches of one pass whatever the
    // number of passes, and the two sides can be compared.
    found = 0;
    for (const char* typed : kTyped) {
      CFilterBag bag;
      bag.SetPDict(kNameDict);
      bag.Add(new CStringFilter(kMainComponent, kFieldName, typed, "", kFilterWordStart));
      bag.Add(new CBalTypeFilter(kMainComponent, kFieldBalance, LeastBalance(), {}, kFilterAbove));
      for (int32_t recNum = 1; recNum <= count; ++recNum) found += PassesAll(bag, recNum);
    }
  }
  state.counters["found"] = found;
}

// A word starts at the beginning of the name or after a space or colon. Only the name is lowered,
// not `typed`. Near the end substr gives fewer characters, and the differing lengths make the
// comparison fail: "Jo" does not match "john", while "Barbeno, John" matches it at its second
// word.
bool HasWordStartingWith(std::string_view name, std::string_view typed) {
  for (size_t at = 0; at < name.size(); ++at) {
    const bool startsWord = at == 0 || name[at - 1] == ' ' || name[at - 1] == ':';
    if (startsWord && std::ranges::equal(name.substr(at, typed.size()), typed, {}, Platform::AsciiLower)) {
      return true;
    }
  }
  return false;
}

void Reference(benchmark::State& state) {
  const std::vector<PlainName> names = PlainNames();
  const BalType least = LeastBalance();
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (const std::string_view typed : kTyped) {
      for (const PlainName& plain : names) {
        // The balance is checked only for names that matched.
        found += HasWordStartingWith(plain.name, typed) && CheckAmount(plain.balance, kAmountAtLeast, least);
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}

BENCHMARK(Ours)->Name("filter_list/vxtools");
BENCHMARK(Reference)->Name("filter_list/reference");

}  // namespace
