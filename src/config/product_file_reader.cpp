#include "config/product_file_reader.h"

#include "vxtools/config/product_files.h"
#include "vxtools/secure/secure_content.h"

ProductFileText ReadProductFile(const char* path) {
  uint32_t length = 0;
  const std::unique_ptr<char[]> content(ReadSecureFile(path, &length));
  if (!content) return {};

  SCE::SecureProperty bag(SCE::kSchemeProductFile, /*headVersion=*/1);
  int property = SCE::kPublicShare1;
  for (const SCE::Setting& setting : kProductKeyShareSettings) {
    const SCE::Buffer share = SCE::ReadSetting(setting);
    bag.SetProperty(property++, share.GetData(), share.GetLength());
  }

  char* text = nullptr;
  if (auto* engine = SCE::SecureContentEngine::GetInstance()) {
    engine->Decrypt(bag, content.get(), length, &text, nullptr);
    SCE::SecureContentEngine::ReleaseInstance();
  }
  return {true, std::unique_ptr<char[]>(text)};
}
