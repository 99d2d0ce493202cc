/*
 * Translates the results of methods into public statuses through a table indexed by the result.
 */
#include "base/results.h"

#include <iterator>

#include "vxtoolkit/status.h"

namespace Toolkit {

int ToPublicStatus(int result) {
  static constexpr CryptoStatus kStatusOfResult[] = {
      /* 0 */ kCryptoOk,
      /* 1 */ kCryptoStopped,
      /* 2 */ kCryptoInternalError,
      /* 3 */ kCryptoMethodFailure3,
      /* 4 */ kCryptoMethodFailure4,
      /* 5 */ kCryptoBadData,
      /* 6 */ kCryptoBadLength,
      /* 7 */ kCryptoBadModulus,
      /* 8 */ kCryptoInternalError,
      /* 9 */ kCryptoOutOfRange,
      /* 10 */ kCryptoOutputTooSmall,
      /* 11 */ kCryptoBadMode,
      /* 12 */ kCryptoBadKeyLength,
      /* 13 */ kCryptoNoPrivateKey,
      /* 14 */ kCryptoInternalError,
      /* 15 */ kCryptoBadParameter,
      /* 16 */ kCryptoNoMemory,
      /* 17 */ kCryptoBadExponent,
      /* 18 */ kCryptoMethodFailure18,
      /* 19 */ kCryptoMethodFailure19,
      /* 20 */ kCryptoMethodFailure20,
  };
  // The bounds are tested first, so a negative result, or one from another layer such as 256,
  // becomes kCryptoInternalError without touching the table; 6 gives kCryptoBadLength. std::ssize
  // is signed, which keeps the comparison with an int signed.
  return result >= 0 && result < std::ssize(kStatusOfResult) ? kStatusOfResult[result] : kCryptoInternalError;
}

}  // namespace Toolkit
