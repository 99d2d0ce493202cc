// The reader-writer of the registry stores.
#pragma once

#include <optional>
#include <string>

#include "vxtools/config/store/reader_writer.h"
#include "vxtools/export.h"

// The store that it is made for settles whether it works for the machine or for the user; the store of a call
// chooses between product and common. It does not ask the product catalogue about flavors.
//
// A missing key, and a version or flavor node of a common store, are kStoreNoNode. Only a node without
// children can be deleted.
class VXTOOLS_API CVXRegDataReaderWriter final : public IVXDataReaderWriter {
 public:
  CVXRegDataReaderWriter(eVXMainKeyTag store, eVXNodeAccessPermissionTag access)
      : m_store(store), m_access(access) {}

  bool DeleteNode(eVXMainKeyTag store, const char* branch, bool allowed, StoreStatus* status, int version,
                  const char* flavor) override;
  bool NodeExists(eVXMainKeyTag store, const char* branch, StoreStatus* status, int version,
                  const char* flavor) override;
  bool IsValid() const override { return true; }
  bool IsRegistry() const override { return true; }

 private:
  DataNodePtr GetNode(eVXMainKeyTag store, const char* branch, eVXNodeAccessPermissionTag access,
                      StoreStatus* status, bool create, int version, const char* flavor,
                      eVXLevelTag level) override;

  eVXMainKeyTag m_store;
  eVXNodeAccessPermissionTag m_access;
};

// A value's bytes up to their first NUL, whatever its type. None when it is missing, or does not fit 1024
// bytes with a NUL.
VXTOOLS_API std::optional<std::string> ReadRegistryStoreString(eVXMainKeyTag store, const char* name,
                                                               int version, const char* flavor);
