/*
 * Locks the header and lines of a posted invoice and checks, through rival, who holds the
 * semaphores behind them. Header and Line return owning pointers whose reset gives the lock back,
 * and info keeps the outcome of the latest request. A header and the lines of its transaction hold
 * one semaphore together, numbered by the transaction, so many tests release locks in some order
 * and watch when it goes free. Later tests cover phantoms, which get their numbers after they are
 * locked, lists of line locks, a second process, and a company opened by a single user.
 */
#include "locks/locked_books.h"
#include "support/child_process.h"
#include "support/recorders.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/record_files.h"
#include "vxtools/records/record_numbers.h"

namespace {

using namespace Books;

// The tests rely on no record having this number or the three above it.
constexpr uint32_t kUnused = 9000;

class HeaderAndLines : public SharedBooks {
 protected:
  // An empty pointer means that the lock was refused, and info then tells why. The default time
  // switches off the comparison with the stored one.
  LockPtr<MasterLock> Header(uint32_t transNum, uint32_t modTime = kAnyModTime) {
    return LockPtr<MasterLock>(MasterLock::AcquireLock(&info, transNum, modTime, kNoView));
  }
  LockPtr<TargLock> Line(const Saved& trans, size_t index, int32_t writeCount = kAnyWriteCount) {
    return LockPtr<TargLock>(
        TargLock::AcquireLock(&info, trans.lines[index], writeCount, kNoView, trans.number));
  }
  // The fixture's own user is number 1, so this is false both when the semaphore is free, which
  // reads as 0, and when the rival has it.
  bool IsHeld(uint32_t transNum) { return rival.HolderOf(kHeaderName, transNum) == 1; }

  // Counts the phantom locks by taking the count down to 0 and back.
  int PhantomCount() {
    // Catches the failed check that ends the loop below. It must not reach log, which the phantom
    // test expects to be empty after several counts.
    const Support::EventRecorder checks;
    // Starts at -1 because the call that fails is counted too. With 3 phantom locks the loop makes
    // 4 calls, and -1 + 4 = 3, which is also how many are put back.
    int count = -1;
    for (; checks.events.empty(); ++count) DecPhantomLocks();
    for (int i = 0; i < count; ++i) IncPhantomLocks();
    return count;
  }

