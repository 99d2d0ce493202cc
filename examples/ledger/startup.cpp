// What the application is once it has started, and hearing of its start and its end.
#include <string>

#include "chapters.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/app/product_texts.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/log_file.h"
#include "vxtools/core/placeholders.h"

namespace {

constexpr char kLogName[] = "ledger.log";

// Listens from the moment that the program is loaded.
class Diary : CNotify<CNotifyInitMod>, CNotify<CNotifyTermMod> {
  void OnNotify(const CNotifyInitMod*) override {
    CResString name;
    UtilGetProdName(name, false, /*withVersion=*/true, /*withEdition=*/true);
    char release[kProductTextSize];
    UtilGetReleaseStr(release);

    CLogFile log;
    if (!log.Open(kLogName)) return;
    log.Clear();
    log.Print(
        "%s",
        ParamString("%1 (%2) was started by %3.", {name, release, GetCurrentUser()->GetName()}).c_str());
  }

  void OnNotify(const CNotifyTermMod*) override {
    CLogFile log;
    if (log.Open(kLogName)) log.Print("%s", "It is about to stop.");
  }
} diary;

}  // namespace

void ShowStartUp() {
  PrintHeading("Start-up");
  CLogFile log;
  Require(log.Open(kLogName), "the log cannot be opened");
  PrintLine(std::string("Settings: ") + GetVXDataIniFileName());
  PrintLine(std::string("Log:      ") + log.GetFileName());
  PrintLine("          " + Platform::ReadWholeFile(log.GetFileName()).value());
}
