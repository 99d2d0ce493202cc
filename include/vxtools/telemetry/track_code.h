// The tracking code: "first-second-version-edition-third-", kept until it is read once. An empty third part
// is left out together with its hyphen.
#pragma once

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

class VXTOOLS_API CTrackCode {
 public:
  static void SetTrackCode(const Util::TString& first, const Util::TString& second,
                           const Util::TString& third);
  static bool IsSet();

  // Answers the stored code, or an empty text, and forgets it.
  static Util::TString GetTrackCode();
  static void ResetTrackCode();

  // Answers a new code. Nothing stays stored, not even an earlier code.
  static Util::TString CreateTrackCode(const Util::TString& first, const Util::TString& second,
                                       const Util::TString& third);

 protected:
  // Marks the code as not set.
  CTrackCode();

  static Util::TString GenerateTrackCode(const Util::TString& first, const Util::TString& second,
                                         const Util::TString& third);
};
