// A GUID as a text: "{B4986E55-A68B-43D3-A8FA-A026F9F261DC}".
#pragma once

#include <string>
#include <string_view>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

inline constexpr HRESULT CO_E_CLASSSTRING = MakeResult(0x800401F3);

// The digits may be of either case. Any other form of text is CO_E_CLASSSTRING, and gives all zeros.
VXPLATFORM_API HRESULT CLSIDFromString(std::string_view text, GUID* guid);

// In upper case.
VXPLATFORM_API std::string StringFromCLSID(const GUID& guid);
