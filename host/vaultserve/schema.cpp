#include "vaultserve/schema.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

constexpr bool IsKindOfKey(int64_t kind) {
  return kind == kTextKey || kind == kShortKey || kind == kLongKey || kind == kUnsignedShortKey;
}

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

using Schema = std::vector<SchemaEntry>;

// The entries of `sql` that `scope` counts; nothing when they cannot be read, with the answer in `result`.
std::optional<Schema> EntriesOf(Connection& sql, SchemaModel::Scope scope, VXDBRetCode& result) {
  Query rows(sql,
             scope == SchemaModel::Scope::kEverything
                 ? "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name"
                 : "SELECT type, name, tbl_name, sql FROM sqlite_schema WHERE type IN ('table', 'index') "
                   "ORDER BY type, name");
  Schema found;
  while (rows.Next()) {
    found.push_back({.type = std::string(rows.Text(0)),
                     .name = std::string(rows.Text(1)),
                     .table = std::string(rows.Text(2)),
                     .words = rows.IsNull(3) ? std::nullopt : std::optional<std::string>(rows.Text(3))});
  }
  result = rows.Result();
  return result == kDBOk ? std::optional(std::move(found)) : std::nullopt;
}

constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char Small(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// What SQLite could read as part of a name or a literal that runs into the next one.
constexpr bool Joins(char c) {
  return IsLetter(c) || IsDigit(c) || c == '$' || static_cast<unsigned char>(c) >= 0x80 || c == '\'' ||
         c == '"' || c == '`' || c == '[';
}
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
constexpr bool IsPunctuation(char c) { return c == '(' || c == ')' || c == ',' || c == ';'; }

// A name that means the same with or without its quotes.
bool IsBareName(std::string_view name) {
  return !name.empty() && IsLetter(name.front()) &&
         std::ranges::all_of(name, [](char c) { return IsLetter(c) || IsDigit(c); }) &&
         !sqlite3_keyword_check(name.data(), static_cast<int>(name.size()));
}

// Where the quoted text or name that starts at `start` ends, past its closing mark; the end of `words` when
// it has none. A closing mark written twice is a mark inside.
size_t EndOfQuote(std::string_view words, size_t start) {
  const char closing = words[start] == '[' ? ']' : words[start];
  for (size_t at = start + 1;;) {
    const size_t mark = words.find(closing, at);
    if (mark == std::string_view::npos) return words.size();
    if (closing == ']' || mark + 1 == words.size() || words[mark + 1] != closing) return mark + 1;
    at = mark + 2;
  }
}

// The words of an entry as SQLite reads them. A rename puts the names that it rewrites in double quotes, and
// a new version of a script may space or case its words otherwise, while neither changes what they make. So
// comments and blanks become one blank, or none beside brackets, commas and semicolons; letters outside
// quoted texts are small; and a name that means the same bare loses its quotes where it runs into nothing.
std::string CanonicalWords(std::string_view words) {
  std::string canonical;
  bool isApart = false;  // Whether blanks or a comment came since the last piece.
  const auto append = [&](std::string_view piece) {
    if (isApart && !canonical.empty() && !IsPunctuation(canonical.back()) && !IsPunctuation(piece.front()))
      canonical.push_back(' ');
    isApart = false;
    canonical.append(piece);
  };
  for (size_t at = 0; at < words.size();) {
    const std::string_view rest = words.substr(at);
    if (IsBlank(rest.front())) {
      isApart = true;
      ++at;
    } else if (rest.starts_with("--")) {
      isApart = true;
      at = std::min(words.find('\n', at), words.size());
    } else if (rest.starts_with("/*")) {
      isApart = true;
      const size_t close = words.find("*/", at + 2);
      at = close == std::string_view::npos ? words.size() : close + 2;
    } else if (rest.front() == '\'') {
      const size_t end = EndOfQuote(words, at);
      append(words.substr(at, end - at));
      at = end;
    } else if (rest.front() == '"' || rest.front() == '`' || rest.front() == '[') {
      const size_t end = EndOfQuote(words, at);
      std::string quoted(words.substr(at, end - at));
      std::ranges::transform(quoted, quoted.begin(), Small);
      const bool isClosed =
          quoted.size() >= 2 && quoted.back() == (quoted.front() == '[' ? ']' : quoted.front());
      const std::string_view inside = std::string_view(quoted).substr(1, quoted.size() - 2);
      const bool standsApart = (isApart || canonical.empty() || !Joins(canonical.back())) &&
                               (end == words.size() || !Joins(words[end]));
      append(isClosed && standsApart && IsBareName(inside) ? inside : std::string_view(quoted));
      at = end;
    } else {
      const char small = Small(rest.front());
      append({&small, 1});
      ++at;
    }
  }
  return canonical;
}

Schema Canonical(Schema schema) {
  for (SchemaEntry& entry : schema) {
    if (entry.words) entry.words = CanonicalWords(*entry.words);
  }
  return schema;
}

// Each table and index has a root page of its own within the file. A schema row that names another's page,
// or none, would show its rows as this table's, or none at all, and let saves land among them. Cheap enough
// for every opening, for the schema is read already.
bool HasRootPagesOfItsOwn(Connection& sql) {
  constexpr char kStrayRootPages[] = R"(
    WITH roots AS (SELECT rootpage AS page FROM sqlite_schema WHERE type IN ('table', 'index'))
    SELECT count(*) - count(DISTINCT page) +
           total(typeof(page) != 'integer' OR page < 1 OR page > (SELECT page_count FROM pragma_page_count()))
    FROM roots)";
  return sql.Integer(kStrayRootPages) == 0;
}

