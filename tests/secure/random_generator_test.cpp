#include "vxtools/secure/random_generator.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <thread>

#include "secure/sabotage.h"

namespace {

std::string Draw(VXRandGen& generator, unsigned int length) {
  const unsigned char* bytes = generator.GetOutputData(&length);
  return bytes ? std::string(bytes, bytes + length) : "refused";
}

TEST(RandomGenerator, DrawsUseEveryBit) {
  VXRandGen generator;
  uint32_t anySet = 0, alwaysSet = UINT32_MAX;
  for (int draw = 0; draw < 100; ++draw) {
    const uint32_t value = generator.GetRandomULong();
    anySet |= value;
    alwaysSet &= value;
  }
  EXPECT_EQ(anySet, UINT32_MAX);
  EXPECT_EQ(alwaysSet, 0u);

  const std::string bytes = Draw(generator, 20'001);
  EXPECT_EQ(std::set(bytes.begin(), bytes.end()).size(), 256u);
  EXPECT_EQ(Draw(generator, 0), "");
}

TEST(RandomGenerator, NeitherNewGeneratorsNorCopiesRepeatEachOther) {
  std::optional<VXRandGen> original(std::in_place);
  VXRandGen other, copy(*original), assigned;
  Draw(assigned, 100);
  assigned = copy;
  std::set<std::string> draws = {Draw(*original, 16), Draw(other, 16)};
  original.reset();
  draws.insert({Draw(copy, 16), Draw(assigned, 16)});
  EXPECT_EQ(draws.size(), 4u);
  EXPECT_FALSE(draws.contains("refused"));
}

TEST(RandomGenerator, WithoutASeedItRefusesEveryDraw) {
  std::optional<VXRandGen> unseeded;
  std::thread([&] {
    if (BreakRandomSource()) unseeded.emplace();
  }).join();
  ASSERT_TRUE(unseeded) << "this kernel does not filter system calls";
  EXPECT_EQ(unseeded->GetRandomULong(), 0u);
  VXRandGen copy = *unseeded;
  EXPECT_EQ(Draw(copy, 16), "refused");
}

}  // namespace
