#include "vxtools/records/external_files.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/net_errors.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/files/file_io.h"
#include "vxtools/files/paths.h"
#include "vxtools/records/buffers/disk_buffers.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/buffers/serialized_buffer.h"
#include "vxtools/records/cursors/db_key.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/imports/form_styles.h"
#include "vxtools/records/record_files.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

// The records of this key hold the names. The number of each is the key of that file's contents.
constexpr int32_t kNamesKey = 0;
constexpr int16_t kNameRecordSize = 263;

// A name may be followed by the file's permission bits, 16 bits that readers of the name alone never reach.
// Records without them are restored with the permissions that a new file gets.
constexpr uint16_t kMostPermissions = 0777;

bool SameName(const Util::TString& a, const Util::TString& b) {
  return Util::CompareStrings(a, b, Util::kIgnoreCase) == 0;
}

bool StaysInFolder(std::string_view name) {
  std::string parts = '/' + Platform::NativePath(name) + '/';
  return parts.find("/../") == std::string::npos;
}

// Nothing for a name that cannot be used.
std::optional<Util::TString> FullPathOf(const Util::TString& fileName) {
  if (!VX_VERIFY(!fileName.IsEmpty()) || !StaysInFolder(fileName)) return std::nullopt;
  Util::TString path = CExternalFiles::GetDirectory(true) + fileName;
  if (!VX_VERIFY_AS(path.Length() < LN_FILENAME, "fullFileName.GetLength() < LN_FILENAME"))
    return std::nullopt;
  return path;
}

// "logo" gives "logo 1", and that "logo 2".
std::string NextBaseName(const std::string& base) {
  constexpr size_t kLongestCounter = 8;
  const size_t counter = base.find_last_not_of("0123456789") + 1;
  if (counter == base.size() || base.size() - counter > kLongestCounter) return base + " 1";
  return base.substr(0, counter) + std::to_string(std::stoi(base.substr(counter)) + 1);
}

// Whether `work` succeeded and was committed. Work that fails must undo itself: an aborted bracket would
// restart the company file.
template <typename Work>
bool InWriteBracket(Work work) {
  if (TransactionManager::BeginTransaction() != kTransactionOk) return false;
  bool done = false;
  try {
    done = work();
  } catch (...) {
    TransactionManager::AbortTransaction();
    throw;
  }
  return TransactionManager::EndTransaction() == kTransactionOk && done;
}

// The records of one key of the images file.
class KeyRecords {
 public:
  KeyRecords(IDBManager* manager, int32_t key) : m_manager(manager), m_key(key) {}

  DBRecord At(int32_t recordNumber) const {
    return DBRecord(m_manager, kImagesFile, m_key, recordNumber, kDataSourceOfFile);
  }

  // Reads each into `buffer` and calls `visit` with its number. False when a read failed before the end.
  template <typename Visit>
  bool ForEach(DBBuf& buffer, Visit visit) const {
    DBKey cursor = Cursor();
    for (IOReturnTag at = cursor.First(buffer); at == kIODone; at = cursor.Next(buffer))
      visit(cursor.GetRecNum());
    return GetLastDbResult() == kDBNotFound ||
           (GetLastDbResult() == kDBOk && !cursor.CurKeyMatchesSearchKey());
  }

  // Whether none is left.
  bool DeleteAll() const {
    Cursor().DeleteAll();
    NullRecordBuffer nothing;
    return Cursor().First(nothing) == kIONotFound && GetLastDbResult() == kDBNotFound;
  }

 private:
  DBKey Cursor() const { return DBKey(m_manager, kImagesFile, m_key, kDataSourceOfFile); }

  IDBManager* m_manager;
  int32_t m_key;
};

struct StoredFile {
  int32_t key;
  Util::TString name;
  std::optional<uint32_t> permissions;
};

