#include "vxtools/config/installed_editions.h"

#include <ctime>
#include <memory>
#include <new>

#include "config/store/names.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/files/version_info.h"
#include "vxplatform/text/code_page.h"
#include "vxplatform/time/clock.h"
#include "vxtools/config/edition_file.h"
#include "vxtools/config/flavor_info.h"
#include "vxtools/config/store/registry_node.h"

namespace {

constexpr int kFirstVersionWithOwnExecutables = 15;
constexpr int kVersionLimit = 1000;
constexpr unsigned kEditionTextSize = 30;

// With its last separator; none when the path has no folder.
std::optional<std::string> FolderInPath(std::string_view path) {
  return std::ranges::any_of(path, Platform::IsSeparator) ? std::optional(Platform::FolderOf(path))
                                                          : std::nullopt;
}

bool HasOwnExecutable(const char* exePath, const std::string& flavor) {
  CFlavorInfo info;
  const char* suffix = nullptr;
  const auto folder = FolderInPath(exePath);
  return folder && info.GetFlavorExeSuffix(flavor.c_str(), &suffix) &&
         PathFileExistsA((*folder + "vxapp" + suffix + ".exe").c_str());
}

bool EditionFileNames(const char* exePath, const std::string& flavor) {
  char named[kEditionTextSize];
  const auto result = CAppParamUtility::ReadEditionFileFlavor(exePath, named, sizeof named, /*reload=*/true);
  return result == CAppParamUtility::kEditionFileRead && Platform::EqualIgnoringCase(named, flavor);
}

void AddFlavorsOfVersion(IVXDataNode& root, int version, bool checkExe, std::vector<std::string>& entries) {
  const std::string versionText = VersionText(version);
  DataNodePtr versionNode;
  NameList flavors;
  if (root.OpenSubNode(versionText.c_str(), kNodeRead, &versionNode) != kStoreOk) return;
  versionNode->GetChildNames(&flavors);
  for (const std::string& flavor : flavors) {
    DataNodePtr flavorNode;
    if (versionNode->OpenSubNode(flavor.c_str(), kNodeRead, &flavorNode) != kStoreOk) continue;
    if (!checkExe || CAppParamUtility::IsFlavorInstalled(flavorNode.get())) {
      entries.push_back(versionText + '-' + flavor);
    }
  }
}

CAppParamUtility::ListResult ListFlavors(int version, bool checkExe, std::vector<std::string>& entries) {
  entries.clear();
  StoreStatus status;
  const DataNodePtr root = OpenRegistryRootNode(kProductStore, kNodeRead, &status);
  if (!root) return CAppParamUtility::kNoProductStore;

  std::vector<int> versions;
  if (version >= 0) {
    versions.push_back(version);
  } else {
    NameList names;
    root->GetChildNames(&names);
    if (names.empty()) return CAppParamUtility::kNoVersions;
    for (const std::string& name : names) versions.push_back(LeadingInteger(name.c_str()));
  }
  const int64_t limit = version >= CAppParamUtility::kEveryVersion ? kVersionLimit : -int64_t{version};
  for (const int found : versions) {
    if (found >= kFirstFlavoredVersion && found < limit) AddFlavorsOfVersion(*root, found, checkExe, entries);
  }
  return entries.empty() ? CAppParamUtility::kNoFlavors : CAppParamUtility::kListed;
}

bool IsDaylightTimeNow() {
  const time_t now = Platform::UtcSeconds();
  std::tm local = {};
  return localtime_r(&now, &local) && local.tm_isdst > 0;
}

}  // namespace

bool GetCommonFilesPath(char* out) {
  *out = '\0';
  StoreStatus status;
  const DataNodePtr root = OpenRegistryRootNode(kCommonStore, kNodeRead, &status);
  const char* folder = nullptr;
  if (!root || root->GetStringValue("CommonFilesPath", &folder) != kStoreOk) return false;
  return std::string_view(folder).size() < MAX_PATH && Util::CopyText(out, MAX_PATH, folder);
}

