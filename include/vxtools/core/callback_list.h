// The older kind of notification: lists of plain functions that hear numbered messages, and a cache that
// remembers which numbers have come by. For the user-interface thread only.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// `refCon` is the value that the function was registered with.
using NotifyProc = void (*)(intptr_t refCon, uint16_t message, intptr_t param1, intptr_t param2);

struct NotifyListTag;

// Makes and frees the default list, which a null list stands for below. False when memory is short.
VXTOOLS_API bool NotifyInitMod();
VXTOOLS_API void NotifyTermMod();

// A list of the caller's own; null when memory is short. Deleting null does nothing.
VXTOOLS_API NotifyListTag* NotifyCreateList();
VXTOOLS_API void NotifyDeleteList(NotifyListTag* list);

// Registers `callback` and returns its id, which counts from 1; the highest id that has been given back is
// used again first. Returns 0 when there is no list, memory is short, or the list holds 65,524 already.
VXTOOLS_API uint16_t NotifyRegisterProc(NotifyListTag** list, NotifyProc callback, intptr_t refCon);

// An id that was never handed out is ignored.
VXTOOLS_API void NotifyUnregisterProc(NotifyListTag* list, uint16_t id);

// Calls the callbacks, highest id first. They may register and unregister: one that is unregistered before
// its turn is skipped, and one that gets a brand-new id waits for the next message.
VXTOOLS_API void NotifyAll(NotifyListTag* list, uint16_t message, intptr_t param1, intptr_t param2);

// ---- The cache

using NotifyMsgType = int;

// The cache knows the messages from 0 up to, and not including, this one.
inline constexpr NotifyMsgType kCachedNotifyMsgCount = 50;

struct NotifyCacheTag;

// An empty cache; null when memory is short.
VXTOOLS_API NotifyCacheTag* OpenNotifyCache();
VXTOOLS_API void DestroyNotifyCache(NotifyCacheTag* cache);

// A null cache, or a message that it does not know, is ignored and counts as not received.
VXTOOLS_API void CacheNotifyMsg(NotifyCacheTag* cache, NotifyMsgType message);
VXTOOLS_API bool ReceivedNotifyMsg(const NotifyCacheTag* cache, NotifyMsgType message);
