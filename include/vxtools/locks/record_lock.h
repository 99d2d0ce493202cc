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
  // The semaphore is named by three numbers, which every process that edits the record must give alike:
  // `table` is the number of the record's file (record_files.h, or one of the application's own), `subKey`
  // tells apart the records of that file that share a number (the key, for a file that has several; else 0),
  // and `value` is the record, as a rule its record number. The library's own locks use the same names: a
  // transaction header's is (kHeadersFile, 0, its number).
  //
  // Answers the lock, with RECORD_LOCKED in `info`, or null: IN_USE with the other user's id in `lockValue`,
  // or LOCK_ERROR. Nothing is read or compared: once it is locked, the caller reads the record again and
  // compares it with the copy in hand before saving, and ends the lock only after the save. With
  // kLockInProcessOnly, or while the file is open for one user, no semaphore is set and the lock is granted.
  //
  //   CRecordLock lock;
  //   LockReturnInfoType info;
  //   if (!lock.AcquireLock(&info, kNotesFile, 0, recordNumber, kLockAcrossProcesses))
  //     return info.lockStatus;
  //
  // examples/ledger/locked_note.cpp shows the whole edit, in two processes.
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
