// The application's way into the parameter store (config/store/store.h), and the version and flavor (edition)
// that it runs as.
//
// Every store, the common ones too, answers only once both are settled: the executable states its product
// version, and an edition is installed for it. A program under development has the reference host install
// one (vxhost/installation.h); docs/applications.md, "Settings", has this as a whole program:
//
//   VX_PRODUCT_VERSION("29.0");  // The version that the edition belongs to.
//
//   if (!Host::InstallDevelopmentEdition()) return 1;  // "pro", for this executable.
//   const Host::Application application;  // After the installation, before the first use of CAppParameters.
//
//   const CAppParameters& parameters = CAppParameters::Instance();
//   const CString branch = "Window";
//   int runs = 0;  // Left 0 when there is no value yet.
//   parameters.ReadValueData(kXmlUserProductStore, kFlavorLevel, "Runs", runs, &branch);
//   const HRESULT saved =
//       parameters.WriteValueData(kXmlUserProductStore, kFlavorLevel, "Runs", runs + 1, &branch);
//
// The version is the executable's (vxplatform/files/version_info.h). The flavor is the first of these that is
// installed for it (installed_editions.h): the one from the command line, the one saved by SaveLastFlavorID,
// and the one that was last installed with this very executable. Both are settled at the first use, for good,
// and a failure to settle them stays for the life of the process (GetStatus). The first use reads the data
// ini file (core/ini_files.h), which fails a check until the application has started.
//
// Threads: the user-interface thread only (the one that loaded the libraries, Platform::IsMainThread in
// vxplatform/process.h). Neither CAppParameters nor the stores below it hold a lock of their own, so two
// threads that read or write settings at once corrupt what both of them use, and may end the process. Another
// thread that needs a setting is handed its value before it starts, or asks for it with a message that it
// posts to a window of that thread (PostMessageA, vxplatform/desktop/message_queue.h).
#pragma once

#include <string>

#include "vxbasekit/tstring.h"
#include "vxplatform/text/cstring.h"
#include "vxtools/config/store/store.h"
#include "vxtools/export.h"

class VXTOOLS_API CAppParameters {
 public:
  static CAppParameters& Instance();

  // Counts only before the first use.
  static void SetFlavorFromCommandLine(const Util::TString& flavor);

  CAppParameters(const CAppParameters&) = delete;
  CAppParameters& operator=(const CAppParameters&) = delete;

  // Each answers S_OK or one of the kParam results of store.h: the StoreStatusToResult of how it went, or at
  // once that of a GetStatus other than kStoreOk.
  // `level` is at most kFlavorLevel. `branch` may be null or empty, and is allowed only at kFlavorLevel and
  // in the common stores. Writing makes the nodes that are missing.
  //
  // A failed read leaves a text as it was. It leaves an integer 0, unless the node was not reached.
  HRESULT ReadValueData(eVXMainKeyTag store, eVXLevelTag level, int version, CString flavor, CString name,
                        CString& value, const CString* branch = nullptr,
                        eVXNodeAccessPermissionTag access = kNodeRead) const;
  HRESULT ReadValueData(eVXMainKeyTag store, eVXLevelTag level, CString name, CString& value,
                        const CString* branch = nullptr, eVXNodeAccessPermissionTag access = kNodeRead) const;
  HRESULT ReadValueData(eVXMainKeyTag store, eVXLevelTag level, CString name, int& value,
                        const CString* branch = nullptr, eVXNodeAccessPermissionTag access = kNodeRead) const;
  HRESULT WriteValueData(eVXMainKeyTag store, eVXLevelTag level, CString name, CString value,
                         const CString* branch = nullptr) const;
  HRESULT WriteValueData(eVXMainKeyTag store, eVXLevelTag level, CString name, int value,
                         const CString* branch = nullptr) const;
  HRESULT DeleteValueNameData(eVXMainKeyTag store, eVXLevelTag level, CString name,
                              const CString* branch = nullptr) const;

  // Records the flavor in the data ini file, for the next process.
  void SaveLastFlavorID() const;

  // What Capset says the edition is, which is not necessarily GetFlavor.
  Util::TString GetCurrentFlavor() const;

  // 0 or empty for what could not be settled. The stratum is also empty when the catalogue lacks the flavor.
  int GetVersion() const { return m_version; }
  const char* GetFlavor() const { return m_flavor.c_str(); }
  const char* GetStratum() const { return m_stratum.c_str(); }

  // kStoreOk; kStoreInvalidArgument or kStoreVersionUnreadable for an executable without a readable version,
  // kStoreOutOfMemory when there was no room to read it; kStoreKeyNotFound for one before
  // kFirstFlavoredVersion; kStoreBadFlavor when no edition is installed for it.
  StoreStatus GetStatus() const { return m_status; }

 private:
  CAppParameters();

  int m_version = 0;
  std::string m_flavor;
  std::string m_stratum;
  StoreStatus m_status = kStoreOk;
};

// Names made with the flavor or stratum, even an empty one.
VXTOOLS_API Util::TString AddFlavorDirectory(const char* path);                   // path\flavor
VXTOOLS_API Util::TString AddFlavorDirectoryLeft(const char* name, bool lead);    // [\]flavor\name
VXTOOLS_API Util::TString AddFlavorDirectoryRight(const char* path, bool trail);  // path\flavor[\]
VXTOOLS_API Util::TString AddFlavorExtension(const char* name);                   // name_flavor
VXTOOLS_API Util::TString AddStratumExtension(const char* name);                  // name_stratum

// A text of the flavor's node in kProductStore. E_FAIL, with `out` empty, when it cannot be read, is empty or
// does not fit.
VXTOOLS_API HRESULT GetPathFromRegistry(const char* valueName, char* out, int outSize);
