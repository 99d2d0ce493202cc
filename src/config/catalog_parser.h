// The plaintext of the product catalogue, as docs/formats.md describes it.
#pragma once

#include <string_view>

#include "vxtools/config/product_catalog.h"

// Fills the tables, which must be empty. False at the first violation, with the rows so far left in them.
bool ParseCatalog(std::string_view text, ProductInfoCatalog& catalog);
