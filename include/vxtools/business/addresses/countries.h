// The countries that the user picks from a list. Those that an address may name are the address parser's
// business.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

namespace VxEnumerations {

// An item of the host's pick list of countries.
enum CountryType : int32_t {};

}  // namespace VxEnumerations

// Empty for an id that the list lacks.
VXTOOLS_API Util::TString CountryNameFromCountryType(VxEnumerations::CountryType country);
