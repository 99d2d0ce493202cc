// The texts of 10,000 tax lines from a form of 5,000 lines: against a flat array that a caller would keep,
// and against a form of 50 lines, which shows whether a look-up costs more as the form grows.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "vxtools/business/income_tax/tax_id_list.h"

namespace {

constexpr int16_t kForm = 3;
constexpr int kFirstLine = 1000;
constexpr int kLinesPerSchedule = 25;
constexpr int kLookups = 10'000;
constexpr int kLargeForm = 5000;
constexpr int kSmallForm = 50;

void WriteForm(int lines) {
  std::ofstream file("taxforms.txt");
  file << fmt::format("Version 1.0\n{} F Form\n", kForm);
  for (int line = 0; line < lines; ++line) {
    if (line % kLinesPerSchedule == 0)
      file << fmt::format("\n1 S Schedule {:03}\n", line / kLinesPerSchedule);
    file << fmt::format("{0} L--P Deductions of kind {0}\n", kFirstLine + line);
  }
}

std::vector<int16_t> RandomIds(int lines) {
  std::mt19937 random(1);
  std::vector<int16_t> ids(kLookups);
  for (int16_t& id : ids) id = static_cast<int16_t>(kFirstLine + random() % lines);
  return ids;
}

// Every id of the 16 bits has a slot, and the texts lie end to end, each with its NUL.
class FlatTaxTable {
 public:
  // Takes the texts of the lines that `table` has loaded.
  FlatTaxTable(TaxIDList& table, int lines) : m_slots(1 << 16), m_texts(1, '\0') {
    char text[kTaxStringSize];
    for (int id = kFirstLine; id < kFirstLine + lines; ++id) {
      table.GetTaxString(static_cast<int16_t>(id), text);
      const auto length = static_cast<uint32_t>(std::strlen(text));
      m_slots[static_cast<uint16_t>(id)] = {static_cast<uint32_t>(m_texts.size()), length};
      m_texts.append(text, length + 1);
    }
  }

  void CopyText(int16_t id, char* out) const {
    const Slot slot = m_slots[static_cast<uint16_t>(id)];
    std::memcpy(out, m_texts.data() + slot.offset, slot.length + 1);
  }

 private:
  struct Slot {
    uint32_t offset = 0;  // An id without a line has the empty text at 0.
    uint32_t length = 0;
  };

  std::vector<Slot> m_slots;
  std::string m_texts;
};

void LookUp(benchmark::State& state, int lines) {
  WriteForm(lines);
  TaxIDList table;
  if (!table.SetUp(kForm, false)) return state.SkipWithError("the form cannot be loaded");

  const std::vector<int16_t> ids = RandomIds(lines);
  char text[kTaxStringSize];
  for (auto _ : state) {
    for (const int16_t id : ids) {
      table.GetTaxString(id, text);
      benchmark::DoNotOptimize(text);
    }
  }
}

void LookUpFlat(benchmark::State& state) {
  WriteForm(kLargeForm);
  TaxIDList table;
  if (!table.SetUp(kForm, false)) return state.SkipWithError("the form cannot be loaded");
  const FlatTaxTable flat(table, kLargeForm);

  const std::vector<int16_t> ids = RandomIds(kLargeForm);
  char text[kTaxStringSize];
  for (auto _ : state) {
    for (const int16_t id : ids) {
      flat.CopyText(id, text);
      benchmark::DoNotOptimize(text);
    }
  }
}

void LargeForm(benchmark::State& state) { LookUp(state, kLargeForm); }
void SmallForm(benchmark::State& state) { LookUp(state, kSmallForm); }

BENCHMARK(LargeForm)->Name("tax_line_lookup/vxtools");
BENCHMARK(LookUpFlat)->Name("tax_line_lookup/reference");
BENCHMARK(LargeForm)->Name("tax_lines_scaling/vxtools");
BENCHMARK(SmallForm)->Name("tax_lines_scaling/reference");

}  // namespace
