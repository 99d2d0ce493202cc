// How AddressBlockParser lays the parts of an address out as a block.
#include <cstring>

#include "business/addresses/country_rules.h"
#include "vxbasekit/tstring.h"
#include "vxtools/business/addresses/address_parser.h"
#include "vxtools/core/collation.h"

namespace {

struct Parts {
  bool IsEmpty() const {
    return city.empty() && state.empty() && code.empty() && country.empty() && note.empty();
  }

  std::string_view city, state, code, country, note;
};

// Appends `text`, unless the line would then be full. Where either is empty there is nothing to separate or
// to refuse.
bool Join(std::string& line, std::string_view separator, std::string_view text) {
  if (!line.empty() && !text.empty()) {
    if (line.size() + separator.size() + text.size() >= kAddressLineLength) return false;
    line += separator;
  }
  line += text;
  return true;
}

// Fills the rest of a block through one working line. Each step answers false when the block has no line left
// for it.
class BlockComposer {
 public:
  // At least one line must be free.
  BlockComposer(AddressBlock& block, int used) : m_block(block), m_used(used) {}

  bool ComposeCityFirst(const Parts& parts) {
    m_line = parts.city;
    if (!JoinState(parts.state) && !Overflow(parts.state)) return false;
    if (!EndLineWith(" ", parts.code)) return false;
    // A code that was left over gets a line to itself when one can be spared.
    if (!m_line.empty() && !parts.country.empty() && parts.note.empty() && m_used < kAddressLines - 1)
      Write();
    return AddCountry(" ", parts.country) && AddNote(parts.note);
  }

  bool ComposeCodeFirst(const Parts& parts) {
    m_line = parts.code;
    if (!Join(m_line, " ", parts.city) && !Overflow(parts.city)) return false;
    if (!(JoinState(parts.state) ? Write() : Overflow(parts.state))) return false;
    return AddCountry(",", parts.country) && AddNote(parts.note);
  }

 private:
  bool IsFull() const { return m_used == kAddressLines; }

  bool Write() {
    if (IsFull()) return false;
    Util::CopyText(m_block[m_used++], m_line);
    m_line.clear();
    return true;
  }

  // Ends the working line and starts the next with `text`.
  bool Overflow(std::string_view text) {
    if (!Write() || IsFull()) return false;
    m_line = text;
    return true;
  }

  bool EndLineWith(std::string_view separator, std::string_view text) {
    return Join(m_line, separator, text) ? Write() : Overflow(text);
  }

  bool JoinState(std::string_view state) { return Join(m_line, ", ", state) || Join(m_line, ",", state); }

  bool AppendToLine(int index, std::string_view text) {
    std::string line = m_block[index];
    return Join(line, " ", text) && Util::CopyText(m_block[index], line);
  }

  bool AddCountry(std::string_view separator, std::string_view country) {
    if (!country.empty() &&
        !(IsFull() ? AppendToLine(kAddressLines - 1, country) : EndLineWith(separator, country))) {
      return false;
    }
    return m_line.empty() || Write();
  }

  // In a full block the last two lines move together to make room.
  bool AddNote(std::string_view note) {
    if (note.empty()) return true;
    if (IsFull() && AppendToLine(kAddressLines - 2, m_block[kAddressLines - 1])) --m_used;
    m_line = note;
    return Write();
  }

  AddressBlock& m_block;
  int m_used;
  std::string m_line;
};

}  // namespace

int32_t AddressBlockParser::ComposeAddressBlock(AddressDetailType* detail,
                                                const AddressDetailType* previous) {
  AddressBlock& block = detail->composedBlock;
  Parts parts = {m_city, m_stateText, m_postalCode, m_country, m_note};
  if (detail->useDetailFields) {
    parts = {detail->city, detail->stateText, detail->postalCode, detail->country, detail->note};
    if (previous && GlueCompare(detail->country, previous->country) != 0) {
      const CountryRow* row = FindCountryRow(detail->country);
      m_countryRow = row ? row : &HomeCountryRow();
    }
  } else {
    std::memset(block, 0, sizeof block);
    for (size_t i = 0; i < m_street.size(); ++i) Util::CopyText(block[i], m_street[i]);
  }

  int used = kAddressLines;
  while (used > 0 && block[used - 1][0] == '\0') --used;
  if (used == kAddressLines) return parts.IsEmpty() ? kAddressComplete : kAddressDoesNotFit;

  BlockComposer composer(block, used);
  const bool fits = m_countryRow->rules.composer == Composer::kCityFirst ? composer.ComposeCityFirst(parts)
                                                                         : composer.ComposeCodeFirst(parts);
  return fits ? kAddressComplete : kAddressDoesNotFit;
}
