// The adapters under the cursors of an SQL-served company file that walk one query: of headers, of lines and
// of time activity.
//
// Each holds a read bracket, and runs its query when it is made. A move answers kIODone, kIONotFound at
// either end, and kIOFailed when the query could not run, when the record cannot be read, and for a buffer
// that is neither of the record's kind nor a NullRecordBuffer. The current record number follows the row even
// then.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "vxtools/export.h"
#include "vxtools/records/cursors/adapters.h"
#include "vxtools/records/imports/storequery_dynamic.h"
#include "vxtools/transactions/transaction_manager.h"

// What the three share. The record number is the query's first column.
class VXTOOLS_API DQEIndexAdapter : public IDBIndexAdapter {
 public:
  IOReturnTag First(DBBuf& buf) override { return Move(&DQE::IDBResultSet::First, buf); }
  IOReturnTag Next(DBBuf& buf) override { return Move(&DQE::IDBResultSet::Next, buf); }
  IOReturnTag Prev(DBBuf& buf) override { return Move(&DQE::IDBResultSet::Prev, buf); }
  IOReturnTag Last(DBBuf& buf) override { return Move(&DQE::IDBResultSet::Last, buf); }

  // Goes by the record number alone. kIONotFound also when the query could not run.
  IOReturnTag Find(DBBuf& buf, int32_t key, int32_t recNum) override;

  int32_t CurrentRecNum() override { return m_currentRecNum; }
  int32_t CurrentKey() override { return 0; }

 protected:
  using Row = DQE::IDBResultSetRow;

  static constexpr size_t kNoRow = SIZE_MAX;  // Past the last.

  DQEIndexAdapter() = default;

  // For the constructor of each adapter, once Describe can be called.
  void RunQuery();

  IOReturnTag Land(DBBuf& buf, const Row* row);
  DQE::IDBResultSet* Rows() const { return m_resultSet.get(); }

  // The first row with that number, or kNoRow. It may move the result set, which must exist.
  size_t RowOfRecord(int32_t recNum);

 private:
  virtual void Describe(DQE::IQueryParameters& query) const = 0;
  virtual void NoteKey(const Row& /*row*/) {}
  virtual bool FetchData(DBBuf& buf, const Row& row) const = 0;

  IOReturnTag Move(Row* (DQE::IDBResultSet::*move)(), DBBuf& buf);

  ReadBracket m_bracket;
  std::unique_ptr<DQE::IDBDynamicQueryEngine> m_query;
  std::unique_ptr<DQE::IDBResultSet> m_resultSet;
  std::unordered_map<int32_t, size_t> m_rowOfRecord;  // Filled by the first Find.
  int32_t m_currentRecNum = 0;
};

// The headers of the transactions that have lines, by number, into a MasterRecordBuffer.
class VXTOOLS_API DQEMasterIndexAdapter final : public DQEIndexAdapter {
 public:
  explicit DQEMasterIndexAdapter(bool memorized = false) : m_memorized(memorized) { RunQuery(); }

 private:
  void Describe(DQE::IQueryParameters& query) const override;
  bool FetchData(DBBuf& buf, const Row& row) const override;

  bool m_memorized;
};

// Lines, into a TargTypeRecordBuffer. A live line with an inventory record is not read: it gets only its
// number, inventory record, type and amount (0 when that is no money), and the rest stays as it was.
class VXTOOLS_API DQETargIndexAdapter final : public DQEIndexAdapter {
 public:
  enum SortType : int32_t {
    kByLineNumber = 0,
    kByTransaction = 1,  // The main line of each comes first.
  };

  explicit DQETargIndexAdapter(SortType sortType = kByLineNumber) : DQETargIndexAdapter(false, sortType) {}
  DQETargIndexAdapter(bool memorized, SortType sortType) : m_memorized(memorized), m_sortType(sortType) {
    RunQuery();
  }

 private:
  void Describe(DQE::IQueryParameters& query) const override;
  bool FetchData(DBBuf& buf, const Row& row) const override;

  bool m_memorized;
  SortType m_sortType;
};

// Time activities by date and number, into a CompressedRecordBuffer over a TimeActivityRecord. Their key is
// DateType32::Get of the date. One without a name is kIOFailed.
class VXTOOLS_API DQETimeActivityIndexAdapter final : public DQEIndexAdapter {
 public:
  // Those of one date, or for 0 all.
  explicit DQETimeActivityIndexAdapter(int32_t dateKey = 0) : m_dateKey(dateKey) { RunQuery(); }

  // Looks no further than the first activity after the date `key`. Meeting another one that has no date or no
  // number is kIOFailed.
  IOReturnTag Find(DBBuf& buf, int32_t key, int32_t recNum) override;

  int32_t CurrentKey() override { return m_currentKey; }

 private:
  void Describe(DQE::IQueryParameters& query) const override;
  void NoteKey(const Row& row) override;
  bool FetchData(DBBuf& buf, const Row& row) const override;

  void SurveyRows();

  int32_t m_dateKey;
  int32_t m_currentKey = 0;

  // Filled by the first Find.
  std::vector<int32_t> m_dateOfRow;
  size_t m_firstIncompleteRow = kNoRow;
};
