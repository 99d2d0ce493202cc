// How an application of the reference host takes part in transaction brackets.
#pragma once

#include "vxhost/export.h"
#include "vxtools/core/notification.h"

namespace Host {

// The outermost write bracket is about to commit. Whoever keeps changes in memory listens for these, which
// come in this order, and writes them now.
struct CNotifyFlush : Notification<CNotifyFlush> {
  enum Step { kWriteLists, kWriteStatistics, kWritePreferences, kRereadPreferences };

  explicit CNotifyFlush(Step which) : step(which) {}

  Step step;
};

// Whether a read bracket is open, so that no list element that has been handed out may be dropped.
VXHOST_API bool IsElementDataPinned();

// The drag of a scroll bar. Everything read while it lasts comes from one snapshot, unless somebody wants to
// write: that cancels it.
class VXHOST_API ScrollDrag {
 public:
  ScrollDrag();
  ScrollDrag(const ScrollDrag&) = delete;
  ScrollDrag& operator=(const ScrollDrag&) = delete;
  ~ScrollDrag() { Cancel(); }

  bool IsActive() const;
  void Cancel();
};

}  // namespace Host
