// A named count of live objects, for hunting leaks. Code throughout the application reports to such
// counters; in this build of the library they keep nothing and say nothing.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

class VXTOOLS_API CDebugCounter {
 public:
  enum CounterType : int { kCountOnly = 0, kTrackObjects = 1 };
  enum VocalType : int { kQuiet = 0, kVocal = 1 };

  CDebugCounter(const char* /*name*/, CounterType, VocalType, int32_t /*limit*/) {}
  virtual ~CDebugCounter() = default;

  virtual void Inc(uintptr_t /*object*/, int /*module*/, int /*line*/, unsigned /*size*/) {}
  virtual void Dec(uintptr_t /*object*/, int /*module*/, int /*line*/) {}
  virtual void Check() {}

  static void Dump() {}
  static void DumpAll() {}
  static void Diff() {}
  static void ShutDown() {}
  static void DataFileClosed() {}
};
