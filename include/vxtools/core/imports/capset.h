// Capset's upgrade flow: the wizard that carries a company file over from an older version.
#pragma once

#include "vxtools/export.h"

// Whether this version has the wizard, and whether it has been set going.
VXTOOLS_IMPORT bool isNewUpgradeFlow();
VXTOOLS_IMPORT bool isUpgradeFlowEnabled();

// While the wizard runs, errors and progress are shown on its pages.
inline bool IsUpgradeWizardRunning() { return isNewUpgradeFlow() && isUpgradeFlowEnabled(); }

class VXTOOLS_IMPORT CUpgradeWizardError {
 public:
  // Tells the user why the upgrade cannot go on.
  static void Show(const char* text);
};
