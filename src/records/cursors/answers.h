// How the raw answers of a session become the results of records and cursors.
#pragma once

#include <cstdint>

#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"
#include "vxtools/records/results.h"

// Keeps a session's answer as the last result, and passes it on.
inline VXDBRetCode Noted(VXDBRetCode answer) {
  SetLastDbResult(answer);
  return answer;
}

// Success is always done, not found always not found, and an answer below the positioning answers a failure.
// The rest differs from one operation to the next.
struct AnswerMap {
  IOReturnTag other = kIOFailed;
  IOReturnTag onLaterRecord = other;
  IOReturnTag onNextKey = other;
  IOReturnTag onLaterKey = other;

  // Also keeps the answer as the last result.
  IOReturnTag operator()(VXDBRetCode answer) const {
    switch (Noted(answer)) {
      case kDBOk: return kIODone;
      case kDBNotFound: return kIONotFound;
      case kDBOnLaterRecord: return onLaterRecord;
      case kDBOnNextKey: return onNextKey;
      case kDBOnLaterKey: return onLaterKey;
      default: return answer >= kDBPastEnd ? other : kIOFailed;
    }
  }
};

inline constexpr AnswerMap kPlainAnswers;

inline IOReturnTag MarkUnlessConverted(IOReturnTag result, bool converted) {
  return converted || !DeliveredRecord(result) ? result : static_cast<IOReturnTag>(result | kIONotConverted);
}

// The codes under which a file is reported whose kind of key cannot be passed to a session.
enum KeyKindError : int16_t { kBadKeyKind = 317, kBadKeyKindToStart = 338, kBadKeyKindToStep = 339 };

inline IOReturnTag ReportKeyKind(ErrorModule module, KeyKindError code, int32_t value,
                                 const Util::SourceContext& where = Util::SourceContext::Here()) {
  ErrorHandler(module, where, code, value, kAbortNothing, kShowError);
  return kIOFailed;
}
