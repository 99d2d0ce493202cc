#include <atomic>
#include <utility>

#include "vxbasekit/folders.h"
#include "vxhost/runframe.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/process.h"
#include "vxtools/core/imports/runframe.h"

namespace {

constexpr UINT kAbortExitCode = 1;

struct CompanyFile {
  GlueFSSpecTag spec;
  bool open = false;
  bool closing = false;
  bool multiUser = false;
};

constinit CompanyFile companyFile;
constinit VXSystemMetrics systemMetrics;
char startupFolder[MAX_PATH + 1];

// Any thread that reports an error asks for these.
constinit std::atomic<bool> startedAsServer = false;
constinit std::atomic<bool> serverMode = false;

bool sdkClient = false;
HWND frameWindow = nullptr;
HWND clientWindow = nullptr;

}  // namespace

bool SystemIsOpen() { return companyFile.open; }
bool SystemIsClosing() { return companyFile.closing; }
bool MultiUserMode() { return companyFile.multiUser; }
const GlueFSSpecTag* GetVXCurDataFSSpec() { return &companyFile.spec; }

void Host::NoteCompanyFileOpened(const char* path, bool multiUser) {
  CompanyFile opened{.open = true, .multiUser = multiUser};
  Util::CopyText(opened.spec.name, path);
  companyFile = opened;
}

void Host::NoteCompanyFileClosing() { companyFile.closing = true; }

void Host::NoteCompanyFileClosed() {
  if (std::exchange(companyFile, {}).open) CNotifyDataSystemClosed().NotifyAll();
}

bool IsServerMode(bool startedAsServerOnly) {
  return startedAsServer || (serverMode && !startedAsServerOnly);
}
void SetServerMode(bool on) { serverMode = on; }
void Host::SetStartedAsServer(bool server) { startedAsServer = server; }

bool IsSDKClient() { return sdkClient; }
void Host::SetSdkClient(bool client) { sdkClient = client; }

void VxAbort() { TerminateProcess(GetCurrentProcess(), kAbortExitCode); }

const char* GetStartupDir() {
  if (!*startupFolder && !Host::SetStartupFolder(".")) Util::CopyText(startupFolder, "./");
  return startupFolder;
}

bool Host::SetStartupFolder(const char* folder) {
  Util::TString path = Platform::FullPath(folder);
  Util::ReDirectFile::AddSlashToEndOfString(path);
  return path.Length() < sizeof startupFolder && Util::CopyText(startupFolder, path);
}

HWND GetVXFrameWind() { return frameWindow; }
HWND GetVXClientWind() { return clientWindow; }

void Host::SetMainWindows(HWND frame, HWND client) {
  frameWindow = frame;
  clientWindow = client;
}

CVXSysVersion GetCurrentSystemVersion() {
  return {.product = 1, .majorVersion = 29, .minorVersion = 0, .release = 1, .build = 1, .text = "29.0R1"};
}

VXSystemMetrics& VXGetSystemMetrics() { return systemMetrics; }
