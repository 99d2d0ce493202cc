#include "vxtools/config/store/data_node.h"

StoreStatus IVXDataNode::OpenChild(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child) {
  StoreStatus status;
  *child = OpenChild(name, access, &status);
  return status;
}

StoreStatus IVXDataNode::CreateChild(const char* name, eVXNodeAccessPermissionTag access, DataNodePtr* child,
                                     int* created, const char* keyClass) {
  StoreStatus status;
  *child = CreateChild(name, access, &status, created, keyClass);
  return status;
}

StoreStatus IVXDataNode::OpenSubNode(const char* name, eVXNodeAccessPermissionTag access,
                                     DataNodePtr* child) {
  return OpenChild(name, access, child);
}

StoreStatus IVXDataNode::CreateSubNode(const char* name, eVXNodeAccessPermissionTag access,
                                       DataNodePtr* child, int* created, const char* keyClass) {
  return CreateChild(name, access, child, created, keyClass);
}
