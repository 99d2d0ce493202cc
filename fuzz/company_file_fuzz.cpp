// A company file whose tables are whole but whose values are damaged. The first byte chooses the kind of
// file; then each piece of damage is a column, a row, a length and that many bytes.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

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

void Damage(std::string_view input) {
  sqlite3* file = nullptr;
  sqlite3_open(kPath, &file);
  sqlite3_exec(file, "PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
  while (!input.empty()) {
    const auto& [table, key, name] = kColumns[TakeByte(input) % std::size(kColumns)];
    const std::string sql = "UPDATE " + table + " SET " + name + " = ? WHERE (" + key + ") = (SELECT " + key +
                            " FROM " + table + " LIMIT 1 OFFSET ? % (SELECT max(count(*), 1) FROM " + table +
                            "))";
    sqlite3_stmt* update = nullptr;
    Check(sqlite3_prepare_v2(file, sql.c_str(), -1, &update, nullptr) == SQLITE_OK, "the column exists");
    sqlite3_bind_int(update, 2, TakeByte(input));
    const size_t length = TakeByte(input);
    BindValue(update, input.substr(0, length));
    input.remove_prefix(std::min(length, input.size()));
    sqlite3_step(update);
    sqlite3_finalize(update);
  }
  sqlite3_exec(file, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(file);
}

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

}  // namespace

void FuzzOne(std::string_view input) {
  static const std::string kSoundFiles[] = {SoundFile(DBMgr::kIndexedFile), SoundFile(DBMgr::kSqlFile)};
  std::ofstream(kPath, std::ios::binary) << kSoundFiles[TakeByte(input) % std::size(kSoundFiles)];
  Damage(input);
  if (Host::OpenCompanyFile(kPath, kOpenExclusive) != kDBOk) return;
  UseBooks();
  Host::ProcessPostedMessages();
  Host::CloseCompanyFile();
  std::filesystem::remove_all("Books - Images");
}
