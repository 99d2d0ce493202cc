// The units of the clock, and the user's choice between two ways of writing hours.
#pragma once

#include "vxtools/core/imports/choicebox.h"

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kMinutesPerHour = 60;
inline constexpr int kSecondsPerHour = kMinutesPerHour * kSecondsPerMinute;
inline constexpr int kSecondsPerDay = 24 * kSecondsPerHour;

inline bool PrefersDecimalHours() { return PreferencesOrDefaults().GetTimeFormatA() != 0; }