// In the order of their keys; nothing when they cannot all be read.
std::optional<std::vector<StoredFile>> ListStoredFiles(IDBManager* manager) {
  std::vector<StoredFile> files;
  SerializedRecordBuffer record(kNameRecordSize);
  const bool whole = KeyRecords(manager, kNamesKey).ForEach(record, [&](int32_t key) {
    StoredFile& file = files.emplace_back(StoredFile{key, {}, {}});
    uint16_t permissions = UINT16_MAX;  // Stays so when the record ends with the name.
    record >> file.name >> permissions;
    if (permissions <= kMostPermissions) file.permissions = permissions;
  });
  return whole ? std::optional(std::move(files)) : std::nullopt;
}

// The stored file of that name, whatever the case it is written in.
std::optional<StoredFile> FindStoredFile(IDBManager* manager, const Util::TString& name) {
  for (StoredFile& file : ListStoredFiles(manager).value_or(std::vector<StoredFile>())) {
    if (SameName(file.name, name)) return std::move(file);
  }
  return std::nullopt;
}

// No more than the `length` that the file had when it was opened: one that another program keeps writing to
// would otherwise hold the write bracket for as long as it liked.
bool StoreContents(const KeyRecords& contents, HANDLE file, int64_t length) {
  const DiskBuffer bytes;
  NoFlipRecordBuffer record(bytes.Get(), MAX_CI_RECORD_SIZE);
  for (int32_t number = 1; length > 0; ++number) {
    const auto wanted = static_cast<unsigned>(std::min<int64_t>(length, MAX_CI_RECORD_SIZE));
    if (!GlueRead(bytes.Get(), 1, wanted, file)) return false;
    if (GlueBytesTransfered() == 0) return true;  // It has become shorter since.
    length -= GlueBytesTransfered();
    record.SetBufSize(static_cast<int16_t>(GlueBytesTransfered()));
    if (!contents.At(number).Write(record)) return false;
  }
  return true;
}

// Only a plain file comes to an end: a device may give bytes for ever, and a pipe wait for them for ever.
std::optional<int64_t> LengthOfPlainFile(HANDLE file) {
  if (GetFileType(file) != FILE_TYPE_DISK) return std::nullopt;
  const int64_t length = GlueSizeEx(file);
  return length >= 0 ? std::optional(length) : std::nullopt;
}

std::optional<std::string> LoadContents(const KeyRecords& contents) {
  std::string whole;
  const DiskBuffer bytes;
  NoFlipRecordBuffer record(bytes.Get(), MAX_CI_RECORD_SIZE);
  const bool complete =
      contents.ForEach(record, [&](int32_t) { whole.append(bytes.Get(), record.GetExtractedSize()); });
  return complete ? std::optional(std::move(whole)) : std::nullopt;
}

// The name goes first, so that a failure never leaves a part of a file to be restored as the whole.
bool DeleteStoredFile(IDBManager* manager, int32_t key) {
  return KeyRecords(manager, kNamesKey).At(key).Delete() == kIODone && KeyRecords(manager, key).DeleteAll();
}

