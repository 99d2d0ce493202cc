// Nodes of the XML stores. A node is an element, and its values and children alike are the elements in it.
// Integers are kept as decimal text. The value of a version or flavor element is its number or name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vxplatform/com.h"
#include "vxtools/config/store/data_node.h"
#include "vxtools/config/store/xml_document.h"
#include "vxtools/export.h"

struct XmlStep;

enum XmlNodeKind : int { kXmlRootNode = 0, kXmlVersionNode = 1, kXmlFlavorNode = 2, kXmlPlainNode = 4 };

// A change takes the file's lock, catches up with other writers, and is saved before it returns. It fails
// with kStoreNotPermitted for a node opened with kNodeRead and when the file cannot be locked or saved, and
// with kStoreNoNode when the file cannot be re-read or the element is gone. A read does none of this: it sees
// other processes' changes only after the node's own next change.
//
// A name that is to become a tag must be an XML name, and the address must stay within 1027 characters; else
// the status is kStoreKeyNotFound. A name like "a/b" finds an element that is there, but makes none.
class VXTOOLS_API CVXAppXMLParameterNode : public IVXDataNode {
 public:
  // With a null `element`, the one at `path` is taken. GetStatus tells how it went.
  CVXAppXMLParameterNode(eVXMainKeyTag store, const XmlElement& element, eVXNodeAccessPermissionTag access,
                         const char* path);

  // A null name means the node's own value. A value that is missing or empty is kStoreNoNode.
  StoreStatus GetIntValue(const char* name, int* value) override;
  StoreStatus GetStringValue(const char* name, const char** text) override;
  // Replaces all that the named element holds. Directly below a root or a version no value can be added
  // (kStoreBadValueName).
  StoreStatus SetIntValue(const char* name, int value) override;
  StoreStatus SetStringValue(const char* name, const char* text) override;
  bool ValueExists(const char* name) override;
  // Only empties the value: its element stays.
  StoreStatus DeleteValue(const char* name) override;
  // Gives the texts of the values, not their tags.
  StoreStatus GetValueNames(NameList* names) override;
  StoreStatus GetChildNames(NameList* names) override;
  // With everything in it.
  StoreStatus DeleteNode() override;

  using IVXDataNode::CreateChild;
  using IVXDataNode::OpenChild;
  DataNodePtr OpenChild(const char* name, eVXNodeAccessPermissionTag access, StoreStatus* status) override;
  DataNodePtr CreateChild(const char* name, eVXNodeAccessPermissionTag access, StoreStatus* status,
                          int* created, const char* keyClass) override;

  const char* GetPath() const override { return m_path.c_str(); }
  bool IsRegistryNode() const override { return false; }

  // Goes by the element's tag, not by the node's class.
  XmlNodeKind GetNodeKind() const;

  // What the parser had to say of the last change that it made fail.
  const std::string& GetLastErrorText() const { return m_lastErrorText; }

 protected:
  eVXMainKeyTag GetStore() const { return m_store; }

  // Hands out what `make(&status)` answers, if the name is given and the new node is sound.
  template <typename Make>
  StoreStatus HandOutSubNode(const char* name, DataNodePtr* child, Make make);

 private:
  template <typename Edit>
  StoreStatus Change(Edit edit);
  bool RefreshNode();
  StoreStatus Save();
  void SetErrorFromComError(const _com_error& error);
  void SetErrorFromParseError();

  std::vector<XmlStep> StepsToChild(const char* name) const;
  std::optional<std::string> BuildChildPath(const char* name) const;
  XmlElement FindChildNode(const char* name) const;
  XmlElement FindOwnChildNode(const char* name) const;
  XmlElement AppendChildNode(const char* name);
  DataNodePtr ChildNode(const char* name, const XmlElement& element, eVXNodeAccessPermissionTag access) const;
  StoreStatus ListChildren(std::string (XmlElement::*describe)() const, NameList* names);

  eVXMainKeyTag m_store;
  eVXNodeAccessPermissionTag m_access;
  std::string m_path;
  std::shared_ptr<XmlDocument> m_document;
  XmlElement m_element;
  std::string m_lastRead;
  std::vector<std::string> m_names;
  std::string m_lastErrorText;
};

// The root of a store.
class VXTOOLS_API CVXXMLBranchNode final : public CVXAppXMLParameterNode {
 public:
  using CVXAppXMLParameterNode::CVXAppXMLParameterNode;

  StoreStatus OpenSubNode(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child) override;
  StoreStatus CreateSubNode(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child,
                            int* created, const char* keyClass) override;
};

class VXTOOLS_API CVXXMLVersionNode final : public CVXAppXMLParameterNode {
 public:
  // A version outside kNodeVersions gives it the status kStoreBadVersion.
  CVXXMLVersionNode(eVXMainKeyTag store, int version, const XmlElement& element,
                    eVXNodeAccessPermissionTag access, const char* path);

  StoreStatus OpenSubNode(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child) override;
  StoreStatus CreateSubNode(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child,
                            int* created, const char* keyClass) override;

 private:
  int m_version = 0;
};

class VXTOOLS_API CVXXMLFlavorNode final : public CVXAppXMLParameterNode {
 public:
  // An empty flavor gives it the status kStoreBadFlavor.
  CVXXMLFlavorNode(eVXMainKeyTag store, int version, const char* flavor, const XmlElement& element,
                   eVXNodeAccessPermissionTag access, const char* path);

  int GetVersion() const { return m_version; }
  const std::string& GetFlavor() const { return m_flavor; }

 private:
  int m_version = 0;
  std::string m_flavor;
};

// Each answers the node, or null and why. Version and flavor nodes exist only in the product stores, from
// kFirstXmlVersion to the last of kAddressVersions; any other is kStoreNoNode, like one that is missing. The
// product catalogue is not asked about flavors, and `keyClass` means nothing here.
VXTOOLS_API DataNodePtr OpenXMLRootNode(eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
                                        StoreStatus* status);
VXTOOLS_API DataNodePtr OpenXMLVersionNode(eVXMainKeyTag store, int version,
                                           eVXNodeAccessPermissionTag access, StoreStatus* status);
VXTOOLS_API DataNodePtr OpenXMLFlavorNode(eVXMainKeyTag store, int version, const char* flavor,
                                          eVXNodeAccessPermissionTag access, StoreStatus* status);
VXTOOLS_API DataNodePtr CreateXMLRootNode(eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
                                          int* created, const char* keyClass, StoreStatus* status);
VXTOOLS_API DataNodePtr CreateXMLVersionNode(eVXMainKeyTag store, int version,
                                             eVXNodeAccessPermissionTag access, int* created,
                                             const char* keyClass, StoreStatus* status);
VXTOOLS_API DataNodePtr CreateXMLFlavorNode(eVXMainKeyTag store, int version, const char* flavor,
                                            eVXNodeAccessPermissionTag access, int* created,
                                            const char* keyClass, StoreStatus* status);
