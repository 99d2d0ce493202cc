// The rules of headers and lines, which are the same in both kinds of company file.
#include <algorithm>
#include <functional>

#include "entrybase/shelf.h"
#include "vaultserve/database.h"
#include "vxtools/records/imports/storequery_fields.h"
#include "vxtools/records/record_numbers.h"
#include "vxtools/values/system_time.h"

namespace Entrybase {
namespace {

using Vaultserve::Database;

// Gathers the bits that the flag fields describe: a mask of 1 with a shift of 3 adds the value 8.
// Storing a line clears the other bits.
constexpr uint32_t kKnownFlagBits = [] {
  uint32_t bits = 0;
  for (const DQE::FlagField& flag : DQE::kFlagFields) bits |= flag.mask << flag.shift;
  return bits;
}();

// The database is asked on each call, so the choice follows the company file that is current then.
const Shelf& ShelfOf(ShelfKind kind) {
  return Database::Current().GetKind() == DBMgr::kSqlFile ? SqlShelf(kind) : IndexedShelf(kind);
}

// A record that is not found is no failure, because storing uses the same path for new records and
// existing ones.
bool Failed(VXDBRetCode loaded) { return loaded != kDBOk && loaded != kDBNotFound; }

// The line's own bits survive and its header bits are replaced. If the header bits were 0x3, a
// line with 0x9 under a header with 0x2 would get 0xA. The header's flags must already be limited
// to the header bits, or they would spill into the line's own.
void CopyFromHeader(TargType& line, const MasterType& header) {
  line.batch = header.batch;
  line.flags = (line.flags & ~kHeaderFlagBits) | header.flags;
}

// Changes what follows from other records, which is no write of the user's: the write counts stay.
VXDBRetCode AmendLines(const Shelf& shelf, uint32_t transaction, int most,
                       const std::function<void(TargType&)>& amend) {
  std::vector<uint32_t> numbers;
  // The numbers are complete before the first save, so saving cannot disturb the listing. A failed
  // listing ends the loop at its first pass.
  VXDBRetCode result = shelf.ListLines(transaction, most, numbers);
  for (const uint32_t number : numbers) {
    TargType line;
    if (result == kDBOk) result = shelf.Load(number, line);
    if (result != kDBOk) break;
    amend(line);
    result = shelf.Save(line);
  }
  // A line that was just listed must also load; if it is not found, the shelf contradicts itself.
  return result == kDBNotFound ? kDBDamaged : result;
}

// Lines repeat only the batch and flags of their header, so other changes to a header leave them
// alone.
VXDBRetCode TellLines(const Shelf& shelf, uint32_t transaction, const MasterType& was, const MasterType& is) {
  if (was.batch == is.batch && was.flags == is.flags) return kDBOk;
  return AmendLines(shelf, transaction, Shelf::kAllLines, [&](TargType& line) { CopyFromHeader(line, is); });
}

// Call this after the line has been erased or moved, or it could be picked as its own successor.
// The line that then comes first in the listing takes over the flag.
VXDBRetCode ReplaceIfMain(const Shelf& shelf, const TargType& gone) {
  if (!(gone.flags & kMainLineFlag)) return kDBOk;
  return AmendLines(shelf, gone.master, 1, [](TargType& line) { line.flags |= kMainLineFlag; });
}

// Settles whether `line`, which is about to be saved, is its transaction's main line.
VXDBRetCode SettleMainLine(const Shelf& shelf, TargType& line) {
  std::vector<uint32_t> main;
  if (const VXDBRetCode listed = shelf.ListLines(line.master, 1, main); listed != kDBOk) return listed;

  // The first line of a transaction becomes main, and the present main line stays so even if the
  // caller cleared its flag. Another line takes over by carrying the flag: with 4 as main, saving
  // 7 with the flag clears it on 4, while saving 7 without it changes nothing.
  if (main.empty() || main.front() == line.number) {
    line.flags |= kMainLineFlag;
  } else if (line.flags & kMainLineFlag) {
    return AmendLines(shelf, line.master, 1, [](TargType& former) { former.flags &= ~kMainLineFlag; });
  }
  return kDBOk;
}

VXDBRetCode Store(const Shelf& shelf, MasterType& header) {
  MasterType stored;
  if (const VXDBRetCode loaded = shelf.Load(header.number, stored); Failed(loaded)) return loaded;

  // The stamp grows with each save, even within one tick of the clock: with the clock and the
  // stored stamp both at 1000, the new one is 1001. Locks are given this stamp along with the
  // transaction's number.
  header.modTime = std::max(GetVXRealSystemTime(), stored.modTime + 1);
  // Must come before TellLines, which compares these flags and copies them into the lines.
  header.flags &= kHeaderFlagBits;
  const VXDBRetCode saved = shelf.Save(header);
  return saved == kDBOk ? TellLines(shelf, header.number, stored, header) : saved;
}

VXDBRetCode Store(const Shelf& shelf, TargType& line) {
  TargType stored;
  MasterType header;
  if (const VXDBRetCode loaded = shelf.Load(line.number, stored); Failed(loaded)) return loaded;
  // A line whose header is not found takes the batch and flags of an empty header, the same values
  // that erasing a header leaves on its lines.
  if (const VXDBRetCode loaded = shelf.Load(line.master, header); Failed(loaded)) return loaded;

  // Counts on from the stored record, not from the caller's copy: 4 becomes 5. At INT32_MAX it
  // stays there instead of overflowing.
  line.writeCount = std::min(stored.writeCount, INT32_MAX - 1) + 1;
  // The opening balance flag is derived from the view, so whatever the caller set is dropped
  // first.
  line.flags &= kKnownFlagBits & ~kOpeningBalanceFlag;
  if (MapIsBeginBalFromView(line.view)) line.flags |= kOpeningBalanceFlag;
  CopyFromHeader(line, header);

  // Settled before the save, because the outcome is a flag stored with the line.
  VXDBRetCode result = SettleMainLine(shelf, line);
  if (result == kDBOk) result = shelf.Save(line);
  // When the line came from another transaction, that one may have lost its main line. The save
  // has to come first, so that the line is no longer listed there.
  return result == kDBOk && stored.master != line.master ? ReplaceIfMain(shelf, stored) : result;
}

VXDBRetCode AfterErasing(const Shelf& shelf, const MasterType& header) {
  // Erasing a header does not erase its lines. They stay, without its batch and flags.
  return TellLines(shelf, header.number, header, MasterType());
}

VXDBRetCode AfterErasing(const Shelf& shelf, const TargType& line) { return ReplaceIfMain(shelf, line); }

template <class Record>
bool Write(ShelfKind kind, uint32_t number, Record& record) {
  // Works on a copy, so the caller sees the new number and stamps only if everything was stored.
  Record written = record;
  const VXDBRetCode result = Database::Current().Sql().Atomically([&] {
    // Number 0 asks for a new number; getting 0 back means that there is none to give, and the
    // write fails.
    written.number = number != 0 ? number : static_cast<uint32_t>(GetOneAvailableRecNum());
    return written.number != 0 ? Store(ShelfOf(kind), written) : kDBFailed;
  });
  if (result == kDBOk) record = std::move(written);
  return result == kDBOk;
}

// A record that is not there does not fail the open transaction.
template <class Record>
bool Delete(ShelfKind kind, uint32_t number) {
  const Shelf& shelf = ShelfOf(kind);
  bool wasThere = false;
  const VXDBRetCode result = Database::Current().Sql().Atomically([&] {
    Record stored;
    // Loaded before erasing, because what follows needs the old flags, batch and master.
    const VXDBRetCode loaded = shelf.Load(number, stored);
    if (loaded != kDBOk) return Failed(loaded) ? loaded : kDBOk;

    wasThere = true;
    const VXDBRetCode erased = shelf.Erase(stored);
    return erased == kDBOk ? AfterErasing(shelf, stored) : erased;
  });
  // Both are tested, as `wasThere` is already set when erasing fails.
  return wasThere && result == kDBOk;
}

// A missing record counts as success, with a stamp of -1, which is 0xFFFFFFFF for the unsigned
// modification time, and the view of an empty record. Only the live shelf is asked.
template <class Record, class Fields, class Stamp>
bool RetrieveStamp(uint32_t number, Stamp Fields::*member, TViewType* view, Stamp* stamp) {
  Record record;
  const VXDBRetCode loaded = ShelfOf(kLive).Load(number, record);
  *view = record.view;
  *stamp = loaded == kDBNotFound ? static_cast<Stamp>(-1) : record.*member;
  return !Failed(loaded);
}

}  // namespace
}  // namespace Entrybase

