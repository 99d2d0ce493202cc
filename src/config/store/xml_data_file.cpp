#include "vxtools/config/store/xml_data_file.h"

#include <cstring>
#include <utility>

#include "vxbasekit/config_values.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/data_folders.h"
#include "vxplatform/process.h"
#include "vxtools/config/store/registry_reader_writer.h"

namespace {

constexpr char kTemplate[] =
    "<?xml version=\"1.0\" ?>\r\n"
    "<VXAPPCONFIG>\r\n"
    "<SORRELMARK />\r\n"
    "<SORRELMARKCOMMON />\r\n"
    "</VXAPPCONFIG>";
constexpr size_t kTemplateSize = sizeof kTemplate - 1;
static_assert(kTemplateSize == 91);

// How long a change waits for one who holds the file. Those who wait take turns, so a line of writers that
// each hold it for a moment goes through one after the other.
constexpr DWORD kLockPatienceMilliseconds = 500;

// The files, their locks and their folders are the user's alone.
constexpr auto kPrivate = Platform::Privacy::kPrivate;

// What the system answers for a file that is not there, or lies below something that is not a folder.
bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

bool IsPerUser(eVXMainKeyTag store) { return store == kXmlUserProductStore || store == kXmlUserCommonStore; }

std::string FolderFor(eVXMainKeyTag store) {
  const char* valueName = IsPerUser(store) ? "CommonFilesUserDataPath" : "CommonFilesDataPath";
  if (auto folder = ReadRegistryStoreString(kCommonStore, valueName, 0, nullptr)) return *folder;
  using enum Platform::KnownFolder;
  return Platform::KnownFolderPath(IsPerUser(store) ? kUserData : kCommonData) +
         "COMMON FILES\\DAXMOR\\SORRELMARK\\";
}

// ---- Messages

constexpr char kCaption[] = "Sorrelmark Error Message";
constexpr char kParserIsBroken[] = "The XML component may not be installed correctly.";
constexpr char kMayBeReadOnly[] = "It may be read-only. Ask your system administrator to make it writable.";
constexpr char kDiskIsFull[] = "The disk that holds it is full. Make room on it, and try again.";
constexpr char kDefaultHelpPage[] = "https://support.daxmor.example/search?q=vxapp_config.dat";

// What to tell the user when the file could not be made or opened for `error`.
const char* CauseOfInaccessible(DWORD error) {
  return error == ERROR_DISK_FULL ? kDiskIsFull : kMayBeReadOnly;
}

void ReportInaccessible(const char* cause, const std::string& path) {
  static bool reported = false;
  if (std::exchange(reported, true)) return;
  const std::string text =
      std::string("Sorrelmark cannot access its configuration file. ") + cause + "\n\n" + path;
  MessageBoxA(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONSTOP);
}

void ReportDamaged() {
  static bool reported = false;
  if (std::exchange(reported, true)) return;
  constexpr char kText[] =
      "Sorrelmark could not read its configuration file. The file may be incomplete or damaged, or the XML "
      "component may be damaged.\n\nDo you want to go online for help?";
  if (MessageBoxA(nullptr, kText, kCaption, MB_YESNO | MB_ICONSTOP) != IDYES) return;
  std::string page;
  if (!FileSystem::DCE::GetValue("ConfigurationHelpPage", page)) page = kDefaultHelpPage;
  Platform::Launch("open", page.c_str());
}

}  // namespace

const char* GetXMLDataFileName(eVXMainKeyTag store) {
  if (GetStoreKind(store) != kXmlKind) return nullptr;
  return IsPerUser(store) ? "vxapp_cuconfig.dat" : "vxapp_config.dat";
}

const char* GetXMLDataFileTemplate(eVXMainKeyTag store) {
  return GetStoreKind(store) == kXmlKind ? kTemplate : nullptr;
}

std::optional<std::string> GetXMLDataFilePath(eVXMainKeyTag store) {
  const char* name = GetXMLDataFileName(store);
  std::string path = name ? FolderFor(store) : "";
  if (path.empty()) return std::nullopt;
  if (!Platform::IsSeparator(path.back())) path += '\\';
  path += name;
  return path.size() <= MAX_PATH ? std::optional(std::move(path)) : std::nullopt;
}

// ---- One file

