#include "vxhost/application.h"

#include <fmt/format.h>

#include <new>
#include <optional>
#include <string>

#include "choicebox/preferences.h"
#include "publisher/common_files.h"
#include "viewkit/main_frame.h"
#include "vxbasekit/ops.h"
#include "vxhost/company_file.h"
#include "vxhost/custom_fields.h"
#include "vxhost/notices.h"
#include "vxhost/runframe.h"
#include "vxplatform/desktop/sound.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/data_folders.h"
#include "vxtools/app/accelerators.h"
#include "vxtools/app/screen_colors.h"
#include "vxtools/business/income_tax/income_tax.h"
#include "vxtools/core/callback_list.h"
#include "vxtools/core/debug_log.h"
#include "vxtools/core/imports/tierbase.h"
#include "vxtools/core/memory_guards.h"
#include "vxtools/core/module_state.h"
#include "vxtools/drawing/color_manager.h"
#include "vxtools/drawing/device.h"
#include "vxtools/files/progress_hooks.h"
#include "vxtools/lists/custom_fields/custom_fields_module.h"
#include "vxtools/locks/internal_user.h"
#include "vxtools/records/buffers/disk_buffers.h"
#include "vxtools/records/lock_wait.h"
#include "vxtools/telemetry/performance_measure.h"
#include "vxtools/transactions/transaction_manager.h"
#include "vxtools/values/date_text.h"

namespace {

template <bool (*Start)()>
void StartOrThrow() {
  if (!Start()) throw std::bad_alloc();
}

struct Module {
  void (*start)();
  void (*stop)();
};

// In the order of their starts; `stop` may be null. CustomDictInitMod runs with each opening of a company
// file.
constexpr Module kModules[] = {
    {VXMemMgrInit, VXMemMgrTerm},
    {GMemInitMod, GMemTermMod},
    {ToolsInitModule, ToolsTermModule},
    {DebugInit, DebugTerm},
    {UtilInitMod, UtilTermMod},
    {DateInitMod, nullptr},
    {CIInitMod, DiskIOTermMod},
    {ColorMgrInitMod, ColorMgrTermMod},
    {ResetSystemColorCap, GDrawDevTermMod},
    {CustomFieldsInitMod, CustomFieldsTermMod},
    {LockInitMod, LockTermMod},
    {StartOrThrow<NotifyInitMod>, NotifyTermMod},
    {StartOrThrow<IncomeTaxInitMod>, IncomeTaxTermMod},
    {PerformanceMeasure::ModuleInit, PerformanceMeasure::ModuleTerminate},
    {VXLoadAccelerators, nullptr},
};

size_t startedModules = 0;

void StopModules() {
  while (startedModules > 0) {
    if (const auto stop = kModules[--startedModules].stop) stop();
  }
}

void StartModules() try {
  for (const Module& module : kModules) {
    module.start();
    ++startedModules;
  }
} catch (...) {
  StopModules();
  throw;
}

// Why a first start could not write what it keeps below the data root, in words that say what to mend.
std::string CauseOfRefusedWrite(DWORD error) {
  if (error == ERROR_DISK_FULL) return "the disk is full";
  if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) return "the folder cannot be written";
  const std::string text = Platform::ErrorText(error);
  return text.empty() ? fmt::format("the system answered {}", error) : text;
}

// Without its common files folder an application finds no edition and no sounds, and every later failure
// would only echo that; so the first start says once what kept it from being recorded.
void ReportUnrecordedCommonFolder(DWORD error) {
  VX_LOG_ERROR(Util::kLevelError, "The common files folder cannot be recorded in %s: %s.",
               (Platform::DataRoot() + "registry/").c_str(), CauseOfRefusedWrite(error).c_str());
}

// An application that no installer has set up keeps its common files where a later installation will put
// them. The start-up folder would not do: an installation from elsewhere would write into it, and it may be
// read-only.
void CompleteInstallation() {
  Platform::CreateSoundScheme();
  if (!Host::CommonFilesFolder()) ReportUnrecordedCommonFolder(GetLastError());
}

class LastWrites final : CNotify<Host::CNotifyCompanyFileClosing> {
  void OnNotify(const Host::CNotifyCompanyFileClosing*) override {
    // Whatever went into a bracket that was left open would be rolled back with it.
    if (TransactionManager::IsTransactionOpen()) return;
    PerformanceMeasure::AboutToCloseCompanyFile();
    VX_VERIFY(Choicebox::WriteChangedPreferences());
  }
};

std::optional<LastWrites> lastWrites;

void Dispatch(const MSG& message) {
  if (TranslateAcceleratorA(GetVXFrameWind(), VXGetAccelHandle(), &message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

}  // namespace

namespace Host {

Application::Application(Platform::WindowProcedure frameProcedure) {
  SetInAppCode(true);
  StartModules();
  lastWrites.emplace();
  Viewkit::CreateMainFrame(std::move(frameProcedure));
  CompleteInstallation();
  CNotifySKUSupportLoaded().NotifyAll();
  AnnounceStartup();
}

Application::~Application() {
  CloseCompanyFile();
  lastWrites.reset();
  AnnounceShutdown();
  Viewkit::DestroyMainFrame();
  StopModules();
}

bool Application::RunUntilIdle() {
  if (!TransactionManager::IsTransactionOpen()) RefreshCustomFields();
  for (int32_t idlePasses = 0;;) {
    if (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return false;
      Dispatch(message);
      idlePasses = 0;
    } else if (DeliverNotices() > 0 || ProcessPostedMessages() > 0) {
      idlePasses = 0;
    } else if (!Viewkit::GiveIdleTime(idlePasses++)) {
      return true;
    }
  }
}

}  // namespace Host
