// An address block, its lines ended by line feeds. The first is also tried as a tax number.
#include <array>
#include <string>

#include "fuzzer.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/com.h"
#include "vxtools/business/addresses/address_parser.h"
#include "vxtools/business/tax_identifiers.h"

namespace {

// Takes one byte of choices and up to kAddressLines lines from the input, parses them as an
// address, composes the block again from the result, and hands the first line to three identifier
// types. TryIdentifier verifies and formats whatever was typed, valid or not.
template <class Id>
void TryIdentifier(std::string_view typed, auto... region) {
  char field[kIDTextSize];
  Util::CopyText(field, typed);
  Id id(field);
  id.Verify(region..., /*quiet=*/true);
  id.Format(region...);
}

}  // namespace

void FuzzOne(std::string_view input) {
  const uint8_t choice = TakeByte(input);
  std::array<std::string, kAddressLines> lines;
  for (std::string& line : lines) {
    line = input.substr(0, input.find('\n'));
    // Drops the line and its line feed. The last line may have none, so the minimum keeps the cut
    // within the input; lines beyond the end stay empty.
    input.remove_prefix(std::min(line.size() + 1, input.size()));
  }
  const auto line = [&](int index) { return lines[index].c_str(); };

  AddressDetailType detail, previous;
  AddressBlockParser parser(line(0), line(1), line(2), line(3), line(4));
  parser.Parse(&detail, choice & 1);
  detail.useDetailFields = choice & 2;
  parser.ComposeAddressBlock(&detail, &previous);
  CoTaskMemFree(ParseAddressLinesForBusinessObjectProvider(line(0), line(1), line(2), line(3), line(4)));

  TryIdentifier<FederalIDType>(lines[0]);
  TryIdentifier<FederalIDOrSSNType>(lines[0]);
  TryIdentifier<BusinessNumberType>(lines[0], static_cast<int16_t>(choice >> 3));
}
