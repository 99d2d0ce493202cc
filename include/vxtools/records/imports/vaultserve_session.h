// A session of Vaultserve, the database manager: what reads, writes and walks the records of the company
// file.
//
// A record is up to 30000 bytes, addressed by (file, key, record number) and ordered that way. A `key` points
// to what the file's DBKeyKind says: a NUL-terminated text, or a 32-bit number (of which a 16-bit key is the
// low half). A read copies at most `size` bytes to `data`, which may be null; a longer record is cut, and
// that is no failure.
//
// Sessions are lent by IDBManager::GetSession; records/borrowed_session.h does that for a scope.
#pragma once

#include <cstdint>
#include <vector>

#include "vxtools/core/imports/vaultserve.h"

struct DataListField;

// What a read does when its record is missing.
enum DBReadMode : int32_t {
  kReadExact = 1,       // kDBNotFound
  kReadInIndex = 2,     // reads the next one (kDBOnLaterRecord, kDBOnLaterKey), else kDBNotFound
  kReadInKey = 3,       // kDBNotFound
  kReadSavedPlace = 4,  // reads the next one (kDBOnLaterRecord, kDBOnLaterKey), else kDBPastEnd
};

enum DBSizeSelector : int32_t {
  kDeliveredSize = 1,  // the bytes that were copied
  kStoredSize = 2,
};

enum IteratorType : int32_t {
  kWalkKey = 0,  // ends with the first record of another key value
  kWalkIndex = 1,
};

// What a step of an open walk delivers when it reads a record (kDBOk): the stored bytes, of which `size`
// count as read, and the record's place. The bytes and the key stay valid until the session's next move.
struct DBOpenStep {
  VXDBRetCode result = kDBOk;
  const void* record = nullptr;
  int16_t size = 0;
  int32_t recordNumber = 0;
  const void* key = nullptr;  // As GetCurrentKey and GetCurrentKeyText give them.
  const char* keyText = nullptr;
};

// Gets each record of a walk; false stops it.
using DBWalkCallback = bool (*)(const void* key, int32_t recordNumber, void* data, int16_t size);

// The answer to setting a semaphore that is now the caller's.
inline constexpr int32_t kSemaphoreSet = -1;

class VXTOOLS_IMPORT IVDBSession {
 public:
  // The manager that lent this session and takes it back.
  virtual IDBManager* GetManager() = 0;

  // ---- Single records

  // With `position` the session stands on the record that it delivers, or on none.
  virtual VXDBRetCode Read(int16_t file, const void* key, int32_t recordNumber, void* data, int16_t size,
                           DBReadMode mode, bool position) = 0;

  // Read in kReadExact without `position`, for a caller that converts the stored bytes where they stand:
  // on kDBOk `take` gets them, of which as many as `capacity` count as read, and they are valid only during
  // that call. The sizes are those of a read into `capacity` bytes. False, having done nothing, where the
  // caller must call Read instead; a session that cannot read in place always answers so.
  using StoredTaker = void (*)(void* context, const void* stored, int16_t size);
  virtual bool ReadStored(int16_t /*file*/, const void* /*key*/, int32_t /*recordNumber*/,
                          int16_t /*capacity*/, StoredTaker /*take*/, void* /*context*/,
                          VXDBRetCode& /*result*/) {
    return false;
  }

  // Adds or replaces a record. With `position` the session then stands on it.
  virtual VXDBRetCode Write(int16_t file, const void* key, int32_t recordNumber, const void* data,
                            int16_t size, bool position) = 0;

  // With `position`, a null key and record number -1, deletes the record that the session stands on.
  virtual VXDBRetCode Delete(int16_t file, const void* key, int32_t recordNumber, bool position) = 0;

  // Of the record that this session read last.
  virtual int16_t GetRecordSize(DBSizeSelector selector) = 0;

  // ---- Moves. Each answers kDBOk, or kDBNotFound at the end, where the session stands on no record.

  // A cursor brackets its life with these.
  virtual void SetUpCursor() = 0;
  virtual void TearDownCursor() = 0;

  virtual VXDBRetCode FirstInIndex(int16_t file, void* data, int16_t size) = 0;
  virtual VXDBRetCode NextInIndex(int16_t file, void* data, int16_t size) = 0;
  virtual VXDBRetCode PrevInIndex(int16_t file, void* data, int16_t size) = 0;
  virtual VXDBRetCode LastInIndex(int16_t file, void* data, int16_t size) = 0;

