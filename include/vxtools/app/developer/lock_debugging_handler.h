// The kinds of lock that a developer can watch. The library describes none itself: whoever wants theirs on
// the lock debugging form supplies a descriptor for each, and acts on its switches. For the user-interface
// thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "vxbasekit/tstring.h"
#include "vxtools/core/advisor_site.h"
#include "vxtools/export.h"

class VXTOOLS_API CLockDebuggingHandler {
 public:
  // A lock kind has a switch for each reaction at each moment of a lock's life.
  enum Reaction { kPopUpDialog, kLogEntry };
  enum Moment { kBeforeAcquire, kAfterAcquire, kAfterFailedAcquire, kBeforeRelease, kAfterRelease };

  class CLockDescriptor {
   public:
    virtual ~CLockDescriptor() = default;

    virtual Util::TString GetName() const = 0;
    virtual Util::TString GetText() const = 0;  // What locks of this kind are for.
    virtual uint32_t GetLockCount() const = 0;

    // Between the two, `callback` is called whenever the name or the count has changed.
    virtual void Advise(const CBFunctor0& callback) = 0;
    virtual void Unadvise(const CBFunctor0& callback) = 0;

    virtual bool GetSwitch(Reaction reaction, Moment moment) const = 0;
    virtual void SetSwitch(Reaction reaction, Moment moment, bool on) = 0;
  };

  // The descriptors stay the caller's.
  explicit CLockDebuggingHandler(std::vector<CLockDescriptor*> descriptors)
      : m_descriptors(std::move(descriptors)) {}

  // Installs `handler` (null: none). It and its descriptors must last until another takes its place, which
  // must not happen while the form is open.
  static void SetHandler(const CLockDebuggingHandler* handler);

  // Without a handler each fails a check, and answers 0 or null. An index out of range gives null.
  static int GetDescriptorCount();
  static CLockDescriptor* GetDescriptor(int index);

 private:
  static const CLockDebuggingHandler* s_pHandler;

  std::vector<CLockDescriptor*> m_descriptors;
};
