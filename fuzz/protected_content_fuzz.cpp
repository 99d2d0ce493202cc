// Content for the secure content engine. The first byte chooses the scheme, and the next two how many of the
// bytes that follow are the text of an RSA key, or with the first byte's top bit three shares of it.
#include <memory>
#include <string>

#include "fuzzer.h"
#include "vxtools/secure/secure_content.h"
#include "vxtools/secure/secure_settings.h"

namespace {

constexpr uint8_t kKeyInShares = 0x80;

void WriteSettings() {
  for (const auto& setting :
       {SCE::kFixedVectorSetting, SCE::kPassphraseSaltSetting, SCE::kPassphraseTailSetting}) {
    const std::string bytes(setting.size, 's');
    Check(SCE::WriteSetting(setting, SCE::Buffer(SCE::AsBytes(bytes.data(), setting.size))),
          "a setting is stored");
  }
}

void GiveShares(SCE::SecureProperty& bag, std::string_view shares) {
  constexpr int kShares = 3;
  const auto length = static_cast<uint32_t>(shares.size() / kShares);
  for (int i = 0; i < kShares; ++i) {
    bag.SetProperty(SCE::kPublicShare1 + i, shares.data() + i * length, length);
    bag.SetProperty(SCE::kPrivateShare1 + i, shares.data() + i * length, length);
  }
}

}  // namespace

void FuzzOne(std::string_view input) {
  constexpr uint32_t kSchemes[] = {SCE::kSchemeFromHead,    SCE::kSchemePKCS1Printable,
                                   SCE::kSchemeProductFile, SCE::kSchemePrintableOnly,
                                   SCE::kSchemeBareAES,     SCE::kSchemeBareOAEP};
  [[maybe_unused]] static const bool isSetUp = (WriteSettings(), true);
  const uint8_t choice = TakeByte(input);
  SCE::SecureProperty bag(kSchemes[choice % kKeyInShares % std::size(kSchemes)], /*headVersion=*/1);
  size_t keyLength = TakeByte(input);
  keyLength += TakeByte(input) << 8;
  const std::string_view key = input.substr(0, keyLength), content = input.substr(key.size());
  bag.SetProperty(SCE::kVector, "vector", 6);
  bag.SetProperty(SCE::kKeyText, "key", 3);
  if (choice & kKeyInShares) {
    GiveShares(bag, key);
  } else {
    bag.SetProperty(SCE::kRSAKeyText, key.data(), static_cast<uint32_t>(key.size()));
  }

  char* text = nullptr;
  const SCE::Status status = SCE::SecureContentEngine::GetInstance()->Decrypt(
      bag, content.data(), static_cast<uint32_t>(content.size()), &text, nullptr);
  const std::unique_ptr<char[]> owner(text);
  Check((status == SCE::kSuccess) == (text != nullptr), "a text comes with success, and only with it");
}
