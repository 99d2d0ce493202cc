// Progress of work that knows nothing of the user interface. It goes to one callback, which the application
// installs; without one it goes nowhere. For the user-interface thread only.
#pragma once

#include "vxbasekit/export.h"
#include "vxplatform/types.h"

namespace Util {

class VXBASEKIT_API ProgressCallback {
 public:
  virtual ~ProgressCallback() = default;

  // The message is entry `text` of the module's string list `messageId`.
  virtual void Begin(HINSTANCE module, uint32_t maximum, int16_t messageId, intptr_t text) = 0;
  virtual void Step(uint32_t steps) = 0;
  virtual void End() = 0;
};

// Shows progress, for its own lifetime, of work whose number of steps is only a guess. However many steps it
// takes, the bar stops one short of its end.
class VXBASEKIT_API UnknownStepsProgress {
 public:
  // Answers the callback that it replaces. A callback must outlive the progress objects made while it was
  // set.
  static ProgressCallback* SetProgressCallback(ProgressCallback* callback);

  UnknownStepsProgress(HINSTANCE module, uint32_t expectedSteps, int16_t messageId, intptr_t text);
  UnknownStepsProgress(const UnknownStepsProgress&) = delete;
  UnknownStepsProgress& operator=(const UnknownStepsProgress&) = delete;
  ~UnknownStepsProgress();

  void Step();

 private:
  ProgressCallback* m_callback;
  uint32_t m_stepsLeft;
};

}  // namespace Util
