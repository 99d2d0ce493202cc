#pragma once

namespace Storefieldkind {

// The columns of the definitions stand in the order of DBCustomFieldType.
//
// The last stamp is kept apart from them, so that it outlives a deletion: a field that takes the place of a
// deleted one within the same second must still look newer to the other users.
inline constexpr char kTables[] = R"(
  CREATE TABLE custom_field_types(
    id INTEGER PRIMARY KEY AUTOINCREMENT, position INTEGER, label TEXT, for_customers INTEGER,
    for_vendors INTEGER, for_employees INTEGER, for_items INTEGER, txn_required INTEGER, list_required INTEGER,
    txn_item_types INTEGER, list_item_types INTEGER, owner TEXT, type_id INTEGER, version INTEGER,
    format_name TEXT, pattern TEXT, error_text TEXT, hint_text TEXT, pick_list TEXT, created INTEGER,
    modified INTEGER, data_type_ext INTEGER, control_flags INTEGER, list_access INTEGER, txn_access INTEGER);
  CREATE TABLE custom_field_stamp(last INTEGER NOT NULL);
  INSERT INTO custom_field_stamp VALUES(0);
)";

// False also when the file cannot be asked.
bool HasDefinitions();

}  // namespace Storefieldkind
