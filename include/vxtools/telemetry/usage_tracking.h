// The bridge to the usage-tracking library, which may or may not be installed.
#pragma once

#include <memory>

#include "vxtools/export.h"
#include "vxtools/telemetry/imports/trailkeep.h"

// Forwards every operation to an implementation that the tracking library makes at the first call. While
// there is none to be had, each call tries again and throws a std::exception.
class VXTOOLS_API Tracking_Functions final : public Tracking_FunctionsInterface {
 public:
  static Tracking_Functions& Instance();

  void StartTracking() override { Implementation().StartTracking(); }
  void StopTracking() override { Implementation().StopTracking(); }
  bool IsTracking() override { return Implementation().IsTracking(); }
  void CountEvent(int32_t event, int32_t value) override { Implementation().CountEvent(event, value); }
  uint32_t GetEventCount(int32_t event) override { return Implementation().GetEventCount(event); }
  int64_t GetEventTotal(int32_t event) override { return Implementation().GetEventTotal(event); }
  void ClearEvents() override { Implementation().ClearEvents(); }
  UsageEventSink* GetEventSink() override { return Implementation().GetEventSink(); }
  void SetProperty(const Util::TString& name, const Util::TString& value) override {
    Implementation().SetProperty(name, value);
  }
  Util::TString GetProperty(const Util::TString& name) override { return Implementation().GetProperty(name); }

 private:
  Tracking_FunctionsInterface& Implementation();

  std::unique_ptr<Tracking_FunctionsInterface> m_implementation;
};

// Where to report events. Null, and no exception, when there is no tracking library.
VXTOOLS_API UsageEventSink* GetTrackingInterface();
