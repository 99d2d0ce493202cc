/*
 * Follows units of work through TransactionManager: when they are performed, rolled back,
 * finished, told of an error and deleted. Each Unit writes its calls to the shared string story,
 * so one comparison checks both the calls and their order across nested units. The work is passed
 * in as a function, which may run further units inside, fail, throw or make the database ask for a
 * retry. Record texts are read afterwards to see whether the data went the same way as the units;
 * "[21]" is the text of a record to which nothing was saved.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "support/company_file.h"
#include "support/recorders.h"
#include "support/text_records.h"
#include "vxhost/brackets.h"
#include "vxhost/runframe.h"
#include "vxtools/transactions/end_of_transaction.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

// What happened to the units, as "<unit>.<call>" with a blank after each.
std::string story;

class Unit : public TransactionManager::AtomicUnit {
 public:
  Unit(std::string name, std::function<bool()> work, bool rollsBack)
      : AtomicUnit(0, 0), m_name(std::move(name)), m_work(std::move(work)), m_rollsBack(rollsBack) {}
  ~Unit() override { Tell("deleted"); }

  // Tell always answers true, so the call is noted first and the work's own result decides.
  bool Perform() override { return Tell("perform") && m_work(); }
  bool Rollback() override { return Tell("rollback") && m_rollsBack; }
  void Finish(int32_t result) override { Tell("finish" + std::to_string(result)); }
  void PostErrorMessage(int32_t result) override { Tell("error" + std::to_string(result)); }

 private:
  bool Tell(const std::string& call) {
    story += m_name + '.' + call + ' ';
    return true;
  }

  std::string m_name;
  std::function<bool()> m_work;
  bool m_rollsBack;
};

bool Succeed() { return true; }
bool Fail() { return false; }

int32_t Execute(const char* name, std::function<bool()> work, bool rollsBack = true) {
  // The manager takes over the unit and deletes it, which the "deleted" entries in the story
  // confirm.
  return TransactionManager(new Unit(name, std::move(work), rollsBack)).Execute();
}

class UnitsOfWorkTest : public testing::Test {
 protected:
  // The story is shared by all tests in the process, so it has to be emptied before each.
  UnitsOfWorkTest() { story.clear(); }

  Support::MessageBoxRecorder screen;
  Support::OpenCompany company;
};

// The retry is asked for before B runs, yet shows only after the work is done: B and A are rolled
// back, innermost first. A is kept and performed again, while the second attempt creates a new B.
TEST_F(UnitsOfWorkTest, ARetryStartsAfreshAndOnlyItsUnitsFinish) {
  int attempts = 0;
  const auto staleAtFirst = [&] {
    if (++attempts == 1) Host::FailOpenTransaction(kDBRetry);
    // The record number is the attempt's: record 1 is written in the abandoned attempt and must
    // read "[21]", record 2 in the good one.
    Support::PutText(attempts, "saved");
    return Execute("B", Succeed) == 0;
  };
  EXPECT_EQ(Execute("A", staleAtFirst), 0);
  EXPECT_EQ(story,
            "A.perform B.perform B.rollback A.rollback B.deleted "
            "A.perform B.perform B.finish0 B.deleted A.finish0 A.deleted ");
  EXPECT_EQ(Support::GetText(1) + Support::GetText(2), "[21]saved");
}

TEST_F(UnitsOfWorkTest, GivesUpAfterThreeAttempts) {
  // The comma expression makes the work succeed each time, so the database's retry alone causes
  // the failure. The 77 in the story goes with kTransactionRetry.
  EXPECT_EQ(Execute("A", [] { return Host::FailOpenTransaction(kDBRetry), true; }), kTransactionRetry);
  EXPECT_EQ(story,
            "A.perform A.rollback A.perform A.rollback A.perform A.rollback A.finish77 A.error77 A.deleted ");
}

// D's failure dooms the whole transaction, though B and A both answer true. D did not succeed and
// so is not rolled back; C did, and is rolled back once. Its refusal to roll back brings up the
// message box, while the error itself is posted through the outermost unit only.
TEST_F(UnitsOfWorkTest, AnInnerFailureRollsEachPerformedUnitBackOnce) {
  const auto middle = [] { return Execute("C", Succeed, /*rollsBack=*/false), Execute("D", Fail), true; };
  EXPECT_EQ(Execute("A", [&] { return Execute("B", middle), true; }), kTransactionAborted);
  EXPECT_EQ(story,
            "A.perform B.perform C.perform D.perform D.deleted C.rollback B.deleted "
            "C.finish76 C.deleted A.error76 A.deleted ");
  EXPECT_THAT(screen.Texts(), testing::ElementsAre(testing::HasSubstr("C = 512")));
  EXPECT_EQ(Host::PostedMessageCount(), 1u);
}

