// Trailkeep, the optional library that counts how the application is used. Nothing links against it: it
// registers a factory of Tracking_FunctionsInterface objects with Basekit under the two names below.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

inline constexpr char kTrackingFactoryName[] =
    "Tracking_Functions::CTOR()::871c7887-8852-4fbc-ae6d-40568c43c209";
inline constexpr char kTrackingLibraryName[] = "Trailkeep.dll";

// Takes the events that the application reports.
class VXTOOLS_IMPORT UsageEventSink {
 public:
  virtual bool IsTrackingOn() const = 0;
  virtual void ReportEvent(int32_t event, int32_t value, int32_t detail) = 0;

 protected:
  ~UsageEventSink() = default;
};

class VXTOOLS_IMPORT Tracking_FunctionsInterface {
 public:
  virtual ~Tracking_FunctionsInterface() = default;

  virtual void StartTracking() = 0;
  virtual void StopTracking() = 0;
  virtual bool IsTracking() = 0;

  virtual void CountEvent(int32_t event, int32_t value) = 0;
  virtual uint32_t GetEventCount(int32_t event) = 0;
  virtual int64_t GetEventTotal(int32_t event) = 0;  // The sum of its values.
  virtual void ClearEvents() = 0;

  // Owned by the implementation; may be null.
  virtual UsageEventSink* GetEventSink() = 0;

  // Facts about the installation that go with the counts.
  virtual void SetProperty(const Util::TString& name, const Util::TString& value) = 0;
  virtual Util::TString GetProperty(const Util::TString& name) = 0;
};
