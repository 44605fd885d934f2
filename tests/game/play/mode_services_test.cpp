// What the scene layer's modes ask of the slot bank and the player words.

#include "game/memory/heap_set.h"
#include "game/player/image_constants_player_words.h"
#include "game/player/player_type_words.h"
#include "game/play/slot_bank_settings.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::play {
namespace {

// Checks two small services that modes lean on. The slot bank's settings are global, so their test
// resets them at both ends. The player word lookups wrap choice numbers onto fixed tables and are
// compared with those same tables, which is why the title image has to be loaded first.
class ModeServicesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  }
  void TearDown() override { tasks::DestroyAllTasks(); }

  GuestThreadContext thread_;
};

TEST(SlotBankSettingsTest, SelectingASlotOutsideTheBankSwitchesItOff) {
  ResetSlotBankSettings();
  SetSlotBankEnabled(1);
  SelectSlotBankSlot(2);
  SetSlotBankLevel(0.25f);
  EXPECT_EQ(GetSlotBankSettings().enabled, 1u);
  EXPECT_EQ(GetSlotBankSettings().selected_slot, 2);
  EXPECT_EQ(GetSlotBankSettings().level, 0.25f);
  // Slots 0 to 2 are not all tried, but 3 is refused: the bank goes off and the earlier choice of
  // 2 is kept.
  SelectSlotBankSlot(3);
  EXPECT_EQ(GetSlotBankSettings().enabled, 0u);
  EXPECT_EQ(GetSlotBankSettings().selected_slot, 2) << "the selection stays";
  ResetSlotBankSettings();
}

TEST(PlayerTypeWordsTest, ChoiceNumbersWrapOntoTheTables) {
  LoadTitleImage();
  struct Case {
    int32_t n;
    size_t type_entry;
    size_t variant_word;
  };
  // The type table wraps at 3 and the variant words at 5, and negative numbers count back from the
  // end. So 7 gives entries 1 and 2, and -4 gives 2 and 1.
  const Case cases[] = {{0, 0, 0}, {4, 1, 4}, {5, 2, 0}, {7, 1, 2}, {-1, 2, 4}, {-4, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(player::GetPlayerTypeWord(c.n), uint32_t{(*player::PlayerTypeTable)[c.type_entry].type_word});
    EXPECT_EQ(player::GetPlayerVariantWord(c.n), uint32_t{(*player::PlayerVariantWords)[c.variant_word]});
  }
  EXPECT_NE(player::GetPlayerTypeWord(0), player::GetPlayerTypeWord(1)) << "the authored table tells entries apart";
}

}  // namespace
}  // namespace korvend::play
