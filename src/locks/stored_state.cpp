#include "locks/stored_state.h"

#include "vxbasekit/ops.h"
#include "vxtools/core/imports/vaultserve.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/imports/entrybase.h"
#include "vxtools/records/record_files.h"

namespace {

// What Entrybase gives as the time or count of a record that is not there.
constexpr int32_t kMissing = -1;

bool IsIndexedFile() {
  DBMgr::IFileManager* file = DBMgr::DBManager::GetActiveFileMgr();
  return file && file->GetKind() == DBMgr::kIndexedFile;
}

// A record that could not be looked for must not pass for a deleted one.
LockStatus LookFor(DBRecord& record) {
  if (record.Exists()) return RECORD_LOCKED;
  return GetLastDbResult() < 0 ? LOCK_ERROR : RECORD_GONE;
}

LockStatus ReadIndexed(int16_t file, uint32_t number, DBBuf& buffer) {
  CTxnCallback unscrambler;
  DBRecord record(file, 0, static_cast<int32_t>(number));
  record.InstallCallbacks(&unscrambler);
  if (const LockStatus found = LookFor(record); found != RECORD_LOCKED) return found;
  return record.Read(buffer) == kIODone ? RECORD_LOCKED : LOCK_ERROR;
}

LockStatus StatusOfRetrieval(bool retrieved, int32_t marker) {
  if (marker == kMissing) return RECORD_GONE;
  return retrieved ? RECORD_LOCKED : LOCK_ERROR;
}

StoredHeader ReadHeader(uint32_t transNum) {
  MasterType header(kFeatureGeneral);
  LockStatus status;
  if (IsIndexedFile()) {
    MasterRecordBuffer buffer(&header);
    status = ReadIndexed(kHeadersFile, transNum, buffer);
  } else {
    const bool retrieved = MasterType::RetrieveModTime(transNum, &header.view, &header.modTime);
    status = StatusOfRetrieval(retrieved, static_cast<int32_t>(header.modTime));
  }
  return {status, header.GetModTime(), header.GetView()};
}

StoredLine ReadLine(uint32_t targNum) {
  TargType line;
  LockStatus status;
  if (IsIndexedFile()) {
    TargTypeRecordBuffer buffer(&line);
    status = ReadIndexed(kLinesFile, targNum, buffer);
  } else {
    const bool retrieved = TargType::RetrieveViewAndWriteCount(targNum, &line.view, &line.writeCount);
    status = StatusOfRetrieval(retrieved, line.writeCount);
  }
  return {status, line.GetWriteCount(), line.GetView()};
}

}  // namespace

StoredHeader ReadStoredHeader(uint32_t transNum) {
  const StoredHeader stored = ReadHeader(transNum);
  if (stored.status == LOCK_ERROR) {
    VX_LOG_ERROR(Util::kLevelUnexpected, "Unexpected error reading master lock from I_MASTER, record id %d",
                 static_cast<int32_t>(transNum));
  }
  return stored;
}

StoredLine ReadStoredLine(uint32_t targNum) {
  const StoredLine stored = ReadLine(targNum);
  if (stored.status == LOCK_ERROR) {
    VX_LOG_ERROR(Util::kLevelUnexpected, "Unexpected error reading target lock from I_MULTIKEY, target id %d",
                 static_cast<int32_t>(targNum));
  }
  return stored;
}

LockStatus LookForAttribute(int32_t key, int32_t recNum) {
  DBRecord record(kAttributesFile, key, recNum);
  return LookFor(record);
}
