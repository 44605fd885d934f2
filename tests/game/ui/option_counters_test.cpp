#include "game/ui/option_counters.h"
#include "tests/game/settings/settings_fixture.h"

namespace korvend::ui::test {
namespace {

using OptionCountersTest = settings::test::SettingsFixture;

settings::GameOptions& Options() { return settings::gSettingsBlockA->options; }

TEST_F(OptionCountersTest, CounterFiftyTwoUnlocksItemsAtItsThresholds) {
  SetModes(7, 0);
  struct Case {
    uint32_t start;
    uint32_t unlocked;
  };
  const Case cases[] = {{0, 0u}, {49, 1u << 16}, {99, 3u << 16}, {199, 7u << 16}, {500, 7u << 16}};
  for (const Case& c : cases) {
    Options().counters[5] = c.start;
    Options().unlocked_low = 0u;
    UpdateOptionCounter52();
    EXPECT_EQ(Options().counters[5].get(), c.start + 1) << "from " << c.start;
    EXPECT_EQ(Options().unlocked_low.get(), c.unlocked) << "from " << c.start;
  }
}

TEST_F(OptionCountersTest, CounterSixtyFourTakesAmountsOfTwoOrMore) {
  SetModes(7, 0);
  AddOptionCounter64(1);
  EXPECT_EQ(Options().counters[8].get(), 0u);
  AddOptionCounter64(2);
  EXPECT_EQ(Options().counters[8].get(), 2u);
  AddOptionCounter64(2998);
  EXPECT_EQ(Options().counters[8].get(), 3000u);
  EXPECT_EQ(Options().unlocked_high.get(), 3u) << "items 32 and 33";
  EXPECT_EQ(Options().unlocked_low.get(), 0u);
}

TEST_F(OptionCountersTest, NothingCountsOutsideTheMainGame) {
  for (auto [app_mode, front_end_mode] : {std::pair{7, -1}, std::pair{7, 1}, std::pair{7, 3}, std::pair{2, 0}}) {
    SetModes(app_mode, front_end_mode);
    Options().counters[5] = 49u;
    UpdateOptionCounter52();
    AddOptionCounter64(5000);
    EXPECT_EQ(Options().counters[5].get(), 49u);
    EXPECT_EQ(Options().counters[8].get(), 0u);
    EXPECT_EQ(Options().unlocked_low.get(), 0u);
  }
}

TEST_F(OptionCountersTest, ByteZeroConfiguresTheUses) {
  const std::pair<uint8_t, int32_t> cases[] = {{0, 3}, {1, 5}, {2, 7}, {3, 9}, {4, 3}, {255, 3}};
  for (auto [byte, uses] : cases) {
    Options().bytes[0] = byte;
    EXPECT_EQ(GetOptionByteZeroCount(), uses) << "byte 0 = " << int{byte};
    EXPECT_EQ(OptionByteZeroEqualsFour(), byte == 4 ? 1u : 0u) << "byte 0 = " << int{byte};
  }
}

}  // namespace
}  // namespace korvend::ui::test
