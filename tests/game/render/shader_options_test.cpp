// The shader record table's options as the sprite drawing sets them: locked
// options keep their value, resets spare them, and indexes outside 1..15
// change nothing.

#include "game/render/shader_options.h"

#include <gtest/gtest.h>

#include <cstring>

#include "generated/default/title_image.h"

namespace korvend::render {
namespace {

// Drives the global option block through set, lock, reset and unlock calls and reads the stored
// values straight back out of it. The block and the call log outlive a test, so SetUp zeroes the
// one and empties the other; a lock left on option 13 would make a later test's set be ignored.
class ShaderOptionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    std::memset(static_cast<void*>(gShaderOptions.get()), 0, sizeof(ShaderOptionBlock));
    ClearShaderOptionCalls();
  }
  static uint32_t Value(uint32_t index) { return gShaderOptions->values[index].get(); }
};

TEST_F(ShaderOptionsTest, LockedOptionsKeepTheirValueUntilUnlocked) {
  SetShaderOption(5, 1);
  LockShaderOption(13, 2);
  SetShaderOption(13, 7);
  EXPECT_EQ(Value(5), 1u);
  EXPECT_EQ(Value(13), 2u) << "locked";
  ResetShaderOptions();
  EXPECT_EQ(Value(5), 0u);
  EXPECT_EQ(Value(13), 2u) << "a reset spares locked options";
  UnlockShaderOption(13, 0);
  SetShaderOption(13, 7);
  EXPECT_EQ(Value(13), 7u);
  // The six calls are set, lock, the set ignored by the lock, reset, unlock and set, so a call
  // that changes no value is still recorded; the lock is second, at index 1.
  EXPECT_EQ(GetShaderOptionCalls().size(), 6u);
  EXPECT_EQ(GetShaderOptionCalls()[1], (ShaderOptionCall{ShaderOptionCallKind::kLock, 13, 2}));
}

TEST_F(ShaderOptionsTest, IndexesOutsideTheOptionsAreIgnored) {
  for (uint32_t index : {0u, 16u, 0xFFFFFFFFu}) {
    SetShaderOption(index, 3);
    LockShaderOption(index, 3);
  }
  for (uint32_t index = 0; index < kShaderOptionCount; ++index) {
    EXPECT_EQ(Value(index), 0u) << index;
    EXPECT_EQ(gShaderOptions->locked[index], 0) << index;
  }
}

TEST_F(ShaderOptionsTest, UsedFlagIsSetAndCleared) {
  MarkShaderOptionsUsed();
  EXPECT_EQ(*gShaderOptionsUsed, 1);
  ClearShaderOptionsUsed();
  EXPECT_EQ(*gShaderOptionsUsed, 0);
}

}  // namespace
}  // namespace korvend::render
