// A company file whose values are damaged, or whose schema a stranger has changed. The first byte chooses the
// kind of file; then each piece of damage is a column, a row, a length and that many bytes, or a byte with
// its high bit set that chooses a change to the schema.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzzer.h"
#include "vxhost/choicebox.h"
#include "vxhost/company_file.h"
#include "vxhost/lists.h"
#include "vxhost/runframe.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/locks/imports/entrybase_transactions.h"
#include "vxtools/records/dfr_stream.h"
#include "vxtools/records/external_files.h"
#include "vxtools/records/imports/custom_styles.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/records/record_numbers.h"

namespace {

constexpr char kPath[] = "Books.vxw";
constexpr uint32_t kInvoice = 1;
constexpr uint32_t kStreamLength = 30000;  // More than one chunk.

void FillBooks() {
  Host::AddElement<CAccnt>("Checking", [](AccntType& account) { account.number = "1000"; });
  for (const char* name : {"Acme", "Acme:Roof", "Acme:Roof:Tiles"}) {
    Host::AddElement<CName>(name, [](NameType& record) { record.balance = BalCreate(kBalPlus, 5, 0); });
  }
  Host::AddElement<CCustomStyle>("Plain", [](CustomStyleType& style) {
    style.layout = {.logo = {{true, "logo.bmp"}}, .images = {{true, {"a.bmp"}}}, .nameColumns = {{1, "Age"}}};
  });

  TransTag invoice;
  invoice.Header().view = kFirstView;
  invoice.AddTarg().account = 1;
  invoice.AddTarg().name = 1;
  LockReturnInfoType info;
  invoice.WriteTrans(&info);
  GetNewRecordID();

  DFRStream("notes").WriteBytes(std::string(kStreamLength, 'n').data(), kStreamLength);
  Platform::ReplaceFileContents((CExternalFiles::GetDirectory(true) + "logo.bmp").c_str(), "BM");
  Check(CExternalFiles().Backup("logo.bmp"), "the sound file takes an image");
}

std::string SoundFile(DBMgr::FileKind kind) {
  std::filesystem::remove(kPath);
  Host::LogIn(1);
  Host::CreateCompanyFile(kPath, {.kind = kind});
  Check(Host::OpenCompanyFile(kPath, kOpenExclusive) == kDBOk, "the sound file opens");
  FillBooks();
  Host::CloseCompanyFile();
  return Platform::ReadWholeFile(kPath).value();
}

struct Column {
  std::string table, key, name;
};

const Column kColumns[] = {
    {"list_fields", "list, number, field", "value"},
    {"list_fields", "list, number, field", "field"},
    {"list_elements", "list, number", "number"},
    {"list_elements", "list, number", "revision"},
    {"records", "file, key, number", "data"},
    {"records", "file, key, number", "key"},
    {"records", "file, key, number", "number"},
    {"record_numbers", "space", "last"},
    {"record_files", "file", "key_kind"},
    {"stream_elements", "stream, number", "data"},
    {"transaction_lines", "memorized, number", "number"},
    {"headers", "number", "view"},
    {"lines", "number", "date"},
    {"lines", "number", "doc_number"},
    {"lines", "number", "account"},
    {"lines", "number", "amount"},
    {"lines", "number", "amount_flags"},
};

// What a stranger's hand could plant in the schema, or take out of it: each is refused as damage. Each leaves
// words that SQLite can read, or the damaged file could not be read out.
const char* const kPlantings[] = {
    "CREATE TRIGGER planted AFTER INSERT ON records BEGIN DELETE FROM records WHERE number = new.number; END",
    "CREATE TRIGGER planted BEFORE UPDATE ON list_fields BEGIN SELECT RAISE(ABORT, 'refused'); END",
    "CREATE TRIGGER planted AFTER UPDATE ON list_elements BEGIN UPDATE list_elements SET revision = 0; END",
    "CREATE VIEW planted AS SELECT * FROM records",
    "CREATE TABLE planted(x)",
    "CREATE INDEX planted ON records(number)",
    "ALTER TABLE settings ADD COLUMN planted",
    "DROP TRIGGER forget_line",
    "DROP TRIGGER forget_activity",
    "DROP VIEW element_types",
    "DROP INDEX lines_by_date",
    "PRAGMA writable_schema = ON; "
    "UPDATE sqlite_schema SET sql = replace(sql, 'PRIMARY KEY(file, key, number)', "
    "'PRIMARY KEY(file, key, number) ON CONFLICT REPLACE') "
    "WHERE name = 'records' AND NOT instr(sql, 'CONFLICT'); "
    "PRAGMA writable_schema = OFF",
};
constexpr uint8_t kPlantingBit = 0x80;

constexpr char kSchema[] =
    "SELECT group_concat(quote(type) || quote(name) || quote(tbl_name) || quote(sql), ',') FROM "
    "(SELECT * FROM sqlite_schema ORDER BY type, name)";

// Lengths 1, 4 and 8 make a number, and any other stands for itself.
void BindValue(sqlite3_stmt* update, std::string_view bytes) {
  if (bytes.size() == 1 || bytes.size() == sizeof(int32_t) || bytes.size() == sizeof(int64_t)) {
    int64_t number = 0;
    std::memcpy(&number, bytes.data(), bytes.size());
    sqlite3_bind_int64(update, 1, number);
  } else {
    sqlite3_bind_blob(update, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
  }
}

// Where SQLite keeps the journal mode in a file's header: both bytes are 2 in a file that keeps a log.
constexpr size_t kFormatVersions = 18;

// A sound file in memory, whose statements are made once. Damage is a transaction there, which is read out
// as a file and then rolled back, so that every input starts from the same bytes.
class SoundBooks {
 public:
  explicit SoundBooks(std::string file) {
    // An image in memory keeps no log: it is read as a file that does not, and written back as it was.
    std::memcpy(m_versions, file.data() + kFormatVersions, sizeof m_versions);
    std::memset(file.data() + kFormatVersions, 1, sizeof m_versions);

    sqlite3* image = nullptr;
    sqlite3_open(":memory:", &image);
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(file.size()));
    std::memcpy(bytes, file.data(), file.size());
    Check(sqlite3_deserialize(image, "main", bytes, static_cast<sqlite3_int64>(file.size()),
                              static_cast<sqlite3_int64>(file.size()),
                              SQLITE_DESERIALIZE_FREEONCLOSE) == SQLITE_OK,
          "the sound file is a database");

    // Pages of the image itself would be read out as last committed; those of a plain database in memory are
    // read through its cache, with the damage.
    sqlite3_open(":memory:", &m_books);
    sqlite3_backup* copy = sqlite3_backup_init(m_books, "main", image, "main");
    Check(copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE, "the sound file is copied");
    sqlite3_backup_finish(copy);
    sqlite3_close(image);

    m_soundSchema = Schema();
    for (const auto& [table, key, name] : kColumns) {
      const std::string sql = "UPDATE " + table + " SET " + name + " = ? WHERE (" + key + ") = (SELECT " +
                              key + " FROM " + table + " LIMIT 1 OFFSET ? % (SELECT max(count(*), 1) FROM " +
                              table + "))";
      Check(sqlite3_prepare_v2(m_books, sql.c_str(), -1, &m_updates.emplace_back(), nullptr) == SQLITE_OK,
            "the column exists");
    }
  }

  ~SoundBooks() {
    std::ranges::for_each(m_updates, sqlite3_finalize);
    sqlite3_close(m_books);
  }

  SoundBooks(const SoundBooks&) = delete;
  SoundBooks& operator=(const SoundBooks&) = delete;

  // Each piece of damage is a column, a row, a length and that many bytes, or a change to the schema. Answers
  // whether the schema is other than that of the sound file.
  bool WriteDamaged(std::string_view input, const char* path) {
    sqlite3_exec(m_books, "BEGIN", nullptr, nullptr, nullptr);
    while (!input.empty()) {
      const uint8_t choice = TakeByte(input);
      if (choice & kPlantingBit) {
        sqlite3_exec(m_books, kPlantings[(choice & ~kPlantingBit) % std::size(kPlantings)], nullptr, nullptr,
                     nullptr);
        continue;
      }
      sqlite3_stmt* update = m_updates[choice % m_updates.size()];
      sqlite3_bind_int(update, 2, TakeByte(input));
      const size_t length = TakeByte(input);
      BindValue(update, input.substr(0, length));
      input.remove_prefix(std::min(length, input.size()));
      sqlite3_step(update);
      sqlite3_reset(update);
    }

    sqlite3_int64 size = 0;
    const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> file(
        sqlite3_serialize(m_books, "main", &size, 0), sqlite3_free);
    Check(file != nullptr, "the damaged file can be read out");
    const bool isPlanted = Schema() != m_soundSchema;
    sqlite3_exec(m_books, "ROLLBACK", nullptr, nullptr, nullptr);

    std::memcpy(file.get() + kFormatVersions, m_versions, sizeof m_versions);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.get()), size);
    return isPlanted;
  }

 private:
  std::string Schema() const {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(m_books, kSchema, -1, &query, nullptr);
    Check(sqlite3_step(query) == SQLITE_ROW, "the schema can be read");
    const unsigned char* words = sqlite3_column_text(query, 0);
    std::string schema(words ? reinterpret_cast<const char*>(words) : "");
    sqlite3_finalize(query);
    return schema;
  }

  sqlite3* m_books = nullptr;
  std::vector<sqlite3_stmt*> m_updates;  // One for each of kColumns.
  char m_versions[2];
  std::string m_soundSchema;
};

