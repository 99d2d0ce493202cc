#include "vxtools/records/segmented_keys/seg_key.h"

#include "vxtools/records/imports/vaultserve_segmented_keys.h"

SegKeyIF::~SegKeyIF() = default;

void SegKeyIF::EnableOrDisablePartialIndex(DataListField* field, const TargType& line,
                                           IVDBSession* session) const {
  ISegmentedKeySession::Of(*session).SwitchPartialIndex(BelongsToPartialIndex(line), field, m_indexNumber);
}

bool SegKeyIF::MaybeAddToIndex(const TargType* line, IVDBSession* session, int32_t recNum) {
  if (!BelongsToPartialIndex(*line)) return true;

  LoadFromTarg(line);
  bool wasThere = false;
  return ISegmentedKeySession::Of(*session).AddToPartialIndex(GetKeyNumber(), GetKeyImage(), recNum,
                                                              &wasThere);
}
