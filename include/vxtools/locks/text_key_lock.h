// Locks on a text key of a table, such as a serial number.
//
// Inside the process a key is known by its text alone, as GlueCompare sees it: table, value and letter case
// make no difference there, although they do between processes. A single-user-only feature does not keep
// anybody from these locks.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/locks/lock_handle.h"
#include "vxtools/locks/record_lock.h"

// A longer key fails a check. A key that needs a semaphore must be shorter than this, or it is refused with
// LOCK_ERROR.
inline constexpr size_t MAX_CI_STRING_KEY_LEN = 80;

// Makes no difference: no record is read.
enum MissingRecordLockAction : int32_t { kIgnoreMissingRecord = 0 };

class VXTOOLS_API StringKeyRecordLock : public LockBase {
 private:
  friend class CStringKeyRecordLock;

  static StringKeyRecordLock* AcquireLock(LockReturnInfoType* info, int32_t table, const Util::TString& key,
                                          int32_t value, MissingRecordLockAction action, LockType type);

  StringKeyRecordLock(int32_t table, const Util::TString& key, int32_t value, LockType type);
  ~StringKeyRecordLock() override = default;

  bool KeyFitsSemaphore() const;
  LockStatus Take(LockReturnInfoType& info) const;
  void Undo() override;

  int32_t m_table;
  Util::TString m_key;
  int32_t m_value;
  LockType m_type;
};

class VXTOOLS_API CStringKeyRecordLock : public CLockBase {
 public:
  bool AcquireLock(LockReturnInfoType* info, int32_t table, const Util::TString& key, int32_t value,
                   MissingRecordLockAction action, LockType type) {
    return Hold(StringKeyRecordLock::AcquireLock(info, table, key, value, action, type));
  }

  // A key of the table of serial numbers, without a handle.
  static StringKeyRecordLock* AcquireLock(LockReturnInfoType* info, const Util::TString& key);
};

// Serial numbers, each of which may be in use only once: a key that this process holds is refused even to
// the internal user that holds it.
class VXTOOLS_API SNLock {
 public:
  SNLock() = delete;

  static StringKeyRecordLock* AcquireLock(const Util::TString& key, LockReturnInfoType* info);
  // Ignores null.
  static void ReleaseLock(StringKeyRecordLock* lock);
};
