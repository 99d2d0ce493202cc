#include "vxtools/config/store/xml_node.h"

#include <cstring>

#include "config/store/creation.h"
#include "config/store/names.h"
#include "config/store/xml_layout.h"
#include "vxtools/config/store/reader_writer.h"
#include "vxtools/config/store/xml_data_file.h"

namespace {

constexpr size_t kLongestNodePath = 1027;
// Below the store's root, at depth 2, each element adds at least "/a" to its address.
static_assert(2 + kLongestNodePath / 2 <= kDeepestXmlNesting, "the store could write what it cannot read");

bool IsVersionText(const char* name) {
  return name[std::strspn(name, "0123456789.")] == '\0' && kNodeVersions.Has(LeadingInteger(name));
}

std::optional<std::string> GetElementValueText(const XmlElement& element) {
  if (!element) return std::nullopt;
  if (const char* attribute = KeyAttributeOf(element.Tag())) return element.Attribute(attribute);
  return element.HasExactlyOneChildNode() ? std::optional(element.Text()) : std::nullopt;
}

void SetElementValue(XmlElement& element, const char* text) {
  if (const char* attribute = KeyAttributeOf(element.Tag())) {
    element.SetAttribute(attribute, text);
  } else {
    element.SetText(text);
  }
}

}  // namespace

CVXAppXMLParameterNode::CVXAppXMLParameterNode(eVXMainKeyTag store, const XmlElement& element,
                                               eVXNodeAccessPermissionTag access, const char* path)
    : m_store(store), m_access(access), m_element(element) {
  CVXXMLDataFileAccessor::GetInstance().GetDocument(&m_document, store, access, &m_status);
  if (m_status != kStoreOk) return;
  if (!m_document) {
    Record(kStoreNoNode);
  } else if (!path) {
    Record(kStoreInvalidArgument);
  } else if (std::strlen(path) > kLongestNodePath) {
    Record(kStorePathTooLong);
  } else {
    m_path = path;
    if (!m_element) m_element = m_document->SelectElement(m_path);
    if (!m_element) Record(kStoreNoNode);
  }
}

XmlNodeKind CVXAppXMLParameterNode::GetNodeKind() const {
  const std::string tag = m_document && m_element ? m_element.Tag() : "";
  if (tag == kVersionTag) return kXmlVersionNode;
  if (tag == kFlavorTag) return kXmlFlavorNode;
  return tag == kProductRootTag || tag == kCommonRootTag ? kXmlRootNode : kXmlPlainNode;
}

// ---- The frame of every change

template <typename Edit>
StoreStatus CVXAppXMLParameterNode::Change(Edit edit) {
  const CXMLFileLocker lock(m_store, m_access);
  if (lock.GetStatus() != kStoreOk) return Record(lock.GetStatus());
  if (!RefreshNode()) return Record(kStoreNoNode);
  try {
    return Record(edit());
  } catch (const _com_error& error) {
    SetErrorFromComError(error);
    lock.DropChanges();
    return Record(kStoreNoNode);
  }
}

bool CVXAppXMLParameterNode::RefreshNode() {
  StoreStatus status;
  if (!CVXXMLDataFileAccessor::GetInstance().GetDocument(&m_document, m_store, m_access, &status)) {
    SetErrorFromParseError();
    return false;
  }
  m_element = m_document->SelectElement(m_path);
  return static_cast<bool>(m_element);
}

StoreStatus CVXAppXMLParameterNode::Save() {
  StoreStatus status;
  // What could not be saved is not to be read back either.
  if (!CVXXMLDataFileAccessor::GetInstance().SaveFile(m_store, m_access, &status)) RefreshNode();
  return status;
}

void CVXAppXMLParameterNode::SetErrorFromComError(const _com_error& error) { m_lastErrorText = error.what(); }

void CVXAppXMLParameterNode::SetErrorFromParseError() {
  if (m_document) m_lastErrorText = m_document->ParseErrorReason();
}

// ---- From a name to an element

