#include "storequery/values.h"

#include <charconv>

#include "vxbasekit/decimal64.h"
#include "vxtools/telemetry/imports/storequery.h"
#include "vxtools/values/date_type.h"

namespace Storequery {
namespace {

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  if (Util::CompareStrings(text, "true", Util::kIgnoreCase) == 0) return 1;
  if (Util::CompareStrings(text, "false", Util::kIgnoreCase) == 0) return 0;
  return ParseNumber<int64_t>(text);
}

std::optional<int64_t> ParseDate(std::string_view text) {
  if (text.size() != std::string_view("2024-07-05").size()) return std::nullopt;
  const auto year = ParseNumber<uint16_t>(text.substr(0, 4));
  const auto month = ParseNumber<uint8_t>(text.substr(5, 2));
  const auto day = ParseNumber<uint8_t>(text.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  return DateType32::FromFields(*year, *month, *day).Get();
}

std::optional<int64_t> ParseDecimal(std::string_view text) {
  if (text == DQE::kAmountInErrorText) return kAmountInError;
  const std::optional<VXDecimal64> decimal = VXDecimal64::FromText(text);
  return decimal ? std::optional(decimal->GetUnits()) : std::nullopt;
}

// Writes the last `count` digits of `number`, and answers the position after them.
char* PutDigits(char* out, int count, uint64_t number) {
  for (int i = count; i-- > 0; number /= 10) out[i] = static_cast<char>('0' + number % 10);
  return out + count;
}

char* PutDate(char* out, int64_t packed) {
  DateType32 date;
  date.Set(static_cast<uint32_t>(packed));
  out = PutDigits(out, 4, date.GetYear());
  *out++ = '-';
  out = PutDigits(out, 2, date.GetMonth());
  *out++ = '-';
  return PutDigits(out, 2, date.GetDay());
}

char* PutDecimal(char* out, char* end, int64_t units) {
  if (units == kAmountInError) {
    const std::string_view mark = DQE::kAmountInErrorText;
    return out + mark.copy(out, mark.size());
  }
  if (units < 0) *out++ = '-';
  const uint64_t magnitude = units < 0 ? -static_cast<uint64_t>(units) : units;
  out = std::to_chars(out, end, magnitude / VXDecimal64::kUnitsPerOne).ptr;
  *out++ = '.';
  return PutDigits(out, VXDecimal64::kPlaces, magnitude % VXDecimal64::kUnitsPerOne);
}

}  // namespace

std::optional<Value> ParseValue(FieldType type, std::string_view text) {
  if (type == FieldType::kText) return std::string(text);
  if (text.empty()) return type == FieldType::kDate ? Value(int64_t{NullDate().Get()}) : Value();

  const auto parse = type == FieldType::kDate      ? ParseDate
                     : type == FieldType::kDecimal ? ParseDecimal
                                                   : ParseInteger;
  const std::optional<int64_t> number = parse(text);
  return number ? std::optional<Value>(*number) : std::nullopt;
}

const char* FormatValue(FieldType type, int64_t value, NumberText& text) {
  char* const start = text.data();
  char* const last = &text.back();
  char* const end = type == FieldType::kDate      ? PutDate(start, value)
                    : type == FieldType::kDecimal ? PutDecimal(start, last, value)
                                                  : std::to_chars(start, last, value).ptr;
  *end = '\0';
  return start;
}

}  // namespace Storequery
