/*
 * Scrambles data by XORing each byte with a key byte and rotating the result by a count taken from
 * another key byte, and decrypts by undoing the two steps in reverse. Memory and stream calls
 * alike cut the data into blocks of the key's length and start the key again at each block, so
 * what one form encrypts the other can decrypt. An empty key makes both answer E_FAIL.
 */
#include "vxtools/secure/xr_encryptor.h"

#include <string.h>

#include <algorithm>
#include <bit>
#include <string_view>

#include "vxtools/secure/random_generator.h"
#include "vxtools/secure/support/buffer.h"

namespace {

using Byte = unsigned char;
using Bytes = std::span<const Byte>;

constexpr Byte kNibble = 0x0F;
// Half-bytes 0 to 15 become the characters 0x60 to 0x6F, the backquote and a to o, none of which
// XML has to escape. The low four bits of 0x60 are zero, so masking a letter gives its half-byte
// back.
constexpr Byte kFirstKeyLetter = 0x60;

// From 1 to 7 bits.
int RotationAt(Bytes key, size_t i) { return key[key.size() - 1 - i] % 7 + 1; }

// The length runs from `shortest` to twice that less one: 128 gives 128 to 255. The default
// constructor passes half of maxKeyLength, rounded up, so the key stays within the maximum.
std::vector<Byte> RandomKey(unsigned int shortest) {
  VXRandGen generator;
  unsigned int length = generator.GetRandomULong() % shortest + shortest;
  const Byte* bytes = generator.GetOutputData(&length);
  return bytes ? std::vector(bytes, bytes + length) : std::vector<Byte>();
}

// Reads two characters per byte: "je" is 0x6A and 0x65, whose low halves make 0xA5. An odd last
// character is ignored.
std::vector<Byte> KeyOfText(std::string_view text) {
  std::vector<Byte> key(text.size() / 2);
  for (size_t i = 0; i < key.size(); ++i) key[i] = (text[2 * i] & kNibble) << 4 | (text[2 * i + 1] & kNibble);
  return key;
}

std::vector<Byte> TextOfKey(Bytes key) {
  std::vector<Byte> text(2 * key.size());
  for (size_t i = 0; i < key.size(); ++i) {
    text[2 * i] = kFirstKeyLetter + (key[i] >> 4);
    text[2 * i + 1] = kFirstKeyLetter + (key[i] & kNibble);
  }
  return text;
}

// A source fills as much of a block as it can, and a sink takes one. `Failed` is asked after a short block,
// and `Finish` at the end.

struct MemorySource {
  size_t Read(Byte* block, size_t size) {
    size = std::min(size, rest.size());
    std::copy_n(rest.begin(), size, block);
    rest = rest.subspan(size);
    return size;
  }
  bool Failed() const { return false; }

  Bytes rest;
};

// A null stream reads nothing and then reports failure, so it ends in E_FAIL instead of passing
// for an empty file.
struct StreamSource {
  size_t Read(Byte* block, size_t size) { return stream ? std::fread(block, 1, size, stream) : 0; }
  bool Failed() const { return !stream || std::ferror(stream); }

  FILE* stream;
};

struct StreamSink {
  bool Write(Bytes block) {
    return stream && std::fwrite(block.data(), 1, block.size(), stream) == block.size();
  }
  // Flushing brings out a write error while it can still change the result. The stream is left
  // open for the caller.
  bool Finish() { return std::fflush(stream) == 0; }

  FILE* stream;
};

struct TextSink {
  bool Write(Bytes block) {
    // A block has no NUL at its end, so it goes through a string that supplies one.
    text += std::string(block.begin(), block.end()).c_str();
    return true;
  }
  bool Finish() { return true; }

  CString& text;
};

}  // namespace

// After the swap `other` holds the old key, which its destructor wipes. m_first has to be set
// again because it still points to the old bytes.
XREncryptor::KeyBytes& XREncryptor::KeyBytes::operator=(KeyBytes other) {
  m_bytes.swap(other.m_bytes);
  m_first = m_bytes.data();
  return *this;
}

XREncryptor::KeyBytes::~KeyBytes() {
  if (!IsEmpty()) explicit_bzero(m_bytes.data(), m_bytes.size());
}

const Byte* const& XREncryptor::KeyBytes::Lend(int* length) const {
  if (length) *length = static_cast<int>(m_bytes.size());
  return m_first;
}

