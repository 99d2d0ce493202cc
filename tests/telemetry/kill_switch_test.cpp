#include "vxtools/telemetry/kill_switch.h"

#include "telemetry/telemetry_fixture.h"
#include "vxbasekit/config_values.h"

namespace {

using FileSystem::DCE;
using testing::ElementsAre;

class KillSwitch : public TelemetryTest {
 protected:
  KillSwitchHelper& switches = KillSwitchHelper::getInstance();
};

TEST_F(KillSwitch, TheIniFileDecidesAndThenTheConfigurationValues) {
  const struct {
    const char *ini, *configured;
    bool enabled, enabledInIni;
  } cases[] = {{"0", "1", false, false},    {"1", "0", true, true},         {"2", "1", false, true},
               {"-1", "1", true, true},     {nullptr, nullptr, true, true}, {nullptr, "1", true, true},
               {nullptr, "0", false, true}, {nullptr, "10", false, true},   {nullptr, "true", false, true}};
  std::string key = "Sync";
  for (const auto& [ini, configured, enabled, enabledInIni] : cases) {
    key += 'x';
    if (ini) SetIniValue("Banking", key.c_str(), ini);
    if (configured) DCE::SetValue("Banking", key, configured);
    EXPECT_EQ(switches.IsFeatureEnabled("Banking", key.c_str()), enabled) << key;
    EXPECT_EQ(switches.IsFeatureEnabledInIni("Banking", key.c_str()), enabledInIni) << key;
  }
}

TEST_F(KillSwitch, OnlyTheIniAnswerIsCachedEvenWhenAbsent) {
  EXPECT_TRUE(switches.IsFeatureEnabled("Banking", "Sync"));
  SetIniValue("Banking", "Sync", "1");
  DCE::SetValue("Banking", "Sync", "0");
  EXPECT_FALSE(switches.IsFeatureEnabled("banking", "SYNC"));
  EXPECT_THAT(TakeLog(),
              ElementsAre("IsFeatureEnabledInIni: Value read from ini file from Banking :: Sync is -1",
                          "IsFeatureEnabledInDCE: Value read from DCE file from banking :: SYNC is 0"));
}

TEST_F(KillSwitch, AnUnderscoreDoesNotJoinTwoSwitches) {
  SetIniValue("A_B", "C", "1");
  SetIniValue("A", "B_C", "0");
  EXPECT_EQ(switches.GetKillSwitchIniValue("A_B", "C"), 1);
  EXPECT_EQ(switches.GetKillSwitchIniValue("A", "B_C"), 0);
}

}  // namespace
