// The results of the algorithm methods, and how the frame turns them into public statuses.
//
// The toolkit's layers number their failures separately: methods from 1, integers from 256 (mp_int.h), the
// public interface from 512 and the BER decoder from 2048. In all of them 0 is success.
#pragma once

// Leaves the enclosing function with the status of `call` unless that is 0.
#define TOOLKIT_TRY(call)                           \
  do {                                              \
    if (const int failure = (call)) return failure; \
  } while (false)

namespace Toolkit {

enum MethodResult : int {
  kResultOk = 0,
  kResultStopped = 1,
  kResultInternalError = 2,
  kResultBadData = 5,
  kResultPartialBlock = 6,
  kResultBadModulus = 7,
  kResultOutOfRange = 9,
  kResultOutputTooSmall = 10,
  kResultBadMode = 11,
  kResultBadKeyLength = 12,
  kResultExhausted = 14,
  kResultNoMemory = 16,
  kResultBadExponent = 17,
};

// The CryptoStatus for a method's result. Anything unknown is an internal error.
int ToPublicStatus(int result);

}  // namespace Toolkit
