#include "namebase/list_store.h"

#include <limits>

#include "namebase/list.h"
#include "vaultserve/database.h"

using Vaultserve::Query;
using Vaultserve::Sql;

namespace Namebase {
namespace {

enum Column { kNumber, kRevision, kField, kValue };

constexpr char kSelectSince[] =
    "SELECT number, revision, field, value FROM list_elements LEFT JOIN list_fields USING(list, number) "
    "WHERE list = ? AND revision > ? ORDER BY revision";
constexpr char kInsertField[] = "INSERT INTO list_fields VALUES(?, ?, ?, ?)";

bool ReadField(const Dictionary& dictionary, const Query& row, EdListRecord& record) {
  const int64_t id = row.Integer(kField);
  if (const Field* field = dictionary.StoredField(id)) return field->read(record, row, kValue);

  if (id < kFirstCustomValueField || id >= kFirstCustomValueField + dictionary.CustomFieldCount())
    return false;
  const size_t position = id - kFirstCustomValueField;
  if (position >= record.customValues.size()) record.customValues.resize(position + 1);
  record.customValues[position] = row.Text(kValue);
  return true;
}

bool WriteFields(List& list, int32_t recNum, const EdListRecord& record) {
  const int32_t listId = list.type;
  for (const Field& field : list.GetDictionary().StoredFields()) {
    // Queries find the elements by their type, so it is there even when it is 0.
    if (field.isBlank(record) && field.entry.fieldId != kFieldType) continue;
    Query insert(Sql(), kInsertField, listId, recNum, field.entry.fieldId);
    field.bind(record, insert);
    if (insert.Finish() != kDBOk) return false;
  }
  for (int field = kFirstCustomValueField; const Util::TString& value : record.customValues) {
    if (!value.IsEmpty() && Sql().Run(kInsertField, listId, recNum, field, value.View()) != kDBOk)
      return false;
    ++field;
  }
  return true;
}

}  // namespace

std::optional<std::vector<StoredElement>> ReadElementsSince(List& list, int64_t revision) {
  std::vector<StoredElement> elements;
  Query row(Sql(), kSelectSince, int32_t{list.type}, revision);
  while (row.Next()) {
    const int64_t number = row.Integer(kNumber);
    if (number < 1 || number > kHighestRecNum) return std::nullopt;
    // Each write takes the next revision, so the last one there is leaves no room for another.
    const int64_t elementRevision = row.Integer(kRevision);
    if (elementRevision == std::numeric_limits<int64_t>::max()) return std::nullopt;
    if (elements.empty() || elements.back().recNum != number)
      elements.push_back({static_cast<int32_t>(number), elementRevision});
    if (row.IsNull(kField)) continue;

    std::shared_ptr<EdListRecord>& record = elements.back().record;
    if (!record) record = list.GetDefinition().newRecord();
    if (!ReadField(list.GetDictionary(), row, *record)) return std::nullopt;
  }
  if (row.Result() != kDBOk) return std::nullopt;
  return elements;
}

bool WriteElement(List& list, const StoredElement& element) {
  const int32_t listId = list.type;
  return Sql().Run("REPLACE INTO list_elements VALUES(?, ?, ?)", listId, element.recNum, element.revision) ==
             kDBOk &&
         Sql().Run("DELETE FROM list_fields WHERE list = ? AND number = ?", listId, element.recNum) ==
             kDBOk &&
         (!element.record || WriteFields(list, element.recNum, *element.record));
}

}  // namespace Namebase
