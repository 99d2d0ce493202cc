#include "vxtools/config/store/xml_reader_writer.h"

#include "config/store/names.h"
#include "config/store/xml_layout.h"
#include "vxtools/config/store/xml_data_file.h"
#include "vxtools/config/store/xml_node.h"

namespace {

constexpr size_t kLongestAddress = 1023;

// The first step may lie at any depth.
std::string AddressText(std::span<const XmlStep> steps) { return JoinSteps("/", steps); }

StoreStatus AddStepsBelowRoot(const char* branch, int version, const char* flavor, eVXLevelTag level,
                              std::vector<XmlStep>& steps) {
  if (level == kRootLevel) return kStoreOk;

  if (kAddressVersions.Has(version)) {
    steps.push_back({kVersionTag, VersionText(version)});
  } else if (flavor) {
    return kStoreBadVersion;
  }
  if (level == kVersionLevel) return kStoreOk;

  if (flavor) steps.push_back({kFlavorTag, flavor});
  if (level == kFlavorLevel) return flavor ? kStoreOk : kStoreBadFlavor;

  return !branch || AddNamedSteps(branch, steps) ? kStoreOk : kStoreNoNode;
}

StoreStatus BuildSteps(const char* rootName, const char* branch, int version, const char* flavor,
                       eVXLevelTag level, std::vector<XmlStep>& steps) {
  if (!rootName || !IsXmlName(rootName)) return kStoreInvalidArgument;
  steps = {{rootName}};
  const StoreStatus status = AddStepsBelowRoot(branch, version, flavor, level, steps);
  return status == kStoreOk && AddressText(steps).size() > kLongestAddress ? kStorePathTooLong : status;
}

DataNodePtr NodeOfLevel(eVXLevelTag level, eVXMainKeyTag store, int version, const char* flavor,
                        const XmlElement& element, eVXNodeAccessPermissionTag access, const char* path) {
  if (level == kRootLevel) return std::make_unique<CVXXMLBranchNode>(store, element, access, path);
  if (level != kVersionLevel && level != kFlavorLevel) {
    return std::make_unique<CVXAppXMLParameterNode>(store, element, access, path);
  }
  if (version < kFirstXmlVersion || IsCommonStore(store)) return nullptr;
  if (level == kVersionLevel)
    return std::make_unique<CVXXMLVersionNode>(store, version, element, access, path);
  return std::make_unique<CVXXMLFlavorNode>(store, version, flavor, element, access, path);
}

}  // namespace

CVXXMLDataReaderWriter::CVXXMLDataReaderWriter(eVXMainKeyTag store, eVXNodeAccessPermissionTag access)
    : m_store(store), m_access(access) {
  if (!FetchDocument(store, access)) m_lastResult = E_FAIL;
}

// False when the document is missing or out of date.
bool CVXXMLDataReaderWriter::FetchDocument(eVXMainKeyTag store, eVXNodeAccessPermissionTag access) {
  if (store != m_store) m_document.reset();
  m_store = store;
  StoreStatus status;
  return CVXXMLDataFileAccessor::GetInstance().GetDocument(&m_document, store, access, &status);
}

StoreStatus CVXXMLDataReaderWriter::SaveDocument() {
  StoreStatus status;
  CVXXMLDataFileAccessor::GetInstance().SaveFile(m_store, m_access, &status);
  return status;
}

XmlElement CVXXMLDataReaderWriter::SelectNode(std::span<const XmlStep> steps) const {
  return m_document ? m_document->SelectElement(AddressText(steps)) : XmlElement();
}

const char* CVXXMLDataReaderWriter::BuildXPath(const char* rootName, const char* branch, StoreStatus* status,
                                               int version, const char* flavor, eVXLevelTag level) {
  std::vector<XmlStep> steps;
  *status = BuildSteps(rootName, branch, version, flavor, level, steps);
  if (*status != kStoreOk) return nullptr;
  m_lastPath = AddressText(steps);
  return m_lastPath.c_str();
}

// ---- Opening and creating