// Empty when the name cannot be that of a child.
std::vector<XmlStep> CVXAppXMLParameterNode::StepsToChild(const char* name) const {
  if (!m_element || IsNullOrEmpty(name)) return {};
  const std::string tag = m_element.Tag();
  if (tag == kProductRootTag && IsVersionText(name)) return {{kVersionTag, name}};
  if (tag == kVersionTag) return {{kFlavorTag, name}};
  std::vector<XmlStep> steps;
  if (!AddNamedSteps(name, steps)) steps.clear();
  return steps;
}

std::optional<std::string> CVXAppXMLParameterNode::BuildChildPath(const char* name) const {
  const auto steps = StepsToChild(name);
  std::string path = JoinSteps(m_path, steps);
  if (m_path.empty() || steps.empty() || path.size() > kLongestNodePath) return std::nullopt;
  return path;
}

XmlElement CVXAppXMLParameterNode::FindChildNode(const char* name) const {
  if (!name) return m_element;
  const auto path = BuildChildPath(name);
  return path ? m_document->SelectElement(*path) : XmlElement();
}

// In a file that was edited by hand, several elements may have this node's address. Reads look only into the
// first, so a value that went into another would be lost.
XmlElement CVXAppXMLParameterNode::FindOwnChildNode(const char* name) const {
  if (!name) return m_element;
  if (!BuildChildPath(name)) return {};
  return m_document->SelectElement(JoinSteps("(" + m_path + ")[1]", StepsToChild(name)));
}

// Null, with nothing changed, when the element cannot be made.
XmlElement CVXAppXMLParameterNode::AppendChildNode(const char* name) {
  const auto steps = StepsToChild(name);
  return steps.size() == 1 && BuildChildPath(name) ? steps.front().AppendTo(m_element) : XmlElement();
}

// ---- Values

StoreStatus CVXAppXMLParameterNode::GetStringValue(const char* name, const char** text) {
  *text = nullptr;
  if (!m_document || !m_element) return Record(kStoreNoNode);
  auto value = GetElementValueText(name ? m_element.Child(name) : m_element);
  if (!value) return Record(kStoreNoNode);
  m_lastRead = std::move(*value);
  *text = m_lastRead.c_str();
  return Record(kStoreOk);
}

StoreStatus CVXAppXMLParameterNode::GetIntValue(const char* name, int* value) {
  const char* text = nullptr;
  *value = GetStringValue(name, &text) == kStoreOk ? LeadingInteger(text) : 0;
  return m_status;
}

StoreStatus CVXAppXMLParameterNode::SetStringValue(const char* name, const char* text) {
  if (m_access == kNodeRead) return Record(kStoreNotPermitted);
  if (!text) return Record(kStoreNoText);
  return Change([&] {
    XmlElement element = FindOwnChildNode(name);
    if (!element) {
      if (GetNodeKind() == kXmlRootNode || GetNodeKind() == kXmlVersionNode) return kStoreBadValueName;
      element = AppendChildNode(name);
      if (!element) return kStoreKeyNotFound;
    }
    SetElementValue(element, text);
    return Save();
  });
}

StoreStatus CVXAppXMLParameterNode::SetIntValue(const char* name, int value) {
  return SetStringValue(name, std::to_string(value).c_str());
}

StoreStatus CVXAppXMLParameterNode::DeleteValue(const char* name) {
  if (IsNullOrEmpty(name)) return Record(kStoreBadValueName);
  if (m_access == kNodeRead) return Record(kStoreNotPermitted);
  return m_document ? SetStringValue(name, "") : Record(kStoreNoNode);
}

bool CVXAppXMLParameterNode::ValueExists(const char* name) {
  Record(m_document ? kStoreOk : kStoreNoNode);
  return m_document && !IsNullOrEmpty(name) && FindChildNode(name);
}

// ---- Names

StoreStatus CVXAppXMLParameterNode::ListChildren(std::string (XmlElement::*describe)() const,
                                                 NameList* names) {
  *names = {};
  if (!m_document || !m_element) return kStoreNoNode;
  m_names.clear();
  for (const XmlElement& child : m_element.Children()) {
    const char* attribute = KeyAttributeOf(child.Tag());
    auto name = attribute ? child.Attribute(attribute) : (child.*describe)();
    if (name) m_names.push_back(std::move(*name));
  }
  *names = m_names;
  return kStoreOk;
}

