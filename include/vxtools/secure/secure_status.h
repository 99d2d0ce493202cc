// What the secure content engine and its cipher objects answer. Nothing is shown or logged.
#pragma once

#include <cstdint>

namespace SCE {

// Success is not 0.
enum Status : int32_t {
  kSuccess = 7000,
  kOutOfMemory = -7001,
  kDigestFailed = -7004,
  kNoKey = -7005,           // Or no vector, or no setting that one of them is made from.
  kEncodingFailed = -7006,  // Also any failure of the scheme that is only printable.
  kDecodingFailed = -7007,
  kEncryptionFailed = -7008,
  kDecryptionFailed = -7009,
  kJoinFailed = -7010,
  kSplitFailed = -7011,
  kWrongHead = -7013,    // Another version or scheme, or printable text that does not decode.
  kWrongDigest = -7014,  // The content was altered. Its plaintext has been wiped.
  kNoScheme = -7015,
  kContentTooShort = -7016,
  kTooLongForRSA = -7017,
};

}  // namespace SCE
