#include "vaultserve/schema.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "entrybase/shelf.h"
#include "namebase/list_store.h"
#include "storefieldkind/tables.h"
#include "storequery/tables.h"
#include "vaultserve/file_header.h"
#include "vaultserve/segmented_keys.h"
#include "vxtools/records/record_files.h"

namespace Vaultserve {
namespace {

constexpr char kVaultserveTables[] = R"(
  CREATE TABLE company(
    kind INTEGER NOT NULL, sample_day INTEGER NOT NULL, sample_month INTEGER NOT NULL,
    sample_year INTEGER NOT NULL);
  CREATE TABLE record_files(file INTEGER PRIMARY KEY, key_kind INTEGER NOT NULL);
  CREATE TABLE records(
    file INTEGER, key, number INTEGER, data BLOB NOT NULL, PRIMARY KEY(file, key, number)) WITHOUT ROWID;
  CREATE TABLE record_numbers(space INTEGER PRIMARY KEY, last INTEGER NOT NULL);
  INSERT INTO record_numbers VALUES(0, 0), (1, 0);
  CREATE TABLE notices(
    id INTEGER PRIMARY KEY, sender INTEGER NOT NULL, kind TEXT NOT NULL, value INTEGER NOT NULL,
    user INTEGER NOT NULL);
  CREATE TABLE stream_elements(stream TEXT, number INTEGER, data BLOB NOT NULL, PRIMARY KEY(stream, number));
  CREATE TABLE messages(
    id INTEGER PRIMARY KEY AUTOINCREMENT, owner TEXT NOT NULL, list TEXT NOT NULL, text TEXT NOT NULL);
  CREATE INDEX messages_by_list ON messages(owner, list);
  CREATE TABLE settings(topic INTEGER, name TEXT, value TEXT NOT NULL, PRIMARY KEY(topic, name)) WITHOUT ROWID;
)";

// Every part of the host that keeps tables in the company file has its script here.
const char* const kTableScripts[] = {kVaultserveTables, Namebase::kListTables, kSegmentedKeyTables,
                                     Entrybase::kIndexedShelfTables, Storefieldkind::kTables};

// The files whose keys are not 32-bit numbers.
const std::map<int16_t, DBKeyKind> kStandardKeyKinds = {
    {kListsFile, kShortKey},
    {kCountersFile, kShortKey},
    {kMemorizedFile, kShortKey},
    {kLinesFile, kTextKey},
};

constexpr bool IsKindOfFile(int64_t kind) { return kind == DBMgr::kIndexedFile || kind == DBMgr::kSqlFile; }

void MakeTables(Connection& sql) {
  for (const char* script : kTableScripts) sql.RunScript(script);
  sql.RunScript(Storequery::TableScript());
}

// A write that fails here fails the transaction, so the results need no checks of their own.
void WriteTables(Connection& sql, const Host::CompanyFileLayout& layout) {
  MakeTables(sql);
  sql.RunScript(
      fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {}", kApplicationId, kSchemaVersion));
  sql.Run("INSERT INTO company VALUES(?, ?, ?, ?)", int32_t{layout.kind}, layout.sampleDay,
          layout.sampleMonth, layout.sampleYear);

  std::map<int16_t, DBKeyKind> keyKinds = kStandardKeyKinds;
  keyKinds.insert(layout.keyKinds.begin(), layout.keyKinds.end());
  for (const auto& [file, kind] : keyKinds)
    sql.Run("INSERT INTO record_files VALUES(?, ?)", file, int32_t{kind});
}

VXDBRetCode FillEmptyFile(const std::string& path, const Host::CompanyFileLayout& layout, uint32_t pageSize) {
  Connection sql;
  VXDBRetCode result = sql.Open(path);
  if (result == kDBOk) result = TeachKeyOrder(sql);
  if (result == kDBOk) result = sql.RunScript(fmt::format("PRAGMA page_size = {}", pageSize));
  if (result == kDBOk) result = sql.RunScript("PRAGMA synchronous = FULL; PRAGMA journal_mode = WAL");
  if (result != kDBOk) return result;

  return sql.Atomically([&] {
    WriteTables(sql, layout);
    return kDBOk;
  });
}

// Each column of each table and each key of each index, as SQLite describes them. Only what they are counts,
// not the words that made them, which a rename rewrites. Nothing when the description cannot be read.
using SchemaEntries = std::vector<std::string>;

constexpr char kDescribeTablesAndIndexes[] = R"(
  SELECT 'column', t.name, t.wr, c.cid, quote(c.name), quote(c.type), c."notnull", quote(c.dflt_value), c.pk
    FROM pragma_table_list AS t, pragma_table_xinfo(t.name) AS c
    WHERE t.schema = 'main' AND t.type = 'table'
  UNION ALL
  SELECT 'key', t.name, i.name, i."unique", i.origin, i.partial, x.seqno, quote(x.name), quote(x."desc") || quote(x.coll) || quote(x.key)
    FROM pragma_table_list AS t, pragma_index_list(t.name) AS i, pragma_index_xinfo(i.name) AS x
    WHERE t.schema = 'main' AND t.type = 'table'
  ORDER BY 1, 2, 3, 4, 7)";
constexpr int kDescriptionColumns = 9;

// The words that made each table and index. SQLite builds them from these words alone, so a file that holds
// the very words of a new file has its tables and indexes, and that is much quicker to see than to describe.
constexpr char kTableAndIndexWords[] = R"(
  SELECT type, name, tbl_name, quote(sql) FROM sqlite_schema WHERE type IN ('table', 'index') ORDER BY 1, 2)";
