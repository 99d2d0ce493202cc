// Sorting 100,000 names by name, and then by the larger balance.
#include <benchmark/benchmark.h>

#include <algorithm>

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

void Reference(benchmark::State& state) {
  const std::vector<PlainName> unsorted = PlainNames();
  std::vector<PlainName> names;
  for (auto _ : state) {
    state.PauseTiming();
    names = unsorted;
    state.ResumeTiming();
    std::ranges::stable_sort(names, [](const PlainName& a, const PlainName& b) {
      const int order = GlueCompare(a.name.c_str(), b.name.c_str());
      return order != 0 ? order < 0 : a.balance > b.balance;
    });
    benchmark::DoNotOptimize(names);
  }
}

BENCHMARK(Ours)->Name("sort_list/vxtools");
BENCHMARK(Reference)->Name("sort_list/reference");

}  // namespace
