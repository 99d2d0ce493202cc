#include "vxtools/business/tax_identifiers.h"

#include <string>

#include "business/text_shape.h"
#include "core/text_or_empty.h"
#include "vxbasekit/ops.h"
#include "vxtools/business/imports/knobset.h"
#include "vxtools/core/collation.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

constexpr size_t kDigitCount = 9;
constexpr size_t kFederalIDLength = 10;
constexpr size_t kLongestOFXUserID = 32;

// The warnings of the codes that follow kInvalidSSN follow its own.
constexpr int kInvalidSSNWarning = WarningMessageTexts::kInvalidSsn;

std::string DigitsOf(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return !IsAsciiDigit(c); });
  return digits;
}

// Writes `characters` into the '#' places of `layout`; false, with `out` unchanged, when there are too few.
bool LayOut(char* out, std::string layout, std::string_view characters) {
  if (std::ssize(characters) < std::ranges::count(layout, '#')) return false;
  for (size_t next = 0; char& place : layout) {
    if (place == '#') place = characters[next++];
  }
  return Util::CopyText(out, kIDTextSize, layout);
}

std::string AppliedForText() {
  return std::string(
      GetVXWinString(kPromptTitleList, PromptTitleTexts::kAppliedFor).View().substr(0, kIDTextSize - 1));
}

bool SaysAppliedFor(const char* text) {
  if (!StartsWithShape(TextOrEmpty(text), "A")) return false;
  const std::string whole = AppliedForText();
  return GlueCompare(text, whole.c_str()) == 0 ||
         GlueCompare(text, whole.substr(0, whole.find(' ')).c_str()) == 0;
}

// ---- Business numbers

bool IsFederalIDOrSSN(char* text) {
  return SUCCEEDED(FederalIDType(text).BizLogicVerify()) || SUCCEEDED(SSNType(text).BizLogicVerify());
}

// Every second digit counts as the digit sum of its double.
bool HasCheckSum(char* text) {
  int sum = 0;
  for (size_t i = 0; text[i]; ++i) {
    const int value = (text[i] - '0') << (i % 2);
    sum += value / 10 + value % 10;
  }
  return sum % 10 == 0;
}

bool HasBranchNumber(char* text) { return !std::string_view(text).ends_with("00"); }
bool HasLetter(char* text) { return std::ranges::any_of(std::string_view(text), IsAsciiLetter); }

struct Region {
  uint16_t warning;             // In the host's list of warnings.
  const char* shape = nullptr;  // Null for any.
  bool (*alsoHolds)(char* text) = nullptr;
};

constexpr Region kRegions[] = {
    /* 0 */ {1935, nullptr, IsFederalIDOrSSN},
    /* 1 */ {0},
    /* 2 */ {1934, "999999999", HasCheckSum},
    /* 3 */ {1926, "GB999999999"},
    /* 4 */ {1921, ""},
    /* 5 */ {1922, "999999999"},
    /* 6 */ {1924, "99999999"},
    /* 7 */ {1936, "99999999"},
    /* 8 */ {1925, "NN999999999"},
    /* 9 */ {1929, "999999999"},
    /* 10 */ {1930, "999999999"},
    /* 11 */ {1927, "9X99999A"},
    /* 12 */ {1920, "99999999999"},
    /* 13 */ {1923, "99999999"},
    /* 14 */ {1928, "999999999B99", HasBranchNumber},
    /* 15 */ {1931, "999999999"},
    /* 16 */ {1932, "9X999999X", HasLetter},
    /* 17 */ {1933, "999999999999"},
};

constexpr int16_t kBritishRegion = 3;

bool IsRegion(int16_t region) { return region >= 0 && region < std::ssize(kRegions); }

}  // namespace

IDType::~IDType() = default;

HRESULT FederalIDType::BizLogicVerify() {
  const std::string_view text = TextOrEmpty(m_text);
  if (text.empty() || SaysAppliedFor(m_text)) return S_OK;
  const bool valid = DigitsOf(text).size() == kDigitCount &&
                     DigitsOf(text.substr(0, kFederalIDLength)).size() == kDigitCount;
  return valid ? S_OK : kInvalidFederalID;
}

