#include "vxtools/records/cursors/db_auto_iterator.h"

#include <algorithm>
#include <utility>

#include "records/cursors/answers.h"
#include "vxtools/files/progress.h"

namespace {

constexpr int16_t kUnconvertibleRecordError = 102;

// The session's callback carries nothing of ours, so it finds its iterator here.
DBAutoIterator* walkingIterator = nullptr;

class WalkScope {
 public:
  explicit WalkScope(DBAutoIterator* iterator) : m_outer(std::exchange(walkingIterator, iterator)) {}
  ~WalkScope() { walkingIterator = m_outer; }

  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;

 private:
  DBAutoIterator* m_outer;
};

bool ReportBadStart(const Util::SourceContext& where = Util::SourceContext::Here()) {
  ReportKeyKind(kModuleRecordBuffers, kBadKeyKind, 1, where);
  return false;
}

}  // namespace

DBAutoIterator::DBAutoIterator(DBBuf& buf, IDBManager* manager, int16_t file, IteratorType type)
    : DBIterator(manager, file, kDataSourceOfFile), m_buf(buf), m_type(type) {
  BeginCursor(nullptr);
}

DBAutoIterator::~DBAutoIterator() = default;

IOReturnTag DBAutoIterator::Iterate() {
  m_foundRecord = FindStart();
  if (!m_foundRecord || RunWalk() != kDBOk) return kIOFailed;
  return UserAborted() ? kIOAborted : kIODone;
}

// The walk delivers the first record again, so it is not converted here.
bool DBAutoIterator::FindStart() {
  Area area = AreaOf(m_buf);
  const bool found = Start(area.data, &area.size);
  m_buf.ReleaseAndFlipReadBufferPtr(false, 0);
  return found;
}

VXDBRetCode DBAutoIterator::RunWalk() {
  const WalkScope scope(this);
  m_area = AreaOf(m_buf);
  const VXDBRetCode answer = Noted(Session().Walk(m_file, m_area.data, m_area.size, OnRecord, m_type));
  m_buf.ReleaseAndFlipReadBufferPtr(false, 0);
  return answer;
}

bool DBAutoIterator::OnRecord(const void* /*key*/, int32_t /*recordNumber*/, void* data, int16_t size) {
  return walkingIterator->_ProcessRecord(data, std::min(size, walkingIterator->m_area.size));
}

bool DBAutoIterator::_ProcessRecord(void* pBuf, int16_t bufSize) {
  SaveState();

  // The record that ends the walk is not one of ours, so Delete must not reach it.
  m_foundRecord = !_ExitIterator();
  if (!m_foundRecord) return false;

  if (m_hook) m_hook->AfterRead(pBuf, bufSize);
  if (!m_buf.ReleaseAndFlipReadBufferPtr(!IsNative(), bufSize) && !m_isFaultTolerant) {
    VX_LOG_ERROR(Util::kLevelUnexpected, "Error decompressing record.  Index: %d  Key: %d  Rec: %d\n", m_file,
                 GetLongKey(), GetRecNum());
    FatalErrorHandler(kModuleRecordBuffers, VX_HERE, kUnconvertibleRecordError, 0);
  }

  const bool goesOn = HandleRecord();
  VX_VERIFY_AS(pBuf == m_buf.GetReadBufferPtr(&bufSize), "pBuf == m_buf.GetReadBufferPtr (&bufSize)");
  return goesOn;
}

DBAutoIndexIterator::DBAutoIndexIterator(DBBuf& buf, IDBManager* manager, int16_t file, intptr_t key)
    : DBAutoIterator(buf, manager, file, kWalkIndex), m_startKey(*GetDBManager(), file, key) {}

bool DBAutoIndexIterator::Start(void* data, int16_t* size) {
  Prepare();
  const char* text = m_startKey.Text();
  const bool startsAtBeginning = text ? *text == '\0' : m_startKey.Number() == 0;
  if (!startsAtBeginning && !m_startKey.Form()) return ReportBadStart();

  const VXDBRetCode answer = Noted(
      startsAtBeginning ? Session().FirstInIndex(m_file, data, *size)
                        : Session().Read(m_file, m_startKey.Form(), 0, data, *size, kReadInIndex, true));
  *size = SizeRead({data, *size});
  return answer == kDBOk || answer == kDBOnLaterRecord || answer == kDBOnLaterKey ||
         answer == kDBOnNearestRecord;
}

DBAutoKeyIterator::DBAutoKeyIterator(DBBuf& buf, IDBManager* manager, int16_t file, intptr_t key)
    : DBAutoIterator(buf, manager, file, kWalkKey), m_searchKey(*GetDBManager(), file, key) {}

bool DBAutoKeyIterator::Start(void* data, int16_t* size) {
  Prepare();
  if (!m_searchKey.Form()) return ReportBadStart();

  const VXDBRetCode answer = Noted(Session().FirstWithKey(m_file, m_searchKey.Form(), data, *size));
  *size = SizeRead({data, *size});
  return answer == kDBOk || answer == kDBOnLaterRecord;
}
