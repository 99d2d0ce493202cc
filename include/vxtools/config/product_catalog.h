// The product catalogue "vxcatalog.dat": the products, attributes, channels and countries that the vendor
// knows, and the groups, whose names are the flavor (edition) code names. It is a protected file
// (product_files.h); docs/formats.md has its text.
//
// Nothing here shows or logs anything, and all of it belongs to the user-interface thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vxtools/export.h"

struct VXTOOLS_API ProductInfoCatalog {
  struct Group {
    int id = 0;                   // 100, 101, ...
    std::string name;             // At most 29 characters.
    std::vector<int> productIds;  // The last product first.
  };

  // An attribute, a channel or a country.
  struct Item {
    std::string name;     // At most 19 characters.
    std::string caption;  // At most 255.
    int id = 0;           // 0, 1, ...
  };

  struct Product {
    std::string name;     // At most 19 characters.
    std::string caption;  // At most 255.
    int id = 0;           // 1, 2, ...
    int licenses = 0;
    int version = 0;
    int groupId = 0;
    bool isAddOn = false;
    std::string stratum;  // That of its group.
  };

  template <typename Row>
  struct Table {
    const char* name = "";
    int metaValue = 0;      // What the file's Meta Data section says, which need not be the number of rows.
    std::vector<Row> rows;  // At most 100.
  };

  ProductInfoCatalog() = default;
  ProductInfoCatalog(const ProductInfoCatalog&) = delete;
  ProductInfoCatalog& operator=(const ProductInfoCatalog&) = delete;

  // Whether `flavor` is one of `groupNames`, ignoring case. The empty name never is.
  bool HasFlavor(std::string_view flavor) const;

  Table<Group> groups;
  Table<Product> products;
  Table<Item> attributes, channels, countries;

  std::string version;  // At most 5 characters.
  int formatVersion = 0;

  // As many entries as the groups' meta value: the name of group 100 + n, or null when there is none. They
  // last until the next read.
  std::vector<const char*> groupNames;
};

// The catalogue of the process, never null. It is read first, as by ReadProductInfoFile, unless it is loaded
// and `reload` is false. So a load that failed is tried again at the next call.
VXTOOLS_API ProductInfoCatalog* GetProductInfoCatalog(const char* folder, bool isFilePath, bool reload);

// Whether the last read of the process's catalogue succeeded. Its tables mean nothing otherwise.
VXTOOLS_API bool IsProductInfoLoaded();

// Empties the tables and reads "vxcatalog.dat" of `folder` (null: the current folder), or with `isFilePath`
// the file `folder` itself. False when the path has more than 259 characters, or the file cannot be read,
// decrypted or parsed; the rows read until then stay.
VXTOOLS_API bool ReadProductInfoFile(ProductInfoCatalog* catalog, const char* folder, bool isFilePath);
