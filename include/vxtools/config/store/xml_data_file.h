// The files of the XML stores: "vxapp_config.dat" for all users and "vxapp_cuconfig.dat" for one.
//
// A store's file is parsed once, and again whenever its write time has changed. A change holds the file's
// lock from that re-reading to its save, so processes that share a file lose none of each other's values. The
// two stores of one file are as strange to each other as two processes.
//
// A file that is taken away while a program runs counts as changed: the store goes back to the template, as
// on a first start, and its next save makes the file again, and its folder if that has gone too.
//
// A process tells its user once that a file cannot be opened, and why: that its disk is full, or else that it
// may be read-only; and once that one cannot be parsed. The page that the second message offers is the
// configuration value "ConfigurationHelpPage".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "vxplatform/files/file_system.h"
#include "vxtools/config/store/store.h"
#include "vxtools/config/store/xml_document.h"
#include "vxtools/export.h"

// Null for a store that is not an XML store. A new file starts as the template, and a shorter file counts as
// it.
VXTOOLS_API const char* GetXMLDataFileName(eVXMainKeyTag store);
VXTOOLS_API const char* GetXMLDataFileTemplate(eVXMainKeyTag store);

// The folder is the value "CommonFilesDataPath" or "CommonFilesUserDataPath" of kCommonStore, or else
// "COMMON FILES\DAXMOR\SORRELMARK\" below the platform's data folders. None when that value is empty or the
// path has more than 260 characters.
//
// The path has the interface's backslashes, as every path of this library may: by default it is
// "<data root>/user/COMMON FILES\DAXMOR\SORRELMARK\vxapp_cuconfig.dat" (vxplatform/files/data_folders.h).
// The platform's calls take it as it is; Platform::NativePath (vxplatform/files/file_system.h) turns it into
// a name for the system's own calls, std::filesystem and the shell.
VXTOOLS_API std::optional<std::string> GetXMLDataFilePath(eVXMainKeyTag store);

class VXTOOLS_API CVXXMLDataFile {
 public:
  // Loads the file. A missing one is made; if it cannot be, the document is the template, in memory, until a
  // save can make the file. A file that cannot be written is not read either. The file is opened in its turn,
  // as for a change (LockXMLDataFile), so that no save at that moment finds it open; when the turn does not
  // come, it is read all the same.
  CVXXMLDataFile(eVXMainKeyTag store, std::string path);

  bool IsLoaded() const { return m_document != nullptr; }
  bool IsOnDisk() const;

  // False, with `*document` as it was, when the file has changed and cannot be locked or parsed.
  bool GetDocument(std::shared_ptr<XmlDocument>* document);

  // Waits its turn behind those who asked before, and gives up when the one in front has held the file for
  // half a second. Locks nest; unlocking answers true when it ends the last.
  bool LockXMLDataFile();
  bool UnlockXMLDataFile();

  // Replaces the file as a whole, or fails and leaves it as it was. It never overwrites what it has not read.
  // After a failure the document is read again at once, so that it holds what the file holds (the template
  // when there is none) and nothing is read that was not saved.
  bool SaveXMLDataFile();

  // Has the next GetDocument go back to what the file holds, or to the template when there is none.
  void DropChanges() { m_isDropped = true; }

 private:
  void Load();
  bool OpenAndReadInTurn(XmlDocument& document);
  bool Reload();
  bool Read(XmlDocument& document);
  bool Write();
  bool IsStale() const;
  bool CanOpen() const;

  eVXMainKeyTag m_store;
  std::string m_path;
  std::shared_ptr<XmlDocument> m_document;
  // Of the contents that this object last read or wrote; none while no file holds them.
  std::optional<int64_t> m_writeTime;
  bool m_isDropped = false;  // The document may hold changes that were not saved.
  std::optional<Platform::FileLock> m_lock;
  int m_lockCount = 0;
};

// Keeps each store's file from its first successful load to the end of the process. Every operation answers
// whether it succeeded.
class VXTOOLS_API CVXXMLDataFileAccessor {
 public:
  static CVXXMLDataFileAccessor& GetInstance();

  // kStoreNoNode when the file has no path or does not load; kStoreNotPermitted when it is missing and the
  // access is kNodeRead, or its folder cannot be made. A failed re-reading leaves the status kStoreOk.
  bool GetDocument(std::shared_ptr<XmlDocument>* document, eVXMainKeyTag store,
                   eVXNodeAccessPermissionTag access, StoreStatus* status);

  // kStoreNoNode for a store whose file is not loaded; kStoreNotPermitted for kNodeRead and for a failure.
  bool LockFile(eVXMainKeyTag store, eVXNodeAccessPermissionTag access, StoreStatus* status);
  bool UnlockFile(eVXMainKeyTag store, eVXNodeAccessPermissionTag access, StoreStatus* status);
  bool SaveFile(eVXMainKeyTag store, eVXNodeAccessPermissionTag access, StoreStatus* status);

  // Whether the file is there, or its folder is ready for it. Nothing is made for a reader.
  static bool EnsureFolder(const std::string& path, eVXNodeAccessPermissionTag access);

 private:
  friend class CXMLFileLocker;

  CVXXMLDataFileAccessor() = default;

  CVXXMLDataFile* FindOrLoad(eVXMainKeyTag store, eVXNodeAccessPermissionTag access, StoreStatus* status);
  bool Perform(bool (CVXXMLDataFile::*operation)(), eVXMainKeyTag store, eVXNodeAccessPermissionTag access,
               StoreStatus* status);

  std::map<eVXMainKeyTag, std::unique_ptr<CVXXMLDataFile>> m_files;
};

// Holds a store's lock for the length of one change. With kNodeRead it locks nothing.
class VXTOOLS_API CXMLFileLocker {
 public:
  CXMLFileLocker(eVXMainKeyTag store, eVXNodeAccessPermissionTag access);
  ~CXMLFileLocker();
  CXMLFileLocker(const CXMLFileLocker&) = delete;
  CXMLFileLocker& operator=(const CXMLFileLocker&) = delete;

  // kStoreOk when the change may go ahead: the lock is held, or there is no file that another could change.
  // Otherwise what LockFile would say.
  StoreStatus GetStatus() const { return m_status; }

  // For a change that broke off half way. Only while the status is kStoreOk.
  void DropChanges() const { m_file->DropChanges(); }

 private:
  CVXXMLDataFile* m_file = nullptr;
  bool m_isHeld = false;
  StoreStatus m_status = kStoreNotPermitted;
};
