// Starting and stopping the custom fields, and hearing that they have changed.
#pragma once

#include <cstdint>

#include "vxtools/core/callback_list.h"
#include "vxtools/core/notification.h"
#include "vxtools/export.h"

// Loads the table. True even when that fails, for start-up may come before any company file is open.
VXTOOLS_API bool CustomDictInitMod();
VXTOOLS_API void CustomDictTermMod();

// Empties the table.
VXTOOLS_API void CustomDictInitList();

struct CNotifyDataCustomFieldsChanged : Notification<CNotifyDataCustomFieldsChanged> {};

// Sends one of those.
VXTOOLS_API void CustomFieldsRefresh();

// A callback list for older callers, which lives from the first of these to the second. The library itself
// never calls the callbacks.
VXTOOLS_API void CustomFieldsInitMod();
VXTOOLS_API void CustomFieldsTermMod();
VXTOOLS_API uint16_t CustomFieldsRegisterNotifyProc(NotifyProc callback, intptr_t refCon);
VXTOOLS_API void CustomFieldsUnregisterNotifyProc(uint16_t id);
