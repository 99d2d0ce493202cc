// Telling this process's listeners that an element has changed.
#pragma once

#include <cstdint>

#include "vxtools/lists/imports/list_changes.h"

namespace Namebase {

constexpr EdListMessage MessageFor(bool existed, bool exists) {
  return !exists ? kElementDeleted : existed ? kElementChanged : kElementAdded;
}

// Does nothing while notifications are disabled, or a batch is open on the list.
void Announce(EdListMessage message, EdListTag* list, int32_t recNum);

}  // namespace Namebase
