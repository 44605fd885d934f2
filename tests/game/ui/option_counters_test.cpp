/*
 * Checks the use count and the equals-four flag that are both derived from byte 0 of the options.
 */
#include "game/ui/option_counters.h"
#include "tests/game/settings/settings_fixture.h"

namespace korvend::ui::test {
namespace {

using OptionCountersTest = settings::test::SettingsFixture;

settings::GameOptions& Options() { return settings::gSettingsBlockA->options; }

TEST_F(OptionCountersTest, ByteZeroConfiguresTheUses) {
  // Bytes 0 to 3 give 3 + 2 * byte, so 3 gives 9; 4 and 255 give 3.
  const std::pair<uint8_t, int32_t> cases[] = {{0, 3}, {1, 5}, {2, 7}, {3, 9}, {4, 3}, {255, 3}};
  for (auto [byte, uses] : cases) {
    Options().bytes[0] = byte;
    EXPECT_EQ(GetOptionByteZeroCount(), uses) << "byte 0 = " << int{byte};
    EXPECT_EQ(OptionByteZeroEqualsFour(), byte == 4 ? 1u : 0u) << "byte 0 = " << int{byte};
  }
}

}  // namespace
}  // namespace korvend::ui::test
