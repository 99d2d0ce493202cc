#include "vxhost/installation.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "publisher/common_files.h"
#include "vxhost/publisher.h"
#include "vxplatform/files/data_folders.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/files/version_info.h"
#include "vxplatform/text/code_page.h"
#include "vxplatform/time/time_zone.h"
#include "vxtools/config/flavor_info.h"
#include "vxtools/config/installed_editions.h"
#include "vxtools/config/product_catalog.h"
#include "vxtools/config/product_files.h"
#include "vxtools/config/store/registry_node.h"

namespace Host {
namespace {

constexpr int kProductKeyBits = 1024;
constexpr char kCommonFilesPathValue[] = "CommonFilesPath";

// An installation takes a fraction of a second. One that keeps the others waiting for this long has hung, or
// is no installation at all but somebody else's lock.
constexpr DWORD kInstallationPatienceMilliseconds = 5'000;

// ---- A key for one catalogue

// The two halves of a new RSA key, as the printable texts that the key files hold.
struct KeyTexts {
  std::string publicText, privateText;

  KeyTexts() = default;
  KeyTexts(const KeyTexts&) = delete;
  KeyTexts& operator=(const KeyTexts&) = delete;
  ~KeyTexts() { OPENSSL_cleanse(privateText.data(), privateText.size()); }
};

// `der` is wiped once it is encoded.
std::string Printable(std::vector<unsigned char>& der) {
  std::string text(4 * ((der.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), der.data(),
                                     static_cast<int>(der.size()));
  OPENSSL_cleanse(der.data(), der.size());
  text.resize(length < 0 ? 0 : static_cast<size_t>(length));
  return text;
}

template <typename Encode>
std::optional<std::string> Der(Encode encode) {
  const int size = encode(nullptr);
  if (size <= 0) return std::nullopt;
  std::vector<unsigned char> der(static_cast<size_t>(size));
  unsigned char* end = der.data();
  if (encode(&end) != size) return std::nullopt;
  return Printable(der);
}

bool MakeProductKey(KeyTexts* texts) {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(kProductKeyBits), EVP_PKEY_free);
  if (!key) return false;
  const std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> privateKey(
      EVP_PKEY2PKCS8(key.get()), PKCS8_PRIV_KEY_INFO_free);
  if (!privateKey) return false;
  auto publicText = Der([&](unsigned char** out) { return i2d_PUBKEY(key.get(), out); });
  auto privateText = Der([&](unsigned char** out) { return i2d_PKCS8_PRIV_KEY_INFO(privateKey.get(), out); });
  if (!publicText || !privateText) return false;
  texts->publicText = std::move(*publicText);
  texts->privateText = std::move(*privateText);
  return true;
}

// A folder that only this user can enter, for the key files while the catalogue is written. Its files go
// with it.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    std::string pattern = (temporary / "vxkey.XXXXXX").string();
    if (!error && mkdtemp(pattern.data())) m_path = std::move(pattern);
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  bool IsMade() const { return !m_path.empty(); }

  // The path of the new file, or empty.
  std::string Write(const char* name, std::string_view text) const {
    const std::string path = m_path + '/' + name;
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) return "";
    const bool isWritten = ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(file) == 0 && isWritten ? path : "";
  }

 private:
  std::string m_path;
};

// ---- The catalogue

// The flavors that the catalogue in use lists, if one can be opened, and `flavor`.
std::vector<std::string> FlavorsWith(const std::string& flavor) {
  std::vector<std::string> flavors = {flavor};
  const char** names = nullptr;
  int count = 0;
  if (!CFlavorInfo::GetGroupList(&names, &count)) return flavors;
  for (int i = 0; i < count; ++i) {
    if (names[i] && *names[i] && !Platform::EqualIgnoringCase(names[i], flavor)) {
      flavors.emplace_back(names[i]);
    }
  }
  return flavors;
}

bool PublishCatalog(const std::string& flavor, int version) {
  const std::optional<std::string> folder = CommonFilesFolder();
  if (!folder || !Platform::CreateFolders(*folder)) return false;

  KeyTexts key;
  const PrivateFolder keyFolder;
  if (!keyFolder.IsMade() || !MakeProductKey(&key)) return false;
  const std::string publicFile = keyFolder.Write("public.key", key.publicText);
  const std::string privateFile = keyFolder.Write("private.key", key.privateText);
  const std::string catalog = *folder + "\\" + kCatalogFileName;
  if (publicFile.empty() || privateFile.empty() || !InstallProductKey(publicFile.c_str()) ||
      !WriteProductFile(catalog, CatalogText(FlavorsWith(flavor), version), privateFile.c_str())) {
    return false;
  }
  GetProductInfoCatalog(folder->c_str(), /*isFilePath=*/false, /*reload=*/true);
  return CFlavorInfo::IsKnownFlavor(flavor.c_str());
}

