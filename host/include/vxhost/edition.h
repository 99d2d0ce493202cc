// The edition that the reference host runs as, and its upgrade wizard.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "vxhost/export.h"

namespace Host {

struct AddOn {
  std::string version;
  std::string release;
};

struct Edition {
  std::string codeName = "pro";
  std::string stratumName = "standard";

  // The text of each token, which is written with its percent signs, and of each detail.
  std::map<std::string, std::string, std::less<>> tokens = {
      {"%SKU_NAME%", "Sorrelmark"},
      {"%SKU_VERSION%", "2019"},
      {"%SKU_NAME_VERSION%", "Sorrelmark 2019"},
      {"%SKU_NAME_VERSION_EDITION%", "Sorrelmark Pro Edition 2019"},
  };

  std::set<std::string, std::less<>> features;
  std::map<int16_t, AddOn> addOns;  // By their numbers.
};

// The one record of the process, for the application to change.
VXHOST_API Edition& ActiveEdition();

VXHOST_API void SetUpgradeWizardRunning(bool running);

}  // namespace Host