// Compare the story with the one above: no "A.error76", as there is nobody to read a message.
TEST_F(UnitsOfWorkTest, AServerIsToldNothingAndNoUnitIsRefused) {
  Host::SetStartedAsServer(true);
  EXPECT_EQ(Execute("A", Fail), kTransactionAborted);
  EXPECT_EQ(story, "A.perform A.deleted ");
  EXPECT_EQ(TransactionManager(nullptr).Execute(), kTransactionRefused);
}

TEST_F(UnitsOfWorkTest, AnExceptionSavesNothingAndLeavesNoBracketOpen) {
  const auto throwing = []() -> bool {
    Support::PutText(1, "half");
    throw std::runtime_error("failed");
  };
  // The exception has to pass through the managers of both B and A, and each must tidy up without
  // swallowing it.
  EXPECT_THROW(Execute("A", [&] { return Execute("B", throwing) == 0; }), std::runtime_error);
  EXPECT_FALSE(TransactionManager::IsTransactionOpen());
  EXPECT_EQ(Support::GetText(1), "[21]");
}

// Throws out of whichever notification it is given, to break off a transaction at that moment. It
// listens for as long as it exists, so the tests keep it in a block of its own.
template <class Notification>
struct Thrower : CNotify<Notification> {
  void OnNotify(const Notification*) override { throw std::runtime_error("no memory"); }
};

// The flush notice comes before the commit, so the units are rolled back and the record stays
// empty. The end notice comes after it: the data is in the file, and rolling the units back would
// leave them at odds with it.
TEST_F(UnitsOfWorkTest, AThrowBeforeTheCommitRollsTheUnitsBackAndOneAfterItDoesNot) {
  const auto saveAndNest = [] { return Support::PutText(1, "saved") == kDBOk && Execute("B", Succeed) == 0; };
  {
    const Thrower<Host::CNotifyFlush> flush;
    EXPECT_THROW(Execute("A", saveAndNest), std::runtime_error);
  }
  EXPECT_EQ(story, "A.perform B.perform B.rollback A.rollback A.deleted B.deleted ");
  EXPECT_FALSE(TransactionManager::IsTransactionOpen());
  // Shows that the manager can be used again, now that the throwing listener is gone.
  EXPECT_EQ(Execute("C", Succeed), kTransactionOk);
  EXPECT_EQ(Support::GetText(1), "[21]");

  story.clear();
  {
    const Thrower<CNotifyEndTransaction> end;
    EXPECT_THROW(Execute("A", saveAndNest), std::runtime_error);
  }
  EXPECT_EQ(story, "A.perform B.perform A.deleted B.deleted ");
  EXPECT_EQ(Support::GetText(1), "saved");
}

// Brackets that the work opened by hand and never reached the end of.
struct LeftOpen {
  // How many brackets of each kind are opened; the write brackets come first and the read brackets
  // inside them.
  int writes, reads;
};

class AnExceptionInASharedFile : public testing::TestWithParam<LeftOpen> {};

// A lock left behind would shut out every other user, so a second connection takes the write lock
// itself and also reads the records, seeing what is in the file and not what the first user may
// still have in memory.
TEST_P(AnExceptionInASharedFile, ClosesWhatTheWorkLeftOpenAndLetsOthersWrite) {
  const Support::MessageBoxRecorder screen;
  const Support::OpenCompany company(kOpenShared, 2);
  const auto other = Support::ConnectAs(3);
  const auto throwing = []() -> bool {
    Support::PutText(1, "half");
    for (int i = 0; i < GetParam().writes; ++i) TransactionManager::BeginTransaction();
    for (int i = 0; i < GetParam().reads; ++i) TransactionManager::BeginReadTransaction();
    // Written inside the innermost open bracket, so both this text and the one written before the
    // brackets have to be undone.
    Support::PutText(2, "half");
    throw std::runtime_error("failed");
  };
  EXPECT_THROW(Execute("A", [&] { return Execute("B", throwing) == 0; }), std::runtime_error);

  EXPECT_FALSE(TransactionManager::IsTransactionOpen());
  EXPECT_FALSE(TransactionManager::IsGlobalWriteLockOpen());
  uint32_t id = 3;
  EXPECT_TRUE(other->GetSource()->LockForWriting(&id).Succeeded());
  other->GetSource()->UnlockForWriting(id);
  EXPECT_EQ(Support::GetText(1, other.get()) + Support::GetText(2, other.get()), "[21][21]");

  EXPECT_EQ(Execute("C", [] { return Support::PutText(3, "whole") == kDBOk; }), kTransactionOk);
  EXPECT_EQ(Support::GetText(3, other.get()), "whole");
}

// A write bracket alone, a read bracket alone, and the two kinds nested.
INSTANTIATE_TEST_SUITE_P(, AnExceptionInASharedFile,
                         testing::Values(LeftOpen{1, 0}, LeftOpen{0, 1}, LeftOpen{2, 1}));

}  // namespace
