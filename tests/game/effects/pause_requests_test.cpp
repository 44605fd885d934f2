// The player module's pause requests and the debug pause keys on its flag
// word.

#include "game/effects/debug_pause_keys.h"
#include "game/effects/player_module_requests.h"
#include "game/flow/input_state_block.h"
#include "game/play/player_module_flags.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::effects {
namespace {

// Each test writes the player module's flag word, calls one routine and compares the whole word
// afterwards, so a stray bit fails as surely as a missing one. The request table drives
// PostPlayerModuleRequest; the key table sets the two key bytes through Keys() and then runs
// UpdateDebugPauseKeys. The flag word and the key states are globals that outlive a test, so
// TearDown releases both keys and clears the word.
class PauseRequestTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void TearDown() override {
    Keys(false, false);
    *play::gPlayerModuleFlags = 0;
  }
  static void Keys(bool toggle, bool step) {
    // The released key is 0x80, not 0: the high bit stays set in both states, so code that tests
    // the whole byte instead of bit 0 would see the key as held.
    flow::gInputStateBlock->key_states.keys[kPauseToggleKey] = toggle ? 0x81 : 0x80;
    flow::gInputStateBlock->key_states.keys[kPauseStepKey] = step ? 0x01 : 0x00;
  }
};

// Bit 31 decides alone: with it the result is 1 even for kinds 4 and 9, which change nothing. Kind
// 3 follows bit 1, so 0x80000002 gains 0x20 but 0x80000000 gains 0x10.
TEST_F(PauseRequestTest, RequestsAreTakenOnlyWhileTheyAreOpen) {
  struct Case {
    uint32_t word;
    uint32_t kind;
    uint32_t result;
    uint32_t after;
  } cases[] = {
      {0x80000002, 0, 1, 0x80000012}, {0x80000002, 1, 1, 0x80000022}, {0x80000002, 2, 1, 0x8000000A},
      {0x80000002, 3, 1, 0x80000022}, {0x80000002, 4, 1, 0x80000002}, {0x80000000, 3, 1, 0x80000010},
      {0x80000000, 0, 1, 0x80000010}, {0x80000000, 9, 1, 0x80000000}, {0x00000002, 3, 0, 0x00000002},
      {0x00000002, 0, 0, 0x00000002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.word << " kind " << c.kind);
    *play::gPlayerModuleFlags = c.word;
    EXPECT_EQ(PostPlayerModuleRequest(c.kind), c.result);
    EXPECT_EQ(play::gPlayerModuleFlags->get(), c.after);
  }
}

// The low six bits hold 0 while running, 3 while paused and 6 while stepping. The toggle key wins
// over the step key.
TEST_F(PauseRequestTest, TheDebugKeysStepThePauseMachine) {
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
    *play::gPlayerModuleFlags = c.word;
    Keys(c.toggle, c.step);
    UpdateDebugPauseKeys();
    EXPECT_EQ(play::gPlayerModuleFlags->get(), c.after) << std::hex << play::gPlayerModuleFlags->get();
  }
  Keys(false, false);
  EXPECT_EQ(flow::TestKeyState(kPauseToggleKey), 0u) << "bit 0 only";
  EXPECT_EQ(flow::TestKeyState(400), 0u) << "past the key states";
}

}  // namespace
}  // namespace korvend::effects
