#include "vxtools/core/ini_files.h"

#include <algorithm>
#include <optional>

#include "vxbasekit/folders.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/profile.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/core/errors.h"
#include "vxtools/core/module_state.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/core/system.h"

namespace {

using Util::ReDirectFile;
using Util::TString;

constexpr char kUserIniName[] = "VXWUSER.INI";
constexpr int kMajorVersion = 29;
constexpr int kFirstVersionWithUserIni = 18;

// The Corvane editions count their versions from a later start; all others are named after a year.
constexpr std::string_view kCorvaneFlavorCode = "cor";
constexpr char kCorvaneFolderName[] = "Sorrelmark Corvane";
constexpr int kCorvaneVersionOffset = -10;
constexpr int kYearOffset = 1990;

constexpr uint16_t kSectionEntry = 1;
constexpr int16_t kMissingStringError = 210;

void CheckInAppCode(const char* function, const char* expression = "InAppCode ()",
                    Util::EventLevel level = Util::kLevelFailedCheck,
                    Util::EventType type = Util::kEventError) {
  if (VX_VERIFY_AS(InAppCode(), expression)) return;
  Util::Ops::MessageFunctor(level, type)(
      "%s cannot be called before winmain () Cannot Continue--check for InAppCode () failed.", function);
}

TString MakeFolder(Util::FolderId id) {
  const TString folder = ReDirectFile::GetDirectoryFromId(id);
  if (!PathFileExistsA(folder.c_str())) GlueCreateDir(folder.c_str());
  return folder;
}

TString ProductFolderName(int version, std::string_view flavor) {
  if (Util::CompareStrings(flavor.substr(0, kCorvaneFlavorCode.size()), kCorvaneFlavorCode,
                           Util::kIgnoreCase) == 0) {
    return Util::Format("%s %d.0", kCorvaneFolderName, version + kCorvaneVersionOffset);
  }
  return Util::Format("Sorrelmark %4ld", long{version} + kYearOffset);
}

// With a final separator.
std::optional<TString> UserFolderOf(const TString& product) {
  Util::RootId root{};
  TString below;
  if (ReDirectFile::GetRootIDAndDirectoryFromId(ReDirectFile::GetReleaseMode(), Util::kUserFolder, root,
                                                below)
          .Failed()) {
    VX_LOG_ERROR(Util::kLevelUnexpected, "there is an error in finding GetRootIDAndDirectoryFromId!");
    return {};
  }
  const std::string_view placeholder = ReDirectFile::kProductPlaceholder;
  if (const size_t at = Util::FindString(below, placeholder); at != Util::kNotFound) {
    below.Replace(at, placeholder.size(), product);
  }

  TString folder = Util::GetSystemDirectoryPath(root);
  ReDirectFile::AddSlashToEndOfString(folder);
  folder = Platform::FullPath(folder + below);
  ReDirectFile::AddSlashToEndOfString(folder);
  return folder;
}

struct IniKey {
  TString section;
  TString name;
};

std::optional<IniKey> LoadIniKey(int16_t list, int16_t keyIndex) {
  IniKey key{GetVXWinString(list, kSectionEntry), GetVXWinString(list, keyIndex)};
  if (!key.section.IsEmpty() && !key.name.IsEmpty()) return key;
  ErrorHandler(kModuleUtilities, VX_HERE, kMissingStringError, keyIndex, kAbortOperation, kShowError);
  return {};
}

}  // namespace

const char* GetVXDataIniFileName() {
  CheckInAppCode("GetVXDataIniFileName ()");
  static const TString path = ReDirectFile::GetDirectoryFromId(Util::kDataFolder) + "VXW.INI";
  return path.c_str();
}

const char* GetVXUserIniFileName() {
  CheckInAppCode("GetVXUserIniFileName ()", "InAppCode()");
  static const TString path = MakeFolder(Util::kUserFolder) + kUserIniName;
  return path.c_str();
}

const char* GetVXDebugIniFileName() {
  static const TString path =
      MakeFolder(Util::kDebugFolder) + Util::Format("VXW_%d_Debug.INI", kMajorVersion);
  return path.c_str();
}

const char* GetFileNameForVisibility(IniFileVisibility visibility) {
  return visibility == kIniVisibleToThisUser ? GetVXUserIniFileName() : GetVXDataIniFileName();
}

const char* GetVXDataIniFilePath(const TString& name) {
  CheckInAppCode("GetVXDataIniFilePath()", "InAppCode ()", Util::kLevelLog, Util::kEventLog);

  // There is room for any ordinary path from the start, so a pointer that was kept too long reads the
  // newer path rather than freed memory.
  static std::string path(2 * MAX_PATH, '\0');
  path.assign(ReDirectFile::GetDirectoryFromId(Util::kDataFolder).View());
  return path.append(name.IsEmpty() ? "VXInfo.dat" : name.View()).c_str();
}

const char* GetPreviousVXUserIniFileName(int version, const TString& flavor) {
  CheckInAppCode("GetVXUserIniFileName ()");
  if (version < kFirstVersionWithUserIni) {
    VX_LOG("Invalid verion %2d, this is before Marrit, no vxwuser.ini file exists!", version);
    return "";
  }
  if (flavor.Length() < kCorvaneFlavorCode.size()) {
    VX_LOG("Invalid flavor %s, no vxwuser.ini file exists!", flavor.c_str());
    return "";
  }

  static struct {
    int version = 0;
    TString flavor;
    TString path;
  } last;
  if (version != last.version || Util::CompareStrings(flavor, last.flavor, Util::kIgnoreCase) != 0) {
    const std::optional<TString> folder = UserFolderOf(ProductFolderName(version, flavor));
    if (!folder) return "";
    last = {version, flavor, *folder + kUserIniName};
  }
  return last.path.c_str();
}

void ReadIniString(int16_t list, int16_t keyIndex, char* out, int16_t outSize, const char* defaultValue,
                   const char* iniFile) {
  const uint32_t size = std::max<int16_t>(outSize, 0);
  if (const std::optional<IniKey> key = LoadIniKey(list, keyIndex)) {
    _UtilGetPrivateProfileString(key->section.c_str(), key->name.c_str(), defaultValue, out, size, iniFile);
  } else {
    Util::CopyText(out, size, TString(defaultValue));
  }
}

void WriteIniString(int16_t list, int16_t keyIndex, const char* value) {
  if (const std::optional<IniKey> key = LoadIniKey(list, keyIndex)) {
    _UtilWritePrivateProfileString(key->section.c_str(), key->name.c_str(), value, GetVXDataIniFileName());
  }
}
