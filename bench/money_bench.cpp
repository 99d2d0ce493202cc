#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "vxtools/values/money_text.h"

namespace {

// From cents to hundreds of millions, a quarter of them negative.
std::vector<BalType> Amounts() {
  std::mt19937 random(1);
  std::vector<BalType> amounts(4096);
  for (BalType& amount : amounts) {
    const BalSign sign = random() % 4 == 0 ? kBalMinus : kBalPlus;
    const uint64_t bound = PowerOfTen(static_cast<int>(random() % 10));
    const uint64_t cents = random() % (100 * bound);
    amount = BalCreate(sign, 0, cents);
  }
  return amounts;
}

void MoneyText(benchmark::State& state) {
  const std::vector<BalType> amounts = Amounts();
  char text[kMoneyTextSize];
  for (auto _ : state) {
    for (const BalType& amount : amounts) benchmark::DoNotOptimize(Money2Str_s(text, sizeof text, amount, 0));
  }
}

void MoneyTextReference(benchmark::State& state) {
  std::vector<double> values;
  for (const BalType& amount : Amounts()) values.push_back(Bal2Double(amount));
  char text[kMoneyTextSize];
  for (auto _ : state) {
    for (const double value : values) {
      std::snprintf(text, sizeof text, "%.2f", value);
      benchmark::DoNotOptimize(text);
    }
  }
}

BENCHMARK(MoneyText)->Name("money_text/vxtools");
BENCHMARK(MoneyTextReference)->Name("money_text/reference");

}  // namespace
