// The implementations that a caller may offer to an init.
//
// A method list is a null-terminated array of entries in order of preference. Init takes the first entry that
// implements the object's kind in the wanted direction and accepts the key. If none does, it answers the last
// refusal, or kCryptoNoMethod when there was no candidate. The padded kinds use the entries of their plain
// kind.
#pragma once

struct CryptoMethodEntry;
using CryptoMethodList = const CryptoMethodEntry* const*;

extern const CryptoMethodEntry kMethodMD5;
extern const CryptoMethodEntry kMethodSHA1;
extern const CryptoMethodEntry kMethodSHA256;

extern const CryptoMethodEntry kMethodSHA1Random;

extern const CryptoMethodEntry kMethodAESEncrypt;
extern const CryptoMethodEntry kMethodAESDecrypt;
extern const CryptoMethodEntry kMethodDES3Encrypt;
extern const CryptoMethodEntry kMethodDES3Decrypt;
extern const CryptoMethodEntry kMethodRC2Encrypt;
extern const CryptoMethodEntry kMethodRC2Decrypt;
extern const CryptoMethodEntry kMethodRC4Encrypt;
extern const CryptoMethodEntry kMethodRC4Decrypt;
extern const CryptoMethodEntry kMethodRC5Encrypt;
extern const CryptoMethodEntry kMethodRC5Decrypt;

extern const CryptoMethodEntry kMethodRSAPublicEncrypt;
extern const CryptoMethodEntry kMethodRSAPublicDecrypt;
extern const CryptoMethodEntry kMethodRSAPrivateEncrypt;
extern const CryptoMethodEntry kMethodRSAPrivateDecrypt;

// These give the same results, but hide the input from the exponentiation so that its timing tells an
// attacker less. They refuse a key that lacks the public exponent.
extern const CryptoMethodEntry kMethodRSABlindedEncrypt;
extern const CryptoMethodEntry kMethodRSABlindedDecrypt;
