// Runs blocking work on a second thread, so that the waiting thread can keep its display alive.
#pragma once

#include <cstdint>
#include <functional>

#include "vxbasekit/export.h"

namespace Util {

class VXBASEKIT_API UpdateCallback {
 public:
  virtual ~UpdateCallback() = default;

  // Answers 0 to be called again, and anything else to be left alone for the rest of this wait.
  virtual int32_t Update() = 0;
};

class VXBASEKIT_API AsynchronousOperation {
 public:
  // Runs `work` and returns when it is done, passing on what it throws. Meanwhile the calling thread calls
  // the default update callback about twenty times a second. False, with nothing run, after Shutdown.
  static bool Run(const std::function<void()>& work);

  // Null for none. Answers the callback that it replaces.
  static UpdateCallback* SetDefaultUpdateCallback(UpdateCallback* callback);

  // Refuses further work, and waits at most `timeoutMs` for what is running. True when nothing is.
  static bool Shutdown(uint32_t timeoutMs);
};

}  // namespace Util