  // Must stay above log: members are built in the order of declaration, so the events of posting
  // are over before log starts to record.
  Saved invoice = Post();
  Support::EventRecorder log;
};

TEST_P(HeaderAndLines, ShareOneSemaphoreUntilTheLastIsReleased) {
  // Has to start sorted, since next_permutation reports the end when it wraps round to the sorted
  // order. That gives all 3! = 6 orders of release.
  int order[] = {0, 1, 2};
  do {
    LockPtr<LockBase> locks[] = {Line(invoice, 0), Header(invoice.number), Line(invoice, 1)};
    // The line is locked, yet nobody holds a semaphore under its own number: the one of the
    // transaction stands for it.
    EXPECT_EQ(rival.HolderOf(kLineName, invoice.lines[0]), 0);
    for (const int next : order) {
      EXPECT_TRUE(IsHeld(invoice.number));
      locks[next].reset();
    }
    EXPECT_FALSE(IsHeld(invoice.number));
  } while (std::ranges::next_permutation(order).found);
}

TEST_P(HeaderAndLines, ALineThatCannotBeNotedIsRefusedRatherThanLeftOutOfTheSharedSemaphore) {
  // Each round lets one more allocation succeed before the rest fail, and the loop ends with the
  // first round in which none was refused. So each allocation on the way to a line lock gets its
  // turn to fail.
  for (int granted = 0, refused = 1; refused > 0; ++granted) {
    SCOPED_TRACE(granted);
    LockPtr<MasterLock> header = Header(invoice.number);
    LockPtr<TargLock> line;
    {
      const Support::FailingAllocations failing(granted);
      line = Line(invoice, 0);
      refused = failing.refused;
    }
    // With the header gone, the line alone must keep the semaphore. If it was granted but not
    // noted as a sharer, the semaphore would go free here under a line that is still locked.
    header.reset();
    EXPECT_EQ(IsHeld(invoice.number), line != nullptr);
    line.reset();
    EXPECT_FALSE(IsHeld(invoice.number));
  }
}

TEST_P(HeaderAndLines, TheStatusOfTheSharedSemaphoreDependsOnWhoAsks) {
  const auto line = Line(invoice, 0);
  // The line that holds the semaphore does not stand in its own way, while the other line of the
  // invoice finds it held. Without a line number the last argument decides: true gives held, false
  // gives free.
  EXPECT_EQ(GetMasterIDStatus(invoice.number, invoice.lines[0], false), kMasterIDFree);
  EXPECT_EQ(GetMasterIDStatus(invoice.number, invoice.lines[1], false), kMasterIDHeld);
  EXPECT_EQ(GetMasterIDStatus(invoice.number, TARG_NIL, true), kMasterIDHeld);
  EXPECT_EQ(GetMasterIDStatus(invoice.number, TARG_NIL, false), kMasterIDFree);
  EXPECT_EQ(GetMasterIDStatus(invoice.number - 1, TARG_NIL, true), kMasterIDFree);

  // TARG_NIL is no number to lock. The request fails a check, which is logged once, and is
  // reported to the caller as a record in use.
  EXPECT_FALSE(Header(TARG_NIL));
  EXPECT_THAT(info, IsResult(IN_USE, 3));
  EXPECT_EQ(log.Count("transNum != TARG_NIL"), 1);
}

TEST_P(HeaderAndLines, WithoutTheOptimizationALineHasASemaphoreOfItsOwnAsWell) {
  SetSwitch("PERFORMANCE", "LOCKOPTIMIZATION", false);
  // A line needs the semaphore of its transaction here as well, so a rival who has that one keeps
  // it out, and the refused line leaves no semaphore of its own behind.
  rival.Take(kHeaderName, invoice.number);
  EXPECT_FALSE(Line(invoice, 0));
  EXPECT_THAT(info, IsResult(IN_USE, Rival::kId));
  EXPECT_EQ(rival.HolderOf(kLineName, invoice.lines[0]), 0);
  rival.Drop(kHeaderName, invoice.number);

  rival.Take(kLineName, invoice.lines[1]);
  auto header = Header(invoice.number);
  auto line = Line(invoice, 0);
  // By now the shared semaphore is ours through the header and the first line. A refusal over the
  // second line's own semaphore must not release it, which the checks after header.reset()
  // confirm.
  EXPECT_FALSE(Line(invoice, 1));
  EXPECT_THAT(info, IsResult(IN_USE, Rival::kId));

  header.reset();
  EXPECT_TRUE(IsHeld(invoice.number));
  EXPECT_EQ(rival.HolderOf(kLineName, invoice.lines[0]), 1);
  line.reset();
  EXPECT_FALSE(IsHeld(invoice.number));
  EXPECT_EQ(rival.HolderOf(kLineName, invoice.lines[0]), 0);
  // The refused request has not disturbed the semaphore that belongs to the rival.
  EXPECT_EQ(rival.HolderOf(kLineName, invoice.lines[1]), Rival::kId);
}

TEST_P(HeaderAndLines, AHeaderIsChangedAtAnyOtherTimeAndALineOnlyAtAGreaterCount) {
  const Saved latest = SaveAgain(invoice);
  // One time is older than the stored one and the other newer, and both are refused: a fresh
  // header lock wants an exact match.
  for (const uint32_t modTime : {invoice.modTime, latest.modTime + 1}) {
    EXPECT_FALSE(Header(invoice.number, modTime));
    EXPECT_THAT(info, IsResult(CHANGED, kNoOtherUser));
  }
  EXPECT_FALSE(Line(invoice, 0, invoice.writeCount));
  EXPECT_EQ(info.lockStatus, CHANGED);
  EXPECT_FALSE(IsHeld(invoice.number));

  const auto header = Header(invoice.number, latest.modTime);
  // A count above the stored one passes. If the record were at 2, a caller with 1 would get
  // CHANGED and a caller with 3 the lock, which then reports the stored 2.
  const auto line = Line(invoice, 0, latest.writeCount + 1);
  ASSERT_TRUE(header && line);
  // Both locks were requested with kNoView, so the view they report does not come from the
  // request.
  EXPECT_EQ(header->GetView(), kInvoice);
  EXPECT_EQ(line->GetView(), kInvoice);
  EXPECT_EQ(line->GetWriteCount(), latest.writeCount);

  // Locks that are held answer from what they know, and a refusal does not cost them their semaphore.
  EXPECT_FALSE(Header(invoice.number, invoice.modTime));
  EXPECT_THAT(info, IsResult(CHANGED, 0));
  EXPECT_FALSE(Line(invoice, 0, invoice.writeCount));
  EXPECT_FALSE(Line(invoice, 1, invoice.writeCount));
  // Once the header is held, a later time than the stored one is accepted, unlike above. The three
  // locks are temporaries that end with this statement, so the next line finds one reference on
  // each lock again.
  EXPECT_TRUE(Header(invoice.number, latest.modTime + 1) && Header(invoice.number) && Line(invoice, 0));
  EXPECT_EQ(header->ReferenceCount() + line->ReferenceCount(), 2);
  EXPECT_TRUE(IsHeld(invoice.number));
}

TEST_P(HeaderAndLines, MissingRecordsAreGone) {
  EXPECT_FALSE(Header(kUnused));
  EXPECT_EQ(info.lockStatus, RECORD_GONE);
  EXPECT_FALSE(Line({.number = kUnused, .lines = {kUnused + 1}}, 0));
  EXPECT_EQ(info.lockStatus, RECORD_GONE);
  EXPECT_FALSE(IsHeld(kUnused));
  // A missing record is an ordinary answer and not worth a log entry, in contrast to one that
  // cannot be read.
  EXPECT_TRUE(log.events.empty());
}

TEST_P(HeaderAndLines, ARecordThatCannotBeReadIsAnErrorAndIsLogged) {
  if (GetParam() == DBMgr::kIndexedFile) {
    // The record has to exist, or the answer would be RECORD_GONE. One byte of junk makes it
    // present but unreadable.
    char rubbish[] = "?";
    NoFlipRecordBuffer buffer(rubbish, 1);
    ASSERT_TRUE(DBRecord(kHeadersFile, 0, invoice.number).Write(buffer));
    ASSERT_TRUE(DBRecord(kLinesFile, 0, invoice.lines[0]).Write(buffer));
  } else {
    Support::TamperWithCompanyFile("DROP TABLE lines; DROP TABLE headers");
  }
  EXPECT_FALSE(Header(invoice.number));
  EXPECT_EQ(info.lockStatus, LOCK_ERROR);
  EXPECT_FALSE(Line(invoice, 0));
  EXPECT_EQ(info.lockStatus, LOCK_ERROR);
  EXPECT_FALSE(IsHeld(invoice.number));
  EXPECT_TRUE(log.Has("Unexpected error reading master lock from I_MASTER, record id " +
                      std::to_string(invoice.number)));
  EXPECT_TRUE(log.Has("Unexpected error reading target lock from I_MULTIKEY, target id " +
                      std::to_string(invoice.lines[0])));
}

TEST_P(HeaderAndLines, PayrollLinesNeedThePayrollFeatureOncePayrollIsIntegrated) {
  const Saved paycheck = Post(kPaycheck);
  const std::string payroll = "06A1BC020000";
  // The rival keeps the payroll semaphore from here on. It does not matter to the paycheck until
  // payroll is integrated, and never to the invoice.
  rival.Take(payroll, 1);
  EXPECT_TRUE(Line(paycheck, 0));

  PrefGetPrefHandle()->SetPayrollIsIntegrated(true);
  EXPECT_TRUE(Line(invoice, 0));
  EXPECT_FALSE(Line(paycheck, 0));
  EXPECT_THAT(info, IsResult(IN_USE, Rival::kId));
  // The refusal over payroll must also give back the semaphore of the transaction.
  EXPECT_FALSE(IsHeld(paycheck.number));

  rival.Drop(payroll, 1);
  auto line = Line(paycheck, 0);
  EXPECT_EQ(rival.HolderOf(payroll, 1), 1);
  line.reset();
  EXPECT_EQ(rival.HolderOf(payroll, 1), 0);
}

TEST_P(HeaderAndLines, APhantomBecomesARealLockWithItsNumberAndEveryReferenceIsCounted) {
  // The number 0 stands for a transaction that has none yet, and makes the lock a phantom.
  auto header = Header(0, 50);
  EXPECT_THAT(info, IsResult(RECORD_LOCKED, 0));  // No semaphore was set.
  auto line = Line({.number = 0, .lines = {0}}, 0);
  EXPECT_THAT(info, IsResult(RECORD_LOCKED, 0));
  // Two phantoms share the number 0 but not a lock, so a request for 0 must not be answered with
  // one that exists.
  EXPECT_NE(Header(0), header);
  auto second = ShareLock(header.get());
  // Phantoms enter the count when they are given a number, not when they are locked.
  EXPECT_EQ(PhantomCount(), 0);

  line->SetPhantomTargNum(kUnused + 1, kUnused);
  EXPECT_TRUE(IsHeld(kUnused));
  header->SetPhantomTransNum(kUnused, 60);
  // Two references to the header and one to the line: each reference counts, not each lock.
  EXPECT_EQ(PhantomCount(), 3);
  // There is no such record to read, so the lock itself answers with the time 60 that it was just
  // given.
  EXPECT_FALSE(Header(kUnused, 59));
  auto third = Header(kUnused, 60);
  auto secondOfLine = ShareLock(line.get());
  EXPECT_EQ(third, header);
  EXPECT_EQ(PhantomCount(), 5);

  // As when a save is tried again and comes by other numbers.
  header->SetPhantomTransNum(kUnused + 2, 61);
  // The header has moved on already, but the old semaphore is shared and goes free when the line
  // leaves it too. The count stays at 3 + 2 = 5, since moving a reference does not count it again.
  line->SetPhantomTargNum(kUnused + 3, kUnused + 2);
  EXPECT_FALSE(IsHeld(kUnused));
  EXPECT_TRUE(IsHeld(kUnused + 2));
  EXPECT_EQ(PhantomCount(), 5);

  for (auto* reference : {&header, &second, &third}) reference->reset();
  for (auto* reference : {&line, &secondOfLine}) reference->reset();
  EXPECT_FALSE(IsHeld(kUnused + 2));
  EXPECT_EQ(PhantomCount(), 0);
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
}

TEST_P(HeaderAndLines, NumberingFailsACheckForARealLockOrANumberThatIsTaken) {
  const auto real = Header(invoice.number);
  real->SetPhantomTransNum(kUnused, 1);
  EXPECT_TRUE(log.HasFailedCheck("m_phantomLock == TRUE"));
  EXPECT_EQ(real->GetTransNum(), invoice.number);

  rival.Take(kHeaderName, kUnused);
  // Both phantoms are temporaries and are released at the end of their statements. As they never
  // got the semaphore, their release must leave the rival's alone.
  Header(0)->SetPhantomTransNum(kUnused, 1);
  Line({.number = 0, .lines = {0}}, 0)->SetPhantomTargNum(kUnused + 1, kUnused);
  EXPECT_EQ(log.Count("ccRet"), 2);
  EXPECT_EQ(rival.HolderOf(kHeaderName, kUnused), Rival::kId);
}

TEST_P(HeaderAndLines, ALineClearsTheSemaphoreThatItSetWhateverItsTransactionIsSaidToBe) {
  // The line is told of another transaction and released at once. It has to clear the semaphore it
  // took for the invoice, not one for the new number.
  Line(invoice, 0)->SetMasterTargNum(kUnused);
  EXPECT_FALSE(IsHeld(invoice.number));
}

TEST_P(HeaderAndLines, AListHoldsEachLineOnceAndEndsWithItsFirstRelease) {
  TargLockList* list = TargLockList::AcquireLock(&info);
  const auto outside = Line(invoice, 1);
  TargLock* first = list->Add(&info, invoice.lines[0], kAnyWriteCount, kInvoice, invoice.number);
  TargLock* phantom = list->Add(&info, 0, kAnyWriteCount, kInvoice, invoice.number);
  // The line is found by its number and the same lock comes back, with no second entry.
  EXPECT_EQ(list->Add(&info, invoice.lines[0], 0, kInvoice, invoice.number), first);
  EXPECT_EQ(list->Add(phantom), phantom);
  // Adding a lock that was taken elsewhere gives the list a reference of its own, but just once: 2
  // in all, with ours.
  for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(list->Add(outside.get()), outside.get());
  EXPECT_EQ(outside->ReferenceCount(), 2);
  EXPECT_EQ(list->GetLockCount(), 3);
  EXPECT_EQ(list->GetNthLock(1), phantom);
  EXPECT_EQ(list->GetNthLock(3), nullptr);
  EXPECT_EQ(list->GetLockForTarg(&Read(invoice.number).Lines()[1]), outside.get());

  // The list now has two references, yet the first release fails a check and ends it all the same.
  // The pointer must not be used afterwards.
  list->AddRef();
  EXPECT_EQ(list->ReleaseLock(), 0);
  EXPECT_TRUE(log.HasFailedCheck("this->DecLockCount () == 0"));
  EXPECT_EQ(outside->ReferenceCount(), 1);
}

TEST_P(HeaderAndLines, AListThatCannotGrowSaysSoAndGivesTheReferenceBack) {
  const auto line = Line(invoice, 0);
  for (const int granted : {0, 1}) {
    // Made before the allocations begin to fail, so that what fails is the adding and not the
    // list.
    const LockPtr<TargLockList> list(TargLockList::AcquireLock(&info));
    const Support::FailingAllocations failing(granted);
    EXPECT_EQ(list->Add(&info, invoice.lines[0], kAnyWriteCount, kInvoice, invoice.number), nullptr);
    EXPECT_EQ(info.lockStatus, LOCK_ERROR);
    EXPECT_EQ(list->Add(line.get()), nullptr);
    EXPECT_EQ(list->GetLockCount(), 0);
    // The first Add got a further reference to the line, which was locked already, and had to
    // return it when there was no room to note it.
    EXPECT_EQ(line->ReferenceCount(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(, HeaderAndLines, BothKinds(), KindName);

// Two users, in processes of their own, of whom only one has the optimization on.
class UsersWhoseOptimizationDiffers : public testing::TestWithParam<bool> {};

// This works because a line takes the semaphore of its transaction with the optimization on or
// off. That is the one on which the two users meet, whichever of them comes first.
TEST_P(UsersWhoseOptimizationDiffers, KeepEachOtherOutOfALine) {
  const bool isFirstOptimized = GetParam();
  Saved invoice;
  {
    // Closed again before the child starts, so that each process opens the file for itself.
    const Support::OpenCompany company(kOpenShared, 1);
    invoice = Post();
  }
  const auto lockLine = [invoice](LockReturnInfoType& info) {
    return LockPtr<TargLock>(
        TargLock::AcquireLock(&info, invoice.lines[0], kAnyWriteCount, kNoView, invoice.number));
  };
  Support::ChildProcess first([&](const Support::Channel& parent) {
    const Support::OpenCompany company(kOpenShared, Rival::kId);
    SetSwitch("PERFORMANCE", "LOCKOPTIMIZATION", isFirstOptimized);
    LockReturnInfoType info;
    const auto line = lockLine(info);
    parent.Send(line != nullptr);
    // Keeps the line locked until the parent has tried it.
    parent.Receive();
  });
  ASSERT_EQ(first.Receive(), 1);

  const Support::OpenCompany company(kOpenShared, 1);
  SetSwitch("PERFORMANCE", "LOCKOPTIMIZATION", !isFirstOptimized);
  LockReturnInfoType info;
  EXPECT_FALSE(lockLine(info));
  EXPECT_THAT(info, IsResult(IN_USE, Rival::kId));
  first.Send();
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_TRUE(lockLine(info));
}

INSTANTIATE_TEST_SUITE_P(, UsersWhoseOptimizationDiffers, testing::Bool());

TEST(LockUpFront, DecidesWhetherASingleUserReadsLines) {
  const Support::OpenCompany company;
  const Saved invoice = SaveAgain(Post());
  LockReturnInfoType info;
  const auto lock = [&](uint32_t targNum) {
    return LockPtr<TargLock>(TargLock::AcquireLock(&info, targNum, 0, kNoView, invoice.number));
  };
  EXPECT_FALSE(PessimisticLockingEnabled());
  // Lines are not read in this state, so even a number without a record is granted.
  EXPECT_TRUE(lock(kUnused));

  EXPECT_FALSE(EnablePessimisticLocking(true));
  EXPECT_FALSE(lock(kUnused));
  EXPECT_EQ(info.lockStatus, RECORD_GONE);
  EXPECT_EQ(lock(invoice.lines[0])->GetWriteCount(), invoice.writeCount);  // Alone, nothing is CHANGED.

  _UtilWritePrivateProfileString("Misc", "LockUpFront", "0", GetVXDataIniFileName());
  // The return value is the state before the call, still on from the last time. The setting in the
  // file outweighs the argument, so locking up front is now off.
  EXPECT_TRUE(EnablePessimisticLocking(true));
  EXPECT_FALSE(PessimisticLockingEnabled());
}

TEST(LockUpFront, StaysOnWhenItWasFirstAskedForInMultiUserMode) {
  {
    const Support::OpenCompany company(kOpenShared, 1);
    EXPECT_TRUE(PessimisticLockingEnabled());
  }
  // The answer from the shared session is kept after the company has been closed.
  EXPECT_TRUE(PessimisticLockingEnabled());
}

}  // namespace
