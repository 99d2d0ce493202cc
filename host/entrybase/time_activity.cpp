/*
 * Unpacks the compressed bytes of one stored time activity and saves them as a table row under the
 * date and number given by the caller. The dictionary tells the record buffer the type and place
 * of each field; it is made on the first call and shared by later ones.
 */
#include "entrybase/time_activity.h"

#include <cstddef>

#include "storequery/rows.h"
#include "vxtools/records/buffers/compressed_buffer.h"

DataListInfo& TimeActivityDictionary() {
  // Offsets follow the struct by themselves, but a field that changes its type needs its entry
  // changed here as well.
  static VXDataDict fields[] = {
      {VXDL_FIELD_LONG, 0, offsetof(TimeActivityRecord, job)},
      {VXDL_FIELD_LONG, 0, offsetof(TimeActivityRecord, name)},
      {VXDL_FIELD_LONG, 0, offsetof(TimeActivityRecord, item)},
      {VXDL_FIELD_LONG, 0, offsetof(TimeActivityRecord, payItem)},
      {VXDL_FIELD_LONG, 0, offsetof(TimeActivityRecord, workCode)},
      {VXDL_FIELD_LONG, 0, offsetof(TimeActivityRecord, classId)},
      {VXDL_FIELD_TSTRING, TimeActivityRecord::kLongestNote + 1, offsetof(TimeActivityRecord, note)},
      {VXDL_FIELD_DURATION, 0, offsetof(TimeActivityRecord, duration)},
      {VXDL_FIELD_ULONG, 0, offsetof(TimeActivityRecord, flags)},
      {VXDL_FIELD_ULONG, 0, offsetof(TimeActivityRecord, created)},
      {VXDL_FIELD_ULONG, 0, offsetof(TimeActivityRecord, modified)},
      {VXDL_FIELD_END},
  };
  static DataListInfo dictionary(fields, sizeof(TimeActivityRecord), kNoErrorChecking);
  return dictionary;
}

VXDBRetCode Entrybase::PublishTimeActivity(Vaultserve::Connection& sql, int32_t dateKey, int32_t number,
                                           Vaultserve::Bytes stored) {
  Storequery::ActivityRow row;
  row.date.Set(dateKey);
  row.number = number;

  // The buffer fills the TimeActivityRecord part of the row. The date and number are not in the
  // dictionary, which is why they are set separately.
  CompressedRecordBuffer buffer(static_cast<TimeActivityRecord*>(&row), TimeActivityDictionary());
  if (!DecompressBuffer(buffer, stored.data(), static_cast<int16_t>(stored.size()))) return kDBBadArgument;
  return Storequery::SaveRow(sql, row);
}
