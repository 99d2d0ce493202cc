#include "files/lock_line.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/vfs.h>

#include <algorithm>
#include <optional>

#include "descriptor.h"
#include "vxplatform/time/clock.h"

namespace Platform {
namespace {

// Places are numbered in the order they are taken. The numbers start again whenever the line is empty, so
// even a line that never empties would take ages to use them up.
constexpr off_t kFirstPlace = 1;
constexpr off_t kEndOfPlaces = off_t{1} << 48;

// A waiter looks this many times within its patience whether its turn has come.
constexpr DWORD kLooksPerPatience = 500;

// Some place in [from, to) that another open descriptor holds. The system names one, not necessarily the
// first.
std::optional<off_t> AnyTaken(int companion, off_t from, off_t to) {
  if (from >= to) return std::nullopt;
  struct flock range = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = from, .l_len = to - from};
  if (fcntl(companion, F_OFD_GETLK, &range) != 0 || range.l_type == F_UNLCK) return std::nullopt;
  return std::clamp<off_t>(range.l_start, from, to - 1);
}

// Each look finds one lower than the last, so this takes as many looks as there are waiters at most.
std::optional<off_t> FirstTakenBefore(int companion, off_t end) {
  std::optional<off_t> first;
  while (const auto lower = AnyTaken(companion, kFirstPlace, first.value_or(end))) first = lower;
  return first;
}

std::optional<off_t> LastTaken(int companion) {
  std::optional<off_t> last;
  while (const auto higher = AnyTaken(companion, last.value_or(kFirstPlace - 1) + 1, kEndOfPlaces)) {
    last = higher;
  }
  return last;
}

// None when the system keeps no byte locks for this file. Over NFS an flock is itself a byte lock on the
// whole file, which the places of others would keep from ever being granted: there nobody keeps a place.
std::optional<off_t> TakePlace(int companion) {
  struct statfs system;
  if (fstatfs(companion, &system) == 0 && system.f_type == NFS_SUPER_MAGIC) return std::nullopt;
  const off_t place = LastTaken(companion).value_or(kFirstPlace - 1) + 1;
  struct flock range = {.l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = place, .l_len = 1};
  if (place >= kEndOfPlaces || fcntl(companion, F_OFD_SETLK, &range) != 0) return std::nullopt;
  return place;
}

int64_t Now() { return CurrentClock().SteadyMicroseconds(); }

}  // namespace

bool LockInTurn(int companion, DWORD patienceMilliseconds) {
  const std::optional<off_t> place = TakePlace(companion);
  const auto firstAhead = [&] { return place ? FirstTakenBefore(companion, *place) : std::nullopt; };
  const int64_t patience = int64_t{patienceMilliseconds} * 1000;
  const DWORD pause = std::max<DWORD>(1, patienceMilliseconds / kLooksPerPatience);

  std::optional<off_t> ahead = firstAhead();
  int64_t since = Now();
  for (;;) {
    if (!ahead) {
      if (flock(companion, LOCK_EX | LOCK_NB) == 0) return true;
      if (errno != EWOULDBLOCK) return FailOnDescriptor(companion);
    }
    if (Now() - since >= patience) return Fail(ERROR_LOCK_VIOLATION);
    Sleep(pause);
    // The patience is for one holder: each time the line moves on, it starts again.
    if (const auto nowAhead = firstAhead(); nowAhead != ahead) {
      ahead = nowAhead;
      since = Now();
    }
  }
}

}  // namespace Platform