bool FederalIDType::Verify(bool quiet) {
  const HRESULT result = BizLogicVerify();
  if (!quiet && result == kInvalidFederalID)
    VXWarnMsgO(nullptr, VX_HERE, WarningMessageTexts::kInvalidFederalId, false);
  return SUCCEEDED(result);
}

bool FederalIDType::Format() {
  if (SaysAppliedFor(m_text)) return Util::CopyText(m_text, kIDTextSize, AppliedForText());
  return LayOut(m_text, "##-#######", DigitsOf(TextOrEmpty(m_text)));
}

SSNType::SSNType(char* text) : IDType(text) { SSNType::HasAppliedFor(); }

bool SSNType::HasAppliedFor() {
  return SaysAppliedFor(m_text) && Util::CopyText(m_text, kIDTextSize, "000-00-0000");
}

HRESULT SSNType::BizLogicVerify() {
  if (TextOrEmpty(m_text).empty()) return S_OK;
  HasAppliedFor();
  return DigitsOf(m_text).size() == kDigitCount ? S_OK : kInvalidSSN;
}

bool SSNType::Verify(bool quiet) {
  const HRESULT result = BizLogicVerify();
  if (!quiet && result >= kInvalidSSN && result <= kInvalidSSNGroup) {
    VXWarnMsgO(nullptr, VX_HERE, kInvalidSSNWarning + (result - kInvalidSSN), false);
  }
  return SUCCEEDED(result);
}

bool SSNType::Format() { return LayOut(m_text, "###-##-####", DigitsOf(TextOrEmpty(m_text))); }

void SSNType::StripNonDigits() {
  if (!m_text) return;
  *std::remove_if(m_text, m_text + TextOrEmpty(m_text).size(),
                  [](char c) { return !IsAsciiDigit(c) && c != '-'; }) = '\0';
}

bool FederalIDOrSSNType::Verify(bool quiet) {
  return SUCCEEDED(FederalIDType::BizLogicVerify()) || SUCCEEDED(SSNType::BizLogicVerify()) ||
         (!quiet && FederalIDType::Verify(false));
}

bool FederalIDOrSSNType::Format() {
  if (SUCCEEDED(FederalIDType::BizLogicVerify())) return FederalIDType::Format();
  return SUCCEEDED(SSNType::BizLogicVerify()) && SSNType::Format();
}

HRESULT BusinessNumberType::BizLogicVerify(int16_t region) {
  if (TextOrEmpty(m_text).empty()) return S_OK;
  StripChars(m_text, ' ');
  if (!IsRegion(region)) return S_OK;
  const Region& rule = kRegions[region];
  const bool valid =
      (!rule.shape || HasShape(m_text, rule.shape)) && (!rule.alsoHolds || rule.alsoHolds(m_text));
  return valid ? S_OK : E_FAIL;
}

bool BusinessNumberType::Verify(int16_t region, bool quiet) {
  if (SUCCEEDED(BizLogicVerify(region))) return true;
  if (!quiet && IsRegion(region) && kRegions[region].warning != 0) {
    const Util::TString text = GetVXWinString(kWarningMessageList, kRegions[region].warning);
    const Util::TString term = LookupValue("FullTaxRegistrationNumberTerm");
    VXWarnMsgO(nullptr, VX_HERE, ParamString(text.c_str(), {term.c_str()}).c_str(), false);
  }
  return false;
}

bool BusinessNumberType::Format() {
  if (!m_text) return false;
  for (char* c = StripChars(m_text, ' '); *c; ++c) *c = Platform::ToUpper(*c);
  return false;
}

bool BusinessNumberType::Format(int16_t region) {
  BusinessNumberType::Format();
  const std::string number(TextOrEmpty(m_text));
  return region == kBritishRegion && number.size() == TextOrEmpty(kRegions[region].shape).size() &&
         LayOut(m_text, "##-##-###-####", number);
}

bool OFXUserIDType::Verify(bool /*quiet*/) {
  const std::string_view text = TextOrEmpty(m_text);
  return text.size() <= kLongestOFXUserID &&
         std::ranges::all_of(text, [](char c) { return FitsShape(c, 'X') || c == '-' || c == ' '; });
}

bool OFXUserIDType::Format() { return !TextOrEmpty(m_text).empty(); }
