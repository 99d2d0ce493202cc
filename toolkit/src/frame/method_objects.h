// The object that a kind puts behind an algorithm object, and on which the public calls land.
//
// The frame has checked the family, the initialised flag and the pointers before it calls. Every operation
// here answers a public status.
#pragma once

#include <memory>

#include "base/memory.h"
#include "frame/descriptors.h"
#include "frame/methods.h"

namespace Toolkit {

enum class Family { kDigest, kRandom, kEncoding, kCipher };

class MethodObject : public HostAllocated {
 public:
  virtual ~MethodObject() = default;

  virtual Family GetFamily() const = 0;
  virtual bool IsInitialised() const = 0;

  // The answer to input that has a length but no address.
  virtual int MissingInputStatus() const { return kCryptoNullPointer; }
};

template <Family kOwnFamily>
class FamilyObject : public MethodObject {
 public:
  static constexpr Family kFamily = kOwnFamily;
  Family GetFamily() const final { return kFamily; }
};

// The makeMethodObject handler of a kind whose object is a T.
template <class T>
std::unique_ptr<MethodObject> MakeMethodObject(const CryptoKind* methodId, const void* parameter) {
  return std::make_unique<T>(methodId, parameter);
}

struct InitRequest {
  Direction direction;
  CryptoKey* key;
  CryptoMethodList methodList;
};

// Finds a kind's method in a method list, and holds its context.
class MethodSearch {
 public:
  MethodSearch(const CryptoKind* methodId, const void* parameter)
      : m_methodId(methodId), m_parameter(parameter) {}
  ~MethodSearch() { Release(); }

  // A failure keeps the method of the last search, unless a candidate got as far as taking its place.
  int Run(const InitRequest& request, bool holdBack = false);

  void Release();

  // Null unless a method is ready for use.
  template <class T = Method>
  T* Chosen() const {
    return static_cast<T*>(m_method);
  }

 private:
  int InitFromEntry(const CryptoMethodEntry& entry, CryptoKey* key, bool holdBack);

  const CryptoKind* m_methodId;
  const void* m_parameter;
  HostArray<std::byte> m_context;
  Method* m_method = nullptr;  // Lives in m_context.
};

// The object of a family whose calls go straight to the chosen method.
template <Family kFamily, class FamilyMethod>
class ForwardingObject final : public FamilyObject<kFamily> {
 public:
  ForwardingObject(const CryptoKind* methodId, const void* parameter) : m_search(methodId, parameter) {}

  bool IsInitialised() const override { return m_search.Chosen() != nullptr; }
  int Init(CryptoKey* key, CryptoMethodList list) { return m_search.Run({Direction::kDecrypt, key, list}); }
  FamilyMethod& Chosen() const { return *m_search.Chosen<FamilyMethod>(); }

 private:
  MethodSearch m_search;
};

using DigestObject = ForwardingObject<Family::kDigest, DigestMethod>;
using RandomObject = ForwardingObject<Family::kRandom, RandomMethod>;

// What a cipher's update and final are given besides their bytes.
struct CipherCall {
  Direction direction;
  CryptoAlgorithm* random;
  const CryptoProgress* progress;
};

class CipherObject : public FamilyObject<Family::kCipher> {
 public:
  virtual int Init(const InitRequest& request) = 0;
  virtual int Update(Output out, Bytes in, const CipherCall& call) = 0;
  virtual int Final(Output out, const CipherCall& call) = 0;
};

// A cipher as its method computes it; also the base of the objects that add padding.
class CryptoBlockCipherObject : public CipherObject {
 public:
  CryptoBlockCipherObject(const CryptoKind* methodId, const void* parameter)
      : m_search(methodId, parameter) {}

  bool IsInitialised() const override { return m_search.Chosen() != nullptr; }
  int Init(const InitRequest& request) override { return m_search.Run(request); }
  int Update(Output out, Bytes in, const CipherCall& call) override;
  int Final(Output out, const CipherCall& call) override;

 protected:
  uint32_t BlockLength() const { return m_search.Chosen<CipherMethod>()->BlockLength(); }

  MethodSearch m_search;
};

}  // namespace Toolkit
