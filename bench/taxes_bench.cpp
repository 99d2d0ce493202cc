// The texts of 10,000 tax lines, from a form of 5,000 lines and from one of 50.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <fstream>
#include <random>
#include <vector>

#include "vxtools/business/income_tax/tax_id_list.h"

namespace {

constexpr int16_t kForm = 3;
constexpr int kFirstLine = 1000;
constexpr int kLinesPerSchedule = 25;
constexpr int kLookups = 10'000;

void WriteForm(int lines) {
  std::ofstream file("taxforms.txt");
  file << fmt::format("Version 1.0\n{} F Form\n", kForm);
  for (int line = 0; line < lines; ++line) {
    if (line % kLinesPerSchedule == 0)
      file << fmt::format("\n1 S Schedule {:03}\n", line / kLinesPerSchedule);
    file << fmt::format("{0} L--P Deductions of kind {0}\n", kFirstLine + line);
  }
}

void LookUp(benchmark::State& state, int lines) {
  WriteForm(lines);
  TaxIDList table;
  if (!table.SetUp(kForm, false)) return state.SkipWithError("the form cannot be loaded");

  std::mt19937 random(1);
  std::vector<int16_t> ids(kLookups);
  for (int16_t& id : ids) id = static_cast<int16_t>(kFirstLine + random() % lines);

  char text[kTaxStringSize];
  for (auto _ : state) {
    for (const int16_t id : ids) {
      table.GetTaxString(id, text);
      benchmark::DoNotOptimize(text);
    }
  }
}

void Ours(benchmark::State& state) { LookUp(state, 5000); }
void Reference(benchmark::State& state) { LookUp(state, 50); }

BENCHMARK(Ours)->Name("tax_line_lookup/vxtools");
BENCHMARK(Reference)->Name("tax_line_lookup/reference");

}  // namespace
