#include "vxtools/records/cursors/db_index.h"

#include "records/cursors/adapter_routes.h"
#include "records/cursors/answers.h"

namespace {

constexpr AnswerMap kFirstAnswers = {.onLaterKey = kIODoneLaterKey};
constexpr AnswerMap kNextAnswers = {.onNextKey = kIODoneLaterKey};
constexpr AnswerMap kFindAnswers = {
    .other = kIONotFound, .onLaterRecord = kIODoneLaterRecord, .onLaterKey = kIODoneLaterKey};

}  // namespace

DBIndex::DBIndex(IDBManager* manager, int16_t file, DataSourceTag source)
    : DBManualIterator(manager, file, source) {
  BeginCursor(UseDQE() ? CreateAdapter(file) : nullptr);
}

IOReturnTag DBIndex::First(DBBuf& buf) {
  if (m_adapter) return SyncKeys(m_adapter->First(buf));

  const Area area = BeginJump(buf);
  return EndMove(buf, area, kFirstAnswers(Session().FirstInIndex(m_file, area.data, area.size)));
}

IOReturnTag DBIndex::Next(DBBuf& buf) {
  if (m_adapter) return SyncKeys(m_adapter->Next(buf));
  if (!VX_VERIFY(m_foundRecord)) return kIOFailed;

  const Area area = AreaOf(buf);
  if (const auto stepped = StepOpenWalk(buf, area, true, kNextAnswers)) return *stepped;
  if (const auto settled = RejoinForNext(area)) return EndMove(buf, area, *settled);
  return EndMove(buf, area, kNextAnswers(Session().NextInIndex(m_file, area.data, area.size)));
}

IOReturnTag DBIndex::Prev(DBBuf& buf) {
  if (m_adapter) return SyncKeys(m_adapter->Prev(buf));
  if (!VX_VERIFY(m_foundRecord)) return kIOFailed;

  const Area area = AreaOf(buf);
  if (const auto stepped = StepOpenWalk(buf, area, false, kPlainAnswers)) return *stepped;
  if (const auto settled = RejoinForPrev()) return EndMove(buf, area, *settled);
  return EndMove(buf, area, kPlainAnswers(Session().PrevInIndex(m_file, area.data, area.size)));
}

IOReturnTag DBIndex::Last(DBBuf& buf) {
  if (m_adapter) return SyncKeys(m_adapter->Last(buf));

  const Area area = BeginJump(buf);
  return EndMove(buf, area, kPlainAnswers(Session().LastInIndex(m_file, area.data, area.size)));
}

IOReturnTag DBIndex::Find(DBBuf& buf, intptr_t key, int32_t recordNumber) {
  if (m_adapter) return SyncKeys(m_adapter->Find(buf, static_cast<int32_t>(key), recordNumber));
  Prepare();

  const DBKeyValue sought(*GetDBManager(), m_file, key);
  const Area area = BeginJump(buf);
  if (!sought.Form()) return EndMove(buf, area, ReportKeyKind(kModuleDBIndex, kBadKeyKindToStart, 0));
  return EndMove(buf, area,
                 kFindAnswers(Session().Read(m_file, sought.Form(), recordNumber, area.data, area.size,
                                             kReadInIndex, true)));
}

IOReturnTag DBIndex::SyncKeys(IOReturnTag result) {
  if (result != kIOFailed) {
    m_recordNumber = m_adapter->CurrentRecNum();
    m_key.SetNumber(m_adapter->CurrentKey());
  }
  return result;
}
