/*
 * Checks that change notices reach listeners in their own process at once, and those of another
 * process only after the transaction commits. One process plays the sender and the other the
 * receiver; the receiver has its listener and the company ready before it lets the sender start,
 * and then draws the notices with Host::DeliverNotices. The listener turns each notice into a line
 * of text, so order, value and origin are compared together.
 */
#include "vxtools/transactions/ipc_notify.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "vxhost/notices.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

// One listener for all three kinds, so the order between kinds shows in a single list.
struct Listener : CNotify<CNotifyIPCEdlistChanged>,
                  CNotify<CNotifyIPCGlobalLockChanged>,
                  CNotify<CNotifyIPCUserTableChanged> {
  void OnNotify(const CNotifyIPCEdlistChanged* n) override { Note("list", n->EdlistThatChanged(), *n); }
  void OnNotify(const CNotifyIPCGlobalLockChanged* n) override { Note("lock", n->EnteringOrExiting(), *n); }
  void OnNotify(const CNotifyIPCUserTableChanged* n) override { Note("user", n->RecordThatChanged(), *n); }
  // Taking the value as int64_t keeps a large unsigned record number positive in the text.
  void Note(const char* kind, int64_t value, const CNotifyIPCBase& n) {
    heard.push_back(fmt::format("{} {} by {}{}", kind, value, n.UserIDThatInitiatedTheChange(),
                                n.InitiatedByMe() ? " (me)" : ""));
  }

  std::vector<std::string> heard;
};

TEST(IpcNotifyTest, AnotherProcessHearsOfCommittedChangesOnly) {
  Support::CreateCompanyFile();
  Support::ChildProcess sender([](const Support::Channel& parent) {
    // Waits until the parent is listening.
    parent.Receive();
    const Support::OpenCompany company(kOpenShared, 2);
    Listener own;
    TransactionManager::BeginTransaction();
    // The sender's own listener hears this despite the abort below; the parent must never hear it.
    CNotifyIPCEdlistChanged(VxEnumerations::EdListTypeType{9}).NotifyAll();
    TransactionManager::AbortTransaction();

    TransactionManager::BeginTransaction();
    CNotifyIPCEdlistChanged(VxEnumerations::EdListTypeType{4}).NotifyAll();
    CNotifyIPCGlobalLockChanged(CNotifyIPCGlobalLockChanged::kExiting).NotifyAll();
    // 0xFFFFFFFE would read as -2 if it passed through a signed 32-bit value on the way; both
    // sides expect 4294967294.
    CNotifyIPCUserTableChanged(0xFFFFFFFE).NotifyAll();
    TransactionManager::EndTransaction();
    EXPECT_EQ(Host::DeliverNotices(), 0u) << "a sender does not hear itself again";
    EXPECT_THAT(own.heard, testing::ElementsAre("list 9 by 2 (me)", "list 4 by 2 (me)", "lock 1 by 2 (me)",
                                                "user 4294967294 by 2 (me)"));
  });
  const Support::OpenCompany company(kOpenShared, 1);
  Listener listener;
  sender.Send();
  ASSERT_EQ(sender.Wait(), 0);
  // Three notices, without the aborted one. The second call finds none, so a notice is delivered
  // once.
  EXPECT_EQ(Host::DeliverNotices(), 3u);
  EXPECT_EQ(Host::DeliverNotices(), 0u);
  EXPECT_THAT(listener.heard, testing::ElementsAre("list 4 by 2", "lock 1 by 2", "user 4294967294 by 2"));
}

// No company is open here, hence user 0, and no write transaction either. The failed check is
// logged, but the local listener is still told. A notice with an unknown name is refused and
// reaches nobody.
TEST(IpcNotifyTest, MistakesAreLogged) {
  Support::EventRecorder log;
  Listener listener;
  CNotifyIPCUserTableChanged(7).NotifyAll();
  EXPECT_TRUE(log.HasFailedCheck("TransactionManager::IsWriteTransactionOpen()"));
  EXPECT_FALSE(CNotifyIPCReceivedFromRemoteMachine("CNotifyIPCOther", 1, 2));
  EXPECT_THAT(listener.heard, testing::ElementsAre("user 7 by 0 (me)"));
}

}  // namespace
