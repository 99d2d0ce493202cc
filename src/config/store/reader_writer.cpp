#include "vxtools/config/store/reader_writer.h"

#include "vxtools/config/store/registry_reader_writer.h"
#include "vxtools/config/store/xml_reader_writer.h"

std::unique_ptr<IVXDataReaderWriter> CreateDataReaderWriter(eVXMainKeyTag store,
                                                            eVXNodeAccessPermissionTag access,
                                                            StoreKind wantedKind, StoreStatus* status) {
  const StoreKind kind = GetStoreKind(store);
  const bool isParticular = wantedKind == kRegistryKind || wantedKind == kXmlKind;
  if (kind == kInvalidKind || (isParticular && kind != wantedKind)) {
    *status = store == kNoStore ? kStoreInvalidArgument : kStoreNoNode;
    return nullptr;
  }
  *status = kStoreOk;
  if (kind == kXmlKind) return std::make_unique<CVXXMLDataReaderWriter>(store, access);
  return std::make_unique<CVXRegDataReaderWriter>(store, access);
}
