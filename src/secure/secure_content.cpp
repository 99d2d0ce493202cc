#include "vxtools/secure/secure_content.h"

#include <string.h>

#include <algorithm>
#include <new>
#include <optional>

#include "secure/private_objects.h"
#include "secure/support/whole_file.h"
#include "vxtools/secure/secure_settings.h"
#include "vxtools/secure/support/printable.h"
#include "vxtools/secure/version_signature.h"

namespace SCE {
namespace {

constexpr Property kProperties[] = {kVector,        kKeyText,       kPublicShare1,
                                    kPublicShare2,  kPublicShare3,  kPrivateShare1,
                                    kPrivateShare2, kPrivateShare3, kRSAKeyText};

struct Scheme {
  uint32_t id;
  SecureObjectPtr (*make)();
  Kind rsaKind;
  uint32_t flags;
};

constexpr uint32_t kSigned = kHasHead | kPrintable | kCheckDigest;
constexpr uint32_t kSealed = kSigned | kCipherBody;

constexpr Scheme kSchemes[] = {
    {kSchemePKCS1Signed, MakeRSAEncryption, Kind::AlgRSAPKCS1Public, kSigned},
    {kSchemeOAEPSigned, MakeRSAEncryption, Kind::AlgRSAOAEPPrivate, kSigned},
    {kSchemeOAEPWithDigest, MakeRSAEncryption, Kind::AlgRSAOAEPPrivate, kSealed},
    {kSchemePKCS1WithDigest, MakeRSAEncryption, Kind::AlgRSAPKCS1Public, kSealed},
    {kSchemePKCS1Printable, MakeRSAEncryption, Kind::AlgRSAPKCS1Public, kPrintable | kCipherBody},
    {kSchemeAESSigned, MakeAESEncryption, Kind::kNone, kSigned},
    {kSchemeAESWithDigest, MakeAESEncryption, Kind::kNone, kSealed},
    {kSchemePassphraseSigned, MakeAESEncryption, Kind::kNone, kSigned | kKeyIsPassphrase},
    {kSchemePassphraseWithDigest, MakeAESEncryption, Kind::kNone, kSealed | kKeyIsPassphrase},
    {kSchemeOAEPWithAES, MakeRSAAESEncryption, Kind::AlgRSAOAEPPrivate, kSealed},
    {kSchemePrintableOnly, MakeRFC1113Encode, Kind::kNone, 0},
    {kSchemeBareAES, MakeAESEncryption, Kind::kNone, kCipherBody},
    {kSchemeBareOAEP, MakeRSAEncryption, Kind::AlgRSAOAEPPrivate, kCipherBody},
    {kSchemeProductFile, MakeRSAAESEncryption, Kind::AlgRSAPKCS1Public, kProductFileFlags},
};

std::unique_ptr<SecureContentEngine> engine;

const Scheme* FindScheme(uint32_t id) {
  const auto* found = std::ranges::find(kSchemes, id, &Scheme::id);
  return found != std::end(kSchemes) ? found : nullptr;
}

// The head in printable form, or else as it is stored.
std::optional<SecureVersionSignature> ReadVersionHead(Bytes content) {
  constexpr size_t kSize = SecureVersionSignature::kStoredSize;
  const Buffer decoded = Decode::Run(Buffer(content.first(std::min(content.size(), PrintableLength(kSize)))));
  const Bytes head = decoded ? decoded.View() : content;
  if (head.size() < kSize) return std::nullopt;
  return SecureVersionSignature(head.first<kSize>());
}

bool IsPresent(const Buffer& property) {
  return std::ranges::any_of(property.View(), [](uint8_t byte) { return byte != 0; });
}

// A new array with the bytes and a NUL; null when memory is short.
char* NewText(const Buffer& bytes) {
  char* text = new (std::nothrow) char[size_t{bytes.GetLength()} + 1];
  if (text) *std::ranges::copy(bytes.Text(), text).out = '\0';
  return text;
}

}  // namespace

void SecureProperty::SetProperty(int number, const void* data, uint32_t length) {
  if (std::ranges::count(kProperties, number) != 0) m_properties[number] = Buffer(AsBytes(data, length));
}

void SecureProperty::Wipe() {
  for (Buffer& property : m_properties) {
    if (property) explicit_bzero(property.GetData(), property.GetCapacity());
    property.SetLength(0);
  }
  m_modulusBits = 0;
}

SecureContentEngine* SecureContentEngine::GetInstance() {
  if (!engine) engine.reset(new (std::nothrow) SecureContentEngine);
  return engine.get();
}

void SecureContentEngine::ReleaseInstance() { engine.reset(); }

Status SecureContentEngine::Decrypt(SecureProperty& bag, const void* content, uint32_t contentLength,
                                    char** text, const char* keyFileName) {
  Buffer plaintext;
  const Status status = DecryptToBuffer(bag, AsBytes(content, contentLength), plaintext, keyFileName);
  if (status != kSuccess) return status;
  char* copy = NewText(plaintext);
  if (!copy) return kOutOfMemory;
  *text = copy;
  return kSuccess;
}

Status SecureContentEngine::DecryptToBuffer(SecureProperty& bag, Bytes content, Buffer& plaintext,
                                            const char* keyFileName) {
  const SecureObjectPtr object = CreateSecureObject(bag, content);
  if (!object) return kNoScheme;

  uint8_t* array = nullptr;
  uint32_t length = 0;
  const Status status =
      object->Decrypt(content.data(), static_cast<uint32_t>(content.size()), &array, &length, keyFileName);
  if (status != kSuccess) return status;

  plaintext = Buffer(Bytes(array, length));
  explicit_bzero(array, length);
  delete[] array;
  return plaintext ? kSuccess : kOutOfMemory;
}

SecureObjectPtr SecureContentEngine::CreateSecureObject(SecureProperty& bag, Bytes content) {
  const Scheme* scheme = ResolveScheme(bag, content) ? FindScheme(bag.m_scheme) : nullptr;
  // An object of its own: the class's live one may be a caller's, with a configuration of its own.
  SecureObjectPtr object = scheme ? scheme->make() : nullptr;
  if (!object || scheme->id == kSchemePrintableOnly) return object;

  const bool isProductFile = scheme->id == kSchemeProductFile;
  if (isProductFile) bag.m_properties[kVector] = ReadSetting(kFixedVectorSetting);
  object->SetValue(kRSAKind, scheme->rsaKind);
  object->SetInt(kAddFlags, scheme->flags);
  PassProperties(*object, bag);
  if (isProductFile) object->SetInt(kKeyLength, kProductFileKeyLength);
  return object;
}

// Content may choose only among the schemes that have a head. The others check no digest, or not even a key,
// so anybody could make content that opens. A refused choice must not stay in the bag for the next call
// either.
bool SecureContentEngine::ResolveScheme(SecureProperty& bag, Bytes content) {
  if (bag.m_scheme != kSchemeFromHead) return true;
  const auto head = ReadVersionHead(content);
  const Scheme* scheme = head ? FindScheme(head->GetScheme()) : nullptr;
  if (!scheme || !(scheme->flags & kHasHead)) return false;
  bag.m_scheme = scheme->id;
  return true;
}

void SecureContentEngine::PassProperties(ISecureObject& object, SecureProperty& bag) {
  object.SetInt(kSchemeAndVersion, bag.m_scheme, bag.m_headVersion);
  object.SetInt(kModulusBits, bag.m_modulusBits);
  if (const uint32_t length = bag.m_properties[kKeyText].GetLength()) object.SetInt(kKeyLength, length);
  for (const Property number : kProperties) {
    const Buffer& property = bag.m_properties[number];
    if (IsPresent(property)) object.SetBuffer(number, property.GetData(), property.GetLength());
  }
  bag.Wipe();
}

}  // namespace SCE

char* ReadSecureFile(const char* path, uint32_t* length) {
  const SCE::Buffer content = SCE::ReadWholeFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
  char* copy = content ? SCE::NewText(content) : nullptr;
  *length = copy ? content.GetLength() : 0;
  return copy;
}
