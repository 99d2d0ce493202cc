// Searching and walking transaction lines in the order of a segmented key, in either kind of company file.
//
//   TargByAccntKeyType key(checking);
//   DBSegKey lines(&key, nullptr);
//   for (IOReturnTag at = lines.Find(0); DeliveredRecord(at); at = lines.Next()) Show(lines.GetRecNum());
//
// An indexed file walks the session's index, and sees every write. An SQL-served file runs one query at the
// cursor's first move and never again; for the keys by account and by item, that covers only the account or
// item which the key holds then, unless it is 0.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/export.h"
#include "vxtools/records/borrowed_session.h"
#include "vxtools/records/results.h"
#include "vxtools/records/segmented_keys/seg_key.h"

class KeyPath;

// Each move that lands gives the key the entry's image. One that does not, answers kIONotFound or kIOFailed
// and leaves the cursor without a position. A query that cannot run finds nothing. GetLastDbResult has the
// raw answer.
class VXTOOLS_API DBSegKey {
 public:
  // `key` must outlive the cursor. It shares `session`, or for null borrows one. In an SQL-served file the
  // cursor holds a read bracket.
  DBSegKey(SegKeyIF* key, IVDBSession* session);
  ~DBSegKey();

  DBSegKey(const DBSegKey&) = delete;
  DBSegKey& operator=(const DBSegKey&) = delete;

  IOReturnTag First();
  IOReturnTag Last();

  // Without a position these fail a check. In an SQL-served file Next answers kIODoneLaterKey for every
  // entry. In an indexed file they go on from a deleted entry too; but Prev fails when no entry follows that
  // one.
  IOReturnTag Next();
  IOReturnTag Prev();

  // To the entry with the key's image and this record number, or else the next one (kIODoneLaterRecord when
  // only its number differs, kIODoneLaterKey otherwise). An SQL-served file stops at the first entry with
  // that image, whatever its number, and at the first that differs only in its flag word.
  IOReturnTag Find(int32_t recNum);

  // The same, but failing an exact match, to the entry before the one that Find stops at.
  IOReturnTag FindLessOrEqual(int32_t recNum);

  // -1 without a position.
  int32_t GetRecNum() const { return m_curRecNum; }

  // Of the current line in an SQL-served file; otherwise 0.
  int16_t GetView() const { return m_curView; }

  IVDBSession* GetSession() const { return m_session.Get(); }

 private:
  bool UseDQE() const { return m_session.IsServedFromSql(); }
  IOReturnTag SaveState(IOReturnTag result);
  IOReturnTag Rejoin();

  SegKeyIF* m_key;
  BorrowedSession m_session;
  std::unique_ptr<KeyPath> m_path;
  int32_t m_curRecNum = -1;
  int16_t m_curView = 0;
};

// Calls ProcessKey for every entry from the key's image on. Walks may nest.
class VXTOOLS_API DBSegKeyIterator {
 public:
  // The iterator whose walk is running, or null.
  static DBSegKeyIterator* _p_curSegKeyIterator;

  // As for DBSegKey.
  DBSegKeyIterator(SegKeyIF* key, IVDBSession* session) : m_key(key), m_session(nullptr, session) {}
  virtual ~DBSegKeyIterator();

  // The key holds the entry's image. False stops the walk of an indexed file, but not of an SQL-served one.
  virtual bool ProcessKey() = 0;

  // kIODone, or kIOAborted if the user has aborted meanwhile. kIOFailed also when there is no entry to begin
  // at.
  IOReturnTag Iterate();

  // Of the entry being processed.
  int32_t GetRecNum() const { return m_recNum; }

  IVDBSession* GetSession() const { return m_session.Get(); }

 private:
  static int IteratorCallBack(char* keyImage, int recNum, void* data, int size);

  VXDBRetCode WalkQuery(DBSegKey& cursor);
  bool Process(const char* keyImage, int32_t recNum);

  SegKeyIF* m_key;
  int32_t m_recNum = -1;
  BorrowedSession m_session;
};
