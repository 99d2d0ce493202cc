// What there is to know about a flavor (an edition's code name): whether the product catalogue has it, its
// stratum, the SKU under which it is sold, and the name of its executable.
#pragma once

#include <optional>
#include <string>

#include "vxtools/export.h"

// Without a catalogue every query answers false.
class VXTOOLS_API CFlavorInfo {
 public:
  // Loads the catalogue if need be: from the current folder, or else from the common files folder.
  CFlavorInfo();

  // Each text is the object's, until its next query.

  // False for a flavor that the catalogue does not know.
  bool GetFlavorStratum(const char* flavor, const char** stratum);
  // The executable is "vxapp<suffix>.exe". The catalogue need not know the flavor.
  bool GetFlavorExeSuffix(const char* flavor, const char** suffix);

  // These two look for a catalogue only in the current folder. Case is ignored.
  static bool IsKnownFlavor(const char* flavor);
  // The names are the catalogue's, and some may be null.
  static bool GetGroupList(const char*** names, int* count);

 private:
  std::string m_result;
};

// The first SKU of a flavor, whose case is ignored: "vx_corvane_retail".
VXTOOLS_API std::optional<std::string> GetSkuNameForFlavor(const char* flavor);

// The SKU's name without a leading "vx", and with each '_' traded for a capital: "CorvaneRetail". None when
// it ends in '_'.
VXTOOLS_API std::optional<std::string> GetExeSuffixForSku(std::string_view sku);
VXTOOLS_API std::optional<std::string> GetExeSuffixForFlavor(const char* flavor);
