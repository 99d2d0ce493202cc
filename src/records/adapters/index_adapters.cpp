/*
 * Moves over headers and lines as the rows of one query and fills the caller's record from the row
 * reached. RunQuery lets the derived class describe columns, conditions and order, and keeps the
 * result set; Move and Find choose a row, and Land notes its number and key before the derived
 * class fetches the data. The fetch methods read columns by their place, so both column lists must
 * keep the order of the Column enum.
 */
#include "vxtools/records/adapters/index_adapters.h"

#include "records/adapters/transaction_buffers.h"
#include "records/queries/run_query.h"
#include "vxtools/records/imports/entrybase.h"
#include "vxtools/records/queries/dm_types.h"

namespace {

// The columns of the line query. The header query begins with the same two.
enum Column { kNumberColumn, kViewColumn, kInventoryColumn, kTypeColumn, kAmountColumn };

constexpr DQE::FieldId kHeaderColumns[] = {DQE::kHeaderNumber, DQE::kLineView, DQE::kLineNumber,
                                           DQE::kLineIsMain};
constexpr DQE::FieldId kLineColumns[] = {DQE::kLineNumber, DQE::kLineView, DQE::kLineInventoryRecord,
                                         DQE::kLineType, DQE::kLineAmount};

}  // namespace

void DQEIndexAdapter::RunQuery() {
  m_query = DQE::DQEFactory::GetDQEObject(nullptr);
  if (!m_query) return;
  Describe(*m_query->GetQueryParameters());
  m_resultSet = BuildAndRun(*m_query);
}

IOReturnTag DQEIndexAdapter::Move(Row* (DQE::IDBResultSet::*move)(), DBBuf& buf) {
  return m_resultSet ? Land(buf, (*m_resultSet.*move)()) : kIOFailed;
}

IOReturnTag DQEIndexAdapter::Find(DBBuf& buf, int32_t /*key*/, int32_t recNum) {
  return m_resultSet ? Land(buf, m_resultSet->MoveTo(RowOfRecord(recNum))) : kIONotFound;
}

// The index is built on the first search by walking the whole result set, counting rows from 0.
// That walk moves the result set's current row, so the caller has to move to the returned row
// itself, as Find does.
size_t DQEIndexAdapter::RowOfRecord(int32_t recNum) {
  if (m_rowOfRecord.empty()) {
    size_t index = 0;
    for (const Row* row = m_resultSet->First(); row; row = m_resultSet->Next()) {
      m_rowOfRecord.emplace(row->GetLong(kNumberColumn), index++);
    }
  }
  const auto found = m_rowOfRecord.find(recNum);
  return found == m_rowOfRecord.end() ? kNoRow : found->second;
}

IOReturnTag DQEIndexAdapter::Land(DBBuf& buf, const Row* row) {
  if (!row) return kIONotFound;

  // Number and key are noted before the fetch, so they name the row reached even when its record
  // cannot be loaded. A NullRecordBuffer asks for the position alone and skips the fetch.
  m_currentRecNum = row->GetLong(kNumberColumn);
  NoteKey(*row);
  return dynamic_cast<NullRecordBuffer*>(&buf) || FetchData(buf, *row) ? kIODone : kIOFailed;
}

// Each transaction comes once, by way of its main line.
void DQEMasterIndexAdapter::Describe(DQE::IQueryParameters& query) const {
  SelectAll(query, kHeaderColumns);
  query.AddSortKey(DQE::kHeaderNumber, DQE::kAscending);
  const DQE::StatementHandle isMain = RequireFlag(query, DQE::kLineIsMain);
  if (!m_memorized) return;

  query.Select(DQE::kHeaderIsMemorized);
  query.SetTransactionScope(DQE::kWithMemorized);
  // Both conditions have to hold for a row: a main line, and a memorized header.
  query.GetStatementBuilder()->Join(isMain, RequireFlag(query, DQE::kHeaderIsMemorized), DQE::kAnd);
}

bool DQEMasterIndexAdapter::FetchData(DBBuf& buf, const Row& row) const {
  MasterType* header = HeaderIn(buf);
  if (!header) return false;

  const uint32_t number = row.GetUnsignedLong(kNumberColumn);
  const TViewType view{row.GetShort(kViewColumn)};
  return m_memorized ? header->ReadMemorized(number, view, kReadHeaderOnly)
                     : header->Read(number, view, kReadHeaderOnly);
}

void DQETargIndexAdapter::Describe(DQE::IQueryParameters& query) const {
  SelectAll(query, kLineColumns);
  if (m_memorized) {
    // Columns selected from here on follow those of kLineColumns, so the places in the Column enum
    // stay right.
    query.Select(DQE::kLineIsMemorized);
    query.SetTransactionScope(DQE::kWithMemorized);
    RequireFlag(query, DQE::kLineIsMemorized);
  }

  if (m_sortType == kByTransaction) {
    query.Select(DQE::kLineTransaction);
    query.AddSortKey(DQE::kLineTransaction, DQE::kAscending);
    // The main line leads its transaction; the other lines follow by number.
    query.AddSortKey(DQE::kLineIsMain, DQE::kDescending);
    query.AddSortKey(DQE::kLineNumber, DQE::kAscending);
    query.AddSortKey(DQE::kLineInventoryRecord, DQE::kDescending);
    query.SetTransactionScope(DQE::kInTransactionOrder);
  } else {
    query.AddSortKey(DQE::kLineNumber, DQE::kAscending);
  }
}

bool DQETargIndexAdapter::FetchData(DBBuf& buf, const Row& row) const {
  TargType* line = LineIn(buf);
  if (!line) return false;

  const uint32_t number = row.GetUnsignedLong(kNumberColumn);
  const TViewType view{row.GetShort(kViewColumn)};
  const uint32_t inventoryRecord = row.GetUnsignedLong(kInventoryColumn);
  // Memorized lines and lines without an inventory record are loaded by number. For the rest the
  // row is enough: the four setters below take number, inventory record, type and amount from it,
  // and no record is read.
  if (m_memorized) return line->ReadMemorized(number, view);
  if (inventoryRecord == 0) return line->Read(number, view);

  line->SetThisTarg(number);
  line->SetInventoryRecordId(inventoryRecord);
  line->SetType(TargFTypeType{row.GetLong(kTypeColumn)});
  // A null amount is parsed as "0".
  line->SetAmount(DMBalType(row.GetIsValid(kAmountColumn) ? row.GetString(kAmountColumn) : "0").GetBalType());
  return true;
}
