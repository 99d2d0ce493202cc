#include "support/product_files.h"

#include <fmt/core.h>

#include <stdexcept>

#include "support/folders.h"
#include "support/shell.h"
#include "vxhost/publisher.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/config/product_files.h"

namespace Support {

KeyFiles::KeyFiles(std::string_view name, int bits)
    : pem(ScratchPath(name) + ".pem"),
      privateText(ScratchPath(name) + ".private"),
      publicText(ScratchPath(name) + ".public") {
  RunShell(
      fmt::format("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:{0} -out '{1}' && "
                  "openssl pkcs8 -topk8 -nocrypt -in '{1}' -outform DER | openssl base64 -A >'{2}' && "
                  "openssl pkey -in '{1}' -pubout -outform DER | openssl base64 -A >'{3}'",
                  bits, pem, privateText, publicText));
}

void WriteProtectedFile(std::string_view path, std::string_view text) {
  static const KeyFiles key("vendor");
  static const bool isInstalled = Host::InstallProductKey(key.publicText.c_str());
  if (!isInstalled || !Platform::CreateFolders(Platform::FolderOf(path)) ||
      !Host::WriteProductFile(path, text, key.privateText.c_str())) {
    throw std::runtime_error(fmt::format("cannot write the protected file {}", path));
  }
}

void InstallCatalog(const std::vector<std::string>& flavors, std::string_view folder) {
  WriteProtectedFile(fmt::format("{}/{}", folder.empty() ? "." : folder, kCatalogFileName),
                     Host::CatalogText(flavors, /*productVersion=*/29));
}

}  // namespace Support