using Entrybase::kLive;
using Entrybase::kMemorized;
using Entrybase::ShelfOf;

bool MasterType::Read(uint32_t transNum, TViewType, MasterReadMask) {
  // The view and the mask play no part: the whole header is loaded by its number.
  return ShelfOf(kLive).Load(transNum, *this) == kDBOk;
}

bool MasterType::ReadMemorized(uint32_t transNum, TViewType, MasterReadMask) {
  return ShelfOf(kMemorized).Load(transNum, *this) == kDBOk;
}

bool MasterType::Write() { return Entrybase::Write(kLive, number, *this); }
bool MasterType::WriteMemorized() { return Entrybase::Write(kMemorized, number, *this); }
bool MasterType::Delete() { return Entrybase::Delete<MasterType>(kLive, number); }
bool MasterType::DeleteMemorized() { return Entrybase::Delete<MasterType>(kMemorized, number); }

// The main line comes first, and CTransaction relies on that for its date and amount.
bool MasterType::ReadTargNums(uint32_t transNum, std::vector<uint32_t>* targNums) {
  return ShelfOf(kLive).ListLines(transNum, Entrybase::Shelf::kAllLines, *targNums) == kDBOk;
}

bool MasterType::RetrieveModTime(uint32_t transNum, TViewType* view, uint32_t* modTime) {
  return Entrybase::RetrieveStamp<MasterType>(transNum, &MasterFields::modTime, view, modTime);
}

bool MasterExists(uint32_t transNum, TViewType view) {
  return MasterType().Read(transNum, view, kReadHeaderOnly);
}

bool TargType::Read(uint32_t targNum, TViewType) { return ShelfOf(kLive).Load(targNum, *this) == kDBOk; }

bool TargType::ReadMemorized(uint32_t targNum, TViewType) {
  return ShelfOf(kMemorized).Load(targNum, *this) == kDBOk;
}

// The record is stored under `targNum`, whatever its own number was; 0 makes a new line.
bool TargType::Write(uint32_t targNum) { return Entrybase::Write(kLive, targNum, *this); }
bool TargType::WriteMemorized(uint32_t targNum) { return Entrybase::Write(kMemorized, targNum, *this); }
bool TargType::Delete() { return Entrybase::Delete<TargType>(kLive, number); }
bool TargType::DeleteMemorized() { return Entrybase::Delete<TargType>(kMemorized, number); }

bool TargType::RetrieveViewAndWriteCount(uint32_t targNum, TViewType* view, int32_t* writeCount) {
  return Entrybase::RetrieveStamp<TargType>(targNum, &TargFields::writeCount, view, writeCount);
}