bool IsInCatalog(const std::string& flavor) {
  const CFlavorInfo loadsTheCatalog;
  if (CFlavorInfo::IsKnownFlavor(flavor.c_str())) return true;
  // Another installation may have published a catalogue since this process read one.
  char folder[MAX_PATH];
  if (!GetCommonFilesPath(folder)) return false;
  GetProductInfoCatalog(folder, /*isFilePath=*/false, /*reload=*/true);
  return CFlavorInfo::IsKnownFlavor(flavor.c_str());
}

// ---- The executable and its registry node

// The edition's own executable is looked for beside the one that "Path" names. A link that leads nowhere, as
// after the program was renamed, is made again.
bool PlaceEditionExecutable(const std::string& exePath, const std::string& suffix) {
  const std::filesystem::path exe(exePath);
  const std::filesystem::path edition = exe.parent_path() / ("vxapp" + suffix + ".exe");
  std::error_code error;
  if (std::filesystem::exists(edition, error)) return true;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(edition, error))) {
    std::filesystem::remove(edition, error);
  }
  std::filesystem::create_symlink(exe.filename(), edition, error);
  return !error || std::filesystem::exists(edition, error);
}

// As CAppParamUtility::ParseInstallTimeStamp reads it: "07/04/2019 01:30:00 PM".
std::string InstallTimeStampNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const int hour = now.wHour % 12 == 0 ? 12 : now.wHour % 12;
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02} {}", now.wMonth, now.wDay, now.wYear, hour,
                     now.wMinute, now.wSecond, now.wHour < 12 ? "AM" : "PM");
}

// Whether an installation of the flavor is complete, as CAppParameters will find it, without changing any of
// it.
bool IsInstalled(const std::string& flavor, int version) {
  // The flavor's node is known only once the catalogue that lists it is read.
  if (!IsInCatalog(flavor)) return false;
  StoreStatus status = kStoreOk;
  const DataNodePtr node =
      CreateRegistryFlavorNode(kProductStore, version, flavor.c_str(), kNodeRead, nullptr, nullptr, &status);
  return node && CAppParamUtility::IsFlavorInstalled(node.get());
}

bool RecordInstallation(const std::string& flavor, int version, const std::string& exePath) {
  StoreStatus status = kStoreOk;
  const DataNodePtr node = CreateRegistryFlavorNode(kProductStore, version, flavor.c_str(), kNodeReadWrite,
                                                    nullptr, nullptr, &status);
  // Checked as CAppParameters will check it, against what is on disk.
  return node && node->SetStringValue("Path", exePath.c_str()) == kStoreOk &&
         node->SetStringValue("InstallTimeStamp", InstallTimeStampNow().c_str()) == kStoreOk &&
         CAppParamUtility::IsFlavorInstalled(node.get());
}

}  // namespace

std::optional<std::string> CommonFilesFolder() {
  char folder[MAX_PATH];
  if (GetCommonFilesPath(folder)) return folder;
  std::string path =
      Platform::KnownFolderPath(Platform::KnownFolder::kCommonData) + "COMMON FILES\\DAXMOR\\SORRELMARK";
  StoreStatus status = kStoreOk;
  const DataNodePtr root = CreateRegistryRootNode(kCommonStore, kNodeReadWrite, nullptr, nullptr, &status);
  if (!root || root->SetStringValue(kCommonFilesPathValue, path.c_str()) != kStoreOk) return std::nullopt;
  return path;
}

bool InstallDevelopmentEdition(std::string_view flavorName) {
  std::string flavor(flavorName);
  for (char& c : flavor) c = Platform::ToLower(c);
  const std::string exePath = Platform::NativePath(Platform::FullPath(Platform::ExecutablePath()));
  const int version = CAppParamUtility::GetProductMajorVersion(exePath.c_str());
  const std::optional<std::string> suffix = GetExeSuffixForFlavor(flavor.c_str());
  if (version < kFirstFlavoredVersion || !kNodeVersions.Has(version) || !suffix) return false;

  // Programs started at once install one after the other: the key, the catalogue that it signs and the
  // settings are written in steps that two installations would mix. Whoever comes second finds the edition
  // installed, and keeps what it finds.
  const std::string commonData = Platform::KnownFolderPath(Platform::KnownFolder::kCommonData);
  constexpr auto kPrivate = Platform::Privacy::kPrivate;
  if (!Platform::CreateFolders(commonData, kPrivate)) return false;
  const Platform::FileLock turn(commonData + "installation", kInstallationPatienceMilliseconds, kPrivate);
  // Without a turn nothing may be written; an edition that is installed already is still installed.
  if (!turn.IsHeld()) return IsInstalled(flavor, version);

  return (IsInCatalog(flavor) || PublishCatalog(flavor, version)) &&
         PlaceEditionExecutable(exePath, *suffix) && RecordInstallation(flavor, version, exePath);
}

}  // namespace Host
