// The application's sounds. Its four events are registered in the user's sound scheme, where their files can
// be changed; an event whose file does not play is beeped as tones. For the user-interface thread only.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

enum BeepType : int32_t {
  kBeepAsterisk = 0,  // The platform's own event.
  kBeepRecord = 1,
  kBeepClick = 2,
  kBeepDelete = 3,
  kBeepMemorize = 4,
};

// Silent for any other type, and when the user has turned sounds off. A file plays in the background; tones
// take their time.
VXTOOLS_API void VBeep(BeepType type);

// While any of these lives, only the first VBeep counts, even if it is a silent one.
class VXTOOLS_API AccumulateBeeps {
 public:
  AccumulateBeeps();
  AccumulateBeeps(const AccumulateBeeps&) = delete;
  AccumulateBeeps& operator=(const AccumulateBeeps&) = delete;
  ~AccumulateBeeps();

 private:
  friend void VBeep(BeepType type);

  static void Beeped();

  static int ms_beepAccumulatorCount;
  static bool ms_playNextBeep;
};

// Registers what is missing of the events, with the edition's files in the common-files folder. A file that
// the user has chosen stays unless it has disappeared. The library calls this whenever it hears
// CNotifySKUSupportLoaded.
VXTOOLS_API void InitSoundScheme();
