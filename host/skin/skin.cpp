/*
 * Holds the one skin state; SkinManager returns null until SetSkinActive has been called.
 */
#include "vxtools/core/imports/skin.h"

#include <optional>

#include "vxhost/windows.h"

namespace {

std::optional<SkinManagerState> manager;

}  // namespace

void Host::SetSkinActive(bool active) { manager = SkinManagerState{.isSkinActive = active}; }

const SkinManagerState* SkinManager() { return manager ? &*manager : nullptr; }
