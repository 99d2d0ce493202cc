// How AddressBlockParser finds the city line among the lines of a block.
#include "vxtools/business/addresses/address_parser.h"

#include <cstring>
#include <utility>

#include "business/addresses/country_rules.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/com.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

constexpr size_t kMostTokens = 20;
constexpr size_t kMostStreetLines = 4;
constexpr int kMostCountryWords = 4;

constexpr uint16_t kNotePrefixCount = 4;

// The line cut to its length, with a blank after each comma that runs into a word, for as long as there is
// room.
std::string Spaced(const char* source) {
  const std::string_view line(source ? source : "", source ? strnlen(source, kAddressLineLength) : 0);
  size_t room = kAddressLineLength - line.size();
  std::string spaced;
  for (const char c : line) {
    if (spaced.ends_with(',') && c != ' ' && c != '\t' && room > 0) {
      spaced += ' ';
      --room;
    }
    spaced += c;
  }
  return spaced;
}

bool IsNoteLine(std::string_view line) {
  for (uint16_t entry = 1; entry <= kNotePrefixCount; ++entry) {
    const Util::TString prefix = GetVXWinString(kNotePrefixList, entry);
    if (!prefix.IsEmpty() && Platform::EqualIgnoringCase(line.substr(0, prefix.Length()), prefix))
      return true;
  }
  return false;
}

void DropFinalComma(std::string& text) {
  if (text.ends_with(',')) text.pop_back();
}

}  // namespace

AddressBlockParser::AddressBlockParser(const char* line1, const char* line2, const char* line3,
                                       const char* line4, const char* line5)
    : m_lines{Spaced(line1), Spaced(line2), Spaced(line3), Spaced(line4), Spaced(line5)},
      m_countryRow(&HomeCountryRow()) {}

AddressBlockParser::AddressBlockParser(const AddressBlock& lines)
    : AddressBlockParser(lines[0], lines[1], lines[2], lines[3], lines[4]) {}

int32_t AddressBlockParser::ParsePreserveState(AddressDetailType* out, bool useFirstLine) {
  m_keepsStateText = true;
  return Parse(out, useFirstLine);
}

int32_t AddressBlockParser::Parse(AddressDetailType* out, bool useFirstLine) {
  const int firstLine = useFirstLine ? 0 : 1;
  TakeStreetLines(firstLine, ReadCityLines(firstLine));
  MoveLoneCityIntoStreet();
  PlaceMovedLine();
  Deliver(*out);

  const int32_t result = CheckStatus();
  out->status = result == kAddressComplete && m_hasForeignCode ? kAddressHasForeignCode : result;
  return result;
}

// Goes up the block until it has a city, and answers the last line that is left for the street.
int AddressBlockParser::ReadCityLines(int firstLine) {
  int line = kAddressLines - 1;
  for (; line >= firstLine; --line) {
    if (m_lines[line].empty()) continue;
    if (m_stopped || !m_city.empty()) break;
    if (TakeIfNoteLine(line)) continue;
    if (!m_stateText.empty()) {  // The state stood on a line of its own.
      m_city = m_lines[line];
      continue;
    }

    int count = Tokenize(line);
    if (count == 0) continue;
    if (!m_postalCode.empty()) {  // So did the code.
      SplitCityState(0, count);
      continue;
    }
    count = DetectCountry(count);
    if (count == 0) continue;

    SplitCityLine(count);
    if (m_stopped && m_city.empty()) break;
    const bool isConvincing = !m_postalCode.empty() || CheckStatus() == kAddressComplete;
    if (!isConvincing && m_movedLine.empty()) line = LookAboveForCityLine(line, count, firstLine);
  }
  return line;
}

// `failedLine` made a poor city line, so it may be an afterthought below the true one. Answers the highest
// line that is now used up.
int AddressBlockParser::LookAboveForCityLine(int failedLine, int tokenCount, int firstLine) {
  int above = failedLine - 1;
  while (above >= firstLine && m_lines[above].empty()) --above;
  if (above >= firstLine && TakeIfNoteLine(above)) --above;
  std::string failedText = JoinTokens(0, tokenCount);
  if (above < firstLine || Tokenize(above) == 0) return above + 1;

  std::string city = std::exchange(m_city, "");
  std::string stateText = m_stateText;
  const int count = DetectCountry(static_cast<int>(m_tokens.size()));
  if (count > 0) SplitCityLine(count);
  if (count == 0 || !m_stateText.empty() || !m_postalCode.empty()) {
    m_movedLine = std::move(failedText);
    return above;
  }

  m_city = std::move(city);
  m_stateText = std::move(stateText);
  m_lines[above] = JoinTokens(0, count);
  return above + 1;
}

