#include "vxtools/records/cursors/db_key.h"

#include "records/cursors/adapter_routes.h"
#include "records/cursors/answers.h"

namespace {

constexpr AnswerMap kEndAnswers = {.other = kIONotFound, .onLaterRecord = kIODone};

IOReturnTag ReportBadStart(const Util::SourceContext& where = Util::SourceContext::Here()) {
  return ReportKeyKind(kModuleDBKey, kBadKeyKindToStart, 0, where);
}

}  // namespace

DBKey::DBKey(IDBManager* manager, int16_t file, intptr_t key, DataSourceTag source)
    : DBManualIterator(manager, file, source), m_searchKey(*GetDBManager(), file, key) {
  BeginCursor(UseDQE() ? CreateAdapter(file, m_searchKey.Number()) : nullptr);
}

IOReturnTag DBKey::First(DBBuf& buf) {
  Prepare();
  if (m_adapter) return SyncRecNum(m_adapter->First(buf));

  const Area area = BeginJump(buf);
  if (!m_searchKey.Form()) return EndMove(buf, area, ReportBadStart());
  return EndMove(buf, area, kEndAnswers(Call(&IVDBSession::FirstWithKey, area)));
}

IOReturnTag DBKey::Next(DBBuf& buf) {
  if (m_adapter) return SyncRecNum(m_adapter->Next(buf));
  SetLastDbResult(kDBOk);
  if (!VX_VERIFY(m_foundRecord)) return kIOFailed;

  const Area area = AreaOf(buf);
  const auto settled = RejoinForNext(area);
  return EndStep(buf, area, settled ? *settled : Step(&IVDBSession::NextWithKey, area));
}

IOReturnTag DBKey::Prev(DBBuf& buf) {
  if (m_adapter) return SyncRecNum(m_adapter->Prev(buf));
  if (!VX_VERIFY(m_foundRecord)) return kIOFailed;

  const Area area = AreaOf(buf);
  const auto settled = RejoinForPrev();
  return EndStep(buf, area, settled ? *settled : Step(&IVDBSession::PrevWithKey, area));
}

IOReturnTag DBKey::Last(DBBuf& buf) {
  Prepare();
  if (m_adapter) return SyncRecNum(m_adapter->Last(buf));

  const Area area = BeginJump(buf);
  return EndMove(buf, area, m_searchKey.Form() ? kEndAnswers(MoveToLast(area)) : ReportBadStart());
}

IOReturnTag DBKey::Find(DBBuf& buf, int32_t recordNumber) {
  if (m_adapter) return SyncRecNum(m_adapter->Find(buf, m_searchKey.Number(), recordNumber));
  Prepare();

  const Area area = BeginJump(buf);
  const void* key = m_searchKey.Form();
  if (!key) return EndMove(buf, area, ReportBadStart());
  return EndMove(
      buf, area,
      kPlainAnswers(Session().Read(m_file, key, recordNumber, area.data, area.size, kReadInKey, true)));
}

int32_t DBKey::Count() {
  NullRecordBuffer nothing;
  int32_t count = 0;
  for (IOReturnTag at = First(nothing); at == kIODone; at = Next(nothing)) ++count;
  return count;
}

void DBKey::DeleteAll() {
  if (m_adapter) return;
  NullRecordBuffer nothing;
  for (IOReturnTag at = First(nothing); at == kIODone; at = Next(nothing)) Delete();
}

bool DBKey::GetFirstRecNum(int32_t* out) {
  NullRecordBuffer nothing;
  return RecNumAfter(First(nothing), out);
}

bool DBKey::GetLastRecNum(int32_t* out) {
  NullRecordBuffer nothing;
  return RecNumAfter(Last(nothing), out);
}

VXDBRetCode DBKey::Call(SessionMove move, Area area) {
  return (Session().*move)(m_file, m_searchKey.Form(), area.data, area.size);
}

// A database may answer from just behind the key's records, and then the last of them is one step back.
VXDBRetCode DBKey::MoveToLast(Area area) {
  const VXDBRetCode answer = Call(&IVDBSession::LastWithKey, area);
  if (answer < kDBNotFound) return answer;

  const VXDBRetCode before = Call(&IVDBSession::PrevWithKey, area);
  if (before == kDBOk && !m_searchKey.IsCurrentIn(Session())) return kDBPastEnd;
  return before == kDBNotFound && UseDQE() ? kDBPastEnd : before;
}

IOReturnTag DBKey::Step(SessionMove move, Area area) {
  return m_searchKey.Form() ? kPlainAnswers(Call(move, area))
                            : ReportKeyKind(kModuleDBKey, kBadKeyKindToStep, 0);
}

// A step may have left the key value, which only the new record's key can tell.
IOReturnTag DBKey::EndStep(DBBuf& buf, Area area, IOReturnTag result) {
  if (result != kIODone) return Convert(buf, 0, result);

  SaveState();
  const int16_t size = SizeRead(area);
  m_foundRecord = CurKeyMatchesSearchKey() && PassesHook(area, size);
  return m_foundRecord ? Convert(buf, size, kIODone) : Convert(buf, 0, kIONotFound);
}

IOReturnTag DBKey::SyncRecNum(IOReturnTag result) {
  if (result != kIOFailed) m_recordNumber = m_adapter->CurrentRecNum();
  return result;
}

bool DBKey::RecNumAfter(IOReturnTag result, int32_t* out) const {
  if (result == kIODone) *out = m_recordNumber;
  return result == kIODone;
}
