/*
 * Parses signed messages and turns libcrypto's names, serial numbers and object ids into values
 * that can be compared and kept.
 */
#include "trust/libcrypto.h"

#include <algorithm>

namespace Platform {
namespace {

// Filling up to a multiple of eight takes seven bytes at most: 1017 bytes grow to 1024.
constexpr size_t kMaxFilling = 7;

std::vector<BYTE> Encoded(const auto* object, auto encode) {
  // The first call, without a buffer, only measures; an error gives no bytes. The second moves the
  // pointer it is given, hence the copy in `out`.
  std::vector<BYTE> bytes(std::max(encode(object, nullptr), 0));
  if (BYTE* out = bytes.data()) encode(object, &out);
  return bytes;
}

CERT_ISSUER_SERIAL_NUMBER IdOf(const X509_NAME* issuer, const ASN1_INTEGER* serialNumber) {
  return {Encoded(issuer, i2d_X509_NAME), Encoded(serialNumber, i2d_ASN1_INTEGER)};
}

}  // namespace

OwnedMessage ParseSignedMessage(std::span<const BYTE> bytes) {
  if (bytes.empty()) return nullptr;
  const BYTE* next = bytes.data();
  // Moves `next` past the message, which shows where the filling begins.
  OwnedMessage message(d2i_PKCS7(nullptr, &next, std::ssize(bytes)));
  if (!message || !PKCS7_type_is_signed(message.get()) || !message->d.sign) return nullptr;

  // No digest covers what follows the message, so nothing may hide there.
  const auto filling = bytes.subspan(next - bytes.data());
  const bool isBlank = std::ranges::all_of(filling, [](BYTE byte) { return byte == 0; });
  return filling.size() <= kMaxFilling && isBlank ? std::move(message) : nullptr;
}

CERT_ISSUER_SERIAL_NUMBER IdOf(const X509& certificate) {
  return IdOf(X509_get_issuer_name(&certificate), X509_get0_serialNumber(&certificate));
}

CERT_ISSUER_SERIAL_NUMBER IdOf(const PKCS7_SIGNER_INFO& signer) {
  return IdOf(signer.issuer_and_serial->issuer, signer.issuer_and_serial->serial);
}

std::string TextOf(const ASN1_OBJECT* objectId) {
  constexpr int kAsNumbers = 1;
  std::string text(std::max(OBJ_obj2txt(nullptr, 0, objectId, kAsNumbers), 0), '\0');
  // The size passed includes the NUL, which lands on the string's own terminator.
  OBJ_obj2txt(text.data(), static_cast<int>(text.size()) + 1, objectId, kAsNumbers);
  return text;
}

}  // namespace Platform