int CAppParamUtility::GetProductMajorVersion(const char* exePath) {
  const DWORD size = IsNullOrEmpty(exePath) ? 0 : GetFileVersionInfoSizeA(exePath);
  if (size == 0) return kNoVersionInfo;
  // One byte more than asked for, so that the block ends in a NUL whatever the file holds.
  const std::unique_ptr<char[]> block(new (std::nothrow) char[size + 1]());
  if (!block) return kNoMemoryForVersionInfo;
  if (!GetFileVersionInfoA(exePath, size, block.get())) return kVersionInfoUnreadable;
  const char* text = nullptr;
  if (!VerQueryValueA(block.get(), VX_PRODUCT_VERSION_NAME, &text)) return kNoVersionInfo;
  // A sign is no digit, and a negative answer would pass for a failure.
  return Util::Trimmed(text, " ").empty() ? kNoVersionInfo : std::max(LeadingInteger(text), 0);
}

int32_t CAppParamUtility::ParseInstallTimeStamp(const char* text) {
  constexpr std::string_view kForm = "00/00/0000 00:00:00 ";
  constexpr int32_t kFirstMismatch = -104;
  const std::string_view stamp = text ? text : "";
  int32_t mismatch = kFirstMismatch;
  for (size_t i = 0; i < kForm.size(); ++i) {
    if (kForm[i] == '0') continue;
    if (i >= stamp.size() || stamp[i] != kForm[i]) return mismatch;
    --mismatch;
  }

  const auto number = [&](size_t at, size_t digits) {
    return LeadingInteger(std::string(stamp, at, digits).c_str());
  };
  int hour = number(11, 2) == 12 ? 0 : number(11, 2);
  if (Platform::EqualIgnoringCase(stamp.substr(kForm.size()), "PM")) hour = (hour + 12) % 24;
  std::tm local = {.tm_sec = number(17, 2),
                   .tm_min = number(14, 2),
                   .tm_hour = hour,
                   .tm_mday = number(3, 2),
                   .tm_mon = number(0, 2) - 1,
                   .tm_year = number(6, 4) - 1900,
                   .tm_isdst = IsDaylightTimeNow()};
  const time_t seconds = std::mktime(&local);
  return seconds >= 0 && seconds <= INT32_MAX ? static_cast<int32_t>(seconds) : -1;
}

int CAppParamUtility::CountInstalledFlavors(int version, bool checkExe) {
  std::vector<std::string> entries;
  ListFlavors(version, checkExe, entries);
  return static_cast<int>(entries.size());
}

CAppParamUtility::ListResult CAppParamUtility::GetInstalledFlavors(NameList* entries, int* longest,
                                                                   int version, bool checkExe) {
  const ListResult result = ListFlavors(version, checkExe, m_entries);
  *entries = m_entries;
  *longest = 0;
  for (const std::string& entry : m_entries)
    *longest = std::max(*longest, static_cast<int>(entry.size()) + 1);
  return result;
}

bool CAppParamUtility::IsFlavorInstalled(IVXDataNode* flavorNode) {
  auto* node = dynamic_cast<CVXAppParameterNode*>(flavorNode);
  const char* exePath = nullptr;
  if (!node || node->GetStringValue("Path", &exePath) != kStoreOk) return false;
  const RegistryAddress& address = node->GetAddress();
  if (address.flavor.empty() || GetProductMajorVersion(exePath) != address.version) return false;
  return address.version >= kFirstVersionWithOwnExecutables ? HasOwnExecutable(exePath, address.flavor)
                                                            : EditionFileNames(exePath, address.flavor);
}

CAppParamUtility::EditionFileResult CAppParamUtility::ReadEditionFileFlavor(const char* exePath, char* out,
                                                                            unsigned outSize, bool reload) {
  Util::CopyText(out, outSize, "");
  if (outSize < kEditionTextSize) return kNoRoomForFlavor;
  const auto folder = FolderInPath(exePath ? exePath : "");
  if (!folder) return kNoFolderInPath;
  const std::string_view flavor = GetEditionFileFlavor((*folder + "vxedition.dat").c_str(), reload);
  if (flavor.size() >= outSize) return kNoRoomForFlavor;
  Util::CopyText(out, outSize, flavor);
  return kEditionFileRead;
}
