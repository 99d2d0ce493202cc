// The library's own byte cipher: exclusive-or with the key, then a rotation taken from the key read
// backwards.
//
// It hides data from a casual look and no more. Stored files rely on it, so it must stay as it is.
#pragma once

#include <span>
#include <vector>

#include "vxtools/export.h"
#include "vxtools/secure/encryptor.h"

class VXTOOLS_API XREncryptor : public VXEncryptor {
 public:
  // A random key of 128 to 255 bytes; an empty one when the system gives no random bytes.
  XREncryptor();
  // A length of 0 is taken as 1.
  XREncryptor(const unsigned char* key, unsigned char length);
  // One key byte from the low four bits of each two characters, as GetXMLReadyKey writes them.
  explicit XREncryptor(const char* keyText);

  XREncryptor(const XREncryptor& other) = default;
  XREncryptor& operator=(const XREncryptor& other) = default;

  HRESULT Encrypt(const unsigned char* input, unsigned char* output, unsigned int length) const override;
  HRESULT Decrypt(const unsigned char* input, unsigned char* output, unsigned int length) const override;
  HRESULT Encrypt(FILE* input, FILE* output) const override;
  HRESULT Decrypt(FILE* input, FILE* output) const override;
  HRESULT Encrypt(const unsigned char* input, FILE* output, unsigned int length) const override;

  // The text comes in blocks of the key's length, and a NUL hides the rest of its block.
  HRESULT Decrypt(FILE* input, CString& output) const override;

  const unsigned char* const& GetKey(int* length) const override;
  // Two characters from 0x60 to 0x6F for each byte, the high half first.
  const unsigned char* const& GetXMLReadyKey(int* length) override;

  // For developers: writes sample files, and their throwaway key, into the folder "TMP" and shows a summary.
  // It also tries the file that "XREncryptionTestFile" names in section "debugging" of the debug ini file.
  static void Test();

 protected:
  bool HasEmptyKey() const override { return m_key.IsEmpty(); }

 private:
  static constexpr unsigned int maxKeyLength = 255;

  // Bytes that are wiped when they go, with a pointer to them that can be handed out by reference.
  class VXTOOLS_API KeyBytes {
   public:
    explicit KeyBytes(std::vector<unsigned char> bytes = {}) : m_bytes(std::move(bytes)) {}
    KeyBytes(const KeyBytes& other) : m_bytes(other.m_bytes) {}
    KeyBytes& operator=(KeyBytes other);
    ~KeyBytes();

    bool IsEmpty() const { return m_bytes.empty(); }
    std::span<const unsigned char> View() const { return m_bytes; }
    const unsigned char* const& Lend(int* length) const;

   private:
    std::vector<unsigned char> m_bytes;
    const unsigned char* m_first = m_bytes.data();
  };

  // Each takes one block: at most as many bytes as the key has.
  using Transform = void (XREncryptor::*)(const unsigned char*, unsigned char*, size_t) const;
  void _encrypt(const unsigned char* input, unsigned char* output, size_t length) const;
  void _decrypt(const unsigned char* input, unsigned char* output, size_t length) const;

  HRESULT TransformMemory(Transform transform, const unsigned char* input, unsigned char* output,
                          size_t length) const;
  template <typename Source, typename Sink>
  HRESULT TransformBlocks(Transform transform, Source source, Sink sink) const;

  KeyBytes m_key;
  KeyBytes m_xmlReadyKey;  // Empty until it is asked for.
};