CVXXMLDataFile::CVXXMLDataFile(eVXMainKeyTag store, std::string path)
    : m_store(store), m_path(std::move(path)) {
  if (!m_path.empty() && m_path.size() <= MAX_PATH && GetXMLDataFileTemplate(m_store)) Load();
}

void CVXXMLDataFile::Load() {
  auto document = CreateXMLDocument(kTemplate);
  if (!document) return ReportInaccessible(kParserIsBroken, m_path);

  // Whether we make the file or another is quicker, what counts is what it holds afterwards.
  DWORD makingError = ERROR_SUCCESS;
  if (!IsOnDisk() && !Platform::CreateFileWithContents(m_path, kTemplate, kPrivate))
    makingError = GetLastError();
  if (!IsOnDisk()) {
    ReportInaccessible(CauseOfInaccessible(makingError), m_path);
  } else if (!OpenAndReadInTurn(*document)) {
    return;
  }
  m_document = std::move(document);
}

bool CVXXMLDataFile::OpenAndReadInTurn(XmlDocument& document) {
  // A save refuses to replace a file that somebody has open, so a newcomer opens it only in its turn, as a
  // writer does. Reading needs no turn, since the file is only ever replaced whole: when the turn does not
  // come, or there is no lock to be had, the file is read all the same, as a program must start.
  if (!LockXMLDataFile()) return CanOpen() && Read(document);
  const bool isRead = Read(document);
  UnlockXMLDataFile();
  return isRead;
}

bool CVXXMLDataFile::IsOnDisk() const { return PathFileExistsA(m_path.c_str()); }

