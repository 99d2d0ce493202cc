#include <optional>

#include "storefieldkind/tables.h"
#include "vaultserve/database.h"
#include "vxplatform/guid.h"
#include "vxtools/lists/custom_fields/custom_field_defs.h"
#include "vxtools/lists/imports/storefieldkind.h"
#include "vxtools/transactions/transaction_manager.h"

using NSCustomFieldTypeAdapter::CustomFieldTypeAdapter;
using Record = Storefieldkind::DBCustomFieldType;
using Util::Status;
using Util::TString;
using Vaultserve::Query;
using Vaultserve::Sql;

namespace {

// Some failures of the database and of brackets are positive, which as a status would be a success.
Status StatusOf(int32_t result) {
  if (result == kDBOk) return Status::GetSucceeded();
  return Status(Status::kFailed, Util::Format("The company file answered %d.", result));
}

template <class Work>
Status InWriteBracket(Work work) {
  if (const int32_t refusal = TransactionManager::BeginTransaction()) return StatusOf(refusal);
  const VXDBRetCode result = work();
  const int32_t ending = TransactionManager::EndTransaction();
  return StatusOf(result != kDBOk ? result : ending);
}

void ReadColumn(const Query& row, int column, std::integral auto& number) {
  number = static_cast<std::remove_reference_t<decltype(number)>>(row.Integer(column));
}

template <size_t Size>
void ReadColumn(const Query& row, int column, char (&text)[Size]) {
  row.Text(column).copy(text, Size == sizeof(Record::pickListXml) ? Size : Size - 1);
}

void ReadColumns(const Query& row, auto&... members) {
  int column = 0;
  (ReadColumn(row, column++, members), ...);
}

bool Fits(const TString& text, size_t fieldSize) { return text.Length() < fieldSize; }

// The program's own definitions fill the slots by position, so a second one at a position would be shown, and
// given the values kept for it, under the first one's label. Such a save comes from a table that has not seen
// the first one yet. Nothing when the file cannot be asked.
std::optional<bool> IsHeldByAnother(int32_t position, const std::string& owner, int32_t id) {
  if (owner != kOwnCustomFieldsOwner || position < 0 || position >= TOT_CUSTOM_FIELDS_LABELS) return false;
  const auto others =
      Sql().Integer("SELECT count(*) FROM custom_field_types WHERE position = ? AND owner = ? AND id <> ?",
                    position, owner, id);
  if (!others) return std::nullopt;
  return *others != 0;
}

}  // namespace

bool Storefieldkind::HasDefinitions() {
  return Sql().Integer("SELECT 1 FROM custom_field_types LIMIT 1") == 1;
}

Status CustomFieldTypeAdapter::LoadAllCustomFields(std::vector<Record>& definitions) {
  std::vector<Record> loaded;
  Query row(Sql(), "SELECT * FROM custom_field_types ORDER BY position, id");
  while (row.Next()) {
    Record& r = loaded.emplace_back();
    ReadColumns(row, r.id, r.position, r.label, r.forCustomers, r.forVendors, r.forEmployees, r.forItems,
                r.txnRequired, r.listRequired, r.txnItemTypes, r.listItemTypes, r.owner, r.typeId, r.version,
                r.formatName, r.pattern, r.errorText, r.hintText, r.pickListXml, r.created, r.modified,
                r.dataTypeExt, r.controlFlags, r.listAccess, r.txnAccess);
  }
  if (row.Result() == kDBOk) definitions = std::move(loaded);
  return StatusOf(row.Result());
}

Status CustomFieldTypeAdapter::SaveCustomField(
    int32_t& id, int32_t position, const TString& label, int16_t forCustomers, int16_t forVendors,
    int16_t forEmployees, int16_t forItems, const TString& formatName, const TString& errorText,
    const TString& hintText, const TString& pattern, int typeId, int16_t version, int16_t txnRequired,
    int16_t listRequired, int32_t txnItemTypes, int32_t listItemTypes, const TString& pickListXml,
    uint32_t time, int32_t, const GUID& owner, int32_t dataTypeExt, int32_t controlFlags, int32_t listAccess,
    int32_t txnAccess) {
  if (!Fits(label, sizeof(Record::label)) || !Fits(formatName, sizeof(Record::formatName)) ||
      !Fits(errorText, sizeof(Record::errorText)) || !Fits(hintText, sizeof(Record::hintText)) ||
      !Fits(pattern, sizeof(Record::pattern)) || pickListXml.Length() > sizeof(Record::pickListXml)) {
    return Status(Status::kInvalidArg, "A text of the custom field is too long.");
  }

  const std::string ownerText = StringFromCLSID(owner);
  std::optional<int64_t> savedId;
  bool isHeld = false;
  Status status = InWriteBracket([&] {
    const std::optional<bool> held = IsHeldByAnother(position, ownerText, id);
    isHeld = held.value_or(false);
    if (!held || isHeld) return kDBFailed;

    std::optional<int64_t> created;
    if (id != 0) {
      Query old(Sql(), "SELECT created FROM custom_field_types WHERE id = ?", id);
      if (!old.Next()) return old.WhyNoRow();
      created = old.Integer(0);
    }
    const auto stamp =
        Sql().Integer("UPDATE custom_field_stamp SET last = max(last + 1, ?) RETURNING last", time);
    if (!stamp) return kDBFailed;

    savedId = Sql().Integer(
        "REPLACE INTO custom_field_types VALUES(nullif(?, 0), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
        id, position, label.View(), forCustomers, forVendors, forEmployees, forItems, txnRequired,
        listRequired, txnItemTypes, listItemTypes, ownerText, typeId, version, formatName.View(),
        pattern.View(), errorText.View(), hintText.View(), pickListXml.View(), created.value_or(*stamp),
        *stamp, dataTypeExt, controlFlags, listAccess, txnAccess);
    return savedId ? kDBOk : kDBFailed;
  });
  if (isHeld) return Status(Status::kFailed, Util::Format("Another definition holds position %d.", position));
  if (status.Succeeded()) id = static_cast<int32_t>(*savedId);
  return status;
}

// A definition that is gone was deleted by another user, who may have put a new one at its position since.
// Calling that a success would have the caller take the position for free, and empty it in the form styles.
Status CustomFieldTypeAdapter::DeleteCustomField(int32_t id) {
  bool isGone = false;
  const Status status = InWriteBracket([&] {
    const VXDBRetCode result = Sql().Run("DELETE FROM custom_field_types WHERE id = ?", id);
    isGone = result == kDBOk && id != 0 && Sql().ChangedRows() == 0;
    return isGone ? kDBNotFound : result;
  });
  return isGone ? Status(Status::kNotFound, Util::Format("Definition %d is gone.", id)) : status;
}
