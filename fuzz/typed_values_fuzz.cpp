// Dates, durations and amounts as users type them. The first two bytes choose the layout and the options.
#include <cstring>
#include <string>
#include <vector>

#include "fuzzer.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/values/calendar.h"
#include "vxtools/values/date_input.h"
#include "vxtools/values/legal_amount.h"
#include "vxtools/values/money_text.h"
#include "vxtools/values/time_type.h"

namespace {

void TryDates(const char* text, uint8_t choice) {
  // The low four bits are the layout, and bits 16 and 32 the two flags below. 37 means layout 5
  // with only the second flag set.
  const auto layout = static_cast<DateFormatTag>(choice % 16);
  DateType32 date;
  StringToDateFormat(text, &date, layout);
  StringToDateFormat(text, layout, choice & 16);

  date.m_StringToDate(text, choice & 32);
  char shown[kDateTextSize];
  FormatDate(shown, date, layout);
  // The keys act one after another on the same date, so each starts from what the last one left.
  for (const char* key = text; *key; ++key) HandleDateKey(&date, *key);

  // Only an accepted date must read back, and it does so in one fixed layout, whatever `choice`
  // says.
  if (!StringToDate(text, &date)) return;
  DateType32 again;
  FormatDate(shown, date, kDateMDYear);
  Check(StringToDateFormat(shown, &again, kDateMDYear) && again == date, "an accepted date reads back");
}

void TryAmounts(const std::string& text, uint8_t choice) {
  constexpr uint32_t kOptions[] = {kAmountMayBePercent,         kAmountIsRate,        kAmountIsPercent,
                                   kAmountIsQuantity,           kAmountNoAutoDecimal, kAmountIsTime,
                                   kAmountAutoDecimalInQuantity};
  uint32_t options = 0;
  // One bit for each option: 5 sets kAmountMayBePercent and kAmountIsPercent. Seven options leave
  // the top bit free for the preference below.
  for (size_t bit = 0; bit < std::size(kOptions); ++bit) options |= choice >> bit & 1 ? kOptions[bit] : 0;
  // The preference outlives the input, so it is set every time, before anything is parsed.
  PrefGetPrefHandle()->SetAutoDecimal(choice & 0x80);

  TimeType duration;
  duration.SetTime(text.c_str(), options, true);

  // LegalAmount gets a writable copy. The spare room must cover at least the terminator that
  // strcpy adds.
  std::vector<char> field(text.size() + kLegalAmountSpareRoom);
  std::strcpy(field.data(), text.c_str());
  LegalAmount(field.data(), options, true);
  LocaleStringToDouble(text.c_str());

  const BalType amount = BalType::String2Dollar(text.c_str());
  if (amount.IsError() || amount.IsEmpty()) return;
  char shown[kMoneyTextSize];
  Check(BalType::String2Dollar(Money2Str(shown, amount, 0)) == amount, "a shown amount reads back");
}

}  // namespace

void FuzzOne(std::string_view input) {
  [[maybe_unused]] static const bool started = (DateInitMod(), true);
  const uint8_t dateChoice = TakeByte(input), amountChoice = TakeByte(input);
  // Cut at the first null, so that the string's size agrees with what the functions taking C
  // strings see.
  const std::string text(input.substr(0, input.find('\0')));
  TryDates(text.c_str(), dateChoice);
  TryAmounts(text, amountChoice);
}
