/*
 * Converts a GUID to and from its text form. Parsing reads digits at fixed places, then formats
 * the result and compares it with the input, so the formatter decides what is accepted. Either
 * case will do on the way in; the way out is upper case.
 */
#include "vxplatform/guid.h"

#include <fmt/format.h>

#include <charconv>

#include "vxplatform/text/code_page.h"

namespace {

constexpr std::string_view kShape = "{00000000-0000-0000-0000-000000000000}";
constexpr size_t kData1At = 1, kData2At = 10, kData3At = 15;
constexpr size_t kData4At[] = {20, 22, 25, 27, 29, 31, 33, 35};

template <class Number>
void ReadHex(std::string_view text, size_t position, Number& number) {
  const char* digits = text.data() + position;
  // Stops at the first character that is no digit: "12G4" gives 0x12, which prints as 0012 and
  // fails the comparison.
  std::from_chars(digits, digits + 2 * sizeof number, number, 16);
}

}  // namespace

HRESULT CLSIDFromString(std::string_view text, GUID* guid) {
  *guid = {};
  if (text.size() != kShape.size()) return CO_E_CLASSSTRING;

  GUID read = {};
  ReadHex(text, kData1At, read.Data1);
  ReadHex(text, kData2At, read.Data2);
  ReadHex(text, kData3At, read.Data3);
  for (size_t i = 0; i < std::size(kData4At); ++i) ReadHex(text, kData4At[i], read.Data4[i]);

  // Whatever was no digit, brace or dash in its place does not come back.
  if (!Platform::EqualIgnoringCase(StringFromCLSID(read), text)) return CO_E_CLASSSTRING;
  *guid = read;
  return S_OK;
}

std::string StringFromCLSID(const GUID& guid) {
  return fmt::format("{{{:08X}-{:04X}-{:04X}-{:02X}{:02X}-{:02X}}}", guid.Data1, guid.Data2, guid.Data3,
                     guid.Data4[0], guid.Data4[1], fmt::join(guid.Data4 + 2, std::end(guid.Data4), ""));
}
