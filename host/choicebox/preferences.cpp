#include <optional>

#include "vxhost/choicebox.h"
#include "vxtools/core/imports/choicebox.h"

namespace {

constinit std::optional<PrefsTag> preferences = PrefsTag();

}  // namespace

PrefsTag* PrefGetPrefHandle() { return preferences ? &*preferences : nullptr; }

void Host::ResetPreferences() { preferences.emplace(); }

void Host::RemovePreferences() { preferences.reset(); }
