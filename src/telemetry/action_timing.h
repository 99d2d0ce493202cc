// Gives the events of user-interface actions their keys, such as {"ButtonText":"Save","ButtonID":"51"}.
#pragma once

#include <string_view>

#include "vxplatform/types.h"
#include "vxtools/telemetry/performance_measure.h"

namespace PerformanceMeasure {

enum class Action {
  kSynch,
  kBackup,
  kForm,
  kPushButton,
  kCheckBox,
  kRadioButton,
  kMenuButton,
  kLink,
  kMenuItem,
  kTask
};

struct ActionDetails {
  HWND window = nullptr;
  std::string_view text;
  int32_t number = 0;  // The id of a button, or the kind of a form.
  std::string_view extra;
};

// Keys `event`, if measurement is on and the action is one of those that are timed.
void StartActionTiming(Action action, const ActionDetails& details, ActiveEvent& event);

}  // namespace PerformanceMeasure
