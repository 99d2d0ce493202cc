// What each field id means in SQL. This is the only way by which a field id reaches a statement's text.
#pragma once

#include <string>

#include "storequery/values.h"
#include "vxtools/records/imports/storequery_fields.h"

namespace Storequery {

// The rows that a group of fields describes.
struct Source {
  std::string table;
  std::string filter;  // Empty when they are all of the table's.

  // Headers, lines, links and time activities, which an indexed file keeps in record files instead.
  bool isTransactionData = false;
};

struct Field {
  const Source* source;
  FieldType type;
  std::string value;  // NULL when the field has none.
  std::string order;  // What it sorts by.
};

// Null for an id that the engine does not know.
const Field* FindField(DQE::FieldId id);

// The sources that one query may mix.
const Source& Lines();
const Source& Headers();
const Source& Accounts();

}  // namespace Storequery
