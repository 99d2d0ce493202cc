/*
 * Checks the order in which posted messages run: constructing one queues it, deleting it first
 * withdraws it, and a nested run handles plain messages but holds back sequenced ones.
 */
#include "vxhost/runframe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vxtools/core/imports/runframe.h"

namespace {

template <class Base>
struct Message : Base {
  explicit Message(std::function<void()> work) : work(std::move(work)) {}
  void ProcessMsg() override { work(); }
  std::function<void()> work;
};

TEST(PostedMessages, RunInOrderAndSequencedOnesNeverOvertake) {
  std::string order;
  new Message<SequencedAppMsg>([&] {
    order += "(";
    new Message<AppMsg>([&] { order += "late "; });
    Host::ProcessPostedMessages();
    order += ") ";
  });
  new Message<SequencedAppMsg>([&] { order += "second"; });
  delete new Message<AppMsg>([&] { order += "withdrawn "; });
  new Message<AppMsg>([&] { order += "plain "; });
  EXPECT_EQ(order, "");

  // The nested call runs plain and late, while second has to wait until the first sequenced
  // message has returned.
  Host::ProcessPostedMessages();
  EXPECT_EQ(order, "(plain late ) second");

  new Message<AppMsg>([] { ADD_FAILURE(); });
  Host::AnnounceShutdown();
  EXPECT_EQ(Host::ProcessPostedMessages(), 0u);
}

}  // namespace