void AddressBlockParser::TakeStreetLines(int firstLine, int lastLine) {
  for (int line = firstLine; line <= lastLine; ++line) {
    if (m_lines[line].empty()) continue;
    if (m_street.size() == kMostStreetLines) m_street.pop_back();
    m_street.push_back(m_lines[line]);
  }
}

// With no state and no code, and hardly a street, the last line is more likely a part of the street than a
// city.
void AddressBlockParser::MoveLoneCityIntoStreet() {
  const bool isLone = !m_city.empty() && m_postalCode.empty() && m_state == VxEnumerations::kNoState;
  if (isLone && m_street.size() < 2) m_street.push_back(std::exchange(m_city, ""));
}

void AddressBlockParser::PlaceMovedLine() {
  const std::string moved = std::exchange(m_movedLine, "");
  if (moved.empty()) return;
  if (m_note.empty()) {
    m_note = moved;
  } else if (m_street.size() < kMostStreetLines) {
    m_street.push_back(moved);
  } else if (std::string& last = m_street.back(); last.size() + 2 <= kAddressLineLength) {
    last = (last + ' ' + moved).substr(0, kAddressLineLength);
  }
}

void AddressBlockParser::Deliver(AddressDetailType& out) {
  DropFinalComma(m_city);
  if (m_state == VxEnumerations::kNoState) DropFinalComma(m_stateText);

  std::string joined;
  for (size_t i = 0; i < kAddressLines; ++i) {
    const std::string_view line = i < m_street.size() ? m_street[i] : std::string_view();
    Util::CopyText(out.street[i], line);
    if (!line.empty()) joined.append(i == 0 ? "" : " ").append(line);
  }
  Util::CopyText(out.joinedStreet, joined);
  Util::CopyText(out.city, m_city);
  Util::CopyText(out.stateText, m_stateText);
  Util::CopyText(out.postalCode, m_postalCode);
  Util::CopyText(out.country, m_country);
  Util::CopyText(out.note, m_note);
  out.state = m_state;
}

int32_t AddressBlockParser::CheckStatus() const {
  return CheckParts(m_countryRow->rules.required, !m_city.empty(), m_state != VxEnumerations::kNoState,
                    !m_postalCode.empty());
}

// Only blanks separate; a tab is a part of its word.
int AddressBlockParser::Tokenize(int line) {
  const std::string& text = m_lines[line];
  m_tokens.clear();
  for (size_t at = 0, end;
       m_tokens.size() < kMostTokens && (at = text.find_first_not_of(' ', at)) != text.npos; at = end) {
    end = text.find(' ', at);
    m_tokens.push_back(text.substr(at, end - at));
  }
  return static_cast<int>(m_tokens.size());
}

std::string AddressBlockParser::JoinTokens(int from, int to) const {
  std::string joined;
  for (int i = from; i < to; ++i) joined.append(i == from ? "" : " ").append(m_tokens[i]);
  return joined;
}

// Only the lowest note line is the note.
bool AddressBlockParser::TakeIfNoteLine(int line) {
  if (!m_note.empty() || !IsNoteLine(m_lines[line])) return false;
  m_note = m_lines[line];
  return true;
}

// Takes a country off the end of the tokens, unless one is known already, and answers how many tokens are
// left.
int AddressBlockParser::DetectCountry(int count) {
  if (!m_country.empty()) return count;
  for (int words = 1; words <= std::min(count, kMostCountryWords); ++words) {
    const std::string name = JoinTokens(count - words, count);
    if (words == kMostCountryWords && name.find(',') != name.npos) break;
    if (const CountryRow* row = FindCountryRow(name)) {
      m_countryRow = row;
      m_country = row->alias.empty() ? row->name : row->alias;
      return count - words;
    }
  }
  return count;
}

void ParseAddressCityStateZip(const char* text, char* city, VxEnumerations::StateType* state,
                              char* postalCode) {
  AddressDetailType detail;
  AddressBlockParser(nullptr, text, nullptr, nullptr, nullptr).Parse(&detail, /*useFirstLine=*/false);
  Util::CopyText(city, sizeof detail.city, detail.city);
  Util::CopyText(postalCode, sizeof detail.postalCode, detail.postalCode);
  *state = detail.state;
}

char* ParseAddressLinesForBusinessObjectProvider(const char* line1, const char* line2, const char* line3,
                                                 const char* line4, const char* line5) {
  AddressDetailType detail;
  AddressBlockParser(line1, line2, line3, line4, line5).ParsePreserveState(&detail, /*useFirstLine=*/true);

  std::string text;
  for (const AddressLine& line : detail.street) {
    if (*line) text.append(line) += '\n';
  }
  for (const char* part : {detail.city, detail.stateText, detail.postalCode, detail.country, detail.note}) {
    (text += '\n').append(part);
  }
  auto* block = static_cast<char*>(CoTaskMemAlloc(text.size() + 1));
  if (block) Util::CopyText(block, text.size() + 1, text);
  return block;
}
