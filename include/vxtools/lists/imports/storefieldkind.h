// Storefieldkind keeps the definitions of custom fields in the company file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vxbasekit/status.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"

namespace Storefieldkind {

// One definition as it is loaded. The pick list may fill its field; every other text ends with a NUL.
struct DBCustomFieldType {
  int32_t id;
  int32_t position;
  char label[32];
  int16_t forCustomers;
  int16_t forVendors;
  int16_t forEmployees;
  int16_t forItems;
  int16_t txnRequired;
  int16_t listRequired;
  int32_t txnItemTypes;
  int32_t listItemTypes;
  char owner[40];  // A GUID in braces.
  int32_t typeId;
  int16_t version;
  char reserved1[2];
  char formatName[200];
  char pattern[2000];
  char errorText[2000];
  char hintText[2000];
  char pickListXml[15000];
  char reserved2[24];
  uint32_t created;
  uint32_t modified;
  int32_t dataTypeExt;
  int32_t controlFlags;
  int32_t listAccess;
  int32_t txnAccess;
};
static_assert(sizeof(DBCustomFieldType) == 21356);
static_assert(offsetof(DBCustomFieldType, owner) == 60 && offsetof(DBCustomFieldType, formatName) == 108 &&
              offsetof(DBCustomFieldType, pickListXml) == 6308 &&
              offsetof(DBCustomFieldType, created) == 21332);

}  // namespace Storefieldkind

namespace NSCustomFieldTypeAdapter {

// Each write is a write bracket of its own. A call that fails changes nothing.
class VXTOOLS_IMPORT CustomFieldTypeAdapter {
 public:
  // Those of every owner, by ascending position.
  static Util::Status LoadAllCustomFields(std::vector<Storefieldkind::DBCustomFieldType>& definitions);

  // Replaces definition `id`, or for 0 makes one and gives its number, which is never used again. Fails when
  // the definition is gone, when another of the program's own definitions holds `position` (one of the
  // slots), and when a text would not fit its field of the record. The modification stamp becomes `time`, but
  // always greater than any that the file has given out before.
  static Util::Status SaveCustomField(int32_t& id, int32_t position, const Util::TString& label,
                                      int16_t forCustomers, int16_t forVendors, int16_t forEmployees,
                                      int16_t forItems, const Util::TString& formatName,
                                      const Util::TString& errorText, const Util::TString& hintText,
                                      const Util::TString& pattern, int typeId, int16_t version,
                                      int16_t txnRequired, int16_t listRequired, int32_t txnItemTypes,
                                      int32_t listItemTypes, const Util::TString& pickListXml, uint32_t time,
                                      int32_t reserved, const GUID& owner, int32_t dataTypeExt,
                                      int32_t controlFlags, int32_t listAccess, int32_t txnAccess);

  // Succeeds for 0, which was never stored; fails when definition `id` is gone.
  static Util::Status DeleteCustomField(int32_t id);
};

}  // namespace NSCustomFieldTypeAdapter
