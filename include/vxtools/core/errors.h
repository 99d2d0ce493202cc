// How the library reports an internal error: to the event log, and perhaps to the user.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

namespace Util {
struct SourceContext;
}

// The number under which each part of the library reports. Support staff know them, so they never change.
enum ErrorModule : int16_t {
  kModuleBitMap = 1066,
  kModuleBucket = 1081,
  kModuleCustomFields = 1211,
  kModuleDBIndex = 1225,
  kModuleDBKey = 1226,
  kModuleDBRecord = 1229,
  kModuleRecordBuffers = 1252,
  kModuleFilters = 1420,
  kModuleFiles = 1489,
  kModuleCriteria = 2149,
  kModuleTransactionManager = 2188,
  kModuleTaggedBuffers = 2279,
  kModuleUtilities = 2280,
};

// How serious an error is. Any other value counts as `kAbortOperation`.
enum AbortType : int {
  kAbortNothing = 0,    // The program can go on.
  kAbortOperation = 1,  // The current operation is given up.
  kAbortAskUser = 2,    // The user may choose to cancel.
};

enum ShowErrorType : int { kLogError = 0, kShowError = 1 };

// What `ErrorHandler` returns.
inline constexpr int16_t kErrorReported = 0;
inline constexpr int16_t kErrorCancelledByUser = 1;
inline constexpr int16_t kErrorDropped = 2;  // Another report was being made; this one is lost.

// Reports error `code` of `module`. `value` is whatever helps to explain it; 0 stands for the thread's last
// system error. A report to be shown is offered to the event log first, and gets a box only if the log does
// not take it. In server mode it is only logged.
VXTOOLS_API int16_t ErrorHandler(int16_t module, const Util::SourceContext& where, int16_t code,
                                 int32_t value, AbortType abort, ShowErrorType show);
VXTOOLS_API int16_t ErrorHandler(int16_t module, int16_t line, int16_t code, int32_t value, AbortType abort,
                                 ShowErrorType show);

// Logs an error that the process cannot survive, and ends the process.
[[noreturn]] VXTOOLS_API void FatalErrorHandler(int16_t module, const Util::SourceContext& where,
                                                int16_t code, int32_t value);
[[noreturn]] VXTOOLS_API void FatalErrorHandler(int16_t module, int16_t line, int16_t code, int32_t value);
