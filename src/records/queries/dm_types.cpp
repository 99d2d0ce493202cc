#include "vxtools/records/queries/dm_types.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "vxtools/telemetry/imports/storequery.h"
#include "vxtools/values/date_text.h"

namespace {

constexpr uint8_t kEmptyDurationFlag = 0x01;

bool IsEmpty(const char* text) { return !text || !*text; }

// Takes up to `width` characters, and the separator after them.
int TakeDatePart(const char*& text, int width) {
  int number = 0;
  for (; width > 0 && *text; --width) number = number * 10 + (*text++ & 0x0F);
  if (*text) ++text;
  return number;
}

BalType ParseAmount(const char* text, BalKind kind) {
  if (IsEmpty(text)) return BalType::Empty(kind);

  // The error mark is too large a number to be read.
  const std::string_view digits = text;
  const auto decimal = digits == DQE::kAmountInErrorText ? std::nullopt : VXDecimal64::FromText(digits);
  BalType amount = BalType::Zero(kind);
  if (decimal) {
    amount.SetFromDecimalWithoutLimitChecking(*decimal, kind);
  } else {
    amount.SetErrorDBReadError();
  }
  return amount;
}

std::string AmountText(const BalType& amount) {
  if (amount.IsError()) return DQE::kAmountInErrorText;
  if (amount.IsEmpty()) return "";

  const double number = Bal2Double(amount) * (amount.IsPercent() ? 100.0 : 1.0);
  std::string text = fmt::format("{:.5f}", number);
  if (text.starts_with("0.") && number != 0.0) text.erase(0, 1);
  if (text.starts_with("-0.")) text.erase(1, 1);
  return text;
}

}  // namespace

DMDateType& DMDateType::operator=(const DateType32& date) {
  m_date = date;
  return *this;
}

DMDateType& DMDateType::operator=(const char* text) {
  if (!text) text = "";
  const int year = TakeDatePart(text, 4);
  const int month = TakeDatePart(text, 2);
  const int day = TakeDatePart(text, 2);
  m_date.Set(month, day, year);
  return *this;
}

bool DMDateType::IsValid() const {
  return m_date.GetDay() != 0 && m_date.GetMonth() != 0 && m_date.GetYear() != 0;
}

const char* DMDateType::GetString() {
  static_assert(sizeof m_text >= kDateTextSize);
  DateType32 date = m_date;
  if (!date.ValidDate()) date.Normalize();
  FormatDate(m_text, date, kDateYearMD);
  std::ranges::replace(m_text, '-', '/');
  return m_text;
}

DMBalType& DMBalType::operator=(const BalType& value) {
  m_value = value;
  return *this;
}

DMBalType& DMBalType::operator=(const char* amount) {
  SetAmount(amount);
  return *this;
}

void DMBalType::SetAmount(const char* text) { m_value = ParseAmount(text, kBalMoney); }
void DMBalType::SetQuantity(const char* text) { m_value = ParseAmount(text, kBalQuantity); }

void DMBalType::SetPercent(const char* text) {
  SetQuantity(text);
  m_value.SetPercent();
}

void DMBalType::InitializeFromStrings(const char* amount, const char* percent, const char* quantity,
                                      Type typeIfEmpty) {
  const Type type = !IsEmpty(quantity)  ? kQuantity
                    : !IsEmpty(percent) ? kPercent
                    : !IsEmpty(amount)  ? kAmount
                                        : typeIfEmpty;
  switch (type) {
    case kQuantity: return SetQuantity(quantity);
    case kPercent: return SetPercent(percent);
    default: return SetAmount(amount);
  }
}

DMBalType::Type DMBalType::GetType() const {
  return m_value.IsPercent() ? kPercent : m_value.IsQuantity() ? kQuantity : kAmount;
}

const char* DMBalType::GetString() {
  Util::CopyText(m_text, AmountText(m_value));
  return m_text;
}

DMTimeType& DMTimeType::operator=(const char* text) {
  if (IsEmpty(text)) {
    m_time.SetEmpty();
  } else {
    const long long seconds = std::clamp<long long>(std::strtoll(text, nullptr, 10), INT32_MIN, INT32_MAX);
    m_time._SetTime(static_cast<uint32_t>(seconds));
    m_time._SetMbits(static_cast<char>(m_time._GetMbits() & ~kEmptyDurationFlag));
  }
  return *this;
}

const char* DMTimeType::GetString() const {
  Util::CopyText(m_text, m_time.IsEmpty() ? "" : std::to_string(m_time.GetSeconds()));
  return m_text;
}
