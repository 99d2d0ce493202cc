/*
 * Builds and edits the text of a postal address: it fills the lines of a block, joins the city
 * parts into one text and takes a person's name out of street lines. The functions collect their
 * results in strings of their own and write to the caller's buffers last, so an output may also be
 * one of the inputs. Street lines and name parts must not be null, while Joined skips null texts.
 */
#include "vxtools/business/addresses/address_text.h"

#include <algorithm>
#include <string>

#include "vxbasekit/tstring.h"

namespace {

// The texts that are neither null nor empty.
std::string Joined(std::initializer_list<const char*> texts, std::string_view separator) {
  std::string joined;
  for (const char* text : texts) {
    if (text && *text) joined.append(joined.empty() ? "" : separator).append(text);
  }
  return joined;
}

// The size passed is that of the text itself, so the caller must provide room for the text and its
// terminator.
void Store(char* out, std::string_view text) { Util::CopyText(out, text.size() + 1, text); }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

}  // namespace

void ComposeAddrBlockFromAddrFields(AddressBlock& lines, const char* street1, const char* street2,
                                    const char* city, VxEnumerations::StateType state, const char* postalCode,
                                    bool useFirstLine) {
  // City "New York", state 35 and code "10001" give "NY 10001" here and "New York, NY 10001"
  // below.
  const std::string stateAndCode = Joined({StateNameFromStateType(state), postalCode}, " ");
  // Copied first, since the caller's texts may be lines of this very block.
  const std::string texts[] = {street1, street2, Joined({city, stateAndCode.c_str()}, ", ")};

  int next = useFirstLine ? 0 : 1;
  for (const std::string& text : texts) {
    if (!text.empty()) Util::CopyText(lines[next++], text);
  }
  while (next < kAddressLines) lines[next++][0] = '\0';
}

void MergeCityStateZip(char* out, const char* city, const char* state, const char* postalCode,
                       const char* country) {
  const std::string text = Joined({city, state, postalCode, country}, " ");
  // For blanks alone, npos + 1 wraps to 0, which leaves an empty text.
  Store(out, text.substr(0, text.find_last_not_of(' ') + 1));
}

void GetFormalStreetAddr(const char* line1, const char* line2, const char* line3, const char* wholeName,
                         const char* namePart1, const char* namePart2, char* out1, char* out2) {
  std::string first = line1, second = line2;
  // Empties one line at most and tries the lower one first.
  const auto emptyLowestLine = [&](auto holdsName) {
    if (holdsName(second)) {
      second.clear();
    } else if (holdsName(first)) {
      first.clear();
    }
  };
  const auto emptyLineWith = [&](const char* one, const char* other) {
    const auto holdsBoth = [&](std::string_view line) {
      return Contains(line, one) && Contains(line, other);
    };
    if (!holdsBoth(line3)) emptyLowestLine(holdsBoth);
  };

  if (*wholeName) {
    emptyLineWith(wholeName, wholeName);
  } else {
    for (const std::string_view part : {namePart1, namePart2}) {
      // An empty part counts as contained in line3 and is skipped. Here a line must equal the
      // part, not just contain it.
      if (!Contains(line3, part)) emptyLowestLine([&](std::string_view line) { return line == part; });
    }
    // With "Ann" and "Lee", the line "Ann Lee" is emptied by this step, unless line3 holds both
    // parts.
    if (*namePart1 && *namePart2) emptyLineWith(namePart1, namePart2);
  }
  Store(out1, first);
  Store(out2, second);
}

void ExtractNamesFromStreetAddress(char* street, const char* namePart1, const char* namePart2) {
  std::string text = street;
  for (const std::string_view part : {namePart1, namePart2}) {
    // An empty part is found at 0 and erases nothing. "Ann Lee 5 Elm St" loses both names here and
    // its leading blanks below.
    if (const size_t at = text.find(part); at != text.npos) text.erase(at, part.size());
  }
  Store(street, text.erase(0, text.find_first_not_of(' ')));
}
