// The pause signals other screens post on the player module's flag word.

#include "game/player/player_module_flags.h"

#include "game/player/player_records.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::player {
namespace {

class PlayerSignalTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void TearDown() override { gPlayerModuleState->flags = 0; }
};

TEST_F(PlayerSignalTest, SignalsAreTakenOnlyWhileRequestsAreAllowed) {
  // Bits each code 0..4 adds, in the pause mode (0x2 set) and outside it.
  const uint32_t in_pause_mode[] = {0x10, 0x20, 0x08, 0x20, 0};
  const uint32_t outside[] = {0x10, 0x20, 0x08, 0x10, 0};
  for (uint32_t word : {0x80000002u, 0x80000000u, 0x00000002u}) {
    for (uint32_t code = 0; code <= 4; ++code) {
      SCOPED_TRACE(testing::Message() << std::hex << word << " code " << code);
      gPlayerModuleState->flags = word;
      const bool open = (word & 0x80000000u) != 0u;
      EXPECT_EQ(PostPlayerSignal(code), open ? 1u : 0u);
      const uint32_t added = (word & 2u) != 0u ? in_pause_mode[code] : outside[code];
      EXPECT_EQ(gPlayerModuleState->flags.get(), open ? word | added : word);
    }
  }
}

}  // namespace
}  // namespace korvend::player
