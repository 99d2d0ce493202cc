/*
 * Follows one block through a failed resize, a successful one and two frees. The manager knows a
 * block by its start and size.
 */
#include "vxbasekit/memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/recorders.h"

namespace {

TEST(MemoryTest, KnowsItsBlocksThroughResizeAndFree) {
  auto& memory = Util::GetMemoryManager();
  auto* block = static_cast<char*>(memory.Allocate(8));
  std::strcpy(block, "kept");
  EXPECT_FALSE(memory.IsValidBlock(block, 9));
  EXPECT_FALSE(memory.IsValidBlock(block + 4, 1));
  {
    const Support::FailingAllocations noMemory;
    // A failed Resize must leave the old block in place, still eight bytes long.
    EXPECT_FALSE(memory.Resize(&block, 1 << 20));
    EXPECT_EQ(memory.BlockSize(block), 8u);
  }
  ASSERT_TRUE(memory.Resize(&block, 1 << 20));
  EXPECT_TRUE(memory.IsValidBlock(block, 1 << 20, 4));
  EXPECT_STREQ(block, "kept");

  Support::EventRecorder log;
  memory.Free(block);
  EXPECT_FALSE(memory.IsValidBlock(block, 1));
  // Freeing twice must yield one recorded event.
  memory.Free(block);
  EXPECT_EQ(log.events.size(), 1u);
}

}  // namespace
