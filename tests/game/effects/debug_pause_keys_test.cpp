// The debug pause keys on the player module's flag word.

#include "game/effects/debug_pause_keys.h"
#include "game/flow/input_state_block.h"
#include "game/player/player_records.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::effects {
namespace {

// Each case writes the player flag word and two key bytes in shared state, so TearDown puts both
// back for the next test.
class DebugPauseKeysTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void TearDown() override {
    Keys(false, false);
    player::gPlayerModuleState->flags = 0;
  }
  static void Keys(bool toggle, bool step) {
    // Bit 7 stays set in both toggle states, so a reader that tested the whole byte for non-zero
    // would see the key as pressed when toggle is false.
    flow::gInputStateBlock->key_states.keys[kPauseToggleKey] = toggle ? 0x81 : 0x80;
    flow::gInputStateBlock->key_states.keys[kPauseStepKey] = step ? 0x01 : 0x00;
  }
};

TEST_F(DebugPauseKeysTest, TheDebugKeysStepThePauseMachine) {
  // The low six bits hold the state: 3 is paused, 6 is stepping, 0 is running. The toggle key wins
  // over the step key, and the bits above the six pass through, as 0xFFFFFFC7 becoming 0xFFFFFFC0
  // shows.
  struct Case {
    const char* name;
    uint32_t word;
    bool toggle, step;
    uint32_t after;
  } cases[] = {
      {"running, key 112", 0x80000000, true, false, 0x80000003},
      {"running, key 91 alone", 0x00000000, false, true, 0x00000000},
      {"running, a posted enter", 0x00000010, false, false, 0x00000003},
      {"paused, both keys: leave", 0x80000003, true, true, 0x80000000},
      {"paused, key 91: a step starts", 0x00000003, false, true, 0x00000006},
      {"stepping, no key: paused again", 0x00000006, false, false, 0x00000003},
      {"stepping, key 91: the next step", 0x00000006, false, true, 0x00000006},
      {"stepping, key 112: leave", 0x00000006, true, false, 0x00000000},
      {"bits above the six kept", 0x7FFFFFC0, true, false, 0x7FFFFFC3},
      {"leaving keeps the high bits", 0xFFFFFFC7, true, false, 0xFFFFFFC0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Setting the word directly makes each case independent of the one before.
    player::gPlayerModuleState->flags = c.word;
    Keys(c.toggle, c.step);
    UpdateDebugPauseKeys();
    EXPECT_EQ(player::gPlayerModuleState->flags.get(), c.after) << std::hex << player::gPlayerModuleState->flags.get();
  }
  Keys(false, false);
  EXPECT_EQ(flow::TestKeyState(kPauseToggleKey), 0u) << "bit 0 only";
  EXPECT_EQ(flow::TestKeyState(400), 0u) << "past the key states";
}

}  // namespace
}  // namespace korvend::effects
