#include "vxplatform/desktop/sound.h"

#include <gtest/gtest.h>

#include "support/folders.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/files/file_system.h"

namespace {

// No sound is made without a handler that makes it, and none is answered as made.
TEST(Sounds, EachAnswersWhetherItWasMade) {
  const std::string file = Support::ScratchPath("ding.wav");
  ASSERT_TRUE(Platform::CreateFileWithContents(file, "RIFF"));

  EXPECT_FALSE(MessageBeep(MB_ICONSTOP));
  EXPECT_FALSE(Beep(440, 100));
  EXPECT_FALSE(PlaySound(file.c_str(), nullptr, SND_ASYNC));

  for (const bool makesIt : {false, true}) {
    Platform::SetBeepHandler([=](UINT) { return makesIt; });
    Platform::SetToneHandler([=](DWORD, DWORD) { return makesIt; });
    Platform::SetSoundHandler([=](const std::string&, DWORD) { return makesIt; });
    EXPECT_EQ(MessageBeep(MB_ICONSTOP), makesIt);
    EXPECT_EQ(Beep(440, 100), makesIt);
    EXPECT_EQ(PlaySound(file.c_str(), nullptr, SND_ASYNC), makesIt);
    EXPECT_FALSE(PlaySound(Support::ScratchPath("missing.wav").c_str(), nullptr, SND_ASYNC));
  }
}

}  // namespace
