#include "vxtools/records/cursors/db_rec.h"

#include <algorithm>

#include "records/cursors/answers.h"

bool DBRec::UseDQE() {
  if (!m_usesAdapters) m_usesAdapters = m_source == kDataSourceOfFile && m_session.IsServedFromSql();
  return *m_usesAdapters;
}

int16_t DBRec::SizeRead(Area area, DBSizeSelector selector) {
  if (!area.data) return 0;
  return std::max<int16_t>(std::min(Session().GetRecordSize(selector), area.size), 0);
}

IOReturnTag DBRec::Convert(DBBuf& buf, int16_t size, IOReturnTag result) {
  return MarkUnlessConverted(result, buf.ReleaseAndFlipReadBufferPtr(!IsNative(), size));
}
