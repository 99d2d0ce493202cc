/*
 * Moves over time activities as query rows sorted by date and then number, optionally for a single
 * date, and copies the row reached into a TimeActivityRecord. Find works on a survey of all row
 * dates made at the first search, and judges from it how far a search for the key would have come.
 */
#include <algorithm>

#include "records/queries/run_query.h"
#include "vxbasekit/ops.h"
#include "vxtools/records/adapters/index_adapters.h"
#include "vxtools/records/buffers/compressed_buffer.h"
#include "vxtools/records/imports/time_activity.h"
#include "vxtools/records/queries/dm_types.h"

namespace {

using namespace DQE;

// clang-format off
constexpr FieldId kColumns[] = {
    kActivityNumber, kActivityDate,
    kActivityEmployee, kActivityVendor, kActivityOtherName, kActivityCustomer,
    kActivityJob, kActivityItem, kActivityPayItem, kActivityClass, kActivityWorkCode,
    kActivityDuration, kActivityBillingState.field, kActivityIsPaid.field, kActivityIsImported.field,
    kActivityCreated, kActivityModified, kActivityNote, kActivityOrigin.field, kActivityIsApproved.field,
};
// clang-format on

constexpr int ColumnOf(FieldId field) {
  // Positions are looked up, so most columns may change places freely. A field missing from
  // kColumns would give 20, one past the last column.
  return static_cast<int>(std::ranges::find(kColumns, field) - kColumns);
}

int32_t DateKeyIn(const IDBResultSetRow& row) {
  return static_cast<int32_t>(DMDateType(row.GetString(ColumnOf(kActivityDate))).GetDateType().Get());
}

// 0 when there is none.
int32_t NameIn(const IDBResultSetRow& row) {
  // The first column with a nonzero number wins, so an employee comes before a customer when a row
  // has both.
  for (const FieldId field : {kActivityEmployee, kActivityVendor, kActivityOtherName, kActivityCustomer}) {
    if (const int32_t name = row.GetLong(ColumnOf(field))) return name;
  }
  return 0;
}

uint32_t WithFlagsIn(const IDBResultSetRow& row, uint32_t word) {
  VX_VERIFY_AS(row.GetIsValid(ColumnOf(kActivityOrigin.field)),
               "pCurrentField && pCurrentField->GetIsValid()");
  for (const auto& [field, shift, mask] :
       {kActivityIsPaid, kActivityBillingState, kActivityIsImported, kActivityOrigin, kActivityIsApproved}) {
    // The field's old bits are cleared before the new ones go in. With shift 4 and mask 3, the
    // word 0x35 and the value 2 give 0x05 and then 0x25.
    word = (word & ~(mask << shift)) | (row.GetUnsignedLong(ColumnOf(field)) & mask) << shift;
  }
  return word;
}

}  // namespace

void DQETimeActivityIndexAdapter::Describe(IQueryParameters& query) const {
  // The activity number has to stay the first column, because the base class takes the record
  // number from there.
  SelectAll(query, kColumns);
  if (m_dateKey != 0) {
    DateType32 date;
    date.Set(m_dateKey);
    query.GetStatementBuilder()->MakeStatement(kActivityDate, DMDateType(date).GetString(), kEqual);
  }
  query.AddSortKey(kActivityDate, kAscending);
  query.AddSortKey(kActivityNumber, kAscending);
}

IOReturnTag DQETimeActivityIndexAdapter::Find(DBBuf& buf, int32_t key, int32_t recNum) {
  if (!Rows()) return kIONotFound;
  if (m_dateOfRow.empty()) SurveyRows();

  // The search reaches up to and including the first row later than the key, unless an incomplete
  // row stops it sooner. For dates 10, 10, 12, 15, 18 and key 12 that is row 3, so a record in row
  // 3 is found and one in row 4 is not. If row 1 were incomplete, the search would end there.
  const size_t firstLaterRow = std::ranges::upper_bound(m_dateOfRow, key) - m_dateOfRow.begin();
  const size_t lastRowLookedAt = std::min(firstLaterRow, m_firstIncompleteRow);
  if (const size_t row = RowOfRecord(recNum); row <= lastRowLookedAt) return Land(buf, Rows()->MoveTo(row));

  // The survey and the record lookup both moved the current row, so it is put where the search
  // ended. The result then tells an incomplete row, a failure, from a key that was passed without
  // a match.
  Rows()->MoveTo(lastRowLookedAt);
  return m_firstIncompleteRow < firstLaterRow ? kIOFailed : kIONotFound;
}

void DQETimeActivityIndexAdapter::SurveyRows() {
  for (const Row* row = Rows()->First(); row; row = Rows()->Next()) {
    const int32_t date = DateKeyIn(*row);
    if (date == 0 || row->GetLong(ColumnOf(kActivityNumber)) == 0) {
      // The date is not yet in the list, so its size is the index of this row.
      m_firstIncompleteRow = std::min(m_firstIncompleteRow, m_dateOfRow.size());
    }
    m_dateOfRow.push_back(date);
  }
}

void DQETimeActivityIndexAdapter::NoteKey(const Row& row) { m_currentKey = DateKeyIn(row); }

bool DQETimeActivityIndexAdapter::FetchData(DBBuf& buf, const Row& row) const {
  auto* buffer = dynamic_cast<CompressedRecordBuffer*>(&buf);
  auto* activity = static_cast<TimeActivityRecord*>(buffer ? buffer->GetDataPtr() : nullptr);
  const int32_t name = NameIn(row);
  // An activity without a name is refused before the record is touched.
  if (!activity || name == 0) return false;

  activity->name = name;
  activity->job = row.GetLong(ColumnOf(kActivityJob));
  activity->item = row.GetLong(ColumnOf(kActivityItem));
  activity->payItem = row.GetLong(ColumnOf(kActivityPayItem));
  activity->classId = row.GetLong(ColumnOf(kActivityClass));
  activity->workCode = row.GetLong(ColumnOf(kActivityWorkCode));

  constexpr int kDuration = ColumnOf(kActivityDuration);
  activity->duration =
      row.GetIsValid(kDuration) ? DMTimeType(row.GetString(kDuration)).GetTimeType() : TimeType(0);
  activity->flags = WithFlagsIn(row, activity->flags);
  activity->created = row.GetUnsignedLong(ColumnOf(kActivityCreated));
  activity->modified = row.GetUnsignedLong(ColumnOf(kActivityModified));
  activity->note = row.GetString(ColumnOf(kActivityNote));
  return true;
}
