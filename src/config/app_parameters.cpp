#include "vxtools/config/app_parameters.h"

#include <algorithm>

#include "vxbasekit/profile.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/files/version_info.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/config/flavor_info.h"
#include "vxtools/config/imports/capset_edition.h"
#include "vxtools/config/installed_editions.h"
#include "vxtools/config/store/registry_node.h"
#include "vxtools/config/store/xml_node.h"
#include "vxtools/core/ini_files.h"

using Util::TString;

namespace {

// ---- Choosing the flavor

constexpr size_t kLongestFlavor = 261;
constexpr char kFlavorSection[] = "FLAVOR";
constexpr char kLastFlavorKey[] = "LastFlavorID";

TString& CommandLineFlavor() {
  static TString flavor;
  return flavor;
}

class InstalledFlavors {
 public:
  explicit InstalledFlavors(int version) {
    CAppParamUtility utility;
    NameList entries;
    int longest = 0;
    utility.GetInstalledFlavors(&entries, &longest, version);
    for (const std::string& entry : entries) m_names.push_back(entry.substr(entry.find('-') + 1));
  }

  bool Has(std::string_view flavor) const {
    const auto matches = [&](const std::string& name) {
      return Util::CompareStrings(name, flavor, Util::kIgnoreCase) == 0;
    };
    return !flavor.empty() && flavor.size() <= kLongestFlavor && std::ranges::any_of(m_names, matches);
  }

