// Content for the secure content engine. The first byte chooses the scheme, and the next two how many of the
// bytes that follow are the text of an RSA key.
#include <memory>

#include "fuzzer.h"
#include "vxtools/secure/secure_content.h"

void FuzzOne(std::string_view input) {
  constexpr uint32_t kSchemes[] = {SCE::kSchemeFromHead,    SCE::kSchemePKCS1Printable,
                                   SCE::kSchemeProductFile, SCE::kSchemePrintableOnly,
                                   SCE::kSchemeBareAES,     SCE::kSchemeBareOAEP};
  SCE::SecureProperty bag(kSchemes[TakeByte(input) % std::size(kSchemes)], /*headVersion=*/1);
  size_t keyLength = TakeByte(input);
  keyLength += TakeByte(input) << 8;
  const std::string_view key = input.substr(0, keyLength), content = input.substr(key.size());
  bag.SetProperty(SCE::kVector, "vector", 6);
  bag.SetProperty(SCE::kKeyText, "key", 3);
  bag.SetProperty(SCE::kRSAKeyText, key.data(), static_cast<uint32_t>(key.size()));

  char* text = nullptr;
  const SCE::Status status = SCE::SecureContentEngine::GetInstance()->Decrypt(
      bag, content.data(), static_cast<uint32_t>(content.size()), &text, nullptr);
  const std::unique_ptr<char[]> owner(text);
  Check((status == SCE::kSuccess) == (text != nullptr), "a text comes with success, and only with it");
}
