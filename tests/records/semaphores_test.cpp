#include "vxtools/records/semaphores.h"

#include <gtest/gtest.h>

#include <string>

#include "support/company_file.h"
#include "support/recorders.h"
#include "vxbasekit/profile.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/records/borrowed_session.h"
#include "vxtools/transactions/contention_simulator.h"

namespace {

constexpr int kNobody = 0, kUs = 1, kThem = 2;

class Semaphores : public testing::Test {
 protected:
  static int32_t Set(int32_t value) { return CISemaphore::Set("\x0A\xF1", 2, value); }
  static void Clear(int32_t value) { CISemaphore::Clear("\x0A\xF1", 2, value); }
  int32_t Holder(int32_t value) { return theirs->TestSemaphore("0AF1", value, kThem); }

  Support::OpenCompany company{kOpenShared, kUs};
  std::unique_ptr<IDBManager> otherUser = Support::ConnectAs(kThem);
  BorrowedSession theirs{otherUser.get()};
  Support::EventRecorder log;
};

TEST_F(Semaphores, AreSeenByOtherUsersUnderTheKeyInHexadecimal) {
  theirs->SetSemaphore("0AF1", 2, kThem);
  EXPECT_EQ(Set(1), kSemaphoreSet);
  EXPECT_EQ(Set(2), kThem);
  EXPECT_EQ(Holder(1), kUs);
  Clear(1);
  EXPECT_EQ(Holder(1), kNobody);

  const std::string longKey(200, '\x77');
  EXPECT_EQ(CISemaphore::Set(longKey.data(), longKey.size(), 0), kSemaphoreSet);
  EXPECT_EQ(theirs->TestSemaphore(std::string(400, '7').c_str(), 0, kThem), kUs);
}

TEST_F(Semaphores, ASetBatchGoesOutWithItsCommit) {
  Set(9);
  CISemaphore::StartSetBatch();
  for (const int value : {1, 2, 2, 3}) EXPECT_EQ(Set(value), kSemaphoreSet);
  CISemaphore::StartSetBatch();
  CISemaphore::StartClearBatch();
  EXPECT_TRUE(log.HasFailedCheck("!(s_clearBatchIsActive && s_setBatchIsActive)"));
  for (const int value : {2, 3, 9}) Clear(value);
  EXPECT_EQ(Holder(1), kNobody);
  EXPECT_EQ(Holder(9), kNobody) << "a clear that cancels nothing goes out at once";

  EXPECT_EQ(CISemaphore::CommitBatch(), kSemaphoreSet);
  EXPECT_EQ(Holder(1), kUs);
  EXPECT_EQ(Holder(2), kUs);
  EXPECT_EQ(Holder(3), kNobody);

  theirs->SetSemaphore("0AF1", 5, kThem);
  CISemaphore::StartSetBatch();
  EXPECT_EQ(Set(5), kSemaphoreSet);
  EXPECT_EQ(CISemaphore::CommitBatch(), kThem);
  EXPECT_EQ(CISemaphore::CommitBatch(), 0);
  EXPECT_TRUE(log.HasFailedCheck("s_setBatchIsActive || s_clearBatchIsActive"));
}

TEST_F(Semaphores, AClearBatchKeepsWhatIsSetAgainAndLosesNoClear) {
  Set(1);
  Set(2);
  CISemaphore::StartClearBatch();
  for (int value = 1; value <= 33000; ++value) Clear(value);
  CISemaphore::StartClearBatch();
  EXPECT_EQ(Set(2), kSemaphoreSet);
  EXPECT_EQ(Holder(1), kUs);
  EXPECT_EQ(CISemaphore::CommitBatch(), kSemaphoreSet);
  EXPECT_EQ(Holder(1), kNobody);
  EXPECT_EQ(Holder(2), kUs);
}

TEST_F(Semaphores, DoNothingWhileDisabledOrAlone) {
  Set(1);
  CISemaphore::Disable();
  Clear(1);
  EXPECT_EQ(Set(2), kSemaphoreSet);
  CISemaphore::Enable();
  EXPECT_EQ(Holder(1), kUs);
  EXPECT_EQ(Holder(2), kNobody);

  Host::CloseCompanyFile();
  EXPECT_EQ(Set(3), 0);
  EXPECT_TRUE(log.HasFailedCheck("MultiUserMode()"));
}

TEST_F(Semaphores, TheSimulatorRefusesAFreeOneTheFirstTime) {
  _UtilWritePrivateProfileString("ContentionSimulator", "HighLevelLockTest", "Y", GetVXDataIniFileName());
  theirs->SetSemaphore("0AF1", 2, kThem);
  EXPECT_EQ(Set(2), kThem);
  for (const int32_t expected : {ContentionSimulator::kFakeHolder, kSemaphoreSet}) {
    EXPECT_EQ(Holder(1), kNobody);
    EXPECT_EQ(Set(1), expected);
  }
}

}  // namespace
