// Starting the library's modules, hearing of it, and keeping a log.
#include <string>

#include "chapters.h"
#include "vxhost/runframe.h"
#include "vxplatform/file_system.h"
#include "vxtools/core/callback_list.h"
#include "vxtools/core/debug_log.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/log_file.h"
#include "vxtools/core/memory_guards.h"
#include "vxtools/core/module_state.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/locks/internal_user.h"

namespace {

constexpr int16_t kProductList = 4350;
constexpr uint16_t kProductName = 3;
constexpr uint16_t kProductVersion = 8;

// Hears of the start for as long as it exists.
class StartLogger : CNotify<CNotifyInitMod> {
 public:
  explicit StartLogger(CLogFile& log) : m_log(log) {}

 private:
  void OnNotify(const CNotifyInitMod*) override {
    const Util::TString line =
        ParamString("%1 (%2) was started by %3.",
                    {GetVXWinString(kProductList, kProductName).c_str(),
                     GetVXWinString(kProductList, kProductVersion).c_str(), GetCurrentUser()->GetName()});
    m_log.Print("%s", line.c_str());
  }

  CLogFile& m_log;
};

}  // namespace

void StartUp() {
  PrintHeading("Start-up");
  SetInAppCode(true);
  GMemInitMod();
  DebugInit();
  Require(NotifyInitMod(), "there is no memory to start with");
  LockInitMod();

  CLogFile log;
  Require(log.Open("ledger.log"), "the log cannot be opened");
  log.Clear();
  const StartLogger logger(log);
  Host::AnnounceStartup();

  PrintLine(std::string("Settings: ") + GetVXDataIniFileName());
  PrintLine(std::string("Log:      ") + log.GetFileName());
  PrintLine("          " + Platform::ReadWholeFile(log.GetFileName()).value());
}

void ShutDown() {
  Host::AnnounceShutdown();
  LockTermMod();
  NotifyTermMod();
  DebugTerm();
}
