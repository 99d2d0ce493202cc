/*
 * Checks the proxy that forwards usage tracking to an implementation obtained from a registered
 * factory, and the one-shot track code. The proxy looks the factory up when called and throws if
 * that fails, while GetTrackingInterface answers null instead. The first test needs a process in
 * which no tracking library has been installed yet.
 */
#include "vxtools/telemetry/usage_tracking.h"

#include <gmock/gmock.h>

#include "vxbasekit/factory.h"
#include "vxhost/edition.h"
#include "vxhost/usage_tracking.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/telemetry/track_code.h"

namespace {

// The whole message must match, prefix included.
auto FailsWith(const std::string& reason) {
  return testing::ThrowsMessage<std::exception>(testing::StrEq("Tracking_FunctionsInterface -- " + reason));
}

TEST(UsageTracking, EveryCallTriesAgainUntilThereIsALibrary) {
  Tracking_Functions& proxy = Tracking_Functions::Instance();
  EXPECT_THAT([&] { proxy.StartTracking(); }, FailsWith("Internal Factory Error"));
  EXPECT_THAT([&] { proxy.GetEventSink(); }, FailsWith("Internal Factory Error"));
  EXPECT_EQ(GetTrackingInterface(), nullptr);

  // A factory that is found but creates nothing gives an error of its own. The object is declared
  // before the registrar, so it outlives the registration.
  struct Barren final : Util::Factory {
    void* Create(const Util::ArgumentPacket&) override { return nullptr; }
  } barren;
  const Util::FactoryRegistrar registrar("Tracking_Functions::CTOR()::871c7887-8852-4fbc-ae6d-40568c43c209",
                                         "Trailkeep.dll", barren);
  EXPECT_THAT([&] { proxy.StartTracking(); }, FailsWith("Invalid output from client Factory method"));
  EXPECT_EQ(GetTrackingInterface(), nullptr);

  // Neither failure is remembered: once a working library is there, the next call finds it.
  Host::InstallUsageTracking();
  EXPECT_NE(GetTrackingInterface(), nullptr);
}

TEST(UsageTracking, AllOperationsReachOneImplementation) {
  Host::InstallUsageTracking();
  Tracking_Functions& proxy = Tracking_Functions::Instance();
  proxy.StartTracking();
  EXPECT_TRUE(GetTrackingInterface()->IsTrackingOn());
  // One event comes through the interface and one through the proxy, so the count is 2 and the
  // total 40 + 2 = 42. The 1000 reported after StopTracking is ignored, but properties are still
  // accepted.
  GetTrackingInterface()->ReportEvent(125, 40, 0);
  proxy.CountEvent(125, 2);
  proxy.StopTracking();
  proxy.CountEvent(125, 1000);
  proxy.SetProperty("edition", "pro");

  EXPECT_FALSE(proxy.IsTracking());
  EXPECT_EQ(proxy.GetEventCount(125), 2u);
  EXPECT_EQ(proxy.GetEventTotal(125), 42);
  EXPECT_EQ(proxy.GetProperty("edition"), "pro");
  proxy.ClearEvents();
  EXPECT_EQ(proxy.GetEventCount(125), 0u);
}

TEST(TrackCode, IsReadOnce) {
  Host::ActiveEdition().codeName = "retail";
  const std::string product = std::string(GetCurrentSystemVersion().text) + "-retail-";

  CTrackCode::SetTrackCode("web", "spring", "a");
  EXPECT_TRUE(CTrackCode::IsSet());
  // Reading clears the code, so a second read gives an empty string.
  EXPECT_EQ(CTrackCode::GetTrackCode(), "web-spring-" + product + "a-");
  EXPECT_FALSE(CTrackCode::IsSet());
  EXPECT_EQ(CTrackCode::GetTrackCode(), "");

  // CreateTrackCode does not pick up the stale code and leaves none set. An empty second part
  // keeps its dash, giving "web--"; an empty last part adds nothing.
  CTrackCode::SetTrackCode("stale", "", "");
  EXPECT_EQ(CTrackCode::CreateTrackCode("web", "", ""), "web--" + product);
  EXPECT_FALSE(CTrackCode::IsSet());
}

}  // namespace
