// The statuses of the cryptography toolkit. They have no texts: a caller maps them to results of its own.
#pragma once

enum CryptoStatus : int {
  kCryptoOk = 0,
  kCryptoKindAlreadySet = 512,
  kCryptoBadParameter = 513,    // The parameter of a kind is missing or out of range.
  kCryptoNotInitialised = 514,  // Update or final without a successful init.
  kCryptoNoKind = 515,
  kCryptoInvalidAlgorithm = 516,
  kCryptoWrongOperation = 517,  // The kind belongs to another family, or a key-format getter failed.
  kCryptoNoMemory = 518,
  kCryptoStopped = 519,  // The progress callback asked to stop.
  kCryptoInternalError = 520,
  kCryptoMethodFailure3 = 521,  // The numbered failures pass on results that no built-in method gives.
  kCryptoMethodFailure4 = 522,
  kCryptoMethodFailure18 = 523,  // This one also ends the search of a method list.
  kCryptoBadData = 524,          // Malformed BER, padding, printable text, RSA block or share.
  kCryptoBadLength = 525,        // A partial block, truncated BER, too long a message, an odd-sized share.
  kCryptoKeyAlreadySet = 526,
  kCryptoNoPrivateKey = 527,
  kCryptoBadKeyLength = 528,  // AES and RC4.
  kCryptoKeyEmpty = 529,
  kCryptoInvalidKey = 530,
  kCryptoKindGetterFailed = 531,
  kCryptoBadModulus = 533,  // An RSA modulus that is even or longer than 4096 bits.
  kCryptoBadMode = 534,     // RC4 was used after its final.
  kCryptoOutOfRange = 535,  // Key length, rounds or modulus do not suit the kind, or it lacks the direction.
  kCryptoOutputTooSmall = 536,
  kCryptoRandomNotInitialised = 538,
  kCryptoInvalidRandom = 539,     // The random object is invalid, or missing where one is needed.
  kCryptoParameterRefused = 541,  // RC5 parameters out of range, or the identifier of another algorithm.
  kCryptoWrongKeyFormat = 542,    // The key cannot be had in the form that the method needs.
  kCryptoTooFewShares = 543,      // Join final before the threshold was reached.
  kCryptoBadShareCount = 544,     // Split final before the threshold was reached, or a 256th share.
  kCryptoNoMethod = 545,          // No entry of the method list serves the kind and direction.
  kCryptoBadExponent = 547,       // An RSA public exponent of 1.
  kCryptoNullPointer = 548,
  kCryptoMethodFailure19 = 550,
  kCryptoMethodFailure20 = 551,
};
