#include "vaultserve/presence.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

#include "vaultserve/byte_map.h"
#include "vaultserve/companions.h"
#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file.h"

namespace Vaultserve {
namespace {

using Range = RangeLocks::Range;
using enum RangeLocks::Sharing;

using ByteMap::kGate, ByteMap::kGateTurns, ByteMap::kPresence, ByteMap::kUsersMarks;

// Those who wait look again at most this long after their last look, for the gate changes hands every few
// milliseconds while many come.
constexpr auto kLongestGatePause = std::chrono::milliseconds(2);
// A stranger's shared lock on the byte picked keeps us from it; we pick another.
constexpr int kTurnPicks = 4;

constexpr Range LifeSignOf(int64_t attachment) { return ByteMap::ByteOf(ByteMap::kLifeSigns, attachment); }

// Spreads every bit of `bits` over all of them (the finalizer of the SplitMix64 generator), so that files
// that lie close together on the disk still get marks far apart.
constexpr uint64_t Mixed(uint64_t bits) {
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}

// The byte of kUsersMarks that the files beside the company file name, by where they lie on the disk.
// Nothing while one of them is missing. The others hold those files open, so no new file can take over their
// place on the disk until they have left.
std::optional<Range> MarkOf(const std::string& companyPath) {
  uint64_t mark = 0;
  for (const Companion companion : kCompanions) {
    struct stat file;
    if (stat(PathOf(companion, companyPath).c_str(), &file) != 0) return std::nullopt;
    mark = Mixed(Mixed(mark ^ file.st_dev) ^ file.st_ino);
  }
  return ByteMap::ByteOf(kUsersMarks, static_cast<int64_t>(mark % static_cast<uint64_t>(kUsersMarks.length)));
}

// Whether somebody has the file open through the platform layer to write it, as the guard of every user who
// is in holds each file beside the company file (open_file.h).
bool IsHeldForWriting(const std::string& path) {
  const HANDLE probe = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
  return probe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
}

// The users' database is scratch: its troubles never make the company file foreign or damaged. While
// others are in, it cannot be made again, so a newcomer waits until they have left, as for a file in use.
VXDBRetCode UsersTrouble(VXDBRetCode result, bool isAlone) {
  // Kept locked for longer than any user would.
  if (result == kDBRetry) return kDBFileInUse;
  if (result != kDBNotACompanyFile && result != kDBDamaged) return result;
  return isAlone ? kDBFailed : kDBFileInUse;
}

// A byte of kGateTurns that none of those who came before us is likely to have picked.
int64_t PickTurn() {
  static std::atomic<uint64_t> turns = 0;
  const uint64_t now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const uint64_t bits = Mixed(Mixed(now ^ (static_cast<uint64_t>(getpid()) << 32)) ^ ++turns);
  return kGateTurns.start + static_cast<int64_t>(bits % static_cast<uint64_t>(kGateTurns.length));
}

}  // namespace

bool TakeGate(RangeLocks& file) {
  using namespace std::chrono_literals;
  std::optional<int64_t> turnSeen;
  auto turnSince = std::chrono::steady_clock::now();
  for (auto pause = 50us;; pause = std::min<std::chrono::microseconds>(pause * 2, kLongestGatePause)) {
    if (file.TryLock(kGate, kExclusive)) {
      for (int pick = 0; pick < kTurnPicks && !file.TryLock({PickTurn()}, kExclusive); ++pick) {
      }
      return true;
    }
    if (errno != EAGAIN && errno != EACCES) return false;

    const auto now = std::chrono::steady_clock::now();
    const std::optional<Range> turn = file.FindExclusiveLock(kGateTurns);
    if (turn && turn->start != turnSeen) {
      turnSeen = turn->start;
      turnSince = now;
    } else if (now - turnSince >= kLongestGateWait) {
      return false;
    }
    std::this_thread::sleep_for(pause);
  }
}

void LetGoOfGate(RangeLocks& file) {
  file.Unlock(kGateTurns);
  file.Unlock(kGate);
}

VXDBRetCode Presence::Enter(RangeLocks& file, const std::string& companyPath, OpenMode mode, bool mayWrite) {
  // Only a user who may write can share the users' database.
  if (!mayWrite && mode != kOpenExclusive) return kDBFailed;
  m_file = &file;
  m_companyPath = companyPath;
  m_isShared = mode == kOpenShared;
  m_readsOnly = !mayWrite;

  // A user who may not write looks for the others where it cannot shut them out: those who come later see it
  // as they see any user.
  m_isAlone = mayWrite ? m_file->TryLock(kPresence, kExclusive)
                       : m_file->TryLock(kPresence, kShared) && !m_file->FindLock(kPresence);
  if (m_isAlone && mayWrite) {
    if (const VXDBRetCode cleared = ClearAway(); cleared != kDBOk) return cleared;
  }
  if (m_isShared ? !m_file->TryLock(kPresence, kShared) : !m_isAlone) return kDBFileInUse;
  if (!m_isShared || m_isAlone) return kDBOk;

  // One who comes while others are in joins them only if the files at its names are still theirs: in one
  // that somebody has deleted or replaced, the newcomer would take itself for the first, and take what the
  // others hold. It then waits until they have all left, and the first to come after them makes the files
  // again.
  m_theirMark = MarkOf(m_companyPath);
  if (m_theirMark && m_file->FindLock(*m_theirMark)) return kDBOk;
  // Nobody can come while we hold the gate, but those who were in may all have died since we looked.
  if (!m_file->TryLock(kPresence, kExclusive)) return kDBFileInUse;
  m_isAlone = true;
  m_theirMark.reset();
  const VXDBRetCode cleared = ClearAway();
  m_file->TryLock(kPresence, kShared);
  return cleared;
}

VXDBRetCode Presence::ClearAway() {
  for (const Companion companion : kCompanions) {
    if (IsHeldForWriting(PathOf(companion, m_companyPath))) return kDBFileInUse;
  }
  // What a crash, a power cut or a tidy-minded user left behind. SQLite's own files hold what the log has
  // not yet moved into the file, and SQLite recovers them.
  UsersDatabase::DeleteFiles(m_companyPath);
  return kDBOk;
}

VXDBRetCode Presence::Join(std::optional<int32_t> userId, mode_t permissions) {
  if (!IsJoined()) return kDBFailed;
  VXDBRetCode result = m_isShared
                           ? OpenSharedUsers(permissions)
                           : m_users.Open(m_companyPath, /*isShared=*/false, /*makesThem=*/true, permissions);
  if (result == kDBOk)
    result = m_users.Register(userId, [this](int64_t attachment) { return TakeLifeSign(attachment); });
  return UsersTrouble(result, m_isAlone);
}

VXDBRetCode Presence::OpenSharedUsers(mode_t permissions) {
  const VXDBRetCode opened =
      m_users.Open(m_companyPath, /*isShared=*/true, /*makesThem=*/m_isAlone, permissions);
  if (opened != kDBOk) return opened;

  // The files might have changed while SQLite opened them.
  const std::optional<Range> ours = MarkOf(m_companyPath);
  if (!ours) return m_isAlone ? kDBFailed : kDBFileInUse;
  if (m_theirMark && ours->start != m_theirMark->start) return kDBFileInUse;
  if (!m_file->TryLock(*ours, kShared)) return kDBFailed;
  if (!m_users.NoteJoinedFiles()) return m_isAlone ? kDBFailed : kDBFileInUse;
  return kDBOk;
}

// Nobody else has had this attachment's number, so only a stranger can hold its byte.
VXDBRetCode Presence::TakeLifeSign(int64_t attachment) {
  if (m_file->TryLock(LifeSignOf(attachment), m_readsOnly ? kShared : kExclusive)) return kDBOk;
  VX_LOG_ERROR(Util::kLevelUnexpected,
               "%s is not opened: somebody who is none of its users holds the byte by which this user "
               "would show that it is alive",
               m_companyPath.c_str());
  return kDBFileInUse;
}

bool Presence::Leave(bool holdsGate) {
  if (!IsJoined()) return false;

  const bool isLast = holdsGate && !m_readsOnly && m_file->TryLock(kPresence, kExclusive);
  m_users.Leave(isLast);
  ForgetJoining();
  return isLast;
}

void Presence::LeaveToParent() {
  m_users.LeaveToParent();
  ForgetJoining();
}

void Presence::ForgetJoining() {
  m_file = nullptr;
  m_isShared = false;
  m_isAlone = false;
  m_readsOnly = false;
  m_theirMark.reset();
}

// Every attachment that others can see in a shared users' database may write the file, and holds its life
// sign exclusively: a shared lock on the byte is anybody's who may read the file.
bool Presence::HoldsLifeSign(int64_t attachment) const {
  return m_file->IsLockedExclusively(LifeSignOf(attachment).start);
}

}  // namespace Vaultserve
