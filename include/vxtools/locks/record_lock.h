// RecordLock: a bare semaphore on a record of any table.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/lock_handle.h"

enum LockType : int32_t {
  kLockAcrossProcesses = 0,  // And every value that is not named here.
  kLockInProcessOnly = 1,    // No semaphore is set or cleared.
};

// It excludes other processes only. In this one each attempt makes a new object, for whichever internal user,
// and the semaphore stays set until the last of those on the same record ends.
class VXTOOLS_API RecordLock : public LockBase {
 public:
  static RecordLock* AcquireLock(LockReturnInfoType* info, int32_t table, int32_t subKey, int32_t value,
                                 LockType type);

 private:
  RecordLock(int32_t table, int32_t subKey, int32_t value, LockType type)
      : m_table(table), m_subKey(subKey), m_value(value), m_type(type) {}
  ~RecordLock() override = default;

  bool HoldsSemaphore() const;
  LockStatus Take(LockReturnInfoType& info) const;
  void Undo() override;

  int32_t m_table;
  int32_t m_subKey;
  int32_t m_value;
  LockType m_type;
};

class VXTOOLS_API CRecordLock : public CLockBase {
 public:
  bool AcquireLock(LockReturnInfoType* info, int32_t table, int32_t subKey, int32_t value, LockType type) {
    return Hold(RecordLock::AcquireLock(info, table, subKey, value, type));
  }
};