 private:
  std::vector<std::string> m_names;
};

std::string Canonical(std::string_view path) { return Platform::NativePath(Platform::FullPath(path)); }

// Not positive when the flavor was installed with another executable, or at no known time.
int32_t InstallTime(int version, const std::string& flavor, const std::string& exePath) {
  StoreStatus status;
  const DataNodePtr node = OpenRegistryFlavorNode(kProductStore, version, flavor.c_str(), kNodeRead, &status);
  const char* text = nullptr;
  if (!node || node->GetStringValue("Path", &text) != kStoreOk) return 0;
  if (!Platform::EqualIgnoringCase(Canonical(text), exePath)) return 0;
  if (node->GetStringValue("InstallTimeStamp", &text) != kStoreOk) return 0;
  return CAppParamUtility::ParseInstallTimeStamp(text);
}

std::string LatestInstallation(int version, const InstalledFlavors& installed, const std::string& exePath) {
  StoreStatus status;
  const DataNodePtr node = OpenRegistryVersionNode(kProductStore, version, kNodeRead, &status);
  NameList flavors;
  if (node) node->GetChildNames(&flavors);

  std::string latest;
  int32_t latestTime = 0;
  for (const std::string& flavor : flavors) {
    const int32_t time = installed.Has(flavor) ? InstallTime(version, flavor, exePath) : 0;
    if (time <= latestTime) continue;
    latest = flavor;
    latestTime = time;
  }
  return latest;
}

// Empty when no rule finds one.
std::string ChooseFlavor(int version, const std::string& exePath) {
  const InstalledFlavors installed(version);

  std::string asked(CommandLineFlavor());
  for (char& c : asked) c = Platform::ToLower(c);
  if (installed.Has(asked)) return asked;

  char lastUsed[kLongestFlavor + 1];
  _UtilGetPrivateProfileString(kFlavorSection, kLastFlavorKey, "", lastUsed, sizeof lastUsed,
                               GetVXDataIniFileName());
  if (installed.Has(lastUsed)) return lastUsed;

  return LatestInstallation(version, installed, exePath);
}

StoreStatus StatusOfVersion(int major) {
  switch (major) {
    case CAppParamUtility::kNoVersionInfo: return kStoreInvalidArgument;
    case CAppParamUtility::kVersionInfoUnreadable: return kStoreVersionUnreadable;
    case CAppParamUtility::kNoMemoryForVersionInfo: return kStoreOutOfMemory;
    // Version 0 gets by here, and then has no flavor.
    default: return major > 0 && major < kFirstFlavoredVersion ? kStoreKeyNotFound : kStoreOk;
  }
}

// ---- Reaching a node

struct NodeRequest {
  eVXMainKeyTag store;
  eVXLevelTag level;
  int version;
  const char* flavor;
  const CString* branch;
  eVXNodeAccessPermissionTag access;
  bool create = false;
};

// The two kinds of store have makers of the same shape.
struct NodeMakers {
  decltype(&OpenXMLRootNode) openRoot;
  decltype(&OpenXMLVersionNode) openVersion;
  decltype(&OpenXMLFlavorNode) openFlavor;
  decltype(&CreateXMLRootNode) createRoot;
  decltype(&CreateXMLVersionNode) createVersion;
  decltype(&CreateXMLFlavorNode) createFlavor;
};

constexpr NodeMakers kRegistryMakers = {OpenRegistryRootNode,      OpenRegistryVersionNode,
                                        OpenRegistryFlavorNode,    CreateRegistryRootNode,
                                        CreateRegistryVersionNode, CreateRegistryFlavorNode};
constexpr NodeMakers kXmlMakers = {OpenXMLRootNode,   OpenXMLVersionNode,   OpenXMLFlavorNode,
                                   CreateXMLRootNode, CreateXMLVersionNode, CreateXMLFlavorNode};

DataNodePtr NodeAtLevel(const NodeRequest& request, StoreStatus* status) {
  const auto& [store, level, version, flavor, branch, access, create] = request;
  const NodeMakers& makers = IsRegistryStore(store) ? kRegistryMakers : kXmlMakers;
  switch (level) {
    case kRootLevel:
      if (create) return makers.createRoot(store, access, nullptr, nullptr, status);
      return makers.openRoot(store, access, status);
    case kVersionLevel:
      if (create) return makers.createVersion(store, version, access, nullptr, nullptr, status);
      return makers.openVersion(store, version, access, status);
    case kFlavorLevel:
      if (create) return makers.createFlavor(store, version, flavor, access, nullptr, nullptr, status);
      return makers.openFlavor(store, version, flavor, access, status);
    default: *status = kStoreInvalidArgument; return nullptr;
  }
}

DataNodePtr ObtainNode(const NodeRequest& request, StoreStatus* status) {
  DataNodePtr node = NodeAtLevel(request, status);
  if (!node || !request.branch || request.branch->IsEmpty()) return node;
  if (request.level != kFlavorLevel && !IsCommonStore(request.store)) {
    *status = kStoreBranchNotAllowed;
    return nullptr;
  }
  if (request.create) return node->CreateChild(*request.branch, request.access, status, nullptr, nullptr);
  return node->OpenChild(*request.branch, request.access, status);
}

// Runs `use` on the requested node, unless `status` is a failure already.
template <typename Use>
HRESULT WithNode(StoreStatus status, const NodeRequest& request, Use use) {
  const DataNodePtr node = status == kStoreOk ? ObtainNode(request, &status) : nullptr;
  return StoreStatusToResult(node ? use(*node) : status);
}

}  // namespace

CAppParameters& CAppParameters::Instance() {
  static CAppParameters instance;
  return instance;
}

CAppParameters::CAppParameters() {
  const std::string exePath = Canonical(Platform::ExecutablePath());
  const int major = CAppParamUtility::GetProductMajorVersion(exePath.c_str());
  m_status = StatusOfVersion(major);
  if (m_status != kStoreOk) return;
  m_version = major;

  CFlavorInfo info;
  m_flavor = ChooseFlavor(m_version, exePath);
  if (m_flavor.empty()) m_status = kStoreBadFlavor;
  if (const char* stratum = nullptr; info.GetFlavorStratum(m_flavor.c_str(), &stratum)) m_stratum = stratum;
}

