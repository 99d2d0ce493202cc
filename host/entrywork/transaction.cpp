/*
 * Loads a transaction by its number and gives the date and amount of its first line, or empty
 * values when it has no lines. The default date for transactions is one value shared by the whole
 * process.
 */
#include "vxtools/locks/imports/entrywork.h"
#include "vxtools/values/system_time.h"

namespace {

constinit DateType32 defaultDate;

}  // namespace

std::unique_ptr<CTransaction> CTransaction::Create(uint32_t transNum, FeatureType, TViewType view) {
  std::unique_ptr<CTransaction> transaction(new CTransaction);
  return TransTag::ReadTrans(transNum, &transaction->m_trans, view) ? std::move(transaction) : nullptr;
}

DateType32 CTransaction::GetDefaultTransactionDate() {
  // An empty date stands for "not set", so setting one brings back the system date.
  return defaultDate == DateType32() ? GetSystemDate() : defaultDate;
}

void CTransaction::SetDefaultTransactionDate(DateType32 date) { defaultDate = date; }

// The main line is read first.
DateType32 CTransaction::GetDate() {
  return m_trans.Lines().empty() ? DateType32() : m_trans.Lines()[0].date;
}

BalType CTransaction::GetAmount() {
  return m_trans.Lines().empty() ? BalType::Empty() : m_trans.Lines()[0].amount;
}