// Others can plant links in the folder, so a name is only ever taken beneath it: nothing that leads out of it
// is opened or written, and a link between two of its names is followed.
HANDLE OpenInFolder(const Util::TString& name) {
  const HANDLE file =
      Platform::CreateFileBeneath(CExternalFiles::GetDirectory(true), name, GENERIC_READ | GENERIC_WRITE, 0,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  VXSetLastIOError(file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS);
  return file;
}

bool FailedToCreate(const char* path) {
  DealWithPossibleNetError(GetLastError(), nullptr, path);
  WarnFileMessage(WarningMessageTexts::kCannotCreateFile);
  return false;
}

// A name may lie in a folder inside the images folder that is not there, as on a new machine.
bool WriteInFolder(const Util::TString& name, std::string_view contents,
                   std::optional<uint32_t> permissions) {
  VXSetLastIOError(0);
  const Util::TString folder = CExternalFiles::GetDirectory(true);
  const Util::TString path = folder + name;
  if (!Platform::CreateFoldersBeneath(folder, name)) return FailedToCreate(Platform::FolderOf(path).c_str());
  return Platform::ReplaceFileContentsBeneath(folder, name, contents, permissions) ||
         FailedToCreate(path.c_str());
}

// One BackupAll.
class StyleBackup {
 public:
  explicit StyleBackup(CExternalFiles& files) : m_files(files) {}

  bool Add(const CCustomStyle& style) {
    const OwnedFormStyle form(StyleNew(style.GetStyleView(), &style, kFeatureGeneral));
    if (!VX_VERIFY_AS(form, "pStyle != NULL")) return false;
    const FormLogoField* logo = form->GetLogoField();
    const FormImageField* images = form->GetImageField();
    return VX_VERIFY_AS(logo, "pLogoField != NULL") && AddLogo(*logo) &&  //
           VX_VERIFY_AS(images, "pImageField != NULL") && AddImages(*images);
  }

 private:
  bool AddLogo(const FormLogoField& logo) {
    if (!logo.isInUse) return true;
    if (StaysInFolder(logo.fileName) && !IsInFolder(logo.fileName)) {
      // Older versions kept the logo beside the company file.
      const PathParts company = GlueSplit(GetVXCurDataFSSpec()->name);
      Platform::CopyFileBeneath(company.drive + company.dir, logo.fileName, m_folder, logo.fileName);
    }
    return VX_VERIFY_AS(AddFile(logo.fileName), "success");
  }

  bool AddImages(const FormImageField& images) {
    return !images.isInUse || std::ranges::all_of(images.fileNames, [this](const Util::TString& name) {
      return VX_VERIFY_AS(AddFile(name), "!errorOccured");
    });
  }

  bool AddFile(const Util::TString& name) {
    if (!StaysInFolder(name)) return false;
    const auto isThisFile = [&](const Util::TString& stored) { return SameName(stored, name); };
    if (!IsInFolder(name) || std::ranges::any_of(m_stored, isThisFile)) return true;
    m_stored.push_back(name);
    return m_files.Backup(name);
  }

  bool IsInFolder(const Util::TString& name) const { return !name.IsEmpty() && GFileExists(m_folder + name); }

  CExternalFiles& m_files;
  const Util::TString m_folder = CExternalFiles::GetDirectory(true);
  std::vector<Util::TString> m_stored;
};

}  // namespace

CExternalFiles::CExternalFiles(IDBManager* manager)
    : m_manager(manager != nullptr ? manager : VXCompanyFile::GetCurrentEmulationMgr()) {}

Util::TString CExternalFiles::GetDirectory(bool fullPath) {
  const char* companyFile = GetVXCurDataFSSpec()->name;
  const PathParts company = GlueSplit(companyFile);
  const std::string name = company.name + " - Images\\";
  const std::string path = company.drive + company.dir + name;
  if (*companyFile != '\0') CreateDirectoryA(path.c_str());
  return fullPath ? path : name;
}

int32_t CExternalFiles::GetFileKey(const Util::TString& name) const {
  const std::optional<StoredFile> file = FindStoredFile(m_manager, name);
  return file ? file->key : 0;
}

int32_t CExternalFiles::NewFileKey(const Util::TString& name, std::optional<uint32_t> permissions) {
  const auto files = ListStoredFiles(m_manager);
  const auto hasName = [&](const StoredFile& file) { return SameName(file.name, name); };
  if (!files || std::ranges::any_of(*files, hasName)) return 0;

  // Keys are used again, and a deletion that failed may have left contents under this one.
  const int32_t key = files->empty() ? 1 : files->back().key + 1;
  SerializedRecordBuffer record(kNameRecordSize);
  record << name;
  if (permissions) record << static_cast<uint16_t>(*permissions & kMostPermissions);
  return KeyRecords(m_manager, key).DeleteAll() && KeyRecords(m_manager, kNamesKey).At(key).Write(record)
             ? key
             : 0;
}

