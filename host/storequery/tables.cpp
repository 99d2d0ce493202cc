#include "storequery/tables.h"

#include <fmt/format.h>

#include "vxtools/lists/imports/element_dictionary.h"
#include "vxtools/records/record_files.h"

namespace Storequery {
namespace {

template <class Value>
constexpr const char* kDefinition = "{0} INTEGER, ";
template <>
constexpr const char* kDefinition<float> = "{0} REAL, ";
template <>
constexpr const char* kDefinition<Util::TString> = "{0} TEXT, ";
template <>
constexpr const char* kDefinition<BalType> = "{0} INTEGER, {0}_quantity INTEGER, {0}_flags INTEGER, ";

template <class Row>
std::string Definition() {
  std::string columns;
  ForEachColumn(TableOf<Row>::kColumns, [&]<class Record, class Value>(const Column<Record, Value>& column) {
    columns += fmt::format(fmt::runtime(kDefinition<Value>), column.name);
  });
  return fmt::format("CREATE TABLE {}({}PRIMARY KEY({}));\n", TableOf<Row>::kName, columns,
                     TableOf<Row>::kKey);
}

// One for each order in which lines are walked. SQLite ends every index with the line's number.
constexpr char kIndexes[] = R"(
  CREATE INDEX lines_by_transaction ON lines(master, (flags >> 3 & 1) DESC);
  CREATE INDEX lines_by_date ON lines(date, account, name, amount);
  CREATE INDEX lines_by_account ON lines(account, date, view, doc_number, master, amount);
  CREATE INDEX lines_by_name ON lines(name, date, account, amount);
  CREATE INDEX lines_by_item ON lines(item, date);
  CREATE INDEX lines_by_view ON lines(account, view);
  CREATE INDEX lines_by_amount ON lines(account, amount);
  CREATE INDEX headers_by_batch ON headers(batch);
  CREATE INDEX links_by_number ON links(number);
  CREATE INDEX activities_by_number ON activities(number);
)";
static_assert(kMainLineFlag == 1 << 3);

constexpr char kOtherTables[] = R"(
  CREATE TRIGGER forget_activity AFTER DELETE ON records WHEN old.file = {activityFile} BEGIN
    DELETE FROM activities WHERE date = old.key & 0xFFFFFFFF AND number = old.number;
  END;
  CREATE VIEW element_types AS SELECT list, number, value AS type FROM list_fields WHERE field = {typeField};
  CREATE TABLE bank_transactions(number INTEGER PRIMARY KEY);
  CREATE TABLE performance_records(
    number INTEGER PRIMARY KEY, event_name TEXT, user_name TEXT, cpu_id TEXT, version TEXT, event_time TEXT,
    host_time TEXT, system_duration REAL, elapsed_duration REAL);
)";

}  // namespace

std::string TableScript() {
  return Definition<HeaderRow>() + Definition<LineRow>() + Definition<LinkRow>() + Definition<ActivityRow>() +
         kIndexes +
         fmt::format(fmt::runtime(kOtherTables), fmt::arg("activityFile", kTimeActivityFile),
                     fmt::arg("typeField", int32_t{kFieldType}));
}

}  // namespace Storequery
