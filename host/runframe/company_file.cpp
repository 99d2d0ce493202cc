#include "vxhost/company_file.h"

#include <cstring>

#include "choicebox/preferences.h"
#include "rostra/custom_fields.h"
#include "vaultserve/database.h"
#include "vxhost/choicebox.h"
#include "vxhost/runframe.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/transactions/imports/runframe_restart.h"

namespace {

OpenMode lastOpenMode = kOpenExclusive;

}  // namespace

VXDBRetCode Host::OpenCompanyFile(const char* path, OpenMode mode) {
  Vaultserve::Database& database = Vaultserve::Database::Current();
  if (const int32_t result = database.Open(mode, GetCurrentUserID(), path, 0, true); result != kDBOk) {
    return static_cast<VXDBRetCode>(result);
  }
  // A restart finds the file again by its specification, so the whole path must fit there.
  if (std::strlen(database.GetDataFilePath()) >= sizeof(GlueFSSpecTag::name)) {
    database.Finish(false, false);
    return kDBBadArgument;
  }

  // Another company's preferences would be taken for this one's.
  if (!Choicebox::ReadPreferences()) {
    database.Finish(false, false);
    return kDBDamaged;
  }

  lastOpenMode = mode;
  NoteCompanyFileOpened(database.GetDataFilePath(), mode == kOpenShared);
  LoadCustomFields();
  return kDBOk;
}

void Host::CloseCompanyFile() {
  if (SystemIsOpen()) {
    CNotifyCompanyFileClosing().NotifyAll();
    NoteCompanyFileClosing();
  }
  Vaultserve::Database::Current().Finish(false, false);
  Choicebox::LeavePreferences();
  NoteCompanyFileClosed();
}

int32_t CloseSystem() {
  Host::CloseCompanyFile();
  return kDBOk;
}

int32_t InitSystem(const GlueFSSpecTag* file, const char* userName) {
  if (!file || !userName) return kDBBadArgument;
  if (SystemIsOpen()) return kDBAlreadyOpen;
  if (std::strcmp(userName, GetCurrentUser()->GetName()) != 0 && !Host::LogInByName(userName))
    return kDBFailed;
  return Host::OpenCompanyFile(file->name, lastOpenMode);
}
