// What the running edition of the product is called. A `char* out` needs room for kProductTextSize bytes.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/app/imports/runframe_product.h"
#include "vxtools/core/res_string.h"
#include "vxtools/export.h"

// "Sorrelmark", "Sorrelmark 2019" or "Sorrelmark Pro Edition 2019": the edition shows only with the version.
// The second argument is not used.
VXTOOLS_API void UtilGetProdName(CResString& out, bool, bool withVersion, bool withEdition);

// An edition with the professional legacy features has the version and release of that add-on.
VXTOOLS_API void UtilGetVersionStr(char* out);
VXTOOLS_API void UtilGetReleaseStr(char* out);

// Splits the display name in `edition` into the two lines of a title, after taking the product's own name
// and the word "Edition" out of it.
//
//   Sorrelmark Premier Retail Edition 2019             "Premier 2019"      "Retail"
//   Sorrelmark Pro Edition 2019                        "Pro 2019"          (left as it was)
//   Sorrelmark Premier Accountant Edition 2019         "Premier Accountant 2019"   ""
//   Sorrelmark Corvane Solutions: Retail Edition 23.0  "Corvane: 2023"     "Retail"    (the Corvane stratum)
VXTOOLS_API void GetSKUText(CResString& edition, CResString& nameAndVersion, CResString& editionPart);

VXTOOLS_API bool IsACorvaneSKU();

// For the Tivra extension: the name without the edition, and the place of a help button that no longer
// exists.
VXTOOLS_API void VXTIVRA_UtilGetProdName(char* out, int first, int withVersion);
VXTOOLS_API void VXTIVRA_HelpMenuButtonGetRect(HWND window, RECT* rect);
