#include "vxbasekit/ops.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/locks/imports/single_user_support.h"
#include "vxtools/locks/internal_user.h"

namespace {

using namespace SingleUserTexts;

// The application may name its features here, each under its number, beside the texts of network failures.
constexpr int16_t kFeatureNames = kNetErrorList;

Util::TString TextOr(const Util::TString& text, uint16_t fallback) {
  return text.IsEmpty() ? GetVXWinString(kSingleUserList, fallback) : text;
}

Util::TString Compose(uint16_t entry, int32_t feature, const AnInternalUserID* holder) {
  const Util::TString featureName =
      TextOr(GetRFmtStr(GetVXWinInstance(), kFeatureNames, static_cast<int16_t>(feature)), kUnnamedFeature);
  const Util::TString holderName = TextOr(holder ? holder->MyName() : Util::TString(), kUnnamedUser);
  return ParamString(GetVXWinString(kSingleUserList, entry).c_str(),
                     {featureName.c_str(), holderName.c_str()});
}

}  // namespace

MU_Message::~MU_Message() = default;

void MU_Message::ShowMessage() const { VXWarnMsgO(nullptr, VX_HERE, m_text.c_str(), /*alsoLog=*/false); }

MU_SUOnlyMessage::MU_SUOnlyMessage(int32_t feature)
    : MU_Message(Compose(kNotInMultiUserMode, feature, nullptr)) {}

SUOnlyMessage::SUOnlyMessage(int32_t feature, const AnInternalUserID* holder)
    : MU_Message(Compose(kOtherUserAtWork, feature, holder)) {}

void DelayedMultiUserMsg::ProcessMsg() { m_message->ShowMessage(); }