StoreStatus CVXAppXMLParameterNode::GetValueNames(NameList* names) {
  return Record(ListChildren(&XmlElement::Text, names));
}

StoreStatus CVXAppXMLParameterNode::GetChildNames(NameList* names) {
  return Record(ListChildren(&XmlElement::Tag, names));
}

// ---- The node itself, and its children

StoreStatus CVXAppXMLParameterNode::DeleteNode() {
  return Change([&] {
    if (m_element.IsDocumentElement()) return kStoreKeyNotFound;  // As if it had no parent.
    m_element.Remove();
    m_element = {};
    return Save();
  });
}

DataNodePtr CVXAppXMLParameterNode::ChildNode(const char* name, const XmlElement& element,
                                              eVXNodeAccessPermissionTag access) const {
  return std::make_unique<CVXAppXMLParameterNode>(m_store, element, access, BuildChildPath(name)->c_str());
}

DataNodePtr CVXAppXMLParameterNode::OpenChild(const char* name, eVXNodeAccessPermissionTag access,
                                              StoreStatus* status) {
  if (IsNullOrEmpty(name)) {
    *status = Record(kStoreInvalidArgument);
    return nullptr;
  }
  const XmlElement element = FindChildNode(name);
  *status = Record(element ? kStoreOk : kStoreNoNode);
  return element ? ChildNode(name, element, access) : nullptr;
}

DataNodePtr CVXAppXMLParameterNode::CreateChild(const char* name, eVXNodeAccessPermissionTag access,
                                                StoreStatus* status, int* created, const char* /*keyClass*/) {
  DataNodePtr child;
  const auto openOrMake = [&] {
    XmlElement element = FindChildNode(name);
    // Made only once it is saved: a name that makes no element, or a save that fails, made nothing.
    if (created) *created = 0;
    if (!element) {
      element = AppendChildNode(name);
      if (!element) return GetNodeKind() == kXmlVersionNode ? kStoreBadFlavor : kStoreKeyNotFound;
      if (const StoreStatus saved = Save(); saved != kStoreOk) return saved;
      if (created) *created = 1;
    }
    child = ChildNode(name, element, access);
    return kStoreOk;
  };
  *status = IsNullOrEmpty(name) ? Record(kStoreInvalidArgument) : Change(openOrMake);
  return child;
}

// ---- Roots, versions and flavors

template <typename Make>
StoreStatus CVXAppXMLParameterNode::HandOutSubNode(const char* name, DataNodePtr* child, Make make) {
  DataNodePtr node;
  if (IsNullOrEmpty(name)) {
    Record(kStoreInvalidArgument);
  } else if (!m_document) {
    Record(kStoreNoNode);
  } else {
    node = make(&m_status);
    if (node && Record(node->GetStatus()) != kStoreOk) node.reset();
  }
  *child = std::move(node);
  return m_status;
}

StoreStatus CVXXMLBranchNode::OpenSubNode(const char* name, eVXNodeAccessPermissionTag access,
                                          DataNodePtr* child) {
  return HandOutSubNode(name, child, [&](StoreStatus* status) {
    const int version = LeadingInteger(name);
    *status = kStoreBadVersion;
    return kNodeVersions.Has(version) ? OpenXMLVersionNode(GetStore(), version, access, status) : nullptr;
  });
}

StoreStatus CVXXMLBranchNode::CreateSubNode(const char* name, eVXNodeAccessPermissionTag access,
                                            DataNodePtr* child, int* created, const char* /*keyClass*/) {
  return HandOutSubNode(name, child, [&](StoreStatus* status) {
    const int version = LeadingInteger(name);
    *status = kStoreBadVersion;
    return kNodeVersions.Has(version)
               ? CreateXMLVersionNode(GetStore(), version, access, created, nullptr, status)
               : nullptr;
  });
}

CVXXMLVersionNode::CVXXMLVersionNode(eVXMainKeyTag store, int version, const XmlElement& element,
                                     eVXNodeAccessPermissionTag access, const char* path)
    : CVXAppXMLParameterNode(store, element, access, path) {
  if (m_status == kStoreOk && !kNodeVersions.Has(version)) Record(kStoreBadVersion);
  if (m_status == kStoreOk) m_version = version;
}

