/*
 * Keeps the user informed while somebody else holds the company file, and sets the pace of the
 * waiting loop. Each Update compares the elapsed time with one threshold, takes at most one step
 * to the next stage, handles Esc and then sleeps before the caller tries the lock again. SDK
 * clients get the sleep without messages or questions.
 */
#include "vxtools/transactions/file_in_use_message.h"

#include <utility>

#include "vxbasekit/ops.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/net_errors.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/files/key_polling.h"
#include "vxtools/transactions/contention_simulator.h"

namespace {

using namespace WaitMessageTexts;

// Parks the threshold after the last message; TakeNextStep has no case for it, so reaching it
// would show nothing.
constexpr auto kNever = static_cast<uint32_t>(TransactionManager::TIMEOUT_INFINITE);

bool UserWantsToQuit() {
  const Util::SourceContext where = VX_HERE;
  return MessageContextContainer(where).YesNoMsgO(kQuitQuestionList, QuitQuestionTexts::kCaption,
                                                  QuitQuestionTexts::kQuestion,
                                                  /*defaultIsNo=*/true,
                                                  /*alsoLog=*/false);
}

}  // namespace

TransactionManager::CompanyFileInUseMessage::CompanyFileInUseMessage()
    : m_startTime(GetTickCount()), m_isSdkClient(IsSDKClient()) {}

TransactionManager::CompanyFileInUseMessage::~CompanyFileInUseMessage() {
  DestroyProgressMessage(m_hProgressMessage);
}

void TransactionManager::CompanyFileInUseMessage::Update(const Util::TString& holderName) {
  if (!m_isSdkClient) {
    const uint32_t elapsed = GetTickCount() - m_startTime;
    if (elapsed >= m_nextThreshold) TakeNextStep(holderName.c_str());
    // An early Esc is swallowed too: it was meant for something else.
    if (UserHitEsc() && elapsed >= kBePatientDelay && UserWantsToQuit()) CleanNetAbort();
  }
  Sleep(CInternalLock::GetInternalLockDelayMs());
}

void TransactionManager::CompanyFileInUseMessage::TakeNextStep(const char* holderName) {
  switch (m_nextThreshold) {
    case kHourglassDelay:
      // The cursor lives in a member, so it goes with this object when the wait ends.
      m_pWaitCursor.emplace();
      m_nextThreshold = kBePatientDelay;
      break;
    case kBePatientDelay:
      Show({kBePatient});
      m_nextThreshold = kBeMorePatientDelay;
      break;
    case kBeMorePatientDelay:
      Show({kBeforeHolder, holderName, kAfterHolder});
      m_nextThreshold = kOutToLunchDelay;
      break;
    case kOutToLunchDelay:
      Show({kLastBeforeHolder, holderName, kLastAfterHolder});
      m_nextThreshold = kNever;
      break;
  }
}

void TransactionManager::CompanyFileInUseMessage::Show(std::initializer_list<MessagePart> parts) {
  // The handle is cleared before the new message is made, so a failure there cannot have the
  // destructor destroy the old one twice.
  DestroyProgressMessage(std::exchange(m_hProgressMessage, nullptr));
  m_hProgressMessage = ProgressMessage(GetVXWinInstance(), nullptr, kMessageIconNone, kMessageButtonsNone,
                                       kWaitMessageList, kTitle, parts);
}
