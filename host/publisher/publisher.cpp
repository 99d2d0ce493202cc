#include "vxhost/publisher.h"

#include <fmt/core.h>

#include "vxplatform/files/file_system.h"
#include "vxtools/config/product_files.h"
#include "vxtools/secure/secure_content.h"
#include "vxtools/secure/support/key.h"
#include "vxtools/secure/support/printable.h"
#include "vxtools/secure/support/randgen.h"

namespace Host {

bool InstallProductKey(const char* publicKeyFile) {
  SCE::Buffer key = SCE::Decode::Run(SCE::ReadKeyFile(publicKeyFile));
  // Encoded afresh, the text is rid of any line ends.
  const auto shares =
      SCE::secretSplitter::Split(SCE::Encode(key).Result(), std::size(kProductKeyShareSettings));
  if (shares.empty() || !SCE::Key(SCE::KeyFormat::kRSAPublicBER, std::move(key)).IsReady()) return false;

  for (size_t i = 0; i < shares.size(); ++i) {
    if (!SCE::WriteSetting(kProductKeyShareSettings[i], shares[i])) return false;
  }
  return SCE::WriteSetting(SCE::kFixedVectorSetting, SCE::randgen().Generate(SCE::kFixedVectorSetting.size));
}

bool WriteProductFile(std::string_view path, std::string_view text, const char* privateKeyFile) {
  const SCE::Buffer vector = SCE::ReadSetting(SCE::kFixedVectorSetting);
  const SCE::SecureObjectPtr cipher(SCE::GetRSAAESEncryption());
  if (!vector || !cipher || text.size() > UINT32_MAX) return false;
  cipher->SetValue(SCE::kRSAKind, SCE::Kind::AlgRSAPKCS1Private);
  cipher->SetInt(SCE::kAddFlags, SCE::kProductFileFlags);
  cipher->SetInt(SCE::kKeyLength, SCE::kProductFileKeyLength);
  cipher->SetBuffer(SCE::kVector, vector.GetData(), vector.GetLength());

  uint8_t* content = nullptr;
  uint32_t length = 0;
  const SCE::Status status =
      cipher->Encrypt(text.data(), static_cast<uint32_t>(text.size()), &content, &length, privateKeyFile);
  const std::unique_ptr<uint8_t[]> owner(content);
  return status == SCE::kSuccess &&
         Platform::ReplaceFileContents(path, {reinterpret_cast<const char*>(content), length});
}

std::string CatalogText(std::span<const std::string> flavors, int productVersion) {
  constexpr size_t kFirstGroupId = 100;
  std::string text = "[[Format Info]]FormatVersion=1|";
  const auto addSection = [&](std::string_view title, size_t firstId, const auto& valueOf) {
    text += fmt::format("[[{}]]", title);
    for (size_t i = 0; i < flavors.size(); ++i) text += fmt::format("{}={}|", firstId + i, valueOf(i));
  };

  addSection("Product Caption", 1, [&](size_t i) { return flavors[i]; });
  addSection("Product Name", 1, [](size_t i) { return fmt::format("product{}", i + 1); });
  addSection("Product Version", 1, [&](size_t) { return productVersion; });
  addSection("Product Licenses", 1, [](size_t) { return 1; });
  addSection("Product Add-On", 1, [](size_t) { return 0; });
  addSection("Product Group", 1, [](size_t i) { return kFirstGroupId + i; });
  for (const char* table : {"Attribute", "Channel", "Country"}) {
    text += fmt::format("[[{0} Caption]][[{0} Name]]", table);
  }
  addSection("Group List", kFirstGroupId, [&](size_t i) { return flavors[i]; });
  return text +
         fmt::format("[[Meta Data]]Product={0}|Group={0}|Version={1}.0|", flavors.size(), productVersion);
}

}  // namespace Host
