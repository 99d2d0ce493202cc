/*
 * Times two date operations against the standard library: the round trip from calendar date to day
 * number and back, and the writing of a date as month/day/year text. Both cases of a pair draw the
 * same seeded days through one generator, which converts them to the type that each side works on.
 * That conversion happens before the timed loop, so it is not measured.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <random>
#include <vector>

#include "vxtools/values/calendar.h"
#include "vxtools/values/date_text.h"

namespace {

namespace chrono = std::chrono;

// The same days of 1970 to 2069 for every case, in no order, each converted by `convert`.
template <class Convert>
auto RandomDates(Convert convert) {
  // The fixed seed makes each call draw the same sequence, so both sides of a pair get equal days.
  std::mt19937 random(1);
  std::vector<decltype(convert(chrono::year_month_day()))> dates(4096);
  // Day 0 is 1970-01-01 and day 36,524 is 2069-12-31: a hundred years with 25 leap days.
  for (auto& date : dates) date = convert(chrono::sys_days{chrono::days{random() % 36'525}});
  return dates;
}

DateType32 AsDateType(chrono::year_month_day date) {
  return DateType32::FromFields(int{date.year()}, unsigned{date.month()}, unsigned{date.day()});
}

std::tm AsTm(chrono::year_month_day date) {
  // Midnight in UTC goes with gmtime below; a local conversion could land on the day before. The
  // result is copied out because gmtime returns a pointer to shared storage.
  const std::time_t midnight = chrono::system_clock::to_time_t(chrono::sys_days{date});
  return *std::gmtime(&midnight);
}

// Out of line, and seen from outside as opaque where the compiler allows, so that the conversions are made.
#if defined(__clang__)
#define VX_OPAQUE [[gnu::noinline]]
#else
#define VX_OPAQUE [[gnu::noipa]]
#endif
VX_OPAQUE chrono::sys_days ToDayNumber(chrono::year_month_day date) { return date; }
VX_OPAQUE chrono::year_month_day FromDayNumber(chrono::sys_days day) { return day; }

void RoundTrip(benchmark::State& state) {
  const auto dates = RandomDates(AsDateType);
  for (auto _ : state) {
    for (DateType32 date : dates) benchmark::DoNotOptimize(JDate2Date(Date2JDate(date)));
  }
}

void RoundTripWithChrono(benchmark::State& state) {
  const auto dates = RandomDates([](chrono::year_month_day date) { return date; });
  for (auto _ : state) {
    for (chrono::year_month_day date : dates) benchmark::DoNotOptimize(FromDayNumber(ToDayNumber(date)));
  }
}

void Text(benchmark::State& state) {
  const auto dates = RandomDates(AsDateType);
  char text[kDateTextSize];
  for (auto _ : state) {
    for (DateType32 date : dates) {
      FormatDate(text, date, kDateMDYear);
      benchmark::DoNotOptimize(text);
    }
  }
}

void TextWithStrftime(benchmark::State& state) {
  const auto dates = RandomDates(AsTm);
  char text[kDateTextSize];
  for (auto _ : state) {
    for (const std::tm& date : dates) {
      std::strftime(text, sizeof text, "%m/%d/%Y", &date);
      benchmark::DoNotOptimize(text);
    }
  }
}

BENCHMARK(RoundTrip)->Name("date_round_trip/vxtools");
BENCHMARK(RoundTripWithChrono)->Name("date_round_trip/reference");
BENCHMARK(Text)->Name("date_text/vxtools");
BENCHMARK(TextWithStrftime)->Name("date_text/reference");

}  // namespace
