// The record behind a caller's buffer; null for a buffer of another kind.
#pragma once

#include "vxtools/records/imports/entrybase.h"

inline MasterType* HeaderIn(DBBuf& buf) {
  const auto* buffer = dynamic_cast<MasterRecordBuffer*>(&buf);
  return buffer ? buffer->GetMasterPtr() : nullptr;
}

inline TargType* LineIn(DBBuf& buf) {
  const auto* buffer = dynamic_cast<TargTypeRecordBuffer*>(&buf);
  return buffer ? buffer->GetTargPtr() : nullptr;
}
