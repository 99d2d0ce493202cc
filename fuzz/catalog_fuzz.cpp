// The plaintext of the product catalogue. It goes straight to the parser, which is built into this program:
// the way through the file would take the vendor's key.
#include "config/catalog_parser.h"
#include "fuzzer.h"

void FuzzOne(std::string_view input) {
  ProductInfoCatalog catalog;
  ReadProductInfoFile(&catalog, "missing", /*isFilePath=*/true);  // Names the tables.
  if (!ParseCatalog(input, catalog)) return;

  size_t linked = 0;
  for (const ProductInfoCatalog::Group& group : catalog.groups.rows) linked += group.productIds.size();
  Check(linked == catalog.products.rows.size(), "every product is in one group");
  Check(catalog.groupNames.size() <= UINT16_MAX, "a short text cannot ask for much memory");
}
