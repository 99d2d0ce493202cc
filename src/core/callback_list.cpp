#include "vxtools/core/callback_list.h"

#include <algorithm>
#include <bitset>
#include <new>
#include <utility>

#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"

// The slots are a block of their own, so that a list stays where it is when a callback makes it grow.
struct NotifyListTag {
  struct Slot {
    NotifyProc callback;  // Null while the slot is free.
    intptr_t refCon;
  };

  uint16_t count = 1;  // The first id that was never handed out. Slot 0 is not used.
  uint16_t capacity = 0;
  uint16_t freeSlots = 0;  // Among those that were handed out.
  Slot* slots = nullptr;
};

struct NotifyCacheTag {
  std::bitset<kCachedNotifyMsgCount> received;
};

namespace {

constexpr uint16_t kNoId = 0;
constexpr int kGrowth = 25;

NotifyListTag* defaultList = nullptr;

template <class Record>
Record* NewRecord() {
  void* block = Util::GetMemoryManager().Allocate(sizeof(Record));
  return block ? new (block) Record : nullptr;
}

bool Grow(NotifyListTag& list) {
  const int capacity = list.capacity + kGrowth;
  if (capacity > UINT16_MAX) return false;
  if (!Util::GetMemoryManager().Resize(&list.slots, capacity * sizeof *list.slots)) return false;
  std::fill_n(list.slots + list.capacity, kGrowth, NotifyListTag::Slot{});
  list.capacity = static_cast<uint16_t>(capacity);
  return true;
}

uint16_t TakeSlot(NotifyListTag& list) {
  if (list.freeSlots > 0) {
    --list.freeSlots;
    uint16_t id = list.count - 1;
    while (list.slots[id].callback) --id;
    return id;
  }
  return list.count < list.capacity || Grow(list) ? list.count++ : kNoId;
}

NotifyListTag* GivenOrDefault(NotifyListTag* list) {
  if (!list) list = defaultList;
  VX_VERIFY_AS(list, "hList != NULL");
  return list;
}

bool IsCacheable(NotifyMsgType message) { return message >= 0 && message < kCachedNotifyMsgCount; }

}  // namespace

bool NotifyInitMod() {
  NotifyTermMod();
  defaultList = NotifyCreateList();
  return defaultList != nullptr;
}

void NotifyTermMod() { NotifyDeleteList(std::exchange(defaultList, nullptr)); }

NotifyListTag* NotifyCreateList() {
  Util::Block<NotifyListTag> list(NewRecord<NotifyListTag>());
  return list && Grow(*list) ? list.release() : nullptr;
}

void NotifyDeleteList(NotifyListTag* list) {
  if (!list) return;
  Util::GetMemoryManager().Free(list->slots);
  Util::GetMemoryManager().Free(list);
}

uint16_t NotifyRegisterProc(NotifyListTag** givenList, NotifyProc callback, intptr_t refCon) {
  NotifyListTag* list = givenList ? *givenList : defaultList;
  const uint16_t id = list ? TakeSlot(*list) : kNoId;
  if (id == kNoId) return kNoId;
  list->slots[id] = {callback, refCon};
  if (!callback) ++list->freeSlots;
  return id;
}

void NotifyUnregisterProc(NotifyListTag* list, uint16_t id) {
  list = GivenOrDefault(list);
  if (!list || id >= list->count || !list->slots[id].callback) return;
  list->slots[id] = {};
  ++list->freeSlots;
}

void NotifyAll(NotifyListTag* list, uint16_t message, intptr_t param1, intptr_t param2) {
  list = GivenOrDefault(list);
  if (!list) return;
  for (int id = list->count - 1; id > kNoId; --id) {
    const auto [callback, refCon] = list->slots[id];
    if (callback) callback(refCon, message, param1, param2);
  }
}

NotifyCacheTag* OpenNotifyCache() { return NewRecord<NotifyCacheTag>(); }

void DestroyNotifyCache(NotifyCacheTag* cache) { Util::GetMemoryManager().Free(cache); }

void CacheNotifyMsg(NotifyCacheTag* cache, NotifyMsgType message) {
  if (cache && IsCacheable(message)) cache->received.set(message);
}

bool ReceivedNotifyMsg(const NotifyCacheTag* cache, NotifyMsgType message) {
  return cache && IsCacheable(message) && cache->received.test(message);
}