Util::TString CExternalFiles::GetUniqueFileName(const Util::TString& name) {
  const std::string_view text = name;
  const size_t baseStart = text.find_last_of("/\\") + 1;
  const size_t dot = text.rfind('.');
  const size_t baseEnd = dot != std::string_view::npos && dot >= baseStart ? dot : text.size();

  const Util::TString folder = GetDirectory(true);
  std::string base(text.substr(baseStart, baseEnd - baseStart));
  Util::TString unique = name;
  while (Platform::ExistsBeneath(folder, unique)) {
    base = NextBaseName(base);
    unique = Util::TString(name).Replace(baseStart, baseEnd - baseStart, base);
    if (folder.Length() + unique.Length() > LN_FILENAME) return name;
  }
  return unique;
}

bool CExternalFiles::Backup(const Util::TString& name) {
  if (!FullPathOf(name) || GetFileKey(name) != 0) return false;
  const ScopedFile file(OpenInFolder(name));
  const std::optional<int64_t> length = file ? LengthOfPlainFile(file.Get()) : std::nullopt;
  if (!length) return false;
  const std::optional<uint32_t> permissions = Platform::GetFilePermissions(file.Get());

  return InWriteBracket([&] {
    const int32_t key = NewFileKey(name, permissions);
    if (key == 0) return false;
    if (StoreContents(KeyRecords(m_manager, key), file.Get(), *length)) return true;
    DeleteStoredFile(m_manager, key);
    return false;
  });
}

bool CExternalFiles::BackupAll() {
  StyleBackup backup(*this);
  EdListViewIter styles(GetCustomStyleListPtr());
  CCustomStyle style;
  for (styles.First(style); style.IsValid(); styles.Next(style)) {
    if (!backup.Add(style)) return false;
  }
  return true;
}

bool CExternalFiles::Restore(const Util::TString& name, Util::TString* restoredName) {
  if (restoredName != nullptr) *restoredName = name;
  if (!FullPathOf(name)) return false;

  // The bracket also keeps two users from choosing the same free name. It writes nothing to be committed.
  bool restored = false;
  InWriteBracket([&] {
    const std::optional<StoredFile> file = FindStoredFile(m_manager, name);
    const auto contents = file ? LoadContents(KeyRecords(m_manager, file->key)) : std::nullopt;
    if (!contents) return false;
    // The copy goes back to the name it was stored from: in a folder that tells case apart, another file
    // may stand at the name as it was asked for.
    const Util::TString folder = GetDirectory(true);
    Util::TString target = file->name;
    if (restoredName != nullptr && Platform::ExistsBeneath(folder, target)) {
      target = GetUniqueFileName(target);
      if (!VX_VERIFY_AS(!Platform::ExistsBeneath(folder, target), "!GlueExists(&fsSpec)")) return false;
    }
    if (restoredName != nullptr) *restoredName = target;
    return restored = WriteInFolder(target, *contents, file->permissions);
  });
  return restored;
}

bool CExternalFiles::RestoreAll() {
  const auto files = ListStoredFiles(m_manager);
  return files &&
         std::ranges::all_of(*files, [this](const StoredFile& file) { return Restore(file.name, nullptr); });
}

bool CExternalFiles::Delete(const Util::TString& name) {
  if (!VX_VERIFY_AS(!name.IsEmpty(), "!fileName.IsEmpty()")) return false;
  // The key is looked up inside the bracket: outside it, another user could give it to another file.
  return InWriteBracket([&] {
    const int32_t key = GetFileKey(name);
    return key != 0 && DeleteStoredFile(m_manager, key);
  });
}

bool CExternalFiles::DeleteAll() {
  return InWriteBracket([this] {
    const auto files = ListStoredFiles(m_manager);
    return files && std::ranges::all_of(*files, [this](const StoredFile& file) {
             return DeleteStoredFile(m_manager, file.key);
           });
  });
}
