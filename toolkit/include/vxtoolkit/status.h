// The statuses of the cryptography toolkit: what every call of crypto.h answers, as an int. They have no
// texts: a caller maps them to results of its own.
#pragma once

enum CryptoStatus : int {
  kCryptoOk = 0,
  kCryptoKindAlreadySet = 512,    // The algorithm object has its kind already.
  kCryptoBadParameter = 513,      // The parameter of a kind is missing or out of range.
  kCryptoNotInitialised = 514,    // Update or final without a successful init.
  kCryptoNoKind = 515,            // The algorithm object has no kind yet.
  kCryptoInvalidAlgorithm = 516,  // The algorithm object is null or not one.
  kCryptoWrongOperation = 517,    // The kind belongs to another family, or a key-format getter failed.
  kCryptoNoMemory = 518,          // The host's allocator refused a block.
  kCryptoStopped = 519,           // The progress callback asked to stop.
  kCryptoInternalError = 520,     // A method gave a result that nothing expects.
  kCryptoMethodFailure3 = 521,    // The numbered failures pass on results that no built-in method gives.
  kCryptoMethodFailure4 = 522,    // Like kCryptoMethodFailure3.
  kCryptoMethodFailure18 = 523,   // This one also ends the search of a method list.
  kCryptoBadData = 524,           // Malformed BER, padding, printable text, RSA block or share.
  kCryptoBadLength = 525,         // A partial block, truncated BER, too long a message, an odd-sized share.
  kCryptoKeyAlreadySet = 526,     // The key object holds key material already.
  kCryptoNoPrivateKey = 527,      // The RSA private key cannot be had from the key's format.
  kCryptoBadKeyLength = 528,      // An AES or RC4 key of a length that the cipher does not take.
  kCryptoKeyEmpty = 529,          // The key object holds no key material.
  kCryptoInvalidKey = 530,        // The key object is null or not one.
  kCryptoKindGetterFailed = 531,  // The kind's getter refused its parameter.
  kCryptoBadModulus = 533,        // An RSA modulus that is even or longer than 4096 bits.
  kCryptoBadMode = 534,           // RC4 was used after its final, or a cipher's mode or padding is unknown.
  kCryptoOutOfRange = 535,  // Key length, rounds or modulus do not suit the kind, or it lacks the direction.
  kCryptoOutputTooSmall = 536,        // `maxOut` is too small; `*outLen` is then the size needed (crypto.h).
  kCryptoRandomNotInitialised = 538,  // The random object has had no successful init.
  kCryptoInvalidRandom = 539,         // The random object is invalid, or missing where one is needed.
  kCryptoParameterRefused = 541,      // RC5 parameters out of range, or the identifier of another algorithm.
  kCryptoWrongKeyFormat = 542,        // The key cannot be had in the form that the method needs.
  kCryptoTooFewShares = 543,          // Join final before the threshold was reached.
  kCryptoBadShareCount = 544,         // Split final before the threshold was reached, or a 256th share.
  kCryptoNoMethod = 545,              // No entry of the method list serves the kind and direction.
  kCryptoBadExponent = 547,           // An RSA public exponent of 1.
  kCryptoNullPointer = 548,           // A pointer that the call needs is null.
  kCryptoMethodFailure19 = 550,       // Like kCryptoMethodFailure3.
  kCryptoMethodFailure20 = 551,       // Like kCryptoMethodFailure3.
};
