#include "vxtools/core/memory_guards.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "vxbasekit/machine.h"
#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/profile.h"
#include "vxplatform/memory_status.h"
#include "vxtools/core/errors.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

constexpr int16_t kBadBlockError = 249;
constexpr size_t kWordSize = 4;

constexpr int kDefaultResourceThreshold = 10;
constexpr int kMaxResourceThreshold = 20;

constexpr std::array<uint16_t, 5> kMemoryTextEntries = {
    MemoryTextTexts::kRanOut, MemoryTextTexts::kRunningLow, MemoryTextTexts::kCloseSomeWindows,
    MemoryTextTexts::kCloseOtherPrograms, MemoryTextTexts::kTitle};

// The description of the out-of-memory form.
struct CNotifyMessageForms {
  HINSTANCE module = GetVXWinInstance();
  int16_t list = kMemoryTextList;
  uint16_t titleEntry = MemoryTextTexts::kTitle;
  uint16_t textEntry = MemoryTextTexts::kRanOut;
  int iconKind = 3;
  const char* buttonText = "OK";
  MessageButtonsType buttons = kMessageButtonsOk;
};

char memoryTexts[kMemoryTextEntries.size()][256];
constinit std::unique_ptr<CNotifyMessageForms> messageForms;
unsigned char memoryError = 0;

bool HasTag(const void* block, uint16_t tag) {
  return Util::GetMemoryManager().BlockSize(block) >= sizeof tag && std::memcmp(block, &tag, sizeof tag) == 0;
}

// How many ShortageIsAnswered this thread holds.
thread_local int answeredShortages = 0;

// The library's policy for operator new, as for the memory manager's blocks: the user is told, and the
// application ends. An allocation that fails while the user is being told ends it at once.
void OnOperatorNewFailure() {
  if (answeredShortages > 0) throw std::bad_alloc();
  thread_local bool isTelling = false;
  if (isTelling) VxAbort();
  isTelling = true;
  const struct Told {
    ~Told() { isTelling = false; }
  } told;
  MemFailAbort();
}

int ReadResourceThreshold() {
  const int percent = _UtilGetPrivateProfileInt("PREFS", "ResourceCheck", kDefaultResourceThreshold,
                                                GetFileNameForVisibility(kIniVisibleToThisUser));
  return std::clamp(percent, 0, kMaxResourceThreshold);
}

}  // namespace

void GMemInitMod() {
  for (size_t i = 0; i < kMemoryTextEntries.size(); ++i) {
    GetIndStringC(memoryTexts[i], GetVXWinInstance(), kMemoryTextList, kMemoryTextEntries[i],
                  sizeof memoryTexts[i]);
  }
  messageForms = std::make_unique<CNotifyMessageForms>();
  // Last, so that a shortage before it is a std::bad_alloc for the host's start-up to catch. A handler of
  // the host's own stays: what a shortage does is then the host's choice.
  if (!std::get_new_handler()) std::set_new_handler(OnOperatorNewFailure);
}

void GMemTermMod() {
  // The host had none before the library's. One that it has installed since is its own, and stays.
  if (std::get_new_handler() == OnOperatorNewFailure) std::set_new_handler(nullptr);
}

ShortageIsAnswered::ShortageIsAnswered() { ++answeredShortages; }
ShortageIsAnswered::~ShortageIsAnswered() { --answeredShortages; }

void VXMemMgrInit() {}
void VXMemMgrTerm() {}

void MemFailAbort() {
  StopMsgNativeO(GetVXWinInstance(), kStopMessageList, StopMessageTexts::kOutOfMemory, nullptr);
  VxAbort();
}

void MemFailContinue() {
  WarnMsgNativeO(VX_HERE, GetVXWinInstance(), kWarningMessageList, WarningMessageTexts::kNotEnoughMemory);
}

unsigned char& GetVXMemError() { return memoryError; }

void SetVXMemError(unsigned char error) { memoryError = error; }

bool GlueValidHandle(const void* block, uint16_t tag, uint16_t size, bool report, int module, int line) {
  const bool valid = block &&
                     Util::GetMemoryManager().IsValidBlock(block, size ? size : kWordSize, kWordSize) &&
                     (tag == 0 || HasTag(block, tag));
  if (!valid && report) {
    ErrorHandler(static_cast<int16_t>(module), static_cast<int16_t>(line), kBadBlockError, 0, kAbortOperation,
                 kLogError);
  }
  return valid;
}

void HeapCheck() { HeapValidate(); }

uint64_t GlueGetTotalMemory() {
  MEMORYSTATUS status;
  GlobalMemoryStatus(&status);
  return uint64_t{status.dwTotalPhys} + status.dwTotalPageFile;
}

bool WCheckGDI() {
  static const int threshold = ReadResourceThreshold();
  int first = 0;
  int second = 0;
  if (!Util::GetFreeSystemResources32(&first, &second) || std::min(first, second) >= threshold) return true;

  WarnMsgNativeO(
      VX_HERE, GetVXWinInstance(), kWarningMessageList,
      WMFrontWindow() ? WarningMessageTexts::kCloseSomeWindows : WarningMessageTexts::kCloseOtherPrograms);
  return false;
}