constexpr int kWordColumns = 4;

std::optional<SchemaEntries> Entries(Connection& sql, const char* query, int columns) {
  Query rows(sql, query);
  SchemaEntries found;
  while (rows.Next()) {
    std::string& entry = found.emplace_back();
    for (int column = 0; column < columns; ++column) entry.append(rows.Text(column)).push_back('\x1F');
  }
  return rows.Result() == kDBOk ? std::optional(std::move(found)) : std::nullopt;
}

std::optional<SchemaEntries> TablesAndIndexes(Connection& sql) {
  return Entries(sql, kDescribeTablesAndIndexes, kDescriptionColumns);
}

std::optional<SchemaEntries> WordsOfTablesAndIndexes(Connection& sql) {
  return Entries(sql, kTableAndIndexWords, kWordColumns);
}

// What a file that this host made holds; made once, in memory.
struct ExpectedSchema {
  SchemaEntries tablesAndIndexes, words;
};

const ExpectedSchema& Expected() {
  static const ExpectedSchema expected = [] {
    Connection sql;
    if (sql.Open(":memory:") != kDBOk || TeachKeyOrder(sql) != kDBOk) return ExpectedSchema();
    MakeTables(sql);
    return ExpectedSchema{TablesAndIndexes(sql).value_or(SchemaEntries()),
                          WordsOfTablesAndIndexes(sql).value_or(SchemaEntries())};
  }();
  return expected;
}

// A file that lacks a table or an index, or has one of another make, could only fail later at every read
// and every save. Triggers and views are not compared.
bool HasTheWholeSchema(Connection& sql) {
  const ExpectedSchema& expected = Expected();
  if (expected.tablesAndIndexes.empty() || expected.words.empty()) return false;
  return WordsOfTablesAndIndexes(sql) == expected.words || TablesAndIndexes(sql) == expected.tablesAndIndexes;
}

// The header bears the marks already, so a mark that cannot be read says nothing of whose the file is:
// SQLite's "not a database" is then damage.
VXDBRetCode ReadMark(Connection& sql, std::string_view pragma, int32_t expected) {
  Query mark(sql, pragma);
  if (mark.Next()) return mark.Integer(0) == expected ? kDBOk : kDBNotACompanyFile;
  const VXDBRetCode failure = mark.Result();
  return failure == kDBNotACompanyFile || failure == kDBOk ? kDBDamaged : failure;
}

}  // namespace

VXDBRetCode CreateSchema(const std::string& nativePath, const Host::CompanyFileLayout& layout,
                         uint32_t pageSize) {
  if (!IsKindOfFile(layout.kind)) return kDBBadArgument;

  const int created = open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE);
  if (created < 0) return errno == EEXIST ? kDBFileExists : errno == ENOENT ? kDBNoSuchFile : kDBFailed;
  close(created);

  const VXDBRetCode result = FillEmptyFile(nativePath, layout, pageSize);
  if (result != kDBOk) unlink(nativePath.c_str());
  return result;
}

VXDBRetCode ReadLayout(Connection& sql, Host::CompanyFileLayout& layout) {
  if (const VXDBRetCode marked = ReadMark(sql, "PRAGMA application_id", kApplicationId); marked != kDBOk)
    return marked;
  if (const VXDBRetCode marked = ReadMark(sql, "PRAGMA user_version", kSchemaVersion); marked != kDBOk)
    return marked;
  if (!HasTheWholeSchema(sql)) return kDBDamaged;

  Query company(sql, "SELECT kind, sample_day, sample_month, sample_year FROM company");
  if (!company.Next() || !IsKindOfFile(company.Integer(0))) return kDBDamaged;
  layout = {.kind = static_cast<DBMgr::FileKind>(company.Integer(0)),
            .sampleDay = static_cast<int32_t>(company.Integer(1)),
            .sampleMonth = static_cast<int32_t>(company.Integer(2)),
            .sampleYear = static_cast<int32_t>(company.Integer(3))};

  Query files(sql, "SELECT file, key_kind FROM record_files");
  while (files.Next()) {
    layout.keyKinds[static_cast<int16_t>(files.Integer(0))] = static_cast<DBKeyKind>(files.Integer(1));
  }
  return files.Result() == kDBOk ? kDBOk : kDBDamaged;
}

}  // namespace Vaultserve
