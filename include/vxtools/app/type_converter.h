// The application's values from the texts of scripts and imports.
#pragma once

#include <cstdint>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/values/date_type.h"

class CItem;

// Each answers false, with its output unchanged, for a text that it refuses. None shows a message.
class VXTOOLS_API StringToVXTypeConverter {
 public:
  // What LegalAmount takes as money, and as a rate. A blank text is the empty amount.
  static bool StringToBalType(const Util::TString& text, BalType& out);
  static bool StringToQtyType(const Util::TString& text, BalType& out);

  // Exactly 8 or 10 characters, month first: "03/05/24" or "03/05/2024". An empty text is the null date.
  static bool StringToDateType(const Util::TString& text, DateType32& out);

  // Nothing but digits, up to 2147483646. An empty text is 0.
  static bool StringToInt(const Util::TString& text, int& out);
  static bool StringToLong(const Util::TString& text, int32_t& out);

  // Finds an item by its qualified name. An empty name succeeds, and leaves `item` as it is.
  static bool StringToCItem(const Util::TString& name, CItem& item);
};
