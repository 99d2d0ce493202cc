/*
 * Checks how the application's sounds are registered and which sound a beep makes. The fixture
 * creates a sound scheme and replaces the file and tone outputs with handlers that append to one
 * string, which Hear empties after each beep. Registration needs the common folder that Install
 * writes to the registry, so a test calls Install before it expects any keys.
 */
#include "vxtools/app/sounds.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "support/folders.h"
#include "support/recorders.h"
#include "vxhost/edition.h"
#include "vxplatform/desktop/sound.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/registry/registry.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/tierbase.h"

namespace {

using Support::ScratchPath;

const std::string kOurKey = "AppEvents\\Schemes\\Apps\\Sorrelmark";

// Creates the key if it is missing. A null name writes the key's default value, and the size
// counts the terminating zero as REG_SZ requires.
void Put(const std::string& path, const std::string& value, HKEY root = HKEY_CURRENT_USER,
         const char* name = nullptr) {
  Platform::OwnedKey key;
  ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), nullptr, KEY_WRITE, key.Receive(), nullptr), ERROR_SUCCESS);
  RegSetValueExA(key.Get(), name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

// Reads the default value of a key of the current user. The buffer starts zeroed, so a key without
// that value gives an empty string, while a missing key gives "no key".
std::string Get(const std::string& path) {
  Platform::OwnedKey key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), KEY_READ, key.Receive()) != ERROR_SUCCESS)
    return "no key";
  char value[512] = {};
  DWORD size = sizeof value;
  RegQueryValueExA(key.Get(), nullptr, nullptr, value, &size);
  return value;
}

class Sounds : public testing::Test {
 protected:
  Sounds() {
    Platform::CreateSoundScheme();
    Platform::SetSoundHandler([this](const std::string& path, DWORD flags) {
      EXPECT_EQ(flags, SND_ASYNC | SND_NODEFAULT);
      heard += path;
      return true;
    });
    Platform::SetToneHandler([this](DWORD hertz, DWORD milliseconds) {
      heard += fmt::format("{}/{} ", hertz, milliseconds);
      return true;
    });
  }

  void Install() { Put("Software\\Daxmor\\SorrelmarkCommon", common, HKEY_LOCAL_MACHINE, "CommonFilesPath"); }

  // The exchange empties the record, so that each answer holds only the sound of its own call.
  std::string Hear(int type) {
    VBeep(static_cast<BeepType>(type));
    return std::exchange(heard, "");
  }

  const std::string common = ScratchPath("common");
  std::string heard;
};

TEST_F(Sounds, AreRegisteredWhenTheEditionIsLoadedIfThereIsACommonFolder) {
  Support::EventRecorder log;
  // Without the common folder, registration fails a check and leaves no key behind.
  InitSoundScheme();
  EXPECT_TRUE(log.HasFailedCheck("gotCommonDir"));
  EXPECT_EQ(Get(kOurKey), "no key");

  Install();
  Host::ActiveEdition().tokens["SKU_CLICK_WAV"] = "tick.wav";
  // The notification does the registering here, not a direct call to InitSoundScheme. The
  // edition's token is set beforehand and replaces the click file's usual name.
  CNotifySKUSupportLoaded().NotifyAll();
  EXPECT_EQ(Get(kOurKey), "Sorrelmark");
  EXPECT_EQ(Get("AppEvents\\EventLabels\\VXRecord"), "Record");
  EXPECT_EQ(Get("AppEvents\\EventLabels\\VXMemorize"), "Memorize");
  for (const auto& [event, file] : {std::pair{"\\VXRecord", "\\vrecord.wav"},
                                    {"\\VXClick", "\\tick.wav"},
                                    {"\\VXDelete", "\\vdelete.wav"},
                                    {"\\VXMemorize", "\\vmem.wav"}}) {
    EXPECT_EQ(Get(kOurKey + event + "\\.Default"), common + file);
    EXPECT_EQ(Get(kOurKey + event + "\\.Current"), common + file);
  }
}

TEST_F(Sounds, RegisteringAgainRepairsOnlyWhatIsBroken) {
  Install();
  InitSoundScheme();
  // The file has to exist: a current sound that points to a missing file, like gone.wav below, is
  // put back to the default. An empty entry counts as a choice and is kept, and so is a changed
  // label, but the application's name is written anew.
  Support::WriteFile(ScratchPath("mine.wav"), "RIFF");
  Put(kOurKey + "\\VXRecord\\.Current", ScratchPath("mine.wav"));
  Put(kOurKey + "\\VXClick\\.Current", ScratchPath("gone.wav"));
  Put(kOurKey + "\\VXDelete\\.Current", "");
  Put("AppEvents\\EventLabels\\VXClick", "My label");
  Put(kOurKey, "Another name");

  InitSoundScheme();
  EXPECT_EQ(Get(kOurKey + "\\VXRecord\\.Current"), ScratchPath("mine.wav"));
  EXPECT_EQ(Get(kOurKey + "\\VXClick\\.Current"), common + "\\vclick.wav");
  EXPECT_EQ(Get(kOurKey + "\\VXDelete\\.Current"), "");
  EXPECT_EQ(Get("AppEvents\\EventLabels\\VXClick"), "My label");
  EXPECT_EQ(Get(kOurKey), "Sorrelmark");
}

TEST_F(Sounds, AFileThatPlaysTakesThePlaceOfTheTones) {
  Install();
  InitSoundScheme();
  const char* tones[] = {"600/100 ",          "900/150 1200/100 ",     "800/50 ",
                         "1200/150 900/100 ", "900/50 900/50 900/50 ", ""};
  // The index is the beep type. The last type has no tone, and neither has a value below the
  // range.
  for (int type = 0; type < std::ssize(tones); ++type) EXPECT_EQ(Hear(type), tones[type]);
  EXPECT_EQ(Hear(-1), "");

  Support::WriteFile(common + "/vclick.wav", "RIFF");
  Put("AppEvents\\Schemes\\Apps\\.Default\\SystemAsterisk\\.Current", common + "/vclick.wav");
  // The path is registered with a backslash but reaches the handler with a forward slash.
  EXPECT_EQ(Hear(kBeepClick), common + "/vclick.wav");
  EXPECT_EQ(Hear(kBeepAsterisk), common + "/vclick.wav");

  // The preference silences the files as well as the tones.
  PrefGetPrefHandle()->SetRecordBeep(false);
  for (int type = 0; type < std::ssize(tones); ++type) EXPECT_EQ(Hear(type), "");
}

TEST_F(Sounds, ABurstSoundsOnceUntilItsLastAccumulatorEnds) {
  {
    const AccumulateBeeps outer;
    {
      const AccumulateBeeps inner;
      EXPECT_EQ(Hear(kBeepClick), "800/50 ");
      EXPECT_EQ(Hear(kBeepClick), "");
    }
    // The end of the inner accumulator does not close the burst, and a beep of another type is
    // held back too. Once the outer one has ended, each beep sounds again.
    EXPECT_EQ(Hear(kBeepRecord), "");
  }
  EXPECT_EQ(Hear(kBeepClick), "800/50 ");
  EXPECT_EQ(Hear(kBeepClick), "800/50 ");
}

}  // namespace
