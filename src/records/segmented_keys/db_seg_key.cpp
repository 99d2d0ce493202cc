#include "vxtools/records/segmented_keys/db_seg_key.h"

#include <utility>

#include "records/cursors/answers.h"
#include "records/segmented_keys/key_path.h"
#include "vxtools/files/progress.h"
#include "vxtools/records/imports/vaultserve_segmented_keys.h"

namespace {

constexpr AnswerMap kForwardAnswers = {.onLaterKey = kIODoneLaterKey};
constexpr AnswerMap kFindAnswers = {.onLaterRecord = kIODoneLaterRecord, .onLaterKey = kIODoneLaterKey};

class RunningWalk {
 public:
  explicit RunningWalk(DBSegKeyIterator* iterator)
      : m_outer(std::exchange(DBSegKeyIterator::_p_curSegKeyIterator, iterator)) {}
  ~RunningWalk() { DBSegKeyIterator::_p_curSegKeyIterator = m_outer; }

  RunningWalk(const RunningWalk&) = delete;
  RunningWalk& operator=(const RunningWalk&) = delete;

 private:
  DBSegKeyIterator* m_outer;
};

}  // namespace

DBSegKey::DBSegKey(SegKeyIF* key, IVDBSession* session)
    : m_key(key),
      m_session(nullptr, session),
      m_path(UseDQE() ? MakeQueryPath(*key) : MakeSessionPath(*key, m_session.Demand())) {}

DBSegKey::~DBSegKey() = default;

IOReturnTag DBSegKey::First() { return SaveState(kForwardAnswers(m_path->First())); }

IOReturnTag DBSegKey::Last() { return SaveState(kPlainAnswers(m_path->Last())); }

IOReturnTag DBSegKey::Find(int32_t recNum) {
  m_session.Prepare();
  return SaveState(kFindAnswers(m_path->Find(recNum)));
}

IOReturnTag DBSegKey::FindLessOrEqual(int32_t recNum) {
  m_session.Prepare();
  VXDBRetCode answer = m_path->Find(recNum);
  if (answer == kDBOnLaterRecord || answer == kDBOnLaterKey) {
    answer = m_path->Prev();
  } else if (answer == kDBNotFound) {
    answer = m_path->BackToLast();
  }
  return SaveState(kPlainAnswers(answer));
}

IOReturnTag DBSegKey::Next() {
  if (!VX_VERIFY(m_curRecNum != -1)) return kIOFailed;

  // When the entry is gone, the search for it has already reached the next one.
  if (const IOReturnTag rejoined = Rejoin(); rejoined != kIODone) {
    return DeliveredRecord(rejoined) ? kIODone : rejoined;
  }
  return SaveState(kForwardAnswers(m_path->Next()));
}

IOReturnTag DBSegKey::Prev() {
  if (!VX_VERIFY(m_curRecNum != -1)) return kIOFailed;
  if (!DeliveredRecord(Rejoin())) return kIOFailed;
  return SaveState(kPlainAnswers(m_path->Prev()));
}

// Puts a session that has lost its place back on the current entry, and answers as Find does.
IOReturnTag DBSegKey::Rejoin() { return m_path->IsOn(m_curRecNum) ? kIODone : Find(m_curRecNum); }

IOReturnTag DBSegKey::SaveState(IOReturnTag result) {
  m_curRecNum = -1;
  m_curView = 0;
  if (DeliveredRecord(result)) {
    const KeyPath::Entry entry = m_path->Current();
    m_key->SetKeyImage(entry.image);
    m_curRecNum = entry.recNum;
    m_curView = entry.view;
  }
  return result;
}

DBSegKeyIterator* DBSegKeyIterator::_p_curSegKeyIterator = nullptr;

DBSegKeyIterator::~DBSegKeyIterator() = default;

IOReturnTag DBSegKeyIterator::Iterate() {
  IVDBSession& session = m_session.Demand();
  DBSegKey cursor(m_key, &session);
  if (!DeliveredRecord(cursor.Find(0))) return kIOFailed;

  const RunningWalk running(this);
  const VXDBRetCode answer = m_session.IsServedFromSql()
                                 ? WalkQuery(cursor)
                                 : ISegmentedKeySession::Of(session).WalkKey(m_key->GetKeyNumber(), nullptr,
                                                                             0, IteratorCallBack, kWalkIndex);
  if (Noted(answer) != kDBOk) return kIOFailed;
  return UserAborted() ? kIOAborted : kIODone;
}

VXDBRetCode DBSegKeyIterator::WalkQuery(DBSegKey& cursor) {
  do {
    Process(m_key->GetKeyImage(), cursor.GetRecNum());
  } while (DeliveredRecord(cursor.Next()));
  return kDBOk;
}

int DBSegKeyIterator::IteratorCallBack(char* keyImage, int recNum, void* /*data*/, int /*size*/) {
  return _p_curSegKeyIterator->Process(keyImage, recNum);
}

bool DBSegKeyIterator::Process(const char* keyImage, int32_t recNum) {
  m_recNum = recNum;
  m_key->SetKeyImage(keyImage);
  return ProcessKey();
}
