#include "vxtools/app/sounds.h"

#include <span>
#include <string>

#include "vxbasekit/ops.h"
#include "vxplatform/desktop/sound.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/registry/registry.h"
#include "vxtools/config/installed_editions.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/tierbase.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/files/file_io.h"

namespace {

constexpr char kLabelsKey[] = "AppEvents\\EventLabels";
constexpr char kApplicationsKey[] = "AppEvents\\Schemes\\Apps";
constexpr char kOurApplication[] = "Sorrelmark";
constexpr char kPlatformApplication[] = ".Default";
constexpr char kDefaultScheme[] = ".Default";
constexpr char kCurrentScheme[] = ".Current";

// The events' labels, each under its BeepType.
constexpr size_t kSoundPathSize = 262;

struct Tone {
  DWORD hertz, milliseconds;
};

constexpr Tone kAsteriskTones[] = {{600, 100}};
constexpr Tone kRecordTones[] = {{900, 150}, {1200, 100}};
constexpr Tone kClickTones[] = {{800, 50}};
constexpr Tone kDeleteTones[] = {{1200, 150}, {900, 100}};
constexpr Tone kMemorizeTones[] = {{900, 50}, {900, 50}, {900, 50}};

struct SoundEvent {
  BeepType type;
  const char* application;
  const char* name;
  std::span<const Tone> tones;
  const char* editionDetail = nullptr;  // Under which an edition may name a file of its own.
  const char* standardFile = nullptr;
};

constexpr SoundEvent kEvents[] = {
    {kBeepAsterisk, kPlatformApplication, "SystemAsterisk", kAsteriskTones},
    {kBeepRecord, kOurApplication, "VXRecord", kRecordTones, "SKU_RECORD_WAV", "vrecord.wav"},
    {kBeepClick, kOurApplication, "VXClick", kClickTones, "SKU_CLICK_WAV", "vclick.wav"},
    {kBeepDelete, kOurApplication, "VXDelete", kDeleteTones, "SKU_DELETE_WAV", "vdelete.wav"},
    {kBeepMemorize, kOurApplication, "VXMemorize", kMemorizeTones, "SKU_MEM_WAV", "vmem.wav"},
};
constexpr auto kOurEvents = std::span(kEvents).subspan(kBeepRecord);

std::string ApplicationKey(const SoundEvent& event) {
  return std::string(kApplicationsKey) + '\\' + event.application;
}

std::string EventKey(const SoundEvent& event) { return ApplicationKey(event) + '\\' + event.name; }

// When the value of a key that exists already gives way to the default.
enum class Overwrite { kNever, kAlways, kIfFileIsMissing };

// Makes `subKey` if it is missing, with `defaultValue` unless that is empty. Answers the value that it had,
// or was made with; nothing when `keyPath` does not open.
std::string EnsureRegKeyValue(const std::string& keyPath, const char* subKey,
                              const std::string& defaultValue = "", Overwrite overwrite = Overwrite::kNever) {
  Platform::OwnedKey parent, key;
  DWORD disposition = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), KEY_READ | KEY_WRITE, parent.Receive()) !=
          ERROR_SUCCESS ||
      RegCreateKeyExA(parent.Get(), subKey, "class", KEY_ALL_ACCESS, key.Receive(), &disposition) !=
          ERROR_SUCCESS) {
    return "";
  }

  // A value need not be terminated, so the last byte is kept back.
  char stored[kSoundPathSize + 1] = {};
  DWORD size = kSoundPathSize;
  RegQueryValueExA(key.Get(), nullptr, nullptr, stored, &size);

  const bool isNew = disposition == REG_CREATED_NEW_KEY;
  const bool isStale = overwrite == Overwrite::kAlways ||
                       (overwrite == Overwrite::kIfFileIsMissing && *stored && !GFileExists(stored));
  if ((isNew || isStale) && !defaultValue.empty()) {
    RegSetValueExA(key.Get(), nullptr, REG_SZ, defaultValue.c_str(),
                   static_cast<DWORD>(defaultValue.size() + 1));
  }
  return isNew ? defaultValue : stored;
}

void RegisterFiles(const SoundEvent& event, const std::string& folder) {
  CString name;
  if (!CActiveSKU()->GetTokenText(event.editionDetail, name) || name.IsEmpty()) name = event.standardFile;

  EnsureRegKeyValue(ApplicationKey(event), event.name);
  for (const char* scheme : {kDefaultScheme, kCurrentScheme})
    EnsureRegKeyValue(EventKey(event), scheme, folder + name.GetString(), Overwrite::kIfFileIsMissing);
}

void Sound(const SoundEvent& event) {
  const std::string file = EnsureRegKeyValue(EventKey(event), kCurrentScheme);
  if (!file.empty() && PlaySound(file.c_str(), nullptr, SND_ASYNC | SND_NODEFAULT)) return;
  for (const Tone& tone : event.tones) Beep(tone.hertz, tone.milliseconds);
}

class CUtilSKUNotificationSink final : CNotify<CNotifySKUSupportLoaded> {
  void OnNotify(const CNotifySKUSupportLoaded*) override { InitSoundScheme(); }
};

CUtilSKUNotificationSink editionListener;

}  // namespace

void InitSoundScheme() {
  char commonFiles[MAX_PATH];
  const bool gotCommonDir = GetCommonFilesPath(commonFiles);
  if (!VX_VERIFY(gotCommonDir)) return;
  std::string folder = commonFiles;
  if (folder.empty() || !Platform::IsSeparator(folder.back())) folder += '\\';

  for (const SoundEvent& event : kOurEvents)
    EnsureRegKeyValue(kLabelsKey, event.name, GetVXWinString(kSoundLabelList, event.type).c_str());
  EnsureRegKeyValue(kApplicationsKey, kOurApplication, kOurApplication, Overwrite::kAlways);
  for (const SoundEvent& event : kOurEvents) RegisterFiles(event, folder);
}

void VBeep(BeepType type) {
  const bool isKnown = type >= 0 && type < std::ssize(kEvents);
  if (AccumulateBeeps::ms_playNextBeep && isKnown && PreferencesOrDefaults().GetRecordBeep())
    Sound(kEvents[type]);
  AccumulateBeeps::Beeped();
}

int AccumulateBeeps::ms_beepAccumulatorCount = 0;
bool AccumulateBeeps::ms_playNextBeep = true;

AccumulateBeeps::AccumulateBeeps() { ++ms_beepAccumulatorCount; }

AccumulateBeeps::~AccumulateBeeps() {
  if (--ms_beepAccumulatorCount == 0) ms_playNextBeep = true;
}

void AccumulateBeeps::Beeped() {
  if (ms_beepAccumulatorCount != 0) ms_playNextBeep = false;
}
