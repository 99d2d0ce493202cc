// What an algorithm implements in order to stand in a method list.
//
// A method is the running state of one algorithm: its context. The frame builds it, through the entry's
// method table, in memory that it wipes afterwards. Every operation here answers a MethodResult.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "base/bytes.h"
#include "base/results.h"
#include "vxtoolkit/crypto.h"

namespace Toolkit {

// Where an update or a final puts its bytes.
struct Output {
  uint8_t* data;
  uint32_t& length;
  uint32_t capacity;

  // Tells the caller that there are `size` bytes to come, and answers whether they fit.
  [[nodiscard]] bool Announce(uint64_t size) const {
    length = static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
    return size <= capacity;
  }
};

// Digests and generators are listed under kDecrypt.
enum class Direction { kDecrypt, kEncrypt };

struct MethodSetup {
  const void* keyData;    // In the entry's key format; null if it names none.
  const void* parameter;  // The object's copy of the kind's parameter.
  bool holdBack;          // Decryption must leave the last block to the final, which strips the padding.
  uint32_t constant;      // The method table's.

  template <class T>
  const T& Key() const {
    return *static_cast<const T*>(keyData);
  }
  template <class T>
  const T& Parameter() const {
    return *static_cast<const T*>(parameter);
  }
};

class Method {
 public:
  virtual ~Method() = default;

  // A method hides this with its own if it can refuse a setup at a glance, before the old context is given
  // up.
  static int Check(const MethodSetup&) { return kResultOk; }

  virtual int Init(const MethodSetup& setup) = 0;
};

class DigestMethod : public Method {
 public:
  virtual int Update(Bytes in) = 0;
  virtual int Final(Output out) = 0;
  virtual uint32_t OutputLength() const = 0;
};

class RandomMethod : public Method {
 public:
  virtual int Seed(Bytes in) = 0;
  virtual int Generate(MutableBytes out) = 0;
};

// Works in the one direction of its entry.
class CipherMethod : public Method {
 public:
  virtual int Update(Output out, Bytes in, const CryptoProgress* progress) = 0;
  virtual int Final(Output out) = 0;
  virtual uint32_t BlockLength() const = 0;

  uint64_t OutputLength(uint32_t inputLength) const { return RoundUp<uint64_t>(inputLength, BlockLength()); }
};

struct MethodTable {
  int (*check)(const MethodSetup& setup);
  size_t contextSize;
  Method* (*construct)(void* context);
  uint32_t constant;
};

template <class T, uint32_t kConstant = 0>
inline constexpr MethodTable kTableOf = {T::Check, sizeof(T),
                                         [](void* context) -> Method* { return new (context) T; }, kConstant};

}  // namespace Toolkit

struct CryptoMethodEntry {
  const CryptoKind* methodId;
  Toolkit::Direction direction;
  const CryptoKeyFormat* keyFormat;  // Null if the method needs no key.
  const Toolkit::MethodTable* table;
};
