// A postal address, as a block of lines and taken apart.
#pragma once

#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/business/addresses/states.h"
#include "vxtools/export.h"

// The results of parsing and composing.
inline constexpr int32_t kAddressComplete = 0;
inline constexpr int32_t kAddressLacksCity = MakeResult(0x80041800);
inline constexpr int32_t kAddressLacksState = MakeResult(0x80041801);
inline constexpr int32_t kAddressLacksCode = MakeResult(0x80041802);
inline constexpr int32_t kAddressLacksCityAndCode = MakeResult(0x80041803);
inline constexpr int32_t kAddressLacksCityAndState = MakeResult(0x80041804);
inline constexpr int32_t kAddressLacksStateAndCode = MakeResult(0x80041805);
inline constexpr int32_t kAddressHasForeignCode =
    MakeResult(0x80041806);  // Complete, but the code is another country's.
inline constexpr int32_t kAddressNotChecked = MakeResult(0x80041807);  // No rules are known for its country.
inline constexpr int32_t kAddressDoesNotFit = MakeResult(0x80041808);

inline constexpr int kAddressLines = 5;
inline constexpr size_t kAddressLineLength = 41;

using AddressLine = char[kAddressLineLength + 1];
using AddressBlock = AddressLine[kAddressLines];

// Everything of an address but its blocks.
struct AddressFields {
  AddressBlock street = {};     // A parse fills at most four.
  char joinedStreet[164] = {};  // Those four, with blanks between them.
  char city[32] = {};
  char stateText[22] = {};
  VxEnumerations::StateType state = VxEnumerations::kNoState;
  char postalCode[14] = {};
  char country[32] = {};
  AddressLine note = {};

  bool showDetails = true;            // The user's preference.
  int32_t status = kAddressComplete;  // Of the last parse.
  bool useDetailFields = false;       // Compose from these fields, and not from the parser's.

  // The application's own: the library only clears and copies them.
  struct {
    AddressLine lines[3];
    char texts[2][21];
    uint8_t flags[2];
    int32_t number;
  } application = {};
};

// A copy takes the fields, and never the blocks.
class VXTOOLS_API AddressDetailType : public AddressFields {
 public:
  AddressDetailType() { Clear(); }
  AddressDetailType(const AddressDetailType& other) : AddressFields(other) {}
  AddressDetailType& operator=(const AddressDetailType& other);

  // Empties everything, and takes `showDetails` from the preferences.
  void Clear();

  AddressBlock inputBlock = {};     // Room for a block that is to be parsed.
  AddressBlock composedBlock = {};  // Where a block is composed.
};
