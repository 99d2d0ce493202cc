// A developer's aid that makes locks look taken when they are not, so that the paths that wait and retry can
// be exercised on one machine. It acts only in multi-user mode, on these settings:
//
//   data ini file, [ContentionSimulator]
//     HighLevelLockTest=Y      each semaphore is refused the first time that it is asked for from each code
//     path GlobalLockTest=Y         the global write lock is refused on all but every n-th attempt
//     GlobalLockRetryCycle=5   that n
//   debug ini file, [debugging]
//     INTERNAL_LOCK_RETRY_COUNT=120, INTERNAL_LOCK_DELAY_MS=250
//
// They are read again, at most once a second, when the time stamp of the data ini file has changed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vxtools/export.h"

class VXTOOLS_API ContentionSimulator {
 public:
  // Who holds a lock that only looks taken.
  static constexpr int32_t kFakeHolder = 123456789;

  // No semaphore is refused while some type is both held and suppressed. The marks are not counted.
  enum ChokePointType : int32_t { kFeatureChokePoint = 1, kInternalWriteChokePoint = 2 };

  // An element lock that is taken for an internal write is never made to look taken.
  enum InternalWriteOptions : int32_t { kOrdinaryWrite = 0, kInternalWrite = 1 };

  static void RefreshSettings();

  static bool HighLevelLockTestEnabled();
  static bool GlobalLockTestEnabled();
  // At least 1.
  static uint32_t GlobalLockRetryCycle();

  // How often an internal lock is tried, and the pause between two tries. Both are 1 during the global lock
  // test.
  static int32_t InternalLockRetryCount();
  static int32_t InternalLockDelayMs();

  // True the first time that this semaphore is asked for from the caller's call stack, for the first 3000
  // such cases.
  static bool ShouldSimulateContention(const char* keyText, int32_t value, int32_t userId);

  static void Hold(ChokePointType type);
  static void Release(ChokePointType type);
  static void Suppress(ChokePointType type);
  static void UnSuppress(ChokePointType type);
  static void HoldAndSuppress(ChokePointType type);
  static void ReleaseAndUnSuppress(ChokePointType type);

  // Writes the calling thread's return addresses, in hexadecimal and each followed by a comma, as far as they
  // fit whole. False, with "NO_RETURN_ADDRESS_FOUND" in their place, when the stack cannot be walked.
  static bool CaptureCallStack(char* buffer, size_t size, int maximumFrames);
  // Whether the stack can be walked. Found out once.
  static bool InitSymbolsForStackTrace();
};

// The settings of the locks that the library waits for by itself.
class CInternalLock {
 public:
  static int32_t GetInternalLockRetryCount() { return ContentionSimulator::InternalLockRetryCount(); }
  static int GetInternalLockDelayMs() { return ContentionSimulator::InternalLockDelayMs(); }
};
