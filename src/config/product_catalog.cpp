#include "vxtools/config/product_catalog.h"

#include <algorithm>

#include "config/catalog_parser.h"
#include "config/product_file_reader.h"
#include "vxplatform/text/code_page.h"
#include "vxplatform/types.h"
#include "vxtools/config/product_files.h"

namespace {

bool isLoaded = false;

// The version and the format version outlast a read.
void EmptyTables(ProductInfoCatalog& catalog) {
  catalog.groupNames.clear();
  catalog.groups = {"Group"};
  catalog.products = {"Product"};
  catalog.attributes = {"Attribute"};
  catalog.channels = {"Channel"};
  catalog.countries = {"Country"};
}

std::string CatalogPath(const char* folder, bool isFilePath) {
  if (!folder) return kCatalogFileName;
  return isFilePath ? folder : std::string(folder) + "\\" + kCatalogFileName;
}

}  // namespace

bool ProductInfoCatalog::HasFlavor(std::string_view flavor) const {
  return !flavor.empty() && std::ranges::any_of(groupNames, [&](const char* name) {
    return name && Platform::EqualIgnoringCase(name, flavor);
  });
}

ProductInfoCatalog* GetProductInfoCatalog(const char* folder, bool isFilePath, bool reload) {
  static ProductInfoCatalog catalog;
  if (!isLoaded || reload) isLoaded = ReadProductInfoFile(&catalog, folder, isFilePath);
  return &catalog;
}

bool IsProductInfoLoaded() { return isLoaded; }

bool ReadProductInfoFile(ProductInfoCatalog* catalog, const char* folder, bool isFilePath) {
  if (!catalog) return false;
  EmptyTables(*catalog);
  const std::string path = CatalogPath(folder, isFilePath);
  if (path.size() >= MAX_PATH) return false;
  const ProductFileText file = ReadProductFile(path.c_str());
  return file.text && ParseCatalog(file.text.get(), *catalog);
}