XREncryptor::XREncryptor() : m_key(RandomKey((maxKeyLength + 1) / 2)) {}

// A length of 0 counts as 1, so a key that is not null must have at least one byte. A null one
// gives an empty key.
XREncryptor::XREncryptor(const Byte* key, Byte length)
    : m_key(key ? std::vector(key, key + std::max<Byte>(length, 1)) : std::vector<Byte>()) {}

XREncryptor::XREncryptor(const char* keyText) : m_key(KeyOfText(keyText ? keyText : "")) {}

const Byte* const& XREncryptor::GetKey(int* length) const { return m_key.Lend(length); }

// The letters are made on the first call and kept. They have no NUL at the end, so a caller needs
// the length.
const Byte* const& XREncryptor::GetXMLReadyKey(int* length) {
  if (m_xmlReadyKey.IsEmpty()) m_xmlReadyKey = KeyBytes(TextOfKey(m_key.View()));
  return m_xmlReadyKey.Lend(length);
}

// The length must not exceed the key's; input and output may be the same block. With the key 0x01,
// 0x0A, a first byte of 0xF0 becomes 0xF1 by XOR. The rotation comes from the key's other end, 10
// % 7 + 1 = 4 bits, and gives 0x1F.
void XREncryptor::_encrypt(const Byte* input, Byte* output, size_t length) const {
  const Bytes key = m_key.View();
  for (size_t i = 0; i < length; ++i) output[i] = std::rotl<Byte>(input[i] ^ key[i], RotationAt(key, i));
}

void XREncryptor::_decrypt(const Byte* input, Byte* output, size_t length) const {
  const Bytes key = m_key.View();
  for (size_t i = 0; i < length; ++i) output[i] = std::rotr(input[i], RotationAt(key, i)) ^ key[i];
}

HRESULT XREncryptor::TransformMemory(Transform transform, const Byte* input, Byte* output,
                                     size_t length) const {
  if (HasEmptyKey()) return E_FAIL;
  const size_t blockSize = m_key.View().size();
  // With a key of 100 bytes, 250 bytes go as 100, 100 and 50.
  for (size_t done = 0; done < length; done += blockSize) {
    (this->*transform)(input + done, output + done, std::min(blockSize, length - done));
  }
  return S_OK;
}

// A short block marks the end, so data of exactly two blocks takes a third, empty read. Read
// errors also show up as short blocks, which is why Failed is asked only then. Blocks already
// written stay in the sink when a later one fails. The working block holds plain text and is wiped
// when it is freed.
template <typename Source, typename Sink>
HRESULT XREncryptor::TransformBlocks(Transform transform, Source source, Sink sink) const {
  if (HasEmptyKey()) return E_FAIL;
  const SCE::Memory block(m_key.View().size());
  if (!block.GetData()) return E_OUTOFMEMORY;

  for (bool isLast = false; !isLast;) {
    const size_t length = source.Read(block.GetData(), block.GetCapacity());
    isLast = length < block.GetCapacity();
    if (isLast && source.Failed()) return E_FAIL;
    (this->*transform)(block.GetData(), block.GetData(), length);
    if (!sink.Write({block.GetData(), length})) return E_FAIL;
  }
  return sink.Finish() ? S_OK : E_FAIL;
}

HRESULT XREncryptor::Encrypt(const Byte* input, Byte* output, unsigned int length) const {
  return TransformMemory(&XREncryptor::_encrypt, input, output, length);
}

HRESULT XREncryptor::Decrypt(const Byte* input, Byte* output, unsigned int length) const {
  return TransformMemory(&XREncryptor::_decrypt, input, output, length);
}

HRESULT XREncryptor::Encrypt(FILE* input, FILE* output) const {
  return TransformBlocks(&XREncryptor::_encrypt, StreamSource{input}, StreamSink{output});
}

HRESULT XREncryptor::Decrypt(FILE* input, FILE* output) const {
  return TransformBlocks(&XREncryptor::_decrypt, StreamSource{input}, StreamSink{output});
}

HRESULT XREncryptor::Encrypt(const Byte* input, FILE* output, unsigned int length) const {
  return TransformBlocks(&XREncryptor::_encrypt, MemorySource{{input, length}}, StreamSink{output});
}

// Adds to the text that `output` already holds.
HRESULT XREncryptor::Decrypt(FILE* input, CString& output) const {
  return TransformBlocks(&XREncryptor::_decrypt, StreamSource{input}, TextSink{output});
}
