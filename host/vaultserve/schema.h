// The tables of a company file, and what is fixed when it is made. docs/formats.md describes them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vaultserve/connection.h"
#include "vxhost/company_file.h"

namespace Vaultserve {

// Makes a new file and leaves it closed. After a failure there is no file. A `pageSize` of 0 is SQLite's own.
// A layout that gives a file a kind of key that none has is refused (kDBBadArgument).
VXDBRetCode CreateSchema(const std::string& nativePath, const Host::CompanyFileLayout& layout,
                         uint32_t pageSize);

// For a file whose header is a company file's (file_header.h). Changes nothing in the file. Refuses one whose
// marks, as SQLite reads them through the log, are not a company file's (kDBNotACompanyFile). Refuses as
// damaged (kDBDamaged) one that cannot be read as a database, and one whose schema is not the host's own:
// that lacks a table, a column, an index, a trigger or a view, or has one more or of another make. Only how
// the schema's words are quoted, spaced and cased may differ, as a rename of a table and back leaves them. A
// file that gives a file a kind of key that none has is damaged too. A failure to read is kDBFailed, or
// kDBDiskFull.
VXDBRetCode ReadLayout(Connection& sql, Host::CompanyFileLayout& layout);

// One entry of sqlite_schema: a table, an index, a trigger or a view, and the words that made it.
struct SchemaEntry {
  std::string type, name, table;
  std::optional<std::string> words;  // None for the indexes that SQLite makes for a key of its own accord.

  bool operator==(const SchemaEntry&) const = default;
};

// The schema that the host makes in a new database, which a file's must be. SQLite builds each entry from its
// words alone, so a file whose entries have the very words of a new one holds nothing else, and that is seen
// in one scan.
class SchemaModel {
 public:
  // Which entries count: all of them, or only tables and indexes, for a connection that runs no trigger and
  // no view (Connection::KeepSchema).
  enum class Scope { kEverything, kTablesAndIndexes };

  // `make` writes the schema into an empty database in memory, once, here.
  SchemaModel(const std::function<VXDBRetCode(Connection&)>& make, Scope scope);

  // kDBOk when the entries of `sql` that count are the model's, made by the same words; only how the words
  // are quoted, spaced and cased may differ, as a rename of a table and back leaves them. Each table and
  // index must also have a root page of its own within the file. kDBDamaged when they are not, or when the
  // schema cannot be read as one; another failure to read is answered as it came.
  VXDBRetCode Check(Connection& sql) const;

 private:
  Scope m_scope;
  std::vector<SchemaEntry> m_entries, m_canonical;
};

// Makes, once in the process, the schema that ReadLayout compares a file's with, which takes a few
// milliseconds. An opening calls it before it holds the other users up.
void LearnOwnSchema();

}  // namespace Vaultserve
