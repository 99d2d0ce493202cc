// Vaultserve, the database manager: it owns the open company file.
//
// This header holds the manager and the file it has open. Transactions are in
// transactions/imports/vaultserve_transactions.h, and the sessions that read and write records in
// records/imports/vaultserve_session.h. Everything is for the user-interface thread.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

namespace Util {
class Status;
}  // namespace Util

class IVDBSession;

// The raw answer of a database call. A server may answer values that have no name here.
enum VXDBRetCode : int32_t {
  kDBOk = 0,
  kDBBadArgument = 2,
  kDBPastEnd = 20,        // a saved place is gone, and nothing follows it
  kDBNotFound = 21,       // no such record, or the end of the data
  kDBOnLaterRecord = 22,  // the record is missing; the session stands on a later one of the same key
  kDBOnNextKey = 23,      // a step went on to another key value
  kDBOnLaterKey = 24,     // the record is missing; the session stands on one of a later key
  kDBOnNearestRecord = 25,
  kDBRetry = 77,  // the snapshot is out of date: end the transaction and do the work again

  kDBFailed = -1,
  kDBNotOpen = -2,
  kDBAlreadyOpen = -3,
  kDBNoSuchFile = -4,
  kDBFileExists = -5,
  kDBNotACompanyFile = -6,
  kDBFileInUse = -7,  // somebody has the file open in a mode that excludes the one asked for, or its users
                      // can be joined only once they have left
  kDBDamaged = -8,
  kDBDiskFull = -9,
  kDBReadOnly = -10,  // the file is open for reading only, as its user may not write it: nothing is saved
};

// What the keys of a record file are. Only these four kinds can be reached through records and cursors.
enum DBKeyKind : int32_t {
  // At most 79 characters, ordered by their bytes. A longer key is cut to its first 79 characters, so two
  // keys that share them name one record.
  kTextKey = 0,
  kShortKey = 4,
  kLongKey = 5,
  kUnsignedShortKey = 10,
};

enum OpenMode : int32_t {
  kOpenExclusive = 0,  // for one user
  kOpenShared = 1,
};

namespace DBMgr {

enum FileKind : int32_t {
  kNoFile = 0,
  kIndexedFile = 1,
  kSqlFile = 2,  // transaction headers, lines and links are served by the query engine
};

// The company file that a manager has open.
class VXTOOLS_IMPORT IFileManager {
 public:
  virtual FileKind GetKind() = 0;

  // Called ahead of every read, write, delete and positioning read.
  virtual void Prepare() = 0;

  virtual Util::TString GetServerName() = 0;

  // The day that a sample company takes for today; all 0 in any other file.
  virtual int32_t GetSampleDay() = 0;
  virtual int32_t GetSampleMonth() = 0;
  virtual int32_t GetSampleYear() = 0;

  // Tries once to take the global write lock for `*userId`. On failure `*userId` is the user who holds it (it
  // stays as it was when the attempt failed for another reason). A failure with kDBFileInUse says that no
  // user holds it and yet it cannot be had: waiting for it would be in vain. The lock is not counted, is no
  // part of any transaction, and lapses when the file is closed or the process dies.
  virtual Util::Status LockForWriting(uint32_t* userId) = 0;
  virtual Util::Status UnlockForWriting(uint32_t userId) = 0;

 protected:
  ~IFileManager() = default;
};

class VXTOOLS_IMPORT DBManager {
 public:
  // The file of the current manager. Never null: while nothing is open its kind is kNoFile.
  static IFileManager* GetActiveFileMgr();

  // The computer that runs a server; empty when it is not known.
  static Util::TString GetHostnameFromServerName(const Util::TString& serverName);
};

}  // namespace DBMgr

class VXTOOLS_IMPORT IDBManager {
 public:
  virtual ~IDBManager() = default;

  // Both answer a VXDBRetCode, and leave the file open on success. `attach` makes the user known to
  // IVDBSession::UserStillAttached. A size of 0 leaves the choice to the manager. Create never overwrites.
  virtual int32_t Open(OpenMode mode, int32_t userId, const char* path, uint32_t cacheKilobytes,
                       bool attach) = 0;
  virtual int32_t Create(OpenMode mode, const char* path, uint32_t fileKind, uint32_t userId,
                         uint32_t pageSize, uint32_t cacheKilobytes) = 0;

  // Closes the file and lets go of every lock and semaphore. An open transaction is committed only if
  // `keepOpenWork`. With `inAHurry` nothing waits for another user. Borrowed sessions stay valid.
  virtual VXDBRetCode Finish(bool keepOpenWork, bool inAHurry) = 0;

  // Empty while no file is open.
  virtual const char* GetDataFilePath() = 0;

  // Whether the file's numbers are in this machine's byte order.
  virtual bool IsNative() = 0;

  virtual DBKeyKind GetKeyKind(int16_t file) = 0;

  // Lends a session, which stands on no record; or lends `shared` once more, if that is not null. Every loan
  // is given back. While no file is open a session's operations answer kDBNotOpen.
  virtual IVDBSession* GetSession(IVDBSession* shared) = 0;
  virtual void ReleaseSession(IVDBSession* session) = 0;

  // The open file, or null.
  virtual DBMgr::IFileManager* GetSource() = 0;

  // Takes the place of IFileManager::Prepare while there is no source.
  virtual void Prepare() = 0;
};

class VXTOOLS_IMPORT VXCompanyFile {
 public:
  // The manager of the application's company file. Never null, even while nothing is open.
  static IDBManager* GetCurrentEmulationMgr();
};
