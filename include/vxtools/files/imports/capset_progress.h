// Capset's upgrade wizard has one progress bar, from 0 to 100, of which every long operation gets a share.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

class VXTOOLS_IMPORT CUpgradeProgAllocator {
 public:
  // Null while the wizard has no bar.
  static CUpgradeProgAllocator* getInstance();

  // Sets a share aside for an operation that counts up to `maximum`.
  void BeginChildStepProgress(uint32_t maximum);

  // Where the bar stands when the operation has reached `value`, or its end. 0 means: leave the bar alone.
  static double GetChildStepProgress(uint32_t value);
  static double EndChildStepProgress();
};

class VXTOOLS_IMPORT CUpgradeWizardProgress {
 public:
  static void setProgressValue(double percent);
};
