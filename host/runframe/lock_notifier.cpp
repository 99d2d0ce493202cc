#include "vxtools/core/imports/runframe.h"
#include "vxtools/locks/imports/runframe_locks.h"

namespace {

// One of these stands for all the changes until it is processed.
class LocksChangedMessage : public AppMsg {
 public:
  static void PostUnlessWaiting() {
    if (!s_waiting) s_waiting = new LocksChangedMessage;
  }

  ~LocksChangedMessage() override {
    if (s_waiting == this) s_waiting = nullptr;
  }

  void ProcessMsg() override {
    s_waiting = nullptr;
    CNotifyLocksChanged().NotifyAll();
  }

 private:
  static inline LocksChangedMessage* s_waiting = nullptr;
};

}  // namespace

void LockNotifier::Post() { LocksChangedMessage::PostUnlessWaiting(); }
