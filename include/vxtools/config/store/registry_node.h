// Nodes of the registry stores. A node is a key,
// Software\Daxmor\Sorrelmark[Common]\<version>.0\<flavor>\<branch>, and its values are REG_DWORD and REG_SZ.
#pragma once

#include <string>
#include <vector>

#include "vxplatform/registry/registry.h"
#include "vxtools/config/store/data_node.h"
#include "vxtools/export.h"

// Where a registry node lies.
struct RegistryAddress {
  eVXMainKeyTag store = kNoStore;
  std::string path;  // Below the store's root key.
  int version = 0;
  std::string flavor;
};

// A closed node answers kStoreNoNode. A missing value is kStoreValueNotFound, one of the other type
// kStoreWrongType.
//
// An empty or null name means the key's unnamed value to the two text operations, and always exists. To the
// others it is kStoreBadValueName, which leaves `*value` alone. The unnamed value is listed only beside
// others.
//
// A path has at most 262 characters, that of a new child 254; beyond lies kStorePathTooLong.
class VXTOOLS_API CVXAppParameterNode : public IVXDataNode {
 public:
  CVXAppParameterNode() = default;  // Closed.
  CVXAppParameterNode(Platform::OwnedKey key, RegistryAddress address);

  StoreStatus GetIntValue(const char* name, int* value) override;
  StoreStatus GetStringValue(const char* name, const char** text) override;
  // A name of more than 255 characters is kStoreBadValueName, and does not become the node's status.
  StoreStatus SetIntValue(const char* name, int value) override;
  StoreStatus SetStringValue(const char* name, const char* text) override;
  bool ValueExists(const char* name) override;
  StoreStatus DeleteValue(const char* name) override;
  StoreStatus GetValueNames(NameList* names) override;
  StoreStatus GetChildNames(NameList* names) override;
  // Closes the node. Refused with kStoreHasChildren while it has any.
  StoreStatus DeleteNode() override;

  using IVXDataNode::CreateChild;
  using IVXDataNode::OpenChild;
  DataNodePtr OpenChild(const char* name, eVXNodeAccessPermissionTag access, StoreStatus* status) override;
  DataNodePtr CreateChild(const char* name, eVXNodeAccessPermissionTag access, StoreStatus* status,
                          int* created, const char* keyClass) override;

  const char* GetPath() const override { return m_address.path.c_str(); }
  bool IsRegistryNode() const override { return true; }
  const RegistryAddress& GetAddress() const { return m_address; }

  // Reads into `*text` or `*number`, whichever the value is.
  StoreStatus GetAnyValue(const char* name, const char** text, int* number, bool* isNumber);
  // Stops at the first failure. A source that is not a registry node is kStoreNoNode.
  StoreStatus CopyValuesFrom(IVXDataNode* source);

  // Each moves the node to the root of `store`, or fails and leaves it where it was.
  StoreStatus OpenRoot(eVXMainKeyTag store, eVXNodeAccessPermissionTag access);
  StoreStatus CreateRoot(eVXMainKeyTag store, eVXNodeAccessPermissionTag access, int* created,
                         const char* keyClass);

 protected:
  // Why no child of this name can be had; kStoreOk when it can be tried.
  StoreStatus CheckChildName(const char* name) const;

 private:
  StoreStatus ReadValue(const char* name, DWORD wantedType);
  StoreStatus ListNames(decltype(RegEnumKeyExA) nameAt, size_t longestName, NameList* names);
  RegistryAddress ChildAddress(const char* name) const;
  StoreStatus MoveTo(Platform::OwnedKey key, RegistryAddress address, StoreStatus status);

  Platform::OwnedKey m_key;
  RegistryAddress m_address;
  std::string m_lastRead;
  std::vector<std::string> m_names;
};

// The root of a product store.
class VXTOOLS_API CVXBranchNode final : public CVXAppParameterNode {
 public:
  using CVXAppParameterNode::CVXAppParameterNode;

  StoreStatus OpenSubNode(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child) override;
  StoreStatus CreateSubNode(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child,
                            int* created, const char* keyClass) override;
};

// Before kFirstFlavoredVersion its sub-nodes are plain.
class VXTOOLS_API CVXVersionNode final : public CVXAppParameterNode {
 public:
  using CVXAppParameterNode::CVXAppParameterNode;

  StoreStatus OpenSubNode(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child) override;
  StoreStatus CreateSubNode(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child,
                            int* created, const char* keyClass) override;
};

class VXTOOLS_API CVXFlavorNode final : public CVXAppParameterNode {
 public:
  using CVXAppParameterNode::CVXAppParameterNode;
};

// Each answers the node, or null and why: kStoreInvalidArgument for a store outside the registry,
// kStoreBadVersion outside kNodeVersions, kStoreBadFlavor for an empty flavor, kStoreKeyNotFound. Only a
// flavor that the product catalogue knows can be created. The root of a common store is a plain node.
VXTOOLS_API DataNodePtr OpenRegistryRootNode(eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
                                             StoreStatus* status);
VXTOOLS_API DataNodePtr OpenRegistryVersionNode(eVXMainKeyTag store, int version,
                                                eVXNodeAccessPermissionTag access, StoreStatus* status);
VXTOOLS_API DataNodePtr OpenRegistryFlavorNode(eVXMainKeyTag store, int version, const char* flavor,
                                               eVXNodeAccessPermissionTag access, StoreStatus* status);
VXTOOLS_API DataNodePtr CreateRegistryRootNode(eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
                                               int* created, const char* keyClass, StoreStatus* status);
VXTOOLS_API DataNodePtr CreateRegistryVersionNode(eVXMainKeyTag store, int version,
                                                  eVXNodeAccessPermissionTag access, int* created,
                                                  const char* keyClass, StoreStatus* status);
VXTOOLS_API DataNodePtr CreateRegistryFlavorNode(eVXMainKeyTag store, int version, const char* flavor,
                                                 eVXNodeAccessPermissionTag access, int* created,
                                                 const char* keyClass, StoreStatus* status);
