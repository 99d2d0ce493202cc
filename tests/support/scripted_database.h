// A database server of the test's own, whose answers the test chooses.
#pragma once

#include <deque>

#include "vxtools/core/imports/vaultserve.h"
#include "vxtools/records/imports/vaultserve_session.h"

namespace Support {

// A manager with one session, whose reads and moves give the queued answers and then 21, and whose every file
// has keys of `keyKind`. It stands for another database server than the host's.
class ScriptedDatabase : public IDBManager, public IVDBSession {
 public:
  std::deque<int> answers;
  bool isPositioned = true;
  int32_t currentKey = 0;
  DBKeyKind keyKind = kLongKey;

 private:
  VXDBRetCode Answer() {
    if (answers.empty()) return kDBNotFound;
    const int answer = answers.front();
    answers.pop_front();
    return static_cast<VXDBRetCode>(answer);
  }

  VXDBRetCode Read(int16_t, const void*, int32_t, void*, int16_t, DBReadMode, bool) override {
    return Answer();
  }
  VXDBRetCode FirstInIndex(int16_t, void*, int16_t) override { return Answer(); }
  VXDBRetCode NextInIndex(int16_t, void*, int16_t) override { return Answer(); }
  VXDBRetCode PrevInIndex(int16_t, void*, int16_t) override { return Answer(); }
  VXDBRetCode LastInIndex(int16_t, void*, int16_t) override { return Answer(); }
  VXDBRetCode FirstWithKey(int16_t, const void*, void*, int16_t) override { return Answer(); }
  VXDBRetCode NextWithKey(int16_t, const void*, void*, int16_t) override { return Answer(); }
  VXDBRetCode PrevWithKey(int16_t, const void*, void*, int16_t) override { return Answer(); }
  VXDBRetCode LastWithKey(int16_t, const void*, void*, int16_t) override { return Answer(); }
  bool StillPositioned() override { return isPositioned; }
  const void* GetCurrentKey() override { return &currentKey; }
  DBKeyKind GetKeyKind(int16_t) override { return keyKind; }
  IVDBSession* GetSession(IVDBSession*) override { return this; }
  IDBManager* GetManager() override { return this; }

  // The rest plays no part.
  int32_t Open(OpenMode, int32_t, const char*, uint32_t, bool) override { return {}; }
  int32_t Create(OpenMode, const char*, uint32_t, uint32_t, uint32_t, uint32_t) override { return {}; }
  VXDBRetCode Finish(bool, bool) override { return {}; }
  const char* GetDataFilePath() override { return {}; }
  bool IsNative() override { return {}; }
  void ReleaseSession(IVDBSession*) override {}
  DBMgr::IFileManager* GetSource() override { return {}; }
  void Prepare() override {}
  VXDBRetCode Write(int16_t, const void*, int32_t, const void*, int16_t, bool) override { return {}; }
  VXDBRetCode Delete(int16_t, const void*, int32_t, bool) override { return {}; }
  int16_t GetRecordSize(DBSizeSelector) override { return {}; }
  void SetUpCursor() override {}
  void TearDownCursor() override {}
  int32_t GetCurrentRecNum() override { return {}; }
  const char* GetCurrentKeyText() override { return {}; }
  VXDBRetCode Walk(int16_t, void*, int16_t, DBWalkCallback, IteratorType) override { return {}; }
  int32_t SetSemaphore(const char*, int32_t, int32_t) override { return {}; }
  void ClearSemaphore(const char*, int32_t, int32_t) override {}
  int32_t TestSemaphore(const char*, int32_t, int32_t) override { return {}; }
  int32_t SetSemaphores(const char* const*, const int32_t*, int32_t, int32_t) override { return {}; }
  void ClearSemaphores(const char* const*, const int32_t*, int32_t, int32_t) override {}
  bool UserStillAttached(int32_t, const char*) override { return {}; }
  int32_t GetAvailableRecNum() override { return {}; }
  void GetAvailableRecNums(uint32_t, std::vector<int32_t>&) override {}
  int32_t GetLastRecNum() override { return {}; }
  int32_t GetAvailableInventoryRecNum() override { return {}; }
  void GetAvailableInventoryRecNums(uint32_t, std::vector<int32_t>&) override {}
  int32_t GetLastInventoryRecNum() override { return {}; }
  int32_t Compress(void*, const DataListField*) override { return {}; }
  VXDBRetCode Decompress(const void*, int32_t, const DataListField*) override { return {}; }
  int32_t GetDecompressedLength() override { return {}; }
};

}  // namespace Support
