// Amounts as a list shows them: against integer cents with their separators and sign added by hand.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "vxtools/values/money_text.h"

namespace {

// From cents to hundreds of millions, a quarter of them negative.
std::vector<int64_t> Cents() {
  // The exponent is drawn before the amount, so short and long texts both occur often. An exponent
  // of 0 gives 0 to 99 cents, and one of 3 gives up to 99,999 cents, or 999.99.
  std::mt19937 random(1);
  std::vector<int64_t> amounts(4096);
  for (int64_t& cents : amounts) {
    const bool negative = random() % 4 == 0;
    const uint64_t bound = PowerOfTen(static_cast<int>(random() % 10));
    const auto magnitude = static_cast<int64_t>(random() % (100 * bound));
    cents = negative ? -magnitude : magnitude;
  }
  return amounts;
}

BalType AsAmount(int64_t cents) {
  return BalCreate(cents < 0 ? kBalMinus : kBalPlus, 0, static_cast<uint64_t>(cents < 0 ? -cents : cents));
}

// "-1,234.50", as a competent caller writes it without the library.
void WriteCents(char* out, int64_t cents) {
  constexpr int kDigitsPerGroup = 3;
  // Negating as unsigned also holds for the lowest int64_t, whose magnitude does not fit the
  // signed type.
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  if (cents < 0) *out++ = '-';

  char whole[20];
  // to_chars writes no terminator, so the length comes from the end pointer. Zero still gives one
  // digit, hence "0.05" for 5 cents.
  const auto digits =
      static_cast<int>(std::to_chars(std::begin(whole), std::end(whole), magnitude / 100).ptr - whole);
  for (int i = 0; i < digits; ++i) {
    // A comma goes in where the digits left are a multiple of three. For 1234 that is at i = 1,
    // with three left, giving "1,234"; for 123 it would be at i = 0, which the first test rules
    // out.
    if (i > 0 && (digits - i) % kDigitsPerGroup == 0) *out++ = ',';
    *out++ = whole[i];
  }
  const auto fraction = static_cast<unsigned>(magnitude % 100);
  *out++ = '.';
  *out++ = static_cast<char>('0' + fraction / 10);
  *out++ = static_cast<char>('0' + fraction % 10);
  *out = '\0';
}

void MoneyText(benchmark::State& state) {
  std::vector<BalType> amounts;
  for (const int64_t cents : Cents()) amounts.push_back(AsAmount(cents));
  char text[kMoneyTextSize];
  for (auto _ : state) {
    for (const BalType& amount : amounts) benchmark::DoNotOptimize(Money2Str_s(text, sizeof text, amount, 0));
  }
}

void MoneyTextReference(benchmark::State& state) {
  const std::vector<int64_t> amounts = Cents();
  char text[kMoneyTextSize];
  char ours[kMoneyTextSize];
  // Before the timing, each amount is written both ways and compared, so the reference is only
  // timed when it does the same job.
  for (const int64_t cents : amounts) {
    WriteCents(text, cents);
    if (std::strcmp(text, Money2Str_s(ours, sizeof ours, AsAmount(cents), 0)) != 0)
      return state.SkipWithError("the reference writes another text");
  }
  for (auto _ : state) {
    for (const int64_t cents : amounts) {
      WriteCents(text, cents);
      benchmark::DoNotOptimize(text);
    }
  }
}

BENCHMARK(MoneyText)->Name("money_text/vxtools");
BENCHMARK(MoneyTextReference)->Name("money_text/reference");

}  // namespace
