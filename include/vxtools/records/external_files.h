// Copies, inside the company file, of the images that its forms show. The images themselves live in a folder
// beside it: "Books - Images" for Books.VXW. docs/formats.md has the stored form.
//
// A name is relative to that folder, and may lead into a sub-folder but never out of it: one with a ".." part
// is refused. Every user of the company file can put links in the folder, so neither a backup nor a restore
// follows a link, to a file or to a folder, that leads out of it: such a name is refused, and nothing outside
// is read or written. A link from one name of the folder to another is followed, and stays: its target is
// what is stored and what a restore writes. Stored names are compared without regard to case, so where the
// folder tells logo.bmp from LOGO.bmp only the first of them to be backed up is stored, and a restore of
// either name writes that one back to its own name. A restore gives the file the permissions that it had when
// it was stored. Each operation that changes the company file is one write bracket, and answers false unless
// that was committed.
#pragma once

#include <cstdint>
#include <optional>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

class IDBManager;

// The folder and a name together must be shorter than this.
inline constexpr size_t LN_FILENAME = 262;

class VXTOOLS_API CExternalFiles {
 public:
  // A null manager is the current one.
  explicit CExternalFiles(IDBManager* manager = nullptr);

  // The images folder of the open company file, which is made if it is missing: its full path or only its own
  // name, with a final backslash.
  static Util::TString GetDirectory(bool fullPath);

  // Stores the file whole, or not at all. False also when a file of that name is stored already.
  bool Backup(const Util::TString& name);

  // Stores each logo and image that a custom form style uses and the images folder holds; a logo that lies
  // beside the company file is first copied there, unless it is a link out of that folder. Stops with false
  // at the first that Backup refuses, as it does one that an earlier call stored.
  bool BackupAll();

  // Writes the stored copy into the images folder under the name it was stored with, whole or not at all.
  // Without `restoredName` it replaces a file of that name. With it, such a file, or a link of that name, is
  // kept and the copy is given a free name; the name written is answered there: logo.bmp becomes
  // "logo 1.bmp", and scan007.bmp becomes scan8.bmp. Missing sub-folders are made.
  bool Restore(const Util::TString& name, Util::TString* restoredName);

  // Replaces existing files, and stops with false at the first failure.
  bool RestoreAll();

  // These leave the images folder alone. Deleting a name that is not stored answers false.
  bool Delete(const Util::TString& name);
  bool DeleteAll();

 private:
  // The key of a stored file's contents; 0 for none.
  int32_t GetFileKey(const Util::TString& name) const;
  // Stores a name that is not stored yet, with the file's permissions when they are known; 0 when that
  // fails. Needs a write bracket.
  int32_t NewFileKey(const Util::TString& name, std::optional<uint32_t> permissions);

  static Util::TString GetUniqueFileName(const Util::TString& name);

  IDBManager* m_manager;
};
