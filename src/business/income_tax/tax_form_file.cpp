/*
 * Turns the text of the tax-form file into typed lines. The constructor opens the file and uses up
 * its first line as the version, after which each Next reads and parses one more line. Reading
 * stops at the end text, the end of the file, a failed read or a NUL, and the flags tell the
 * caller which of the last two it was.
 */
#include "business/income_tax/tax_form_file.h"

#include <algorithm>
#include <charconv>

#include "vxtools/core/net_errors.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

constexpr size_t kMaxLineLength = 149;
constexpr size_t kMaxTextLength = 38;
constexpr double kFirstUnknownVersion = 2.0;
constexpr int16_t kEndOfFormId = 9999;

// Places in the type word of a tax line.
constexpr size_t kProfitAndLossColumn = 3;
constexpr size_t kDetailColumn = 4;

void SkipBlanks(std::string_view& rest) {
  // With only blanks left the search yields npos, and the minimum turns that into removing
  // everything.
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
}

std::string_view TakeWord(std::string_view& rest) {
  SkipBlanks(rest);
  const std::string_view word = rest.substr(0, rest.find(' '));
  rest.remove_prefix(word.size());
  return word;
}

template <class Number>
std::optional<Number> TakeNumber(std::string_view& rest) {
  SkipBlanks(rest);
  // std::from_chars does not accept a leading plus sign.
  if (rest.starts_with('+')) rest.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  // Covers overflow too: an id of 40000 does not fit int16_t, so Parse calls the line unknown.
  if (error != std::errc()) return {};
  rest.remove_prefix(static_cast<size_t>(end - rest.data()));
  return number;
}

// Skips the first word and reads the number after it: 1.5 is accepted, 2.0 is not, nor is a line
// without a number.
bool IsKnownVersion(std::string_view line) {
  TakeWord(line);
  const std::optional<double> version = TakeNumber<double>(line);
  return version && *version < kFirstUnknownVersion;
}

TaxFormLine::Kind KindOf(std::string_view typeWord, int16_t id) {
  if (typeWord.starts_with('F')) return id == kEndOfFormId ? TaxFormLine::kEndOfForm : TaxFormLine::kForm;
  if (typeWord.starts_with('S')) return TaxFormLine::kSchedule;
  return typeWord.starts_with('L') ? TaxFormLine::kTaxLine : TaxFormLine::kUnknown;
}

TaxFormLine Parse(std::string_view rest) {
  SkipBlanks(rest);
  if (rest.empty()) return {.kind = TaxFormLine::kEmpty};
  const std::optional<int16_t> id = TakeNumber<int16_t>(rest);
  if (!id) return {.kind = TaxFormLine::kUnknown};

  const std::string_view typeWord = TakeWord(rest);
  const TaxFormLine::Kind kind = KindOf(typeWord, *id);
  // Columns count from 0 within the type word, so "LxxPD" sets both marks and "LxxP" only the
  // first. The size check lets a short word count as unmarked.
  const auto isMarked = [&](size_t column, char mark) {
    return kind == TaxFormLine::kTaxLine && column < typeWord.size() && typeWord[column] == mark;
  };
  SkipBlanks(rest);
  return {kind, *id, isMarked(kProfitAndLossColumn, 'P'), isMarked(kDetailColumn, 'D'),
          std::string(rest.substr(0, kMaxTextLength))};
}

HANDLE OpenInStartupFolder() {
  GlueFSSpecTag spec;
  Util::CopyText(spec.name, GetVXWinString(kFileNameList, FileNameTexts::kTaxForms));
  return GlueOpen(&spec, kOpenRead);
}

}  // namespace

Util::TString GetTaxText(TaxText which) { return GetVXWinString(kTaxTextList, which); }

TaxFormFile::TaxFormFile() : m_file(OpenInStartupFolder()) {
  if (m_file) m_hasKnownVersion = IsKnownVersion(ReadLine().value_or(""));
}

std::optional<TaxFormLine> TaxFormFile::Next() {
  const std::optional<std::string> line = ReadLine();
  if (!line || m_endText == *line) return {};
  return Parse(*line);
}

std::optional<std::string> TaxFormFile::ReadLine() {
  if (m_isDamaged) return {};
  std::optional<std::string> line = GlueGetLine(kMaxLineLength, m_file.Get());
  if (!line) {
    // No line can mean the end of the file or an error, and only the I/O error tells them apart.
    m_readFailed = VXGetLastIOError() != 0;
    return {};
  }
  if (line->find('\0') != std::string::npos) {
    m_isDamaged = true;
    return {};
  }
  // Done here so that the parser needs to know one kind of blank, and the end text is compared
  // after it.
  std::ranges::replace(*line, '\t', ' ');
  return line;
}
