// The application's folders, by id. Each is a template below one of the platform's data folders, in which
// "%stratumver%" stands for the folder name of a product and version: "Sorrelmark 2019", with its space, for
// the running product. The log so lies in "<data root>/user/Logs/Sorrelmark 2019/".
#pragma once

#include "vxbasekit/export.h"
#include "vxbasekit/status.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/files/data_folders.h"

namespace Util {

enum FolderId { kDataFolder = 1, kUserFolder = 2, kDebugFolder = 8, kLogFolder = 9 };

// A development build keeps its folders apart from those of an installed product.
enum class ReleaseMode { kRelease, kDevelopment };

using RootId = Platform::KnownFolder;

// Without a final separator.
VXBASEKIT_API TString GetSystemDirectoryPath(RootId root);

class VXBASEKIT_API ReDirectFile {
 public:
  static constexpr char kProductPlaceholder[] = "%stratumver%";

  // The running product's folder, with a final separator; empty for an unknown id. The data and log folders
  // are made when they are missing; the other two are left to whoever writes there.
  static TString GetDirectoryFromId(FolderId id);

  // The root and the template, placeholder and all. Fails for an unknown id.
  static Status GetRootIDAndDirectoryFromId(ReleaseMode mode, FolderId id, RootId& root, TString& directory);

  // Appends a '/' unless `path` is empty or ends with a separator.
  static void AddSlashToEndOfString(TString& path);

  // Set the mode before the first folder is asked for.
  static ReleaseMode GetReleaseMode();
  static void SetReleaseMode(ReleaseMode mode);
};

}  // namespace Util
