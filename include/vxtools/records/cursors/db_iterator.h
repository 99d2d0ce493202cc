// The bases of the cursors: DBIterator remembers the record that a cursor stands on, and DBManualIterator is
// a cursor that the caller moves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "vxtools/export.h"
#include "vxtools/records/cursors/adapters.h"
#include "vxtools/records/cursors/db_callback.h"
#include "vxtools/records/cursors/db_key_value.h"
#include "vxtools/records/cursors/db_rec.h"

struct AnswerMap;

class VXTOOLS_API DBIterator : public DBRec {
 public:
  static constexpr int16_t kNoFile = -1;

  explicit DBIterator(int16_t file = kNoFile) : DBIterator(nullptr, file, kDataSourceOfFile) {}
  DBIterator(IDBManager* manager, DataSourceTag source) : DBIterator(manager, kNoFile, source) {}
  DBIterator(IDBManager* manager, int16_t file, DataSourceTag source);
  ~DBIterator();

  // Of the record that the cursor reached last; -1 before the first. A 16-bit key is sign-extended.
  int32_t GetRecNum() const { return m_recordNumber; }
  int32_t GetLongKey() const { return m_key.Number(); }
  int32_t GetNumericKey() const { return m_key.Number(); }
  int16_t GetShortKey() const { return static_cast<int16_t>(m_key.Number()); }
  uint16_t GetUShortKey() const { return static_cast<uint16_t>(m_key.Number()); }

  // Null unless the file's keys are texts.
  const char* GetStringKey() const { return m_key.Text(); }

  // Deletes the current record; the next step forward goes to the one after it. kIONotFound when it is gone
  // already. Without a current record a check fails, and the answer is kIOFailed.
  IOReturnTag Delete();

 protected:
  // Takes the adapter that is to serve this cursor; with none, sets the session up for it.
  void BeginCursor(std::unique_ptr<IDBIndexAdapter> adapter);

  // Remembers the record that the session delivered last.
  void SaveState();

  // Puts the session back on the remembered record and reads it (kIODone). If that is gone, it reads the one
  // that follows (kIODoneLaterRecord, kIODoneLaterKey), or answers kIONotFound.
  IOReturnTag ReSync(void* data, int16_t size);

  const int16_t m_file;
  DBKeyValue m_key;
  int32_t m_recordNumber = -1;
  bool m_foundRecord = false;
  std::unique_ptr<IDBIndexAdapter> m_adapter;

 private:
  bool m_isSessionSetUp = false;
};

// Each move reads the record that it reaches into `buf`, and answers kIODone, plus kIONotConverted if the
// buffer rejects the bytes. kIONotFound is the end, or a record that the hook refused.
//
// Anybody may write and delete between two moves. If the current record has vanished, Next goes to the one
// that followed it, and Prev answers kIONotFound. After a move that found nothing only First, Last or Find
// can follow: Next and Prev fail a check and answer kIOFailed.
//
// Inside a transaction bracket a run of steps is much faster than outside.
class VXTOOLS_API DBManualIterator : public DBIterator {
 public:
  explicit DBManualIterator(int16_t file) : DBIterator(file) {}
  DBManualIterator(IDBManager* manager, int16_t file, DataSourceTag source)
      : DBIterator(manager, file, source) {}
  virtual ~DBManualIterator();

  virtual IOReturnTag First(DBBuf& buf) = 0;
  virtual IOReturnTag Next(DBBuf& buf) = 0;
  virtual IOReturnTag Prev(DBBuf& buf) = 0;
  virtual IOReturnTag Last(DBBuf& buf) = 0;

  // Null removes the hook. Records that come from an adapter do not pass through it.
  void InstallCallbacks(DBCallback* hook) { m_hook = hook; }

  // The two transactions of the current link, when an adapter serves the links; otherwise 0.
  int16_t GetTransaction1View() const { return LinkSides().first.view; }
  int16_t GetTransaction2View() const { return LinkSides().second.view; }

 protected:
  IDBIndexAdapter::LinkSides LinkSides() const;

  // Starts a move that does not depend on the current record.
  Area BeginJump(DBBuf& buf);

  // These start a step. Nothing means that the session stands on the current record and the step can be made;
  // anything else is the step's result.
  std::optional<IOReturnTag> RejoinForNext(Area area);
  std::optional<IOReturnTag> RejoinForPrev();

  // The step that RejoinForNext or RejoinForPrev and then the session's step would make, taken by the
  // session in one call. Nothing, having done nothing, where it cannot be; then those calls follow.
  std::optional<IOReturnTag> StepOpenWalk(DBBuf& buf, Area area, bool forward, const AnswerMap& answers);

  // Whether the hook accepts the `size` bytes just read.
  bool PassesHook(Area area, int16_t size) const { return !m_hook || m_hook->AfterRead(area.data, size); }

  // Ends a move whose session call gave `result`.
  IOReturnTag EndMove(DBBuf& buf, Area area, IOReturnTag result);

 private:
  DBCallback* m_hook = nullptr;
};
