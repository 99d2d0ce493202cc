// Where the locks of a shared company file lie: on the company file itself, SQLite's and ours; and on the
// index of its log, SQLite's and the one byte that we use of it. Each range is named here, once, and the
// compiler checks that none of them overlaps another.
//
// Anybody who may read a file can take a shared lock on any of its bytes, and only one who may write it an
// exclusive one. So a shared lock of ours says only that somebody could read the file, and where a lock names
// a user, only an exclusive one counts.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "vaultserve/range_locks.h"

namespace Vaultserve {
namespace ByteMap {

using Range = RangeLocks::Range;

// The `n`th byte of `range`.
constexpr Range ByteOf(Range range, int64_t n) { return {range.start + n}; }

// ---- On the company file

// SQLite's, at 1 GiB, on every database: the pending byte, the reserved byte, and the bytes on one of which
// every connection holds a shared lock while it reads.
inline constexpr Range kSqlitePending = {0x40000000};
inline constexpr Range kSqliteReserved = {0x40000001};
inline constexpr Range kSqliteConnections = {0x40000002, 510};

// Ours lie from here on, far beyond any data and clear of SQLite's. The platform keeps its share-mode marks
// at the end of the range of offsets, far beyond them.
inline constexpr int64_t kLocksStart = int64_t{1} << 40;

// The gate, held while joining or leaving, so that nobody sees the others half in or half out.
inline constexpr Range kGate = {kLocksStart};

// Held by everybody who has the file open: shared while others are in, exclusively by one who is alone.
inline constexpr Range kPresence = {kLocksStart + 2};

// Held by the user who holds the global write lock.
inline constexpr Range kGlobalWriteLock = {kLocksStart + (int64_t{1} << 32)};

// Each attachment holds its byte of this range, the attachment's number from its start, exclusively for as
// long as it is in: its life sign, without which its rows in the users' database count for nothing.
inline constexpr Range kLifeSigns = {kLocksStart + (int64_t{1} << 34), int64_t{1} << 34};

// Whoever holds the gate also holds one byte of this range exclusively, picked afresh for each turn, so that
// those who wait can tell a gate that goes from user to user from one that a holder keeps. Only one who may
// write the file can lock a byte exclusively, so a stranger who may only read it cannot make a wait go on.
inline constexpr Range kGateTurns = {kLocksStart + (int64_t{1} << 36), int64_t{1} << 20};

// Who holds the global write lock is the attachment whose byte of this range is locked exclusively beside it,
// for as long as it holds it: a lock, where a row would be a write to the users' database while everybody
// waits. For whom that attachment writes is in its row of the users' table, written before it first marks its
// byte.
inline constexpr Range kWriterMarks = {kLocksStart + (int64_t{1} << 37), int64_t{1} << 36};
// One who has waited in line for the global write lock and holds it, or has just let go of it, has spent its
// ticket: it also holds its byte of this range from taking the lock until its row is out of the line. So its
// row can leave the line once the next in line has taken the lock, and meanwhile keeps nobody waiting.
inline constexpr Range kSpentTickets = {kWriterMarks.start + kWriterMarks.length, kWriterMarks.length};

// Those who share a company file each hold a shared lock on one byte of this range, which the files beside
// it name. A newcomer sees there whether the files that it finds are still the ones that the others use, or
// have been deleted or replaced under them.
inline constexpr Range kUsersMarks = {kLocksStart + (int64_t{1} << 38), int64_t{1} << 38};

// ---- On the index of a log

// SQLite's locks of the log: the right to write it, to copy it into the database, to recover the index, and
// the five read marks.
inline constexpr Range kSqliteLogLocks = {120, 8};
// Just past them, SQLite's byte on which every connection holds a shared lock for as long as it has the index
// open. A connection that finds it locked exclusively as it opens the index answers "busy", and tries again
// later; so whoever holds it exclusively has the log to itself.
inline constexpr Range kIndexConnections = {128};

// ---- Checks

// Whether the ranges, in this order, each begin past the end of the one before.
template <size_t N>
constexpr bool AreInOrderApart(const std::array<Range, N>& ranges) {
  for (size_t i = 0; i < N; ++i) {
    if (ranges[i].length < 1) return false;
    if (i > 0 && ranges[i - 1].start + ranges[i - 1].length > ranges[i].start) return false;
  }
  return true;
}

inline constexpr std::array kOnTheCompanyFile = {
    kSqlitePending, kSqliteReserved, kSqliteConnections, kGate,         kPresence,   kGlobalWriteLock,
    kLifeSigns,     kGateTurns,      kWriterMarks,       kSpentTickets, kUsersMarks,
};
static_assert(AreInOrderApart(kOnTheCompanyFile));
static_assert(kOnTheCompanyFile.back().start + kOnTheCompanyFile.back().length <
              std::numeric_limits<int64_t>::max() / 2);
static_assert(AreInOrderApart(std::array{kSqliteLogLocks, kIndexConnections}));

}  // namespace ByteMap
}  // namespace Vaultserve
