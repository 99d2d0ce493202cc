#include "vxtools/core/net_errors.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>

#include "core/main_thread.h"
#include "vxbasekit/machine.h"
#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"
#include "vxplatform/process.h"
#include "vxtools/core/imports/capset.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/imports/vaultserve.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

// An invalid handle, a full disk, and the ways in which a network fails.
constexpr std::array<uint32_t, 20> kNetworkAndDeviceErrors = {6,  51, 53, 55, 57, 58, 59, 60, 64,  65,
                                                              66, 67, 69, 70, 71, 72, 84, 88, 112, 240};

// What the database manager says when the connection is gone.
constexpr std::array kFileUnreachableStatuses = {-85, -101};
constexpr std::array kServerUnreachableStatuses = {-308, -832};

using namespace NetErrorTexts;

constinit std::atomic<uint32_t> lastIOError = 0;

bool IsAmong(const auto& values, auto value) { return std::ranges::find(values, value) != values.end(); }

template <class... Args>
Util::TString Text(uint16_t entry, const Args&... args) {
  Util::TString text;
  SubstituteMessageArgs(&text, GetVXWinString(kNetErrorList, entry), args...);
  return text;
}

Util::TString DescribeNetError(uint32_t code, const char* fileName) {
  if (code == ERROR_DISK_FULL) return fileName ? Text(kDiskOfFileFull, fileName) : Text(kDiskFull);
  const std::string number = std::to_string(code);
  return fileName ? Text(kNamedFileLost, fileName, number.c_str()) : Text(kFileLost, number.c_str());
}

void HandleNetErrors(uint32_t code, const char* fileName) {
  const bool canGoOn = code == ERROR_DISK_FULL;
  const Util::TString text = DescribeNetError(code, fileName);
  VX_LOG("%s\n", text.c_str());
  VXMSG_MessageO(GetVXWinInstance(), nullptr, kMessageIconStop,
                 canGoOn ? kMessageButtonsOk : kMessageButtonsExit, kNetErrorList, kTitle, {text.c_str()});
  if (!canGoOn) NetAbort();
}

Util::TString DescribeLostConnection(int dbStatus, const char* fileName) {
  if (IsAmong(kFileUnreachableStatuses, dbStatus)) return Text(kFileUnreachable, fileName);
  if (!IsAmong(kServerUnreachableStatuses, dbStatus)) return {};

  using DBMgr::DBManager;
  const Util::TString host =
      DBManager::GetHostnameFromServerName(DBManager::GetActiveFileMgr()->GetServerName());
  return host.IsEmpty() ? Text(kServerUnreachable) : Text(kNamedServerUnreachable, host.c_str());
}

// Tells the user of the lost connection, if there is a user to tell. True if they ask for help.
bool ReportLostConnection(const Util::TString& text) {
  VX_LOG("The connection to the company file has been lost.");
  VX_LOG("%s\n", text.c_str());

  if (IsUpgradeWizardRunning()) {
    CUpgradeWizardError::Show(GetVXWinString(kUpgradeList, UpgradeTexts::kConnectionLost).c_str());
    return false;
  }
  // The server has merely gone down ahead of us, and a box would hold up the shutdown.
  if (Util::IsWindowsVistaOrLater() && Util::OSShutdown::IsInProgress()) return false;

  ActionMessageTexts texts;
  Util::CopyText(texts.text[3], text);
  return VXActionMessageO(nullptr, VX_HERE, GetVXWinInstance(), kLostConnectionList, texts, false) ==
         kActionAnswerHelp;
}

void OfferSupportPage() {
  constexpr int kYes = 0;
  if (VXMSG_MessageO(GetVXWinInstance(), nullptr, kMessageIconQuestion, kMessageButtonsYesNo, kNetErrorList,
                     kHelpTitle, {kHelpQuestion}) == kYes) {
    Platform::Launch("iexplore.exe", GetVXWinString(kNetErrorList, kSupportPage).c_str());
  }
}

void HandleSQLErrors(uint32_t code, const char* fileName, int dbStatus) {
  if (!fileName && IsAmong(kFileUnreachableStatuses, dbStatus)) return HandleNetErrors(code, nullptr);

  while (ReportLostConnection(DescribeLostConnection(dbStatus, fileName))) {
    OfferSupportPage();
    VXSetLastIOError(code);
  }
  NetAbort();
}

}  // namespace

uint32_t VXGetLastIOError() { return lastIOError.load(std::memory_order_relaxed); }

void VXSetLastIOError(uint32_t code) { lastIOError.store(code, std::memory_order_relaxed); }

void DealWithPossibleNetError(uint32_t code, void* handle, const char* fileName, int dbStatus, bool) {
  _DealWithPossibleNetError(code, handle, fileName, dbStatus);
}

void _DealWithPossibleNetError(uint32_t code, void*, const char* fileName, int dbStatus) {
  VXSetLastIOError(code);
  if (!IsAmong(kNetworkAndDeviceErrors, code) || !MainThread::IsCurrent()) return;

  if (code == ERROR_NET_WRITE_FAULT && dbStatus != 0) {
    HandleSQLErrors(code, fileName, dbStatus);
  } else {
    HandleNetErrors(code, fileName);
  }
}

void NetAbort() { TerminateProcess(GetCurrentProcess(), kNetAbortExitCode); }

void CleanNetAbort() {
  VXCompanyFile::GetCurrentEmulationMgr()->Finish(/*keepOpenWork=*/false, /*inAHurry=*/true);
  NetAbort();
}
