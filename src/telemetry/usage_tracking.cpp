/*
 * Creates the tracking implementation on first use through a registered factory and keeps it for
 * later calls. A failed attempt throws and stores nothing, so the next call tries again.
 */
#include "vxtools/telemetry/usage_tracking.h"

#include <stdexcept>

#include "vxbasekit/factory.h"

namespace {

class NoImplementation : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

Tracking_Functions& Tracking_Functions::Instance() {
  static Tracking_Functions instance;
  return instance;
}

Tracking_FunctionsInterface& Tracking_Functions::Implementation() {
  if (m_implementation) return *m_implementation;

  Util::Factory* factory = Util::FactoryRegistrar::GetFactory(kTrackingFactoryName, kTrackingLibraryName);
  if (!factory) throw NoImplementation("Tracking_FunctionsInterface -- Internal Factory Error");

  // Takes ownership of the object that the factory returns.
  m_implementation.reset(
      static_cast<Tracking_FunctionsInterface*>(factory->Create(Util::ArgumentPacket0P<void>())));
  if (!m_implementation) {
    throw NoImplementation("Tracking_FunctionsInterface -- Invalid output from client Factory method");
  }
  return *m_implementation;
}

UsageEventSink* GetTrackingInterface() {
  try {
    return Tracking_Functions::Instance().GetEventSink();
  } catch (const NoImplementation&) {
    return nullptr;
  }
}
