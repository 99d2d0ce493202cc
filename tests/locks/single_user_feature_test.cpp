#include "vxtools/locks/single_user_feature.h"

#include "locks/locked_books.h"
#include "support/recorders.h"
#include "vxhost/lists.h"
#include "vxhost/runframe.h"
#include "vxtools/locks/element_locks.h"
#include "vxtools/locks/imports/single_user_support.h"
#include "vxtools/locks/list_lock.h"
#include "vxtools/locks/text_key_lock.h"
#include "vxtools/records/imports/names.h"

namespace {

using namespace Books;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int32_t kRebuild = 21;

// Has `owner` take a lock, and give it back at the end.
class HeldBy {
 public:
  template <class Acquire>
  HeldBy(AnInternalUserID& owner, Acquire acquire) : m_owner(owner) {
    const AnInternalUserActive active(&m_owner);
    LockReturnInfoType info;
    m_lock.reset(acquire(&info));
    EXPECT_TRUE(m_lock);
  }
  ~HeldBy() {
    const AnInternalUserActive active(&m_owner);
    m_lock.reset();
  }

 private:
  AnInternalUserID& m_owner;
  LockPtr<LockBase> m_lock;
};

LockBase* Feature(LockReturnInfoType* info) {
  return FeatureLock::AcquireLock(info, GetVXWinInstance(), 1, 1);
}

TEST(SingleUserFeature, KeepsOthersOutUntilItsLastRelease) {
  ASingleUserOnlyFeature feature;
  EXPECT_TRUE(feature.AcquireLock(kRebuild) && feature.AcquireLockDelayed(kRebuild));
  feature.ReleaseLock();
  EXPECT_TRUE(feature.NonHumanFeaturesAreLocked());
  EXPECT_EQ(feature.SULockedBy(), nullptr);
  {
    const Support::MessageBoxRecorder screen;
    const Importer importer;
    ASingleUserOnlyFeature theirs;
    EXPECT_FALSE(theirs.AcquireLock(kRebuild) || theirs.AcquireLockDelayed(kRebuild));
    EXPECT_EQ(theirs.SULockedBy(), &AnInternalUserID::Default());
    Host::ProcessPostedMessages();
    EXPECT_THAT(screen.Texts(), IsEmpty());
  }
  feature.ReleaseLock();
  EXPECT_FALSE(feature.NonHumanFeaturesAreLocked());
  feature.ReleaseLock();
  EXPECT_TRUE(feature.AcquireLock(kRebuild));
  feature.ReleaseLock();
  EXPECT_FALSE(feature.NonHumanFeaturesAreLocked());
}

TEST(SingleUserFeature, NamesWhoIsInTheWayInOrderOfPrecedence) {
  const Support::OpenCompany company;
  const int32_t name = Host::AddElement<CName>("Acme").GetRecNum();
  ASingleUserOnlyFeature feature;
  EXPECT_EQ(feature.OtherActiveUser(), nullptr);

  AnInternalUserID lists, features, elements, headers, keys, exclusive, idle;
  EXPECT_FALSE(feature.SUFeaturesAreLocked());
  EXPECT_EQ(feature.OtherActiveUser(), &idle);
  const auto expectBlockedBy = [&](AnInternalUserID& user) {
    EXPECT_EQ(feature.CheckSUOnlyFeatureAvailability(kRebuild), static_cast<int32_t>(0x8004053A));
    EXPECT_TRUE(feature.SUFeaturesAreLocked());
    EXPECT_EQ(feature.SULockedBy(), &user);
    EXPECT_EQ(feature.OtherActiveUser(), &user);
  };

  const HeldBy own(AnInternalUserID::Default(),
                   [](auto* info) { return MasterLock::AcquireLock(info, 1, 0, 0); });
  EXPECT_EQ(feature.CheckSUOnlyFeatureAvailability(kRebuild), 0);
  const HeldBy list(lists, [](auto* info) {
    return EdListLock::AcquireLock(info, EdListTypeToList(VxEnumerations::kItemList));
  });
  expectBlockedBy(lists);
  const HeldBy area(features, Feature);
  expectBlockedBy(features);
  const HeldBy write(elements,
                     [&](auto* info) { return EdListWriteLock::AcquireLock(info, GetNameListPtr(), name); });
  expectBlockedBy(elements);
  const HeldBy header(headers, [](auto* info) { return MasterLock::AcquireLock(info, 2, 0, 0); });
  expectBlockedBy(headers);
  const HeldBy key(keys, [](auto* info) { return SNLock::AcquireLock("1", info); });
  expectBlockedBy(keys);

  const AnInternalUserActive running(&exclusive);
  exclusive.SetPreventSUWhenImRunning(true);
  expectBlockedBy(exclusive);
}

TEST(SingleUserFeature, ExplainsARefusalAtOnceOrLater) {
  const Support::MessageBoxRecorder screen;
  const std::string explanation =
      "You cannot use this feature while Bank import is working on the company file.";
  {
    AnInternalUserID importer;
    importer.SetMyName("Bank import");
    const HeldBy area(importer, Feature);
    ASingleUserOnlyFeature feature;
    EXPECT_FALSE(feature.AcquireLock(kRebuild));
    EXPECT_FALSE(feature.AcquireLockDelayed(kRebuild));
    feature.ShowDelayedSUOLockFailureMessage(kRebuild);
    feature.ShowSUOLockFailureMessage(kRebuild, -1);
    EXPECT_THAT(screen.Texts(), ElementsAre(explanation));
  }
  Host::ProcessPostedMessages();
  EXPECT_THAT(screen.Texts(), ElementsAre(explanation, explanation, explanation));
}

TEST(SingleUserFeature, AsksTheSearchEngineToStepAsideFirst) {
  struct Indexer : CNotify<CNotifyStopIndexing> {
    void OnNotify(const CNotifyStopIndexing*) override { lock.reset(); }
    AnInternalUserID id;
    std::optional<HeldBy> lock{std::in_place, id, Feature};
  } indexer;
  EXPECT_TRUE(ASingleUserOnlyFeature().AcquireLock(kRebuild));
}

TEST(SingleUserFeature, OnlyThreeMayRunInMultiUserMode) {
  const Support::OpenCompany company(kOpenShared, 1);
  const Support::MessageBoxRecorder screen;
  ASingleUserOnlyFeature feature;
  for (int32_t number = 0; number < 50; ++number) {
    const bool allowed = number == 15 || number == 20 || number == 40;
    EXPECT_EQ(feature.CheckSUOnlyFeatureAvailability(number), allowed ? 0 : static_cast<int32_t>(0x80040539));
  }
  feature.ShowSUOLockFailureMessage(20);
  feature.ShowSUOLockFailureMessage(kRebuild);
  EXPECT_THAT(screen.Texts(), ElementsAre("You must switch to single-user mode to use this feature."));
}

TEST(SingleUserFeature, DoesNothingWithoutAnInternalUser) {
  const Support::EventRecorder log;
  AnInternalUserActive::RemoveDeadUser(&AnInternalUserID::Default());
  ASingleUserOnlyFeature feature;
  EXPECT_FALSE(feature.AcquireLockDelayed(kRebuild));
  feature.ReleaseLock();
  EXPECT_TRUE(log.events.empty());
  EXPECT_FALSE(feature.AcquireLock(kRebuild));
  EXPECT_TRUE(log.HasFailedCheck("m_internalUserID"));
}

}  // namespace
