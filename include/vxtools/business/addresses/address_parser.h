// Takes a typed address apart, and puts the parts together again as their country writes them.
//
// A block is read from the bottom up. Its last line is usually the city line. A country may stand at the end
// of that or on a line of its own, and a note ("Attn: ...", or another of the host's four words) below; what
// is above is the street. Without a country the address is taken to be in the United States, unless its
// postal code is plainly Canadian or British.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "vxtools/business/addresses/address_detail.h"
#include "vxtools/export.h"

struct CountryRow;

// A parser serves one parse, and any number of compositions after it.
class VXTOOLS_API AddressBlockParser {
 public:
  // A null line is empty, and each is cut to 41 characters.
  AddressBlockParser(const char* line1, const char* line2, const char* line3, const char* line4,
                     const char* line5);
  explicit AddressBlockParser(const AddressBlock& lines);
  AddressBlockParser(const AddressBlockParser&) = delete;
  AddressBlockParser& operator=(const AddressBlockParser&) = delete;

  // Fills the parts and the status of `out`. Without `useFirstLine` the first line is a name, and is passed
  // over. Answers kAddressComplete or what is missing; only the status tells of a foreign code. Where a state
  // is expected, one that is not in the table is dropped.
  int32_t Parse(AddressDetailType* out, bool useFirstLine);
  // The same, but such a state is kept as text.
  int32_t ParsePreserveState(AddressDetailType* out, bool useFirstLine);

  // Fills the composed block of `detail` from the parts of the last parse, in the style of its country.
  //
  // If the detail says to use its own fields, those are added to the street lines that its composed block
  // already holds; and if its country is not that of `previous`, which may be null, the style changes to the
  // new one.
  //
  // Answers kAddressComplete, or kAddressDoesNotFit with the lines written so far.
  int32_t ComposeAddressBlock(AddressDetailType* detail, const AddressDetailType* previous);

 private:
  // Reading the block. A line is addressed by its index, and the last line tokenized is in m_tokens.
  int ReadCityLines(int firstLine);
  int LookAboveForCityLine(int failedLine, int tokenCount, int firstLine);
  void TakeStreetLines(int firstLine, int lastLine);
  void MoveLoneCityIntoStreet();
  void PlaceMovedLine();
  void Deliver(AddressDetailType& out);
  int32_t CheckStatus() const;

  int Tokenize(int line);
  std::string JoinTokens(int from, int to) const;
  bool TakeIfNoteLine(int line);
  int DetectCountry(int count);

  // Splitting the first `count` tokens, which are the line without its country.
  void SplitCityLine(int count);
  void SplitAmerican(int count);
  void SplitCanadian(int count);
  void SplitDutch(int count);
  void SplitChinese(int count);
  void SplitWithoutCode(int count);
  int MatchZipAtEnd(int count);

  // Each works on the tokens from `from` up to `to`.
  bool MatchZip(int from, int to);
  bool MatchState(int from, int to);
  bool SplitCityState(int from, int to);
  void SplitCityRegion(int from, int to);
  int AfterFirstComma(int from, int to) const;

  std::array<std::string, kAddressLines> m_lines;
  std::vector<std::string> m_tokens;

  std::vector<std::string> m_street;  // At most four lines.
  std::string m_city;
  std::string m_stateText;
  VxEnumerations::StateType m_state = VxEnumerations::kNoState;
  std::string m_postalCode;
  std::string m_country;
  std::string m_note;
  std::string m_movedLine;  // A line that turned out to stand below the city line.

  const CountryRow* m_countryRow;
  bool m_hasForeignCode = false;
  bool m_stopped = false;  // The country's addresses are not taken apart.
  bool m_keepsStateText = false;
};

// Parses one city line. `city` needs 32 bytes and `postalCode` 14.
VXTOOLS_API void ParseAddressCityStateZip(const char* text, char* city, VxEnumerations::StateType* state,
                                          char* postalCode);

// Parses five address lines, keeping an unknown state, for a caller outside C++. The answer is one text of
// lines ended by '\n': the street lines, an empty line, city, state, postal code and country; and last the
// note. The caller frees it with CoTaskMemFree. Null when there is no memory.
extern "C" VXTOOLS_API char* ParseAddressLinesForBusinessObjectProvider(const char* line1, const char* line2,
                                                                        const char* line3, const char* line4,
                                                                        const char* line5);
