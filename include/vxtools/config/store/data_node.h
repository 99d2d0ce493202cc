// A node of the parameter store, whichever kind of store it lies in. Where the kinds differ, registry_node.h
// and xml_node.h say how.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "vxtools/config/store/store.h"
#include "vxtools/export.h"

class IVXDataNode;
using DataNodePtr = std::unique_ptr<IVXDataNode>;
using NameList = std::span<const std::string>;

// A child does not depend on its parent: either may outlive the other. `created` may be null; it gets 1 only
// for a node that the call made, and 0 for one that was there and when none could be made. `keyClass` is the
// class text of a new registry key, and may be null.
class VXTOOLS_API IVXDataNode {
 public:
  virtual ~IVXDataNode() = default;
  IVXDataNode(const IVXDataNode&) = delete;
  IVXDataNode& operator=(const IVXDataNode&) = delete;

  // `*value` is 0 after a failed read.
  virtual StoreStatus GetIntValue(const char* name, int* value) = 0;
  // The text is the node's, until its next read. It is null after a failure.
  virtual StoreStatus GetStringValue(const char* name, const char** text) = 0;
  virtual StoreStatus SetIntValue(const char* name, int value) = 0;
  virtual StoreStatus SetStringValue(const char* name, const char* text) = 0;
  virtual bool ValueExists(const char* name) = 0;
  virtual StoreStatus DeleteValue(const char* name) = 0;

  // The list is the node's, until its next call of either. It is empty after a failure.
  virtual StoreStatus GetValueNames(NameList* names) = 0;
  virtual StoreStatus GetChildNames(NameList* names) = 0;

  virtual StoreStatus DeleteNode() = 0;

  // The child is a plain node, whatever it stands for, and null after a failure.
  virtual DataNodePtr OpenChild(const char* name, eVXNodeAccessPermissionTag access, StoreStatus* status) = 0;
  virtual DataNodePtr CreateChild(const char* name, eVXNodeAccessPermissionTag access, StoreStatus* status,
                                  int* created, const char* keyClass) = 0;
  StoreStatus OpenChild(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child);
  StoreStatus CreateChild(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child,
                          int* created, const char* keyClass);

  // The same, except that the child of a product store's root is a version node, named by its number, and the
  // child of a version node is a flavor node.
  virtual StoreStatus OpenSubNode(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child);
  virtual StoreStatus CreateSubNode(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child,
                                    int* created, const char* keyClass);

  virtual const char* GetPath() const = 0;
  virtual bool IsRegistryNode() const = 0;

  // How the node's construction or last operation ended.
  StoreStatus GetStatus() const { return m_status; }

 protected:
  IVXDataNode() = default;

  StoreStatus Record(StoreStatus status) { return m_status = status; }

  StoreStatus m_status = kStoreOk;
};
