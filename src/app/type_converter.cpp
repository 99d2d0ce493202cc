#include "vxtools/app/type_converter.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/text.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/values/date_input.h"
#include "vxtools/values/legal_amount.h"

namespace {

constexpr size_t kShortDateLength = 8;
constexpr size_t kLongDateLength = 10;

// The parsers pass over grouping separators themselves. Taking the commas out first would make 1250 of
// "12,50" where the comma is the decimal separator.
bool ReadAmount(const Util::TString& text, uint32_t options, BalType (*parse)(std::string_view, char),
                BalType& out) {
  if (LegalAmount(text.c_str(), options, /*showMessages=*/false) < 0) return false;
  const BalType amount = parse(text, VXGetSystemMetrics().decimalSeparator);
  if (amount.IsError()) return false;
  out = amount;
  return true;
}

}  // namespace

bool StringToVXTypeConverter::StringToBalType(const Util::TString& text, BalType& out) {
  return ReadAmount(text, 0, BalType::String2Dollar, out);
}

bool StringToVXTypeConverter::StringToQtyType(const Util::TString& text, BalType& out) {
  return ReadAmount(text, kAmountIsRate, BalType::String2Qty, out);
}

bool StringToVXTypeConverter::StringToDateType(const Util::TString& text, DateType32& out) {
  switch (text.Length()) {
    case 0: out = NullDate(); return true;
    case kShortDateLength: return StringToDateFormat(text.c_str(), &out, kDateMDY);
    case kLongDateLength: return StringToDateFormat(text.c_str(), &out, kDateMDYear);
    default: return false;
  }
}

bool StringToVXTypeConverter::StringToInt(const Util::TString& text, int& out) {
  const std::string_view digits = text;
  if (!std::ranges::all_of(digits, IsAsciiDigit)) return false;
  int value = 0;
  const std::errc error = std::from_chars(digits.data(), digits.data() + digits.size(), value).ec;
  if (error == std::errc::result_out_of_range || value == std::numeric_limits<int>::max()) return false;
  out = value;
  return true;
}

bool StringToVXTypeConverter::StringToLong(const Util::TString& text, int32_t& out) {
  return StringToInt(text, out);
}

bool StringToVXTypeConverter::StringToCItem(const Util::TString& name, CItem& item) {
  return name.IsEmpty() || item.FindByName(name);
}
