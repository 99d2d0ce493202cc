// How AddressBlockParser splits a city line, in each country's style.
#include "business/addresses/country_rules.h"
#include "vxtools/business/addresses/address_parser.h"
#include "vxtools/business/addresses/postal_codes.h"
#include "vxtools/core/collation.h"

namespace {

// The codes that are recognised whatever the country, in the order in which they are tried.
constexpr struct {
  PostalCodeValidator isValid;
  const char* country;  // Null when many use the form.
} kForeignCodes[] = {
    {IsValidZipUS, "US"},           {IsValidZipCanada, "Canada"}, {IsValidZipGeneral, nullptr},
    {IsValidZipGermany, "Germany"}, {IsValidZipUK, "England"},
};

bool IsWord(const std::string& token, const char* word) { return GlueCompare(token.c_str(), word) == 0; }

}  // namespace

// `count` is the number of tokens before the country, or of all tokens when none follows. It must
// be at least 1, since several of the splits read token count - 1.
void AddressBlockParser::SplitCityLine(int count) {
  switch (m_countryRow->rules.lineStyle) {
    case LineStyle::kCityStateCode: return SplitAmerican(count);
    case LineStyle::kCanadian: return SplitCanadian(count);
    // A foreign code may change the row here, but the line is still split with the code first.
    case LineStyle::kCodeCityRegion: return SplitCityRegion(MatchZip(0, 1) ? 1 : 0, count);
    case LineStyle::kDutch: return SplitDutch(count);
    case LineStyle::kCityRegionCode: return SplitChinese(count);
    case LineStyle::kNotSplit:
      if (count < std::ssize(m_tokens)) m_city = JoinTokens(0, count);
      m_stopped = true;
      return;
  }
}

void AddressBlockParser::SplitAmerican(int count) {
  const CountryRow* expected = m_countryRow;
  const int code = MatchZipAtEnd(count);
  if (code == count) {
    SplitWithoutCode(count);
  } else if (m_countryRow != expected) {
    // The code pointed to another country, so the whole line is split again in that country's
    // style. The new row has the validator that just matched, so the repetition ends.
    SplitCityLine(count);
  } else {
    SplitCityState(0, code);
  }
}

void AddressBlockParser::SplitCanadian(int count) {
  int end = MatchZipAtEnd(count);
  if (end == count) return SplitWithoutCode(count);
  // In "Toronto ON Canada M5V3L8" the code starts at 3, and dropping the country leaves tokens 0
  // and 1 for city and state.
  if (end > 0 && IsWord(m_tokens[end - 1], "canada")) {
    --end;
    if (m_country.empty()) m_country = m_countryRow->name;
  }
  if (end > 0) SplitCityState(0, end);
}

void AddressBlockParser::SplitDutch(int count) {
  const int end = IsWord(m_tokens[count - 1], "the") ? count - 1 : count;
  if (end == 0) return;
  // "1012 AB Amsterdam The" has end 3, so tokens 0 and 1 are tried as the code. A single remaining
  // word is tried alone.
  const int codeWords = std::min(end, 2);
  SplitCityRegion(MatchZip(0, codeWords) ? codeWords : 0, end);
}

void AddressBlockParser::SplitChinese(int count) {
  // The words before the country belong to its name: "People's Republic of China".
  if (count < std::ssize(m_tokens)) {
    // Cut to what the country field can hold beside its terminator. City and code are not looked
    // for in this case.
    m_country = JoinTokens(0, count + 1).substr(0, sizeof AddressFields::country - 1);
    return;
  }
  const int end = MatchZip(count - 1, count) ? count - 1 : count;
  if (end > 0) SplitCityRegion(0, end);
}

// The last word or two may be a code that was mistyped.
void AddressBlockParser::SplitWithoutCode(int count) {
  // "Boston MA 021" has no valid code. The first try finds no state in "021" or "MA 021"; the
  // second leaves out "021" and finds MA, with Boston as the city.
  const bool hasState =
      SplitCityState(0, count) || SplitCityState(0, count - 1) || (count > 2 && SplitCityState(0, count - 2));
  // The failed tries left a shortened city behind, so it is set again from all the words.
  if (!hasState) m_city = JoinTokens(0, count);
}

// Answers where the code starts; `count` when there is none.
int AddressBlockParser::MatchZipAtEnd(int count) {
  if (MatchZip(count - 1, count)) return count - 1;
  return count >= 2 && MatchZip(count - 2, count) ? count - 2 : count;
}

bool AddressBlockParser::MatchZip(int from, int to) {
  // The member is set before the tests: a match leaves the code in it, and a miss clears it, so a
  // later try starts clean.
  m_postalCode = JoinTokens(from, to);
  if (m_countryRow->rules.isValidCode(m_postalCode.c_str())) return true;
  // The first form that fits wins. Five digits are taken as US before the general form sees them,
  // and the general form takes other plain digits before Germany, which leaves Germany the codes
  // with "D-".
  for (const auto& foreign : kForeignCodes) {
    if (!foreign.isValid(m_postalCode.c_str())) continue;
    m_hasForeignCode = true;
    // A country named in the address outranks the guess from its code. The names in the table
    // above all have rows, so the result is not null.
    if (m_country.empty() && foreign.country) m_countryRow = FindCountryRow(foreign.country);
    return true;
  }
  m_postalCode.clear();
  return false;
}

bool AddressBlockParser::MatchState(int from, int to) {
  const std::string text = JoinTokens(from, to);
  VxEnumerations::StateType state = GetStateTypeFromString(text.c_str());
  // In "NY, Foo" the pair is no state, but the lookup ignores the final comma of "NY," and so
  // finds it alone.
  if (to - from == 2 && text.find(',') != text.npos) {
    for (int i = from; i < to && state == VxEnumerations::kNoState; ++i)
      state = GetStateTypeFromString(m_tokens[i].c_str());
  }
  m_stateText = StateNameFromStateType(state);
  if (state == VxEnumerations::kNoState) return false;
  m_state = state;
  return true;
}

// The index after the first token that ends with a comma; -1 when none does.
int AddressBlockParser::AfterFirstComma(int from, int to) const {
  for (int i = from; i < to; ++i) {
    if (m_tokens[i].ends_with(',')) return i + 1;
  }
  return -1;
}

// Answers whether a state was recognised.
bool AddressBlockParser::SplitCityState(int from, int to) {
  m_stateText.clear();
  // A comma settles where the city ends: all that follows must be the state, and no shorter ending
  // is tried.
  if (const int cityEnd = AfterFirstComma(from, to); cityEnd >= 0) {
    m_city = JoinTokens(from, cityEnd);
    if (MatchState(cityEnd, to)) return true;
    if (m_keepsStateText) m_stateText = JoinTokens(cityEnd, to);
    return false;
  }
  // For "Buffalo New York", "York" is no state but "New York" is, which leaves Buffalo as the
  // city.
  for (const int words : {1, 2}) {
    if (to - words < from || !MatchState(to - words, to)) continue;
    m_city = JoinTokens(from, to - words);
    return true;
  }
  m_city = JoinTokens(from, to);
  return false;
}

void AddressBlockParser::SplitCityRegion(int from, int to) {
  const int comma = AfterFirstComma(from, to);
  const int cityEnd = comma >= 0 ? comma : to;
  m_city = JoinTokens(from, cityEnd);
  // The region is kept as written, without a lookup among the states. With no comma, everything is
  // city and the range here is empty.
  m_stateText = JoinTokens(cityEnd, to);
}
