/*
 * Checks that an exception thrown by the work reaches the caller of Run, and that a shutdown asked
 * for during an operation lets it end but makes the next Run return false.
 */
#include "vxbasekit/asynchronous_operation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

using Util::AsynchronousOperation;

TEST(AsynchronousOperation, PassesOnWhatTheWorkThrows) {
  EXPECT_THROW(AsynchronousOperation::Run([] { throw std::runtime_error("no"); }), std::runtime_error);
  EXPECT_TRUE(AsynchronousOperation::Shutdown(0));
}

TEST(AsynchronousOperation, ShutdownLetsRunningWorkFinishAndRefusesMore) {
  struct ShutsDown : Util::UpdateCallback {
    int32_t Update() override {
      EXPECT_FALSE(AsynchronousOperation::Shutdown(0));
      called = true;
      called.notify_one();
      return 1;
    }
    std::atomic<bool> called = false;
  } callback;
  Util::UpdateCallback* previous = AsynchronousOperation::SetDefaultUpdateCallback(&callback);

  // The work waits until Update has set the flag, so Shutdown is sure to meet a running operation.
  EXPECT_TRUE(AsynchronousOperation::Run([&] { callback.called.wait(false); }));
  EXPECT_FALSE(AsynchronousOperation::Run([] { FAIL(); }));
  AsynchronousOperation::SetDefaultUpdateCallback(previous);
}

}  // namespace