void UseBooks() {
  for (EdListTag* list : {GetAccntListPtr(), GetNameListPtr(), GetCustomStyleListPtr()}) {
    for (int32_t position = 1; const int32_t recNum = EdListGetRecNumAt(list, position); ++position) {
      LentElement(list, recNum)->GetQualifiedName();
    }
  }
  Host::ChangeElement(CName(2), [](NameType& name) { name.parent = 0; });
  Host::AddElement<CName>("Acme:Gutter");

  if (TransTag invoice; TransTag::ReadTrans(kInvoice, &invoice, kNoView)) {
    invoice.AddTarg();
    LockReturnInfoType info;
    invoice.WriteTrans(&info);
  }
  GetNewRecordID();

  char notes[kStreamLength];
  DFRStream("notes").ReadBytes(notes, sizeof notes);
  CExternalFiles().RestoreAll();
}

// Before SQLite starts: no count of its memory, which costs a lock on each allocation.
bool TuneSqlite() {
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  return true;
}

}  // namespace

void FuzzOne(std::string_view input) {
  [[maybe_unused]] static const bool tuned = TuneSqlite();
  static SoundBooks kinds[] = {SoundBooks(SoundFile(DBMgr::kIndexedFile)),
                               SoundBooks(SoundFile(DBMgr::kSqlFile))};
  SoundBooks& books = kinds[TakeByte(input) % std::size(kinds)];
  const bool isPlanted = books.WriteDamaged(input, kPath);
  const VXDBRetCode opened = Host::OpenCompanyFile(kPath, kOpenExclusive);
  if (isPlanted) Check(opened == kDBDamaged, "a file whose schema a stranger changed is refused as damaged");
  if (opened != kDBOk) return;
  UseBooks();
  Host::ProcessPostedMessages();
  Host::CloseCompanyFile();
  std::filesystem::remove_all("Books - Images");
}
