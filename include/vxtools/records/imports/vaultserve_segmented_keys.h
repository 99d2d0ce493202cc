// The part of a Vaultserve session that serves the segmented keys over transaction lines in an indexed file.
//
// An entry of such an index is a key image and a record number. Byte 0 of an image is its length less one;
// its segments follow, and are compared one by one. `data` and `size` are as for IVDBSession::Read, and
// receive the line that the entry names.
#pragma once

#include <cstdint>

#include "vxtools/records/imports/vaultserve_session.h"

// Gets each entry of a walk; 0 stops it.
using DBKeyWalkCallback = int (*)(char* keyImage, int recordNumber, void* data, int size);

class VXTOOLS_IMPORT ISegmentedKeySession {
 public:
  // It lives as long as the loan of `session`, whose GetCurrentRecNum also answers for the entry stood on.
  static ISegmentedKeySession& Of(IVDBSession& session);

  // Stands on the entry, or on the next one (kDBOnLaterRecord, kDBOnLaterKey); else kDBNotFound.
  virtual VXDBRetCode FindInKey(int keyNumber, const void* keyImage, int32_t recordNumber, void* data,
                                int16_t size) = 0;

  // Each answers kDBOk, or kDBNotFound at the end.
  virtual VXDBRetCode FirstInKey(int keyNumber, void* data, int16_t size) = 0;
  virtual VXDBRetCode NextInKey(int keyNumber, void* data, int16_t size) = 0;
  virtual VXDBRetCode PrevInKey(int keyNumber, void* data, int16_t size) = 0;
  virtual VXDBRetCode LastInKey(int keyNumber, void* data, int16_t size) = 0;

  virtual bool StillPositionedOn(const void* keyImage, int keyNumber, int32_t recordNumber) = 0;
  virtual char* GetCurrentKeyImage() = 0;

  // Calls back for the entry stood on and those after it. kDBOk when they ran out or the callback stopped it.
  virtual VXDBRetCode WalkKey(int keyNumber, void* data, int16_t size, DBKeyWalkCallback callback,
                              IteratorType type) = 0;

  // Says whether the line that `fields` describes is to be in a partial index when it is next written.
  virtual void SwitchPartialIndex(bool include, DataListField* fields, int indexNumber) = 0;

  // Adds one entry; `*wasThere` tells whether the index had it already. False after a failure.
  virtual bool AddToPartialIndex(int keyNumber, const void* keyImage, int32_t recordNumber,
                                 bool* wasThere) = 0;

 protected:
  ~ISegmentedKeySession() = default;
};