StoreStatus CVXXMLVersionNode::OpenSubNode(const char* name, eVXNodeAccessPermissionTag access,
                                           DataNodePtr* child) {
  return HandOutSubNode(name, child, [&](StoreStatus* status) {
    return OpenXMLFlavorNode(GetStore(), m_version, name, access, status);
  });
}

StoreStatus CVXXMLVersionNode::CreateSubNode(const char* name, eVXNodeAccessPermissionTag access,
                                             DataNodePtr* child, int* created, const char* keyClass) {
  return HandOutSubNode(name, child, [&](StoreStatus* status) {
    return CreateXMLFlavorNode(GetStore(), m_version, name, access, created, keyClass, status);
  });
}

CVXXMLFlavorNode::CVXXMLFlavorNode(eVXMainKeyTag store, int version, const char* flavor,
                                   const XmlElement& element, eVXNodeAccessPermissionTag access,
                                   const char* path)
    : CVXAppXMLParameterNode(store, element, access, path) {
  if (m_status == kStoreOk && IsNullOrEmpty(flavor)) Record(kStoreBadFlavor);
  if (m_status != kStoreOk) return;
  m_version = version;
  m_flavor = flavor;
}

// ---- Makers

namespace {

DataNodePtr MakeNode(eVXMainKeyTag store, int version, const char* flavor, eVXLevelTag level,
                     eVXNodeAccessPermissionTag access, const std::optional<Creation>& creation,
                     StoreStatus* status) {
  const auto source = CreateDataReaderWriter(store, access, kXmlKind, status);
  if (!source) return nullptr;
  DataNodePtr node = source->OpenNode(store, nullptr, access, status, version, flavor, level);
  if (creation) {
    const bool wasMissing = !node;
    if (wasMissing) node = source->CreateNode(store, nullptr, access, status, version, flavor, level);
    creation->Report(wasMissing && node);
  }
  // The reader-writer has no status for a level that the store or the version lacks.
  if (!node && *status == kStoreOk) *status = kStoreNoNode;
  return node;
}

}  // namespace

DataNodePtr OpenXMLRootNode(eVXMainKeyTag store, eVXNodeAccessPermissionTag access, StoreStatus* status) {
  return MakeNode(store, 0, nullptr, kRootLevel, access, std::nullopt, status);
}

DataNodePtr OpenXMLVersionNode(eVXMainKeyTag store, int version, eVXNodeAccessPermissionTag access,
                               StoreStatus* status) {
  *status = kStoreNoNode;  // Even for kNoStore, unlike the other makers.
  if (GetStoreKind(store) != kXmlKind) return nullptr;
  return MakeNode(store, version, nullptr, kVersionLevel, access, std::nullopt, status);
}

DataNodePtr OpenXMLFlavorNode(eVXMainKeyTag store, int version, const char* flavor,
                              eVXNodeAccessPermissionTag access, StoreStatus* status) {
  return MakeNode(store, version, flavor, kFlavorLevel, access, std::nullopt, status);
}

DataNodePtr CreateXMLRootNode(eVXMainKeyTag store, eVXNodeAccessPermissionTag access, int* created,
                              const char* /*keyClass*/, StoreStatus* status) {
  return MakeNode(store, 0, nullptr, kRootLevel, access, Creation{created}, status);
}

DataNodePtr CreateXMLVersionNode(eVXMainKeyTag store, int version, eVXNodeAccessPermissionTag access,
                                 int* created, const char* /*keyClass*/, StoreStatus* status) {
  return MakeNode(store, version, nullptr, kVersionLevel, access, Creation{created}, status);
}

DataNodePtr CreateXMLFlavorNode(eVXMainKeyTag store, int version, const char* flavor,
                                eVXNodeAccessPermissionTag access, int* created, const char* /*keyClass*/,
                                StoreStatus* status) {
  return MakeNode(store, version, flavor, kFlavorLevel, access, Creation{created}, status);
}
