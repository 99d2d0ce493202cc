/*
 * Builds a track code and holds it until it is fetched once. The code and its flag are file-wide,
 * so all CTrackCode objects share them, and a new code replaces one still waiting.
 */
#include "vxtools/telemetry/track_code.h"

#include <utility>

#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/imports/tierbase.h"

namespace {

constinit Util::TString trackCode;
bool trackCodeSet = false;

}  // namespace

// Only the flag is cleared; a text left from before stays until it is fetched or replaced.
CTrackCode::CTrackCode() { trackCodeSet = false; }

void CTrackCode::SetTrackCode(const Util::TString& first, const Util::TString& second,
                              const Util::TString& third) {
  trackCode = GenerateTrackCode(first, second, third);
  trackCodeSet = true;
}

bool CTrackCode::IsSet() { return trackCodeSet; }

Util::TString CTrackCode::GetTrackCode() {
  trackCodeSet = false;
  return std::exchange(trackCode, {});
}

void CTrackCode::ResetTrackCode() { GetTrackCode(); }

Util::TString CTrackCode::CreateTrackCode(const Util::TString& first, const Util::TString& second,
                                          const Util::TString& third) {
  // Goes through the shared state, so a code that was waiting is lost and none is waiting
  // afterwards.
  SetTrackCode(first, second, third);
  return GetTrackCode();
}

Util::TString CTrackCode::GenerateTrackCode(const Util::TString& first, const Util::TString& second,
                                            const Util::TString& third) {
  // With A, B, version 1.2, code name pro and X this gives "A-B-1.2-pro-X-"; with an empty third
  // part, "A-B-1.2-pro-". Both end in a dash.
  return Util::Format("%s-%s-%s-%s-%s%s", first.c_str(), second.c_str(), GetCurrentSystemVersion().text,
                      static_cast<const char*>(CActiveSKU()->GetCodeName()), third.c_str(),
                      third.IsEmpty() ? "" : "-");
}
