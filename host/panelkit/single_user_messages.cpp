#include "vxbasekit/ops.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/locks/imports/single_user_support.h"
#include "vxtools/locks/internal_user.h"

namespace {

constexpr int16_t kTexts = 14322;
enum Entry : uint16_t { kNotInMultiUserMode = 1, kOtherUserAtWork, kUnnamedFeature, kUnnamedUser };

// The application may name its features here, each under its number.
constexpr int16_t kFeatureNames = 14323;

Util::TString TextOr(const Util::TString& text, Entry fallback) {
  return text.IsEmpty() ? GetVXWinString(kTexts, fallback) : text;
}

Util::TString Compose(Entry entry, int32_t feature, const AnInternalUserID* holder) {
  const Util::TString featureName =
      TextOr(GetRFmtStr(GetVXWinInstance(), kFeatureNames, static_cast<int16_t>(feature)), kUnnamedFeature);
  const Util::TString holderName = TextOr(holder ? holder->MyName() : Util::TString(), kUnnamedUser);
  return ParamString(GetVXWinString(kTexts, entry).c_str(), {featureName.c_str(), holderName.c_str()});
}

}  // namespace

MU_Message::~MU_Message() = default;

void MU_Message::ShowMessage() const { VXWarnMsgO(nullptr, VX_HERE, m_text.c_str(), /*alsoLog=*/false); }

MU_SUOnlyMessage::MU_SUOnlyMessage(int32_t feature)
    : MU_Message(Compose(kNotInMultiUserMode, feature, nullptr)) {}

SUOnlyMessage::SUOnlyMessage(int32_t feature, const AnInternalUserID* holder)
    : MU_Message(Compose(kOtherUserAtWork, feature, holder)) {}

void DelayedMultiUserMsg::ProcessMsg() { m_message->ShowMessage(); }
