#include <tuple>

#include "entrybase/shelf.h"
#include "vaultserve/database.h"
#include "vaultserve/segmented_keys.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/imports/entrybase_keys.h"
#include "vxtools/records/record_files.h"

namespace Entrybase {

// The trigger covers both places of a line, whoever deletes it.
const char kIndexedShelfTables[] = R"(
  CREATE TABLE transaction_lines(
    memorized INTEGER, number INTEGER, master INTEGER NOT NULL, is_main INTEGER NOT NULL,
    PRIMARY KEY(memorized, number)) WITHOUT ROWID;
  CREATE INDEX transaction_lines_in_order ON transaction_lines(master, memorized, is_main DESC, number);
  CREATE TRIGGER forget_line AFTER DELETE ON records WHEN old.file = 49 OR (old.file = 12 AND old.key = 1) BEGIN
    DELETE FROM transaction_lines WHERE memorized = (old.file = 12) AND number = old.number & 0xFFFFFFFF;
  END;
)";
static_assert(kLinesFile == 49 && kMemorizedFile == 12 && kMemorizedLinesKey == 1);

namespace {

struct Place {
  int16_t file;
  int32_t key = 0;
};

class ScrambledRecord : public DBRecord {
 public:
  ScrambledRecord(Place place, uint32_t number)
      : DBRecord(nullptr, place.file, place.key, static_cast<int32_t>(number), kDataSourceSession) {
    InstallCallbacks(&m_scrambler);
  }

  VXDBRetCode Load(DBBuf&& buffer) {
    const IOReturnTag result = Read(buffer);
    if (result == kIODone) return kDBOk;
    return result == kIONotFound ? static_cast<VXDBRetCode>(GetLastDbResult()) : kDBDamaged;
  }

  VXDBRetCode Save(DBBuf&& buffer) { return Write(buffer) ? kDBOk : Failure(); }
  VXDBRetCode Erase() { return Delete() == kIODone ? kDBOk : Failure(); }

 private:
  static VXDBRetCode Failure() { return GetLastDbResult() == kDBRetry ? kDBRetry : kDBFailed; }

  CTxnCallback m_scrambler;
};

template <class... Keys>
VXDBRetCode IndexUnder(TargType& line) {
  const BorrowedSession session;
  std::tuple<Keys...> keys;
  std::vector<Vaultserve::KeyEntry> entries;
  const auto offer = [&](SegKeyIF& key) {
    key.EnableOrDisablePartialIndex(nullptr, line, session.Get());
    key.LoadFromTarg(&line);
    entries.push_back({key.GetKeyNumber(), key.GetKeyImage()});
  };
  (offer(std::get<Keys>(keys)), ...);
  return Vaultserve::SegmentedKeys::Of(*session.Get()).IndexLine(static_cast<int32_t>(line.number), entries);
}

class RecordShelf final : public Shelf {
 public:
  constexpr RecordShelf(ShelfKind kind, Place headers, Place lines)
      : m_kind(kind), m_headers(headers), m_lines(lines) {}

  VXDBRetCode Load(uint32_t number, MasterType& header) const override {
    return ScrambledRecord(m_headers, number).Load(MasterRecordBuffer(&header));
  }
  VXDBRetCode Load(uint32_t number, TargType& line) const override {
    return ScrambledRecord(m_lines, number).Load(TargTypeRecordBuffer(&line));
  }

  VXDBRetCode Save(MasterType& header) const override {
    return ScrambledRecord(m_headers, header.number).Save(MasterRecordBuffer(&header));
  }

  VXDBRetCode Save(TargType& line) const override {
    VXDBRetCode result = ScrambledRecord(m_lines, line.number).Save(TargTypeRecordBuffer(&line));
    if (result == kDBOk) {
      result = Vaultserve::Database::Current().Sql().Run(
          "INSERT OR REPLACE INTO transaction_lines VALUES(?, ?, ?, ?)", m_kind == kMemorized, line.number,
          line.master, (line.flags & kMainLineFlag) != 0);
    }
    if (result != kDBOk || m_kind == kMemorized) return result;
    return IndexUnder<TargByDateKeyType, TargByAccntKeyType, TargByNameKeyType, TargByItemKeyType,
                      PayrollTargKeyType, PostedTargKeyType, UnreconciledTargKeyType, TargByBatchKeyType>(
        line);
  }

  VXDBRetCode Erase(const MasterType& header) const override {
    return ScrambledRecord(m_headers, header.number).Erase();
  }
  VXDBRetCode Erase(const TargType& line) const override {
    return ScrambledRecord(m_lines, line.number).Erase();
  }

  VXDBRetCode ListLines(uint32_t transaction, int most, std::vector<uint32_t>& numbers) const override {
    return QueryLineNumbers(
        "SELECT number FROM transaction_lines WHERE master = ? AND memorized = ? "
        "ORDER BY is_main DESC, number LIMIT ?",
        transaction, m_kind, most, numbers);
  }

 private:
  ShelfKind m_kind;
  Place m_headers;
  Place m_lines;
};

constexpr RecordShelf kShelves[] = {
    {kLive, {kHeadersFile}, {kLinesFile}},
    {kMemorized, {kMemorizedFile, kMemorizedHeadersKey}, {kMemorizedFile, kMemorizedLinesKey}},
};

}  // namespace

const Shelf& IndexedShelf(ShelfKind kind) { return kShelves[kind]; }

}  // namespace Entrybase
