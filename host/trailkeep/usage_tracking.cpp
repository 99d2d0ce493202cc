#include "vxhost/usage_tracking.h"

#include <map>

#include "vxbasekit/factory.h"
#include "vxtools/telemetry/imports/trailkeep.h"

namespace {

class Tracker final : public Tracking_FunctionsInterface, UsageEventSink {
 public:
  void StartTracking() override { m_isOn = true; }
  void StopTracking() override { m_isOn = false; }
  bool IsTracking() override { return m_isOn; }

  void CountEvent(int32_t event, int32_t value) override {
    if (!m_isOn) return;
    Tally& tally = m_tallies[event];
    ++tally.count;
    tally.total += value;
  }
  uint32_t GetEventCount(int32_t event) override { return m_tallies[event].count; }
  int64_t GetEventTotal(int32_t event) override { return m_tallies[event].total; }
  void ClearEvents() override { m_tallies.clear(); }

  UsageEventSink* GetEventSink() override { return this; }

  void SetProperty(const Util::TString& name, const Util::TString& value) override {
    m_properties[name] = value;
  }
  Util::TString GetProperty(const Util::TString& name) override { return m_properties[name]; }

 private:
  struct Tally {
    uint32_t count = 0;
    int64_t total = 0;
  };

  bool IsTrackingOn() const override { return m_isOn; }
  void ReportEvent(int32_t event, int32_t value, int32_t) override { CountEvent(event, value); }

  bool m_isOn = false;
  std::map<int32_t, Tally> m_tallies;
  std::map<Util::TString, Util::TString> m_properties;
};

class TrackerFactory final : public Util::Factory {
  void* Create(const Util::ArgumentPacket&) override {
    return static_cast<Tracking_FunctionsInterface*>(new Tracker);
  }
};

}  // namespace

void Host::InstallUsageTracking() {
  static TrackerFactory factory;
  static const Util::FactoryRegistrar registrar(kTrackingFactoryName, kTrackingLibraryName, factory);
}
