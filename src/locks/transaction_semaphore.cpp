#include "vxtools/locks/transaction_semaphore.h"

#include <optional>
#include <set>
#include <utility>

#include "core/ini_switch.h"
#include "locks/lock_registry.h"
#include "locks/transaction_shares.h"
#include "vxbasekit/ops.h"
#include "vxtools/records/record_files.h"

namespace {

constexpr int32_t kNilTransactionRefused = 3;

std::optional<bool> lockUpFront;
bool oneSemaphorePerTransaction = true;

using LockedLine = std::pair<uint32_t, uint32_t>;  // Transaction and line.
std::multiset<LockedLine, std::less<>, Util::BlockAllocator<LockedLine>> lockedLines;

void ReadLockUpFront(bool byDefault) { lockUpFront = ReadIniSwitch("Misc", "LockUpFront", byDefault); }

bool IsAnotherLineLocked(uint32_t transNum, uint32_t targNum) {
  auto line = lockedLines.lower_bound(LockedLine{transNum, 0});
  for (; line != lockedLines.end() && line->first == transNum; ++line) {
    if (line->second != targNum) return true;
  }
  return false;
}

bool IsHeaderLocked(uint32_t transNum) { return lockRegistries.headers.Find(transNum) != nullptr; }

// The transaction's semaphore, which every user holds while it has any part of the transaction locked.
int32_t SetShared(uint32_t transNum, uint32_t targNum, bool isMaster) {
  const MASTERID_STATUS status = GetMasterIDStatus(transNum, targNum, isMaster);
  if (status == kMasterIDHeld) return kSemaphoreSet;
  if (status == kMasterIDNil) return kNilTransactionRefused;
  const RecordSemaphore shared = HeaderSemaphoreName();
  return CISemaphore::Set(&shared, shared.length, static_cast<int32_t>(transNum));
}

// Without the optimization a line has a semaphore of its own as well.
bool HasOwnSemaphore(bool isMaster) { return !oneSemaphorePerTransaction && !isMaster; }

}  // namespace

bool PessimisticLockingEnabled() {
  if (!lockUpFront) ReadLockUpFront(MultiUserMode());
  return *lockUpFront || MultiUserMode();
}

bool EnablePessimisticLocking(bool byDefault) {
  const bool previous = PessimisticLockingEnabled();
  ReadLockUpFront(byDefault);
  oneSemaphorePerTransaction = ReadIniSwitch("PERFORMANCE", "LOCKOPTIMIZATION", oneSemaphorePerTransaction);
  return previous;
}

MASTERID_STATUS GetMasterIDStatus(uint32_t transNum, uint32_t targNum, bool isMaster) {
  if (!VX_VERIFY(transNum != TARG_NIL)) return kMasterIDNil;
  const bool linesCount = targNum != TARG_NIL || isMaster;
  const bool held = IsHeaderLocked(transNum) || (linesCount && IsAnotherLineLocked(transNum, targNum));
  return held ? kMasterIDHeld : kMasterIDFree;
}

// Users whose switches differ must still keep each other out, so all hold the transaction's semaphore; the
// lines' own are still set for those who look only at them.
int32_t SetLockInfo(const RecordSemaphore& name, uint32_t transNum, uint32_t targNum, bool isMaster) {
  const auto line = static_cast<int32_t>(targNum);
  if (HasOwnSemaphore(isMaster)) {
    if (const int32_t own = CISemaphore::Set(&name, name.length, line); own != kSemaphoreSet) return own;
  }
  const int32_t shared = SetShared(transNum, targNum, isMaster);
  if (shared != kSemaphoreSet && HasOwnSemaphore(isMaster)) CISemaphore::Clear(&name, name.length, line);
  return shared;
}

void ClearLockInfo(const RecordSemaphore& name, uint32_t transNum, uint32_t targNum, bool isMaster) {
  if (IsReleasingVoidLock()) return;
  if (HasOwnSemaphore(isMaster)) CISemaphore::Clear(&name, name.length, static_cast<int32_t>(targNum));
  if (!VX_VERIFY(transNum != TARG_NIL)) return;
  if (IsAnotherLineLocked(transNum, targNum) || IsHeaderLocked(transNum)) return;
  const RecordSemaphore shared = HeaderSemaphoreName();
  CISemaphore::Clear(&shared, shared.length, static_cast<int32_t>(transNum));
}

RecordSemaphore HeaderSemaphoreName() { return RecordSemaphore(kHeadersFile); }

RecordSemaphore LineSemaphoreName() {
  return RecordSemaphore(oneSemaphorePerTransaction ? kHeadersFile : kLinesFile);
}

bool NoteLineLocked(uint32_t transNum, uint32_t targNum) {
  return Util::TryToGrow([&] { lockedLines.emplace(transNum, targNum); });
}

void NoteLineUnlocked(uint32_t transNum, uint32_t targNum) {
  if (IsReleasingVoidLock()) return;
  const auto line = lockedLines.find(LockedLine{transNum, targNum});
  if (line != lockedLines.end()) lockedLines.erase(line);
}

void ForgetLockedLines() { lockedLines.clear(); }