bool CVXXMLDataFile::CanOpen() const {
  const HANDLE file = CreateFileA(m_path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (file != INVALID_HANDLE_VALUE) return CloseHandle(file);
  ReportInaccessible(CauseOfInaccessible(GetLastError()), m_path);
  return false;
}

bool CVXXMLDataFile::Read(XmlDocument& document) {
  // The time is taken first: a save between the two then makes the document look stale, never fresh.
  auto writeTime = Platform::LastWriteTime(m_path);
  auto text = Platform::ReadWholeFile(m_path);
  if (!text && IsMissing(GetLastError())) {
    // Taken away: the store starts again as on a first start, and its next save makes the file anew.
    writeTime.reset();
    text = kTemplate;
  }
  if (!text || !document.LoadXMLDocumentText(text->size() < kTemplateSize ? kTemplate : *text)) {
    ReportDamaged();
    return false;
  }
  m_writeTime = writeTime;
  m_isDropped = false;
  return true;
}

// A file whose time cannot be read counts as unchanged, but one that has gone as changed.
bool CVXXMLDataFile::IsStale() const {
  if (m_isDropped) return true;
  const auto writeTime = Platform::LastWriteTime(m_path);
  return writeTime ? writeTime != m_writeTime : m_writeTime && IsMissing(GetLastError());
}

bool CVXXMLDataFile::Reload() {
  // Without a file there is nothing that a writer could be halfway through.
  if (!IsOnDisk()) return Read(*m_document);
  if (!LockXMLDataFile()) return false;
  const bool isRead = Read(*m_document);
  UnlockXMLDataFile();
  return isRead;
}

bool CVXXMLDataFile::GetDocument(std::shared_ptr<XmlDocument>* document) {
  if (!m_document || (IsStale() && !Reload())) return false;
  *document = m_document;
  return true;
}

bool CVXXMLDataFile::LockXMLDataFile() {
  if (m_lockCount > 0) {
    ++m_lockCount;
    return true;
  }
  // A file that has gone is made again by the save, in a folder made again if need be.
  if (!IsOnDisk() && !Platform::CreateFolders(Platform::FolderOf(m_path), kPrivate)) return false;
  m_lock.emplace(m_path, kLockPatienceMilliseconds, kPrivate);
  // Opened only in our turn: nobody replaces a file that another has open.
  if (!m_lock->IsHeld() || (IsOnDisk() && !CanOpen())) {
    m_lock.reset();
    return false;
  }
  m_lockCount = 1;
  return true;
}

bool CVXXMLDataFile::UnlockXMLDataFile() {
  if (m_lockCount == 0 || --m_lockCount > 0) return false;
  m_lock.reset();
  return true;
}

bool CVXXMLDataFile::Write() {
  std::string text = m_document->Serialize();
  // Any shorter, it would be read as the template.
  if (text.size() < kTemplateSize) text.resize(kTemplateSize, '\n');
  // A document that no file holds makes one, and never replaces one that another made meanwhile.
  const bool isWritten = m_writeTime ? Platform::ReplaceFileContents(m_path, text, kPrivate)
                                     : Platform::CreateFolders(Platform::FolderOf(m_path), kPrivate) &&
                                           Platform::CreateFileWithContents(m_path, text, kPrivate);
  if (!isWritten) return false;
  m_writeTime = Platform::LastWriteTime(m_path);
  return true;
}

bool CVXXMLDataFile::SaveXMLDataFile() {
  bool isSaved = false;
  if (m_document && LockXMLDataFile()) {
    isSaved = !IsStale() && Write();
    UnlockXMLDataFile();
  }
  if (!isSaved) {
    // At once, so that nothing that was not saved is read. Also without the lock: a file is only ever
    // replaced whole, so every read sees one save or another. Should the reading fail, the next GetDocument
    // tries again.
    DropChanges();
    if (m_document) Read(*m_document);
  }
  return isSaved;
}

// ---- All files

CVXXMLDataFileAccessor& CVXXMLDataFileAccessor::GetInstance() {
  static CVXXMLDataFileAccessor accessor;
  return accessor;
}

bool CVXXMLDataFileAccessor::EnsureFolder(const std::string& path, eVXNodeAccessPermissionTag access) {
  return PathFileExistsA(path.c_str()) ||
         (access != kNodeRead && Platform::CreateFolders(Platform::FolderOf(path), kPrivate));
}

CVXXMLDataFile* CVXXMLDataFileAccessor::FindOrLoad(eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
                                                   StoreStatus* status) {
  *status = kStoreOk;
  if (const auto found = m_files.find(store); found != m_files.end()) return found->second.get();

  const auto path = GetXMLDataFilePath(store);
  if (!path || !EnsureFolder(*path, access)) {
    *status = path ? kStoreNotPermitted : kStoreNoNode;
    return nullptr;
  }
  auto file = std::make_unique<CVXXMLDataFile>(store, *path);
  if (file->IsLoaded()) return m_files.try_emplace(store, std::move(file)).first->second.get();
  *status = kStoreNoNode;
  return nullptr;
}

bool CVXXMLDataFileAccessor::GetDocument(std::shared_ptr<XmlDocument>* document, eVXMainKeyTag store,
                                         eVXNodeAccessPermissionTag access, StoreStatus* status) {
  CVXXMLDataFile* file = FindOrLoad(store, access, status);
  return file && file->GetDocument(document);
}

bool CVXXMLDataFileAccessor::Perform(bool (CVXXMLDataFile::*operation)(), eVXMainKeyTag store,
                                     eVXNodeAccessPermissionTag access, StoreStatus* status) {
  const auto found = m_files.find(store);
  if (access == kNodeRead) {
    *status = kStoreNotPermitted;
  } else if (found == m_files.end()) {
    *status = kStoreNoNode;
  } else {
    *status = (*found->second.*operation)() ? kStoreOk : kStoreNotPermitted;
  }
  return *status == kStoreOk;
}

bool CVXXMLDataFileAccessor::LockFile(eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
                                      StoreStatus* status) {
  return Perform(&CVXXMLDataFile::LockXMLDataFile, store, access, status);
}

bool CVXXMLDataFileAccessor::UnlockFile(eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
                                        StoreStatus* status) {
  return Perform(&CVXXMLDataFile::UnlockXMLDataFile, store, access, status);
}

bool CVXXMLDataFileAccessor::SaveFile(eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
                                      StoreStatus* status) {
  return Perform(&CVXXMLDataFile::SaveXMLDataFile, store, access, status);
}

CXMLFileLocker::CXMLFileLocker(eVXMainKeyTag store, eVXNodeAccessPermissionTag access) {
  if (access == kNodeRead) return;
  auto& accessor = CVXXMLDataFileAccessor::GetInstance();
  // Loaded here, or the first change of a store would find nothing to lock.
  m_file = accessor.FindOrLoad(store, access, &m_status);
  m_isHeld = accessor.LockFile(store, access, &m_status);
  if (m_file && !m_isHeld && !m_file->IsOnDisk()) m_status = kStoreOk;
}

CXMLFileLocker::~CXMLFileLocker() {
  if (m_isHeld) m_file->UnlockXMLDataFile();
}
