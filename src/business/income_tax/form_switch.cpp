/*
 * Moves the accounts to the tax lines of another form. SetUpIncomeTaxForm first rewrites each
 * account that has a default line on the new form or still carries a line, then loads that form
 * into the tax line table, marks what the table worked out for accounts as stale, and announces
 * the change. GetDefaultTaxLineAssignment supplies the defaults and can be called on its own.
 */
#include <algorithm>
#include <array>

#include "vxbasekit/ops.h"
#include "vxtools/business/income_tax/income_tax.h"
#include "vxtools/business/income_tax/tax_id_list.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/files/progress.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/lists/imports/list_changes.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

struct DefaultLines {
  int16_t form;
  // Indexed by the numeric account type, so the order of the values in a row is the order of the
  // enumerators.
  std::array<int16_t, VxEnumerations::kLongTermLiabilityAccount + 1> byAccountType;
};

constexpr DefaultLines kDefaultLines[] = {
    {1613, {1864, 1865, 1870, 1873, 1880, 1884, 1888, 1888, 1892}},
    {1000, {1172, 1174, 1184, 1192, 1206, 1209, 1213, 1213, 1217}},
    {1255, {1535, 1537, 1547, 1555, 1569, 1573, 1577, 1577, 1581}},
};

constexpr int32_t kWorkingStyle = 1;

// While it lasts no account is announced as it changes; its end announces them all at once.
class AccountBatch {
 public:
  AccountBatch() {
    EdListDisableNotification();
    EdListBeginChanges(GetAccntListPtr());
  }
  AccountBatch(const AccountBatch&) = delete;
  AccountBatch& operator=(const AccountBatch&) = delete;
  // The changes must be closed quietly and notification switched back on before the one notice
  // goes out. It names no element, so listeners take it as being about the whole list.
  ~AccountBatch() {
    EdListEndChanges(GetAccntListPtr(), /*announce=*/false);
    EdListEnableNotification();
    CNotifyDataEdListElement(kElementChanged, GetAccntListPtr()).NotifyAll();
  }
};

void UpdateTaxIDForEachAccount(int16_t form) {
  const AccountBatch batch;
  const WorkingScope working(GetVXWinInstance(), static_cast<uint32_t>(GetAccntListRef().GetTotUsed()),
                             kWorkingMessageList, WorkingMessageTexts::kAssigningTaxLines, kWorkingStyle);
  bool inTransaction = false;
  EdListViewIter accounts(GetAccntListPtr());
  CAccnt account(kFeatureUpdate);
  for (accounts.First(account); account.IsValid(); accounts.Next(account)) {
    // Stays kNoTaxLine when the form has no default for this type. An account with an old line is
    // then cleared, since that id belongs to the previous form, while one that has none is skipped
    // without a write.
    int16_t line = kNoTaxLine;
    const bool hasDefault = GetDefaultTaxLineAssignment(form, account.GetType(), line);
    if (!hasDefault && account.GetTaxLineID() == kNoTaxLine) continue;

    // A refusal does not stop the switch: the write then fends for itself, and the next one asks again.
    if (!inTransaction) inTransaction = TransactionManager::BeginTransaction() == kTransactionOk;
    account.SetTaxLineID(line);
    if (!account.WriteToDisk(kWriteQuietly))
      VX_LOG_ERROR(Util::kLevelUnexpected, "Cannot store the tax line of account %d", account.GetRecNum());
    Percent(1, false);
  }
  // Ends before the batch does, as the batch's destructor runs on leaving the function, so
  // listeners hear of the accounts after the transaction is over.
  if (inTransaction) TransactionManager::EndTransaction();
}

}  // namespace

// Form 1000 with type 2 gives 1184. For an unlisted form or a type outside the row it returns
// false and leaves `line` untouched, which the loop over the accounts relies on.
bool GetDefaultTaxLineAssignment(int16_t form, VxEnumerations::AccntTypeType type, int16_t& line) {
  const DefaultLines* row = std::ranges::find(kDefaultLines, form, &DefaultLines::form);
  if (row == std::end(kDefaultLines) || type < 0 || type >= std::ssize(row->byAccountType)) return false;
  line = row->byAccountType[static_cast<size_t>(type)];
  return true;
}

void SetUpIncomeTaxForm(int16_t form) {
  if (!VX_VERIFY(!MultiUserMode()) || !VX_VERIFY(GetTaxIDPtr())) return;
  UpdateTaxIDForEachAccount(form);
  GetTaxIDPtr()->SetUp(form, false);
  GetTaxIDPtr()->MarkAllTaxLinesDirty();  // The accounts were rewritten without a word to the table.
  CNotifyTaxFormChanged().NotifyAll();
}