void CAppParameters::SetFlavorFromCommandLine(const TString& flavor) { CommandLineFlavor() = flavor; }

void CAppParameters::SaveLastFlavorID() const {
  _UtilWritePrivateProfileString(kFlavorSection, kLastFlavorKey, GetFlavor(), GetVXDataIniFileName());
}

TString CAppParameters::GetCurrentFlavor() const { return Capset::GetFlavor(); }

HRESULT CAppParameters::ReadValueData(eVXMainKeyTag store, eVXLevelTag level, int version, CString flavor,
                                      CString name, CString& value, const CString* branch,
                                      eVXNodeAccessPermissionTag access) const {
  return WithNode(m_status, {store, level, version, flavor, branch, access}, [&](IVXDataNode& node) {
    const char* text = nullptr;
    const StoreStatus status = node.GetStringValue(name, &text);
    if (status == kStoreOk) value = text;
    return status;
  });
}

HRESULT CAppParameters::ReadValueData(eVXMainKeyTag store, eVXLevelTag level, CString name, CString& value,
                                      const CString* branch, eVXNodeAccessPermissionTag access) const {
  return ReadValueData(store, level, m_version, GetFlavor(), std::move(name), value, branch, access);
}

HRESULT CAppParameters::ReadValueData(eVXMainKeyTag store, eVXLevelTag level, CString name, int& value,
                                      const CString* branch, eVXNodeAccessPermissionTag access) const {
  return WithNode(m_status, {store, level, m_version, GetFlavor(), branch, access},
                  [&](IVXDataNode& node) { return node.GetIntValue(name, &value); });
}

HRESULT CAppParameters::WriteValueData(eVXMainKeyTag store, eVXLevelTag level, CString name, CString value,
                                       const CString* branch) const {
  return WithNode(m_status, {store, level, m_version, GetFlavor(), branch, kNodeReadWrite, /*create=*/true},
                  [&](IVXDataNode& node) { return node.SetStringValue(name, value); });
}

HRESULT CAppParameters::WriteValueData(eVXMainKeyTag store, eVXLevelTag level, CString name, int value,
                                       const CString* branch) const {
  return WithNode(m_status, {store, level, m_version, GetFlavor(), branch, kNodeReadWrite, /*create=*/true},
                  [&](IVXDataNode& node) { return node.SetIntValue(name, value); });
}

HRESULT CAppParameters::DeleteValueNameData(eVXMainKeyTag store, eVXLevelTag level, CString name,
                                            const CString* branch) const {
  return WithNode(m_status, {store, level, m_version, GetFlavor(), branch, kNodeAllAccess},
                  [&](IVXDataNode& node) { return node.DeleteValue(name); });
}

TString AddFlavorDirectory(const char* path) { return AddFlavorDirectoryRight(path, /*trail=*/false); }

TString AddFlavorDirectoryLeft(const char* name, bool lead) {
  return TString(lead ? "\\" : "") + CAppParameters::Instance().GetFlavor() + "\\" + TString(name);
}

TString AddFlavorDirectoryRight(const char* path, bool trail) {
  return TString(path) + "\\" + CAppParameters::Instance().GetFlavor() + (trail ? "\\" : "");
}

TString AddFlavorExtension(const char* name) {
  return TString(name) + "_" + CAppParameters::Instance().GetFlavor();
}

TString AddStratumExtension(const char* name) {
  return TString(name) + "_" + CAppParameters::Instance().GetStratum();
}

HRESULT GetPathFromRegistry(const char* valueName, char* out, int outSize) {
  if (!out || outSize <= 0) return E_FAIL;
  *out = '\0';
  CString path;
  const HRESULT result =
      CAppParameters::Instance().ReadValueData(kProductStore, kFlavorLevel, valueName, path);
  if (path.IsEmpty() || path.GetLength() >= outSize) return E_FAIL;
  Util::CopyText(out, static_cast<size_t>(outSize), path.View());
  return result;
}
