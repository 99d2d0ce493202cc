// The registries: what this process holds, and for which internal user.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "locks/lock_protocol.h"
#include "vxbasekit/block_allocator.h"
#include "vxbasekit/tstring.h"
#include "vxtools/core/collation.h"
#include "vxtools/locks/internal_user.h"

template <class Lock, class Key, class Order = std::less<Key>>
class LockRegistry {
 public:
  struct Entry {
    Lock* lock;
    AnInternalUserID* owner;  // Null when no internal user was active.
  };

  // The attempt on `key`. The current internal user gets one more reference on a lock that it holds already,
  // unless `isNewer(lock)` says that the lock knows a later state of the record than the caller does. If
  // nobody here holds it, `make()` and `take(lock)` establish a new one, as LockProtocol describes.
  template <class Make, class Take, class IsNewer>
  Lock* Acquire(LockReturnInfoType& info, const Key& key, Make make, Take take, IsNewer isNewer) {
    const Entry* entry = Find(key);
    if (!entry) {
      Lock* lock = LockProtocol::Establish(info, make(), take);
      if (!lock || Add(key, lock)) return lock;
      // Unentered, it would be granted to the other internal users too.
      lock->ReleaseLock();
      info = kClearedLockResult;
      return nullptr;
    }
    if (entry->owner != AnInternalUserActive::CurrentUser()) {
      RefuseFor(info, entry->owner);
      return nullptr;
    }
    if (MultiUserMode() && isNewer(*entry->lock)) {
      info.lockStatus = CHANGED;
      return nullptr;
    }
    info.lockStatus = RECORD_LOCKED;
    entry->lock->AddRef();
    return entry->lock;
  }

  // For the kinds that do not look for changes.
  template <class Make, class Take>
  Lock* Acquire(LockReturnInfoType& info, const Key& key, Make make, Take take) {
    return Acquire(info, key, make, take, [](const Lock&) { return false; });
  }

  const Entry* Find(const Key& key) const {
    auto found = m_entries.find(key);
    if constexpr (requires { Order::kMayContradictItself; }) {
      // Such an order can hide an entry from the tree's search, even one of the very same key.
      if (found == m_entries.end()) {
        found = std::ranges::find_if(m_entries, [&](const auto& entry) {
          return !m_entries.key_comp()(entry.first, key) && !m_entries.key_comp()(key, entry.first);
        });
      }
    }
    return found == m_entries.end() ? nullptr : &found->second;
  }

  // Enters a lock for the current internal user. False when there was no memory.
  bool Add(const Key& key, Lock* lock) {
    return Util::TryToGrow([&] { m_entries.emplace(key, Entry{lock, AnInternalUserActive::CurrentUser()}); });
  }

  // Removes the entry of this very lock, if it has one.
  void Remove(const Key& key, const Lock* lock) {
    auto found = m_entries.find(key);
    if (found == m_entries.end() || found->second.lock != lock) {
      // Rare: the key was entered twice, or it is a text on which the collation contradicts itself.
      found = std::ranges::find(m_entries, lock, [](const auto& entry) { return entry.second.lock; });
    }
    if (found != m_entries.end()) m_entries.erase(found);
  }

  // Forgets every entry. The locks themselves live on.
  void Clear() { m_entries.clear(); }

  // The owner of the first entry that is not `user`'s.
  std::optional<AnInternalUserID*> OtherOwner(const AnInternalUserID* user) const {
    for (const auto& [key, entry] : m_entries) {
      if (entry.owner != user) return entry.owner;
    }
    return std::nullopt;
  }

 private:
  std::multimap<Key, Entry, Order, Util::BlockAllocator<std::pair<const Key, Entry>>> m_entries;
};

class AttributeLock;
class FeatureLock;
class MasterLock;
class StringKeyRecordLock;
class TargLock;
class TimeCardLock;
class TransLock;

struct LockRegistries {
  using NumberPair = std::pair<int32_t, int32_t>;

  struct Collated {
    // As between "ss" and the sharp s, in either letter case.
    static constexpr bool kMayContradictItself = true;

    bool operator()(const Util::TString& a, const Util::TString& b) const {
      return GlueCompare(a.c_str(), b.c_str()) < 0;
    }
  };

  LockRegistry<TransLock, uint32_t> transactions;  // By transaction number.
  LockRegistry<FeatureLock, NumberPair> features;  // By area key and area id.
  LockRegistry<StringKeyRecordLock, Util::TString, Collated> textKeys;
  LockRegistry<MasterLock, uint32_t> headers;          // By transaction number.
  LockRegistry<TargLock, uint32_t> lines;              // By line number.
  LockRegistry<TimeCardLock, NumberPair> timeCards;    // By employee and date.
  LockRegistry<AttributeLock, NumberPair> attributes;  // By attribute key and record number.
};

// Made when the library is loaded, so that it outlives the application's own static handles.
extern LockRegistries lockRegistries;
