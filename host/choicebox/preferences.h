// The preferences' way into and out of the company file.
#pragma once

namespace Choicebox {

// Call when a file has been opened: what it holds takes the place of the preferences in force. Once a file
// holds any, closing it brings back those that were in force before. False, with nothing changed, when the
// file cannot be read.
bool ReadPreferences();
void LeavePreferences();

// Brings in what the open file holds now, over the preferences in force.
void RereadPreferences();

// Only those, so that what other users have written meanwhile stays.
bool WriteChangedPreferences();

}  // namespace Choicebox
