/*
 * Checks who is called, and in what order, when notifications, approvals and advisor callbacks go
 * round their lists. Listeners, approvers and speakers append a character to the shared string
 * heard, so one comparison shows both the callers and their order. A test that does not go through
 * HeardOnPing has to clear that string itself.
 */
#include "vxtools/core/notification.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "vxhost/runframe.h"
#include "vxtools/core/advisor_site.h"
#include "vxtools/core/approval.h"
#include "vxtools/core/imports/runframe.h"

namespace {

std::string heard;

struct Ping : Notification<Ping> {};

template <class T = Ping>
struct Listener : CNotify<T> {
  explicit Listener(char name, std::function<void()> then = {}) : name(name), then(std::move(then)) {}

  void OnNotify(const T*) override {
    heard += name;
    // The callback is moved out before it runs. It may therefore destroy this listener, and a
    // nested or later notification does not run it again. Nothing of the object may be touched
    // after the call.
    if (const auto once = std::exchange(then, {})) once();
  }

  using CNotify<T>::List;
  char name;
  std::function<void()> then;
};

std::string HeardOnPing() {
  heard.clear();
  Ping().NotifyAll();
  return heard;
}

// Counts elements, not living listeners: one whose listener died during a walk stays until the
// sweep. At least one listener must exist, since List() is null without any.
int ElementCount() {
  int count = 0;
  for (auto* element = Listener<>::List()->First(); element; element = element->Next()) ++count;
  return count;
}

TEST(Notification, ListenersComeAndGoDuringAWalk) {
  std::unique_ptr<Listener<>> a, b, c, d, e;
  a = std::make_unique<Listener<>>('a', [&] { e = std::make_unique<Listener<>>('e'); });
  // Listener b removes itself and c, which has not been reached yet. The walk must step over c and
  // still find d, and then e, which a appended on the way: "abde".
  b = std::make_unique<Listener<>>('b', [&] { b.reset(), c.reset(); });
  c = std::make_unique<Listener<>>('c');
  d = std::make_unique<Listener<>>('d');
  EXPECT_EQ(HeardOnPing(), "abde");
  EXPECT_EQ(ElementCount(), 3);
  EXPECT_EQ(HeardOnPing(), "ade");
}

TEST(Notification, OnlyTheOutermostWalkSweeps) {
  std::unique_ptr<Listener<>> a;
  a = std::make_unique<Listener<>>('a', [&] {
    a.reset();
    Ping().NotifyAll();
    // The inner walk has ended, but the outer one still stands on the element of a, so both
    // elements remain. Only b hears the inner ping, then hears the outer one: "abb".
    EXPECT_EQ(ElementCount(), 2);
  });
  Listener b('b');
  EXPECT_EQ(HeardOnPing(), "abb");
  EXPECT_EQ(ElementCount(), 1);
}

TEST(Notification, TheListLivesAsLongAsItsListenersEvenWhenOneThrows) {
  EXPECT_EQ(HeardOnPing(), "");
  {
    Listener a('a', [] { throw 1; });
    EXPECT_ANY_THROW(Ping().NotifyAll());
    // A copy registers as a listener of its own. The throwing callback was already moved out, so
    // neither of the two throws again.
    const Listener<> copy = a;
    EXPECT_EQ(HeardOnPing(), "aa");
  }
  EXPECT_EQ(Listener<>::List(), nullptr);
}

TEST(Notification, CrossesFromOneLibraryToAnother) {
  heard.clear();
  Listener<CNotifyInitMod> start('i');
  Listener<CNotifyTermMod> stop('t');
  Host::AnnounceStartup();
  Host::AnnounceShutdown();
  EXPECT_EQ(heard, "it");
}

struct Approver final : ApprovalBase {
  Approver(char name, int32_t code) : name(name), code(code) {}

  Util::Status ApprovePasser(ApprovalBase* target, const void*) override {
    // The cast holds because the lists in this test contain nothing but Approvers.
    heard += static_cast<Approver*>(target)->name;
    return Util::Status(code);
  }

  using ApprovalBase::ApproveHelper;
  char name;
  int32_t code;
};

TEST(Approval, TheFirstRefusalEndsTheWalk) {
  heard.clear();
  Approver p('p', 0), q('q', -7), r('r', 0);
  ApproveLinkedList list;
  for (Approver* approver : {&p, &q, &r}) list.Add(approver);

  EXPECT_EQ(Approver::ApproveHelper(&list, nullptr).GetCode(), -7);
  list.Remove(&q);
  EXPECT_EQ(list.First()->Next()->GetData(), &r);
  EXPECT_TRUE(Approver::ApproveHelper(&list, nullptr).Succeeded());
  EXPECT_TRUE(Approver::ApproveHelper(nullptr, nullptr).Succeeded());
  // The refusal by q keeps r from being asked, which gives "pq". With q removed the second walk
  // gives "pr", and a null list approves without asking anyone.
  EXPECT_EQ(heard, "pqpr");
}

struct Speaker {
  void Speak() { heard += name; }
  virtual void Shout() { heard += '!'; }
  char name;
};

void Whisper() { heard += '.'; }

TEST(AdvisorSite, TellsCallbacksApartByObjectAndFunction) {
  heard.clear();
  Speaker speakers[2];
  speakers[0].name = 'a';
  speakers[1].name = 'b';
  const CBFunctor0 a(speakers[0], &Speaker::Speak), b(speakers[1], &Speaker::Speak);
  const CBFunctor0 shout(speakers[0], &Speaker::Shout), whisper(Whisper);
  // A plain function sorts before the members, and objects sort by address. For two functions of
  // one object the order is open, but exactly one direction must hold.
  EXPECT_TRUE(whisper < a && a < b && shout < b && (a < shout) != (shout < a));
  EXPECT_FALSE(a < a || a < whisper || whisper < whisper);

  CSimpleAdvisorSite site;
  // The second a is kept as a duplicate. One Unadvise with an equal functor removes both from
  // site, leaving "b!.", while the earlier copy still has them: "ab!a" without the whisper.
  for (const CBFunctor0& callback : {a, b, shout, a, whisper}) site.Advise(callback);
  const CSimpleAdvisorSite copy = site;
  site.Unadvise({speakers[0], &Speaker::Speak});
  site.AdviseAll();
  copy.AdviseAllExcept(Whisper);
  EXPECT_EQ(heard, "b!.ab!a");
}

}  // namespace
