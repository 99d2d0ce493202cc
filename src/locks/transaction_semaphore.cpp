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

int32_t SemaphoreValue(uint32_t transNum, uint32_t targNum, bool isMaster) {
  return static_cast<int32_t>(oneSemaphorePerTransaction || isMaster ? transNum : targNum);
}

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

int32_t SetLockInfo(const RecordSemaphore& name, uint32_t transNum, uint32_t targNum, bool isMaster) {
  if (oneSemaphorePerTransaction) {
    const MASTERID_STATUS status = GetMasterIDStatus(transNum, targNum, isMaster);
    if (status == kMasterIDHeld) return kSemaphoreSet;
    if (status == kMasterIDNil) return kNilTransactionRefused;
  }
  return CISemaphore::Set(&name, name.length, SemaphoreValue(transNum, targNum, isMaster));
}

void ClearLockInfo(const RecordSemaphore& name, uint32_t transNum, uint32_t targNum, bool isMaster) {
  if (IsReleasingVoidLock()) return;
  if (oneSemaphorePerTransaction) {
    if (!VX_VERIFY(transNum != TARG_NIL)) return;
    if (IsAnotherLineLocked(transNum, targNum) || IsHeaderLocked(transNum)) return;
  }
  CISemaphore::Clear(&name, name.length, SemaphoreValue(transNum, targNum, isMaster));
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
