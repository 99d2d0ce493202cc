// The label record of the company file, and its upgrade.
#include <cstddef>

#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"
#include "vxtools/lists/custom_fields/custom_field_defs.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/record_files.h"

namespace {

// Both layouts live under this one key, so an upgrade replaces the old record.
constexpr int32_t kLabelRecordKey = 25;
constexpr int16_t kCurrentVersion = 3;

constexpr int16_t kCannotReadError = 376;
constexpr int16_t kWrongVersionError = 378;

// One number for each slot, the 15 name slots first and then 5 item slots.
struct OldLabelRecord {
  static constexpr int kNameEntries = 15;
  static constexpr int kEntries = 20;  // The rest are the items'.

  int16_t version;
  int16_t count;
  int32_t entries[kEntries];
};
// Two shorts and twenty entries of four bytes: 2 + 2 + 20 * 4. Padding would shift the entries
// away from their stored places.
static_assert(sizeof(OldLabelRecord) == 84);

// Describes each array element as one short in a stride of four bytes. The buffer points to the
// record, which must outlive it.
DataDictRecordBuffer BufferOf(OldLabelRecord& record) {
  static VXDataDict fields[] = {
      {VXDL_FIELD_SHORT, 0, offsetof(OldLabelRecord, version)},
      {VXDL_FIELD_SHORT, 0, offsetof(OldLabelRecord, count)},
      {VXDL_FIELD_ARRAY_FIXED, OldLabelRecord::kEntries, offsetof(OldLabelRecord, entries)},
      {VXDL_FIELD_SHORT, 0, 0},
      {VXDL_FIELD_ARRAY_END, sizeof(int32_t), 0},
      {VXDL_FIELD_END, 0, 0},
  };
  static const DataDictInfo info(fields, sizeof record);
  return {&record, info};
}

// Here the same four bytes of an entry are described as two shorts, `first` and `second`.
DataDictRecordBuffer BufferOf(CustomFieldsDictTag& record) {
  using Entry = CustomFieldsDictTag::Entry;
  static VXDataDict fields[] = {
      {VXDL_FIELD_SHORT, 0, offsetof(CustomFieldsDictTag, version)},
      {VXDL_FIELD_SHORT, 0, offsetof(CustomFieldsDictTag, count)},
      {VXDL_FIELD_ARRAY_FIXED, TOT_CUSTOM_FIELDS_LABELS, offsetof(CustomFieldsDictTag, entries)},
      {VXDL_FIELD_SHORT, 0, offsetof(Entry, first)},
      {VXDL_FIELD_SHORT, 0, offsetof(Entry, second)},
      {VXDL_FIELD_ARRAY_END, sizeof(Entry), 0},
      {VXDL_FIELD_END, 0, 0},
  };
  static const DataDictInfo info(fields, sizeof record);
  return {&record, info};
}

// Cleared first, because the read fills only the low half of each value.
IOReturnTag Read(auto& record) {
  record = {};
  DataDictRecordBuffer buffer = BufferOf(record);
  return DBRecord(kListsFile, kLabelRecordKey, 0).Read(buffer);
}

bool Write(auto& record) {
  DataDictRecordBuffer buffer = BufferOf(record);
  return DBRecord(kListsFile, kLabelRecordKey, 0).Write(buffer);
}

}  // namespace

// A null tag fails without a message. A record that cannot be read and one of another version are
// shown as different errors, and in the second case the tag still holds what was read.
bool CCustomFieldDefs::ReadCustomFieldDictionary(CustomFieldsDictTag* tag) {
  if (!tag) return false;
  const bool wasRead = Read(*tag) == kIODone;
  if (wasRead && tag->version == kCurrentVersion) return true;
  ErrorHandler(kModuleCustomFields, VX_HERE, wasRead ? kWrongVersionError : kCannotReadError, 0,
               kAbortOperation, kShowError);
  return false;
}

// Writes the record back in the old layout. A company file that has no label record yet counts as
// done.
bool CCustomFieldDefs::UpdateDataForFirstLongEdList() {
  OldLabelRecord record;
  const IOReturnTag result = Read(record);
  if (result == kIODone) return Write(record);
  // A failure of the database reads as "not found" too.
  return result == kIONotFound && GetLastDbResult() == kDBNotFound;
}

// Spreads the old entries over the larger table. The version is not looked at, so the record must
// still have the old layout when this runs; a missing record is a failure here.
bool CCustomFieldDefs::UpdateDataForNewTQFields() {
  OldLabelRecord old;
  if (Read(old) != kIODone) return false;

  CustomFieldsDictTag record = {.version = kCurrentVersion, .count = TOT_CUSTOM_FIELDS_LABELS};
  for (int i = 0; i < OldLabelRecord::kEntries; ++i) {
    // Old entry 14 stays at slot 14, while 15 goes to kFirstItemSlot and 19 to kFirstItemSlot + 4.
    // Slots without an old entry stay zero, as does every `second`.
    const int slot = i < OldLabelRecord::kNameEntries ? i : kFirstItemSlot + i - OldLabelRecord::kNameEntries;
    record.entries[slot].first = old.entries[i];
  }
  return Write(record);
}