// What a company file that this host made holds.
const SchemaModel& CompanySchema() {
  static const SchemaModel model(
      [](Connection& sql) {
        const VXDBRetCode taught = TeachKeyOrder(sql);
        if (taught == kDBOk) MakeTables(sql);
        return taught;
      },
      SchemaModel::Scope::kEverything);
  return model;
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
  if (!std::ranges::all_of(layout.keyKinds, [](const auto& file) { return IsKindOfKey(file.second); }))
    return kDBBadArgument;

  const int created = open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE);
  if (created < 0) return errno == EEXIST ? kDBFileExists : errno == ENOENT ? kDBNoSuchFile : kDBFailed;
  close(created);

  const VXDBRetCode result = FillEmptyFile(nativePath, layout, pageSize);
  if (result != kDBOk) unlink(nativePath.c_str());
  return result;
}

void LearnOwnSchema() { CompanySchema(); }

VXDBRetCode ReadLayout(Connection& sql, Host::CompanyFileLayout& layout) {
  if (const VXDBRetCode marked = ReadMark(sql, "PRAGMA application_id", kApplicationId); marked != kDBOk)
    return marked;
  if (const VXDBRetCode marked = ReadMark(sql, "PRAGMA user_version", kSchemaVersion); marked != kDBOk)
    return marked;
  // A file whose schema lacks a table or an index, or has one of another make, could only fail later at
  // every read and every save; one with a trigger or a view more could refuse them, or drop or change what
  // is saved as soon as it is acknowledged. A company file often comes from elsewhere, so only the host's own
  // schema passes.
  if (CompanySchema().Check(sql) != kDBOk) return kDBDamaged;

  Query company(sql, "SELECT kind, sample_day, sample_month, sample_year FROM company");
  if (!company.Next() || !IsKindOfFile(company.Integer(0))) return kDBDamaged;
  layout = {.kind = static_cast<DBMgr::FileKind>(company.Integer(0)),
            .sampleDay = static_cast<int32_t>(company.Integer(1)),
            .sampleMonth = static_cast<int32_t>(company.Integer(2)),
            .sampleYear = static_cast<int32_t>(company.Integer(3))};

  // A file of a kind that no key has could not be read or written once opened.
  Query files(sql, "SELECT file, key_kind FROM record_files");
  while (files.Next()) {
    const std::optional<int64_t> file = files.IntegerIfAny(0), kind = files.IntegerIfAny(1);
    if (!file || *file < INT16_MIN || *file > INT16_MAX || !kind || !IsKindOfKey(*kind)) return kDBDamaged;
    layout.keyKinds[static_cast<int16_t>(*file)] = static_cast<DBKeyKind>(*kind);
  }
  return files.Result() == kDBOk ? kDBOk : kDBDamaged;
}

SchemaModel::SchemaModel(const std::function<VXDBRetCode(Connection&)>& make, Scope scope) : m_scope(scope) {
  Connection sql;
  VXDBRetCode result = sql.Open(":memory:");
  if (result == kDBOk) result = make(sql);
  if (result != kDBOk) return;
  m_entries = EntriesOf(sql, scope, result).value_or(Schema());
  m_canonical = Canonical(m_entries);
}

VXDBRetCode SchemaModel::Check(Connection& sql) const {
  // A model that could not be made passes nothing.
  if (m_entries.empty()) return kDBDamaged;
  VXDBRetCode result = kDBOk;
  const std::optional<Schema> entries = EntriesOf(sql, m_scope, result);
  if (!entries) return result == kDBNotACompanyFile ? kDBDamaged : result;
  if (*entries != m_entries && Canonical(*entries) != m_canonical) return kDBDamaged;
  return HasRootPagesOfItsOwn(sql) ? kDBOk : kDBDamaged;
}

}  // namespace Vaultserve
