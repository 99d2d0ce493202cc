// Walks that the database drives: derive from DBAutoIndexIterator or DBAutoKeyIterator, supply HandleRecord,
// and call Iterate. They always use the session, also in a company file that is served from SQL.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/cursors/db_iterator.h"

class VXTOOLS_API DBAutoIterator : public DBIterator {
 public:
  // `buf` stays the caller's, and receives each record.
  DBAutoIterator(DBBuf& buf, int16_t file, IteratorType type) : DBAutoIterator(buf, nullptr, file, type) {}
  DBAutoIterator(DBBuf& buf, IDBManager* manager, int16_t file, IteratorType type);
  virtual ~DBAutoIterator();

  // Walks from the start. kIODone when the records ran out or the handler stopped the walk, but kIOAborted if
  // the user has aborted meanwhile; kIOFailed when there is no first record or the database fails.
  IOReturnTag Iterate();

  // Hands a record that the buffer cannot convert to the handler. Without this it ends the process.
  void SetFaultTolerant() { m_isFaultTolerant = true; }

  // Only AfterRead is called, and its answer is ignored.
  void InstallCallbacks(DBCallback* hook) { m_hook = hook; }

  // What the session's callback does with each record; false stops the walk.
  bool _ProcessRecord(void* pBuf, int16_t bufSize);

 protected:
  // Finds the record in the buffer, and its number and key through GetRecNum and the rest. It may write,
  // delete, and run other walks. False stops this one.
  virtual bool HandleRecord() = 0;

  // Puts the session on the first record. `*size` is the room at `data`, and becomes the record's size.
  virtual bool Start(void* data, int16_t* size) = 0;

  // Whether the walk ends before the current record.
  virtual bool _ExitIterator() { return false; }

 private:
  static bool OnRecord(const void* key, int32_t recordNumber, void* data, int16_t size);

  bool FindStart();
  VXDBRetCode RunWalk();

  DBBuf& m_buf;
  Area m_area;  // Of the running walk.
  bool m_isFaultTolerant = false;
  DBCallback* m_hook = nullptr;
  IteratorType m_type;
};

// Walks a file to its end. `key`, a number or a TextKey, starts it at the first record from (key, 0) on; 0
// and the empty text start it at the beginning.
class VXTOOLS_API DBAutoIndexIterator : public DBAutoIterator {
 public:
  DBAutoIndexIterator(DBBuf& buf, int16_t file, intptr_t key = 0)
      : DBAutoIndexIterator(buf, nullptr, file, key) {}
  DBAutoIndexIterator(DBBuf& buf, IDBManager* manager, int16_t file, intptr_t key = 0);

 protected:
  bool Start(void* data, int16_t* size) override;

 private:
  DBKeyValue m_startKey;
};

// Walks the records of one key value, which is given as for DBKey. Afterwards the iterator names the record
// that ended the walk, which may be the first of the next key.
class VXTOOLS_API DBAutoKeyIterator : public DBAutoIterator {
 public:
  DBAutoKeyIterator(DBBuf& buf, int16_t file, intptr_t key) : DBAutoKeyIterator(buf, nullptr, file, key) {}
  DBAutoKeyIterator(DBBuf& buf, IDBManager* manager, int16_t file, intptr_t key);

 protected:
  bool Start(void* data, int16_t* size) override;
  bool _ExitIterator() override { return !CurKeyMatchesSearchKey(); }

 private:
  bool CurKeyMatchesSearchKey() const { return m_key.Matches(m_searchKey); }

  DBKeyValue m_searchKey;
};
