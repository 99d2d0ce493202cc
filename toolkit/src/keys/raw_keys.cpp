// The key formats of the symmetric ciphers.

#include "frame/objects.h"

namespace Toolkit {
namespace {

constexpr uint32_t kRaw24Length = 24;

int SetRaw(CryptoKey& key, const void* parameter) {
  CryptoItem item = *static_cast<const CryptoItem*>(parameter);
  if (!item.data && item.length != 0) return kCryptoNullPointer;
  if (!key.memory.Adopt(item)) return kCryptoNoMemory;
  return key.Add(Descriptor::KeyFormatRaw, key.memory.New(item));
}

// Stored as a raw item, which then serves both formats.
int SetRaw24(CryptoKey& key, const void* parameter) {
  const CryptoItem item = {static_cast<const uint8_t*>(parameter), kRaw24Length};
  return SetRaw(key, &item);
}

int DeriveRaw24(CryptoKey& key, const void*& data) {
  TOOLKIT_TRY(key.Fetch(Descriptor::KeyFormatRaw, data));
  const CryptoItem& item = *static_cast<const CryptoItem*>(data);
  data = item.data;
  return item.length == kRaw24Length ? kCryptoOk : kCryptoWrongKeyFormat;
}

}  // namespace

const CryptoKeyFormat Descriptor::KeyFormatRaw = {.set = SetRaw};
const CryptoKeyFormat Descriptor::KeyFormatRaw24 = {.set = SetRaw24, .derive = DeriveRaw24};

}  // namespace Toolkit
