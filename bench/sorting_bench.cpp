// Sorting 100,000 names by name, and then by the larger balance.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "named_lists.h"
#include "vxhost/list_view.h"
#include "vxtools/core/collation.h"

namespace {

using namespace VxEnumerations;

void Ours(benchmark::State& state) {
  const CompanyOfNames company;
  for (auto _ : state) {
    CSortBag bag;
    bag.SetPDict(kNameDict);
    CElDictionary* fields = bag.GetPDict();
    bag.AddDictEntrySort(fields, fields->GetDictEntry(kMainComponent, kFieldName), kMainComponent, false);
    bag.AddDictEntrySort(fields, fields->GetDictEntry(kMainComponent, kFieldBalance), kMainComponent, true);
    benchmark::DoNotOptimize(Host::ListView(bag).RecNums());
  }
}

// What a competent engineer would write: sort indices into the names, and leave the names where they are.
void Reference(benchmark::State& state) {
  const std::vector<PlainName> names = PlainNames();
  std::vector<int32_t> order(names.size());
  for (auto _ : state) {
    state.PauseTiming();
    std::iota(order.begin(), order.end(), 0);
    state.ResumeTiming();
    std::ranges::stable_sort(order, [&names](int32_t a, int32_t b) {
      const int byName = GlueCompare(names[a].name.c_str(), names[b].name.c_str());
      return byName != 0 ? byName < 0 : names[a].balance > names[b].balance;
    });
    benchmark::DoNotOptimize(order);
  }
}

BENCHMARK(Ours)->Name("sort_list/vxtools");
BENCHMARK(Reference)->Name("sort_list/reference");

}  // namespace
