#include "vxtools/records/cursors/db_iterator.h"

#include "records/cursors/answers.h"

DBIterator::DBIterator(IDBManager* manager, int16_t file, DataSourceTag source)
    : DBRec(manager, source), m_file(file), m_key(DBKeyValue::BeforeFirstMove(*GetDBManager(), file)) {}

DBIterator::~DBIterator() {
  if (m_isSessionSetUp) Session().TearDownCursor();
}

void DBIterator::BeginCursor(std::unique_ptr<IDBIndexAdapter> adapter) {
  m_adapter = std::move(adapter);
  m_isSessionSetUp = !m_adapter;
  if (m_isSessionSetUp) Session().SetUpCursor();
}

IOReturnTag DBIterator::Delete() {
  if (!m_adapter && !VX_VERIFY(m_foundRecord)) return kIOFailed;
  Prepare();

  // A file that is served from SQL takes no delete by position.
  DBMgr::IFileManager* source = GetDBManager()->GetSource();
  if (!(source && source->GetKind() == DBMgr::kSqlFile) && Session().StillPositioned()) {
    return kPlainAnswers(Session().Delete(m_file, nullptr, -1, true));
  }
  if (!m_key.Form()) return ReportKeyKind(kModuleRecordBuffers, kBadKeyKind, 1);
  return kPlainAnswers(Session().Delete(m_file, m_key.Form(), m_recordNumber, true));
}

void DBIterator::SaveState() {
  m_recordNumber = Session().GetCurrentRecNum();
  m_key.TakeFrom(Session());
}

IOReturnTag DBIterator::ReSync(void* data, int16_t size) {
  Prepare();
  if (!VX_VERIFY(m_foundRecord) || !m_key.Form()) return kIOFailed;

  switch (Noted(Session().Read(m_file, m_key.Form(), m_recordNumber, data, size, kReadSavedPlace, true))) {
    case kDBOk: return kIODone;
    case kDBOnLaterRecord: return kIODoneLaterRecord;
    case kDBOnLaterKey: return kIODoneLaterKey;
    case kDBPastEnd: return kIONotFound;
    default: return kIOFailed;
  }
}

DBManualIterator::~DBManualIterator() = default;

IDBIndexAdapter::LinkSides DBManualIterator::LinkSides() const {
  return m_adapter ? m_adapter->CurrentLinkSides() : IDBIndexAdapter::LinkSides();
}

DBRec::Area DBManualIterator::BeginJump(DBBuf& buf) {
  m_foundRecord = false;
  return AreaOf(buf);
}

std::optional<IOReturnTag> DBManualIterator::RejoinForNext(Area area) {
  const IOReturnTag place = Session().StillPositioned() ? kIODone : ReSync(area.data, area.size);
  m_foundRecord = false;
  if (place == kIODone) return std::nullopt;

  // The record that was read in place of the vanished one is the next.
  return DeliveredRecord(place) ? kIODone : place;
}

std::optional<IOReturnTag> DBManualIterator::RejoinForPrev() {
  const IOReturnTag place = Session().StillPositioned() ? kIODone : ReSync(nullptr, 0);
  m_foundRecord = false;
  if (place == kIODone) return std::nullopt;
  return place == kIOFailed ? kIOFailed : kIONotFound;
}

std::optional<IOReturnTag> DBManualIterator::StepOpenWalk(DBBuf& buf, Area area, bool forward,
                                                          const AnswerMap& answers) {
  // The hook reads the bytes in the buffer's area, where the usual way puts them before it is asked.
  if (m_hook) return std::nullopt;
  DBOpenStep step;
  if (!Session().StepOpenWalk(m_file, forward, area.data ? area.size : int16_t{0}, step)) return std::nullopt;

  // Only kDBOk delivers, and it is done for every move.
  m_foundRecord = step.result == kDBOk;
  if (!m_foundRecord) return Convert(buf, 0, answers(step.result));

  SetLastDbResult(kDBOk);
  m_recordNumber = step.recordNumber;
  m_key.TakeFrom(step);
  return MarkUnlessConverted(
      kIODone, buf.ReleaseAndFlipReadBufferPtrFrom(!IsNative(), area.data, step.record, step.size));
}

IOReturnTag DBManualIterator::EndMove(DBBuf& buf, Area area, IOReturnTag result) {
  if (!DeliveredRecord(result)) return Convert(buf, 0, result);

  const int16_t size = SizeRead(area);
  if (!PassesHook(area, size)) return Convert(buf, 0, kIONotFound);

  m_foundRecord = true;
  SaveState();
  return Convert(buf, size, result);
}