  virtual VXDBRetCode FirstWithKey(int16_t file, const void* key, void* data, int16_t size) = 0;
  virtual VXDBRetCode NextWithKey(int16_t file, const void* key, void* data, int16_t size) = 0;
  virtual VXDBRetCode PrevWithKey(int16_t file, const void* key, void* data, int16_t size) = 0;
  virtual VXDBRetCode LastWithKey(int16_t file, const void* key, void* data, int16_t size) = 0;

  // False once the session has lost its place, as when anybody has deleted the record it stood on.
  virtual bool StillPositioned() = 0;

  // StillPositioned followed by NextInIndex (`forward`) or PrevInIndex, in one call and without the copy,
  // for a walk that the session can go on with as it stands. A read into `capacity` bytes sets the sizes,
  // and only kDBOk delivers. False, having done nothing, where the caller must take those calls instead;
  // a session that cannot step in place always answers so.
  virtual bool StepOpenWalk(int16_t /*file*/, bool /*forward*/, int16_t /*capacity*/, DBOpenStep& /*step*/) {
    return false;
  }

  // Of the record that the last move delivered. The key is 16 bits, 32 bits or a text; the key text of a
  // numeric key is empty. Both stay valid until the next move.
  virtual int32_t GetCurrentRecNum() = 0;
  virtual const void* GetCurrentKey() = 0;
  virtual const char* GetCurrentKeyText() = 0;

  // Delivers the record that the session stands on, and those after it, into `data`, calling back for each.
  // The callback may write and delete. kDBOk when the records ran out or the callback stopped the walk.
  virtual VXDBRetCode Walk(int16_t file, void* data, int16_t size, DBWalkCallback callback,
                           IteratorType type) = 0;

  // ---- Semaphores. One is named by a text and a value together. It is not counted, is no part of any
  // transaction, and lapses when its holder closes the file or dies. User ids start at 1.

  // kSemaphoreSet, also when this user has set it in this process before; otherwise the holder's user id, or
  // 0 after a failure.
  virtual int32_t SetSemaphore(const char* name, int32_t value, int32_t userId) = 0;

  // Does nothing to a semaphore that somebody else holds.
  virtual void ClearSemaphore(const char* name, int32_t value, int32_t userId) = 0;

  // The holder's user id, which may be `userId`; 0 when nobody holds it.
  virtual int32_t TestSemaphore(const char* name, int32_t value, int32_t userId) = 0;

  // Sets all or none, and answers as SetSemaphore does for the first that is refused.
  virtual int32_t SetSemaphores(const char* const* names, const int32_t* values, int32_t userId,
                                int32_t count) = 0;
  virtual void ClearSemaphores(const char* const* names, const int32_t* values, int32_t userId,
                               int32_t count) = 0;

  // Whether that user has the file open: on the named computer, or anywhere if the name is null or empty.
  virtual bool UserStillAttached(int32_t userId, const char* computerName) = 0;

  // ---- Record numbers. They start at 1, and each is handed out once: one that a transaction took stays
  // taken when the transaction is rolled back, for the work may be done again with it. After a failure the
  // number is 0 and the vector, which is otherwise replaced, is empty.

  virtual int32_t GetAvailableRecNum() = 0;
  virtual void GetAvailableRecNums(uint32_t count, std::vector<int32_t>& numbers) = 0;
  virtual int32_t GetLastRecNum() = 0;

  // Inventory records are numbered apart.
  virtual int32_t GetAvailableInventoryRecNum() = 0;
  virtual void GetAvailableInventoryRecNums(uint32_t count, std::vector<int32_t>& numbers) = 0;
  virtual int32_t GetLastInventoryRecNum() = 0;

  // ---- Compression. It needs no open file.

  // Answers the compressed length; negative when that is more than the 30000 bytes that `output` has room
  // for.
  virtual int32_t Compress(void* output, const DataListField* fields) = 0;

  // Fills the fields from the first compressed record in `size` bytes; kDBDamaged when there is none.
  virtual VXDBRetCode Decompress(const void* input, int32_t size, const DataListField* fields) = 0;

  // How many bytes the last Decompress consumed; 0 if it failed.
  virtual int32_t GetDecompressedLength() = 0;

 protected:
  ~IVDBSession() = default;
};