DataNodePtr CVXXMLDataReaderWriter::GetNode(eVXMainKeyTag store, const char* branch,
                                            eVXNodeAccessPermissionTag access, StoreStatus* status,
                                            bool create, int version, const char* flavor, eVXLevelTag level) {
  // The address of such a version is the store's root, and deleting that node would delete every version.
  const bool wouldWrapRoot = (level == kVersionLevel && version > kAddressVersions.last) ||
                             (level >= kBranchLevel && MissesItsVersion(branch, version, flavor));
  std::vector<XmlStep> steps;
  if (GetStoreKind(store) != kXmlKind || wouldWrapRoot ||
      BuildSteps(GetXMLStoreRootName(store), branch, version, flavor, level, steps) != kStoreOk) {
    *status = kStoreNoNode;
    return nullptr;
  }
  // No node could be made of it, so nothing is made for it.
  if (level == kFlavorLevel && IsNullOrEmpty(flavor)) {
    *status = kStoreBadFlavor;
    return nullptr;
  }
  XmlElement element;
  *status = ReachElement(store, steps, access, create, element);
  if (*status != kStoreOk) return nullptr;
  DataNodePtr node = NodeOfLevel(level, store, version, flavor, element, access, AddressText(steps).c_str());
  // One that could not be made whole, such as one without a document, is not handed out.
  if (node && node->GetStatus() != kStoreOk) {
    *status = node->GetStatus();
    node.reset();
  }
  return node;
}

StoreStatus CVXXMLDataReaderWriter::ReachElement(eVXMainKeyTag store, std::span<const XmlStep> steps,
                                                 eVXNodeAccessPermissionTag access, bool create,
                                                 XmlElement& element) {
  // Only a change needs the lock: a file is replaced as a whole, so nobody ever reads half a save.
  const CXMLFileLocker lock(store, create && m_access != kNodeRead ? access : kNodeRead);
  const bool isCurrent = FetchDocument(store, access);
  element = SelectNode(steps);
  if (element) return kStoreOk;
  if (!create) return kStoreNoNode;
  if (lock.GetStatus() != kStoreOk) return lock.GetStatus();
  if (!isCurrent) return kStoreNoNode;
  try {
    element = CreateNodePath(steps);
  } catch (const _com_error& error) {
    m_lastResult = error.Error();
    lock.DropChanges();
  }
  return element ? SaveDocument() : kStoreNoNode;
}

// Builds on the deepest ancestor that is there.
XmlElement CVXXMLDataReaderWriter::CreateNodePath(std::span<const XmlStep> steps) {
  size_t present = steps.size() - 1;
  XmlElement element = present == 0 ? m_document->DocumentElement() : SelectNode(steps.first(present));
  while (!element && present > 1) element = SelectNode(steps.first(--present));
  if (!element) return {};
  for (const XmlStep& step : steps.subspan(present)) element = step.AppendTo(element);
  return element;
}

// ---- Deleting and asking

bool CVXXMLDataReaderWriter::DeleteNode(eVXMainKeyTag store, const char* branch, bool allowed,
                                        StoreStatus* status, int version, const char* flavor) {
  *status =
      allowed && m_access != kNodeRead ? RemoveElement(store, branch, version, flavor) : kStoreNotPermitted;
  return *status == kStoreOk;
}

StoreStatus CVXXMLDataReaderWriter::RemoveElement(eVXMainKeyTag store, const char* branch, int version,
                                                  const char* flavor) {
  std::vector<XmlStep> steps;
  const StoreStatus built =
      BuildSteps(GetXMLStoreRootName(store), branch, version, flavor, kFullPathLevel, steps);
  if (built != kStoreOk) return built;
  if (MissesItsVersion(branch, version, flavor)) return kStoreBadVersion;

  // The number of a registry store only says which root is meant.
  const eVXMainKeyTag fileStore = GetStoreKind(store) == kXmlKind ? store : m_store;
  const CXMLFileLocker lock(fileStore, m_access);
  if (lock.GetStatus() != kStoreOk) return lock.GetStatus();
  XmlElement element = FetchDocument(fileStore, m_access) ? SelectNode(steps) : XmlElement();
  // Where a store's root is the document's only element, it is not removed: nothing could read the rest.
  if (!element || element.IsDocumentElement()) return kStoreNoNode;
  try {
    element.Remove();
  } catch (const _com_error& error) {
    m_lastResult = error.Error();
    return kStoreNoNode;
  }
  return SaveDocument();
}

bool CVXXMLDataReaderWriter::NodeExists(eVXMainKeyTag store, const char* branch, StoreStatus* status,
                                        int version, const char* flavor) {
  std::vector<XmlStep> steps;
  *status = m_document
                ? BuildSteps(GetXMLStoreRootName(store), branch, version, flavor, kFullPathLevel, steps)
                : kStoreInvalidArgument;
  return *status == kStoreOk && SelectNode(steps);
}

std::optional<std::string> CVXXMLDataReaderWriter::GetNodeText(const char* xpath) const {
  return m_document && xpath ? m_document->SelectText(xpath) : std::nullopt;
}

bool CVXXMLDataReaderWriter::SetSelectionNamespaces(const char* namespaces) {
  if (!m_document || !namespaces) return false;
  m_lastResult = m_document->SetSelectionNamespaces(namespaces) ? S_OK : E_FAIL;
  return IsValid();
}
