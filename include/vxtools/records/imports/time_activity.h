// Entrybase's record of time worked.
//
// It is stored in kTimeActivityFile under its date (DateType32::Get) as the key, through a
// CompressedRecordBuffer over TimeActivityDictionary. An SQL-served file refuses any other record there.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/values/time_type.h"

class DataListInfo;

struct TimeActivityRecord {
  static constexpr int kLongestNote = 1000;

  // Record numbers of list elements, or 0. Every activity has a name: who did the work.
  int32_t job = 0;
  int32_t name = 0;
  int32_t item = 0;
  int32_t payItem = 0;
  int32_t workCode = 0;
  int32_t classId = 0;

  Util::TString note;  // Only its first kLongestNote characters are stored.
  TimeType duration;
  uint32_t flags = 0;  // DQE::kActivityIsPaid and its fellows say where each lies.
  uint32_t created = 0;
  uint32_t modified = 0;
};

VXTOOLS_IMPORT DataListInfo& TimeActivityDictionary();
