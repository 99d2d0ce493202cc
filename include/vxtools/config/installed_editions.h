// Which versions and flavors (editions) are installed. An installer records each in the flavor's node of
// kProductStore: "Path" is its executable and "InstallTimeStamp" the time. Nothing here shows or logs
// anything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxtools/config/store/data_node.h"
#include "vxtools/export.h"

// The value "CommonFilesPath" of kCommonStore. `out` needs room for MAX_PATH bytes. False, with `out` empty,
// when the value is missing, is not a text or does not fit.
VXTOOLS_API bool GetCommonFilesPath(char* out);

class VXTOOLS_API CAppParamUtility {
 public:
  // A `version` of 0 or more means that one, kEveryVersion all, and any other -n those below n. Versions
  // before kFirstFlavoredVersion never count.
  static constexpr int kEveryVersion = -1;

  static constexpr int kNoVersionInfo = -1;
  static constexpr int kVersionInfoUnreadable = -2;
  static constexpr int kNoMemoryForVersionInfo = -3;

  enum ListResult : int { kListed = 0, kNoProductStore = -1, kNoVersions = -2, kNoFlavors = 2 };
  enum EditionFileResult : int { kEditionFileRead = 0, kNoRoomForFlavor = -1, kNoFolderInPath = -2 };

  virtual ~CAppParamUtility() = default;

  // The number that the executable's product version starts with (0 when it starts with none), or one of the
  // three failures above.
  static int GetProductMajorVersion(const char* exePath);

  // Seconds since 1970 for the local time "07/04/2019 01:30:00 PM", or -1 when 32 bits cannot hold them. The
  // time is taken to be in today's season, so the result is good only for ordering. The first of the six
  // separators that is not in its place gives -104 to -109.
  static int32_t ParseInstallTimeStamp(const char* text);

  // Without `checkExe` every flavor node counts, whatever is on disk.
  static int CountInstalledFlavors(int version, bool checkExe);

  // Entries such as "27.0-pro", which are the object's until its next listing. `*longest` is the size of the
  // longest with its NUL.
  ListResult GetInstalledFlavors(NameList* entries, int* longest, int version, bool checkExe = true);

  // Whether "Path" is an executable of the node's version, and its folder holds the flavor's own executable
  // or, before version 15, an edition file that names the flavor.
  static bool IsFlavorInstalled(IVXDataNode* flavorNode);

  // The flavor that the edition file beside `exePath` names; empty, with kEditionFileRead, when that cannot
  // be read. `outSize` is at least 30.
  static EditionFileResult ReadEditionFileFlavor(const char* exePath, char* out, unsigned outSize,
                                                 bool reload);

 private:
  std::vector<std::string> m_entries;
};
