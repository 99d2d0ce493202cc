#include "vxtools/values/legal_amount.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/values/money_text.h"
#include "vxtools/values/time_type.h"

namespace {

constexpr uint32_t kFiveDecimalOptions =
    kAmountMayBePercent | kAmountIsRate | kAmountIsPercent | kAmountIsQuantity;

// What is wrong with a text, and the number of the warning that says so.
struct Refusal {
  HRESULT code;
  int warning;
};

constexpr Refusal kTwoDecimalPoints{kAmountHasTwoDecimalPoints, WarningMessageTexts::kTwoDecimalPoints};
constexpr Refusal kOverFiveDecimals{kAmountHasOverFiveDecimals, WarningMessageTexts::kOverFiveDecimals};
constexpr Refusal kOverTwoDecimals{kAmountHasOverTwoDecimals, WarningMessageTexts::kOverTwoDecimals};
constexpr Refusal kMisplacedSign{kAmountHasMisplacedSign, WarningMessageTexts::kMisplacedSign};
constexpr Refusal kBadCharacter{kAmountHasBadCharacter, WarningMessageTexts::kBadCharacter};
constexpr Refusal kUnwantedPercent{kAmountMustNotBePercent, WarningMessageTexts::kUnwantedPercent};

bool IsSign(char c) { return c == '+' || c == '-'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One check of one text.
class AmountCheck {
 public:
  AmountCheck(std::string& text, uint32_t options, bool showMessages)
      : m_text(text),
        m_options(options),
        m_showMessages(showMessages),
        m_percent(options & kAmountIsPercent) {}

  HRESULT Run() {
    std::erase_if(m_text, [](char c) { return c == ' ' || c == VXGetSystemMetrics().groupingSeparator; });
    if (m_text.empty()) return S_OK;
    if (!TakePercentSign()) return Refuse(kUnwantedPercent);
    if (m_options & kAmountIsTime) return CheckTime();

    if (WantsAutoDecimal()) InsertDecimalSeparator();
    if (IsSign(m_text.back())) std::rotate(m_text.begin(), m_text.end() - 1, m_text.end());
    if (const Refusal* refusal = FindBadCharacter()) return Refuse(*refusal);

    const double value = LocaleStringToDouble(m_text.c_str());
    if (m_percent) m_text += '%';
    return CheckLimit(value);
  }

 private:
  // False when the text has one and may not.
  bool TakePercentSign() {
    if (!m_text.ends_with('%')) return true;
    if (!(m_options & (kAmountMayBePercent | kAmountIsPercent))) return false;
    m_percent = true;
    m_text.pop_back();
    if (m_text.empty()) m_text = "0";
    return true;
  }

  HRESULT CheckTime() {
    TimeType time;
    if (!time.SetTime(m_text.c_str(), m_options, m_showMessages)) return kAmountIsNoTime;
    char shown[kTimeTextSize];
    m_text = time.GetDisplayableTime(shown, kTimeAsPreferred);
    return S_OK;
  }

  bool WantsAutoDecimal() const {
    const bool plainQuantity = (m_options & kAmountIsQuantity) && !(m_options & kAmountAutoDecimalInQuantity);
    return !(m_options & kAmountNoAutoDecimal) && PreferencesOrDefaults().GetAutoDecimal() && !m_percent &&
           !plainQuantity && m_text.find(m_decimalSeparator) == std::string::npos;
  }

  // Before the last two digits, with a zero added where there is only one.
  void InsertDecimalSeparator() {
    if (m_text.size() == 1) {
      m_text = IsSign(m_text[0]) ? "00" : '0' + m_text;
    } else if (m_text.size() == 2 && IsSign(m_text.front())) {
      m_text.insert(1, 1, '0');
    } else if (m_text.size() == 2 && IsSign(m_text.back())) {
      m_text.insert(0, 1, '0');
    }
    m_text.insert(m_text.size() - (IsSign(m_text.back()) ? 3 : 2), 1, m_decimalSeparator);
  }

  const Refusal* FindBadCharacter() const {
    const bool fiveDecimals = m_options & kFiveDecimalOptions;
    const int places = BaltypeLimits::GetPlaces(fiveDecimals ? kBalQuantity : kBalMoney);
    bool sawSeparator = false;
    for (auto c = m_text.begin(); c != m_text.end(); ++c) {
      if (*c == m_decimalSeparator) {
        if (sawSeparator) return &kTwoDecimalPoints;
        sawSeparator = true;
        const auto decimals = std::find_if_not(c + 1, m_text.end(), IsDigit) - (c + 1);
        if (decimals > places) return fiveDecimals ? &kOverFiveDecimals : &kOverTwoDecimals;
      } else if (IsSign(*c)) {
        if (c != m_text.begin()) return &kMisplacedSign;
      } else if (!IsDigit(*c)) {
        return &kBadCharacter;
      }
    }
    return nullptr;
  }

  HRESULT CheckLimit(double value) {
    const bool quantity = m_percent || (m_options & kAmountIsQuantity);
    const double limit = GetFloatLimit(quantity ? BaltypeLimits::kMaxQuantity : BaltypeLimits::kMaxMoney);
    if (std::fabs(value) <= limit) return S_OK;

    m_text.resize(std::min(m_text.size(), kMoneyTextSize - 1));
    if (m_showMessages) {
      char limitText[kMoneyTextSize];
      Money2Str(limitText, Double2Bal(limit, quantity ? kBalQuantity : kBalMoney), 0);
      const Util::TString warning =
          ParamString(GetVXWinString(kTooLargeList, TooLargeTexts::kAmount).c_str(), {limitText});
      VXWarnMsgO3(nullptr, VX_HERE, warning.c_str(), false);
    }
    return kAmountIsTooLarge;
  }

  HRESULT Refuse(const Refusal& refusal) const {
    if (m_showMessages) VXWarnMsgO(nullptr, VX_HERE, refusal.warning, false);
    return refusal.code;
  }

  std::string& m_text;
  const uint32_t m_options;
  const bool m_showMessages;
  const char m_decimalSeparator = VXGetSystemMetrics().decimalSeparator;
  bool m_percent;
};

}  // namespace

HRESULT LegalAmount(char* text, uint32_t options, bool showMessages) {
  if (!text) return E_FAIL;
  // The text grows most by turning into a duration's display form.
  static_assert(kTimeTextSize <= kLegalAmountSpareRoom);
  std::string tidied = text;
  const HRESULT result = AmountCheck(tidied, options, showMessages).Run();
  std::memcpy(text, tidied.c_str(), tidied.size() + 1);
  return result;
}

HRESULT LegalAmount(const char* text, uint32_t options, bool showMessages) {
  if (!text) return E_FAIL;
  const size_t size = std::strlen(text) + kLegalAmountSpareRoom;
  const Util::Block<char> copy(static_cast<char*>(Util::GetMemoryManager().Allocate(size)));
  if (!VX_VERIFY_AS(copy, "pTempStr != NULL")) return E_OUTOFMEMORY;
  return LegalAmount(std::strcpy(copy.get(), text), options, showMessages);
}
