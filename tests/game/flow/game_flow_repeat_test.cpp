// Two games in one process: the image bank the draw services hold from
// start-up (bank 7, the effect manager's images) outlives the first game's
// results, so the second game's effect manager writes every built-in
// effect's texture coordinates again, and the result screen's bank goes
// back to the count it had before the game.

#include "game_flow_fixture.h"

#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/image_constants_effects.h"
#include "game/memory/memory_api.h"

namespace korvend::flow::test {
namespace {

constexpr uint32_t kEffectBank = 7;
constexpr uint32_t kResultBank = 8;
constexpr uint32_t kEffectBankImages = 8;
constexpr uint32_t kBankBlockHeap = 4;

// Image k's rectangle starts at 0.1 + k / 16, so every image's corners differ.
float ImageLeft(uint32_t k) { return 0.1f + static_cast<float>(k) / 16.0f; }

class GameFlowRepeatTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    // Held as the draw services hold it from start-up to shutdown.
    const uint32_t size = sizeof(draw::BankHeader) + kEffectBankImages * sizeof(draw::ImageEntry);
    const uint32_t block = core::AllocFromHeap(kBankBlockHeap, size, 0, 0);
    ASSERT_NE(block, 0u);
    auto* header = GuestRecord<draw::BankHeader>(block);
    *header = draw::BankHeader{};
    header->size = size;
    header->entry_count = kEffectBankImages;
    header->entries = block + sizeof(draw::BankHeader);
    for (uint32_t k = 0; k < kEffectBankImages; ++k) {
      draw::ImageEntry& entry = GuestRecord<draw::ImageEntry>(header->entries)[k];
      entry = draw::ImageEntry{};
      entry.values[0] = ImageLeft(k);
      entry.values[1] = 0.25f;
      entry.values[2] = ImageLeft(k) + 0.05f;
      entry.values[3] = 0.5f;
    }
    draw::AssetSlotAt(kEffectBank).block = block;
    draw::AssetSlotAt(kEffectBank).references = 1;
  }

  // One game whose score reaches the ranking table: through the name entry
  // and the rank view to its end.
  void PlayGameThroughTheRankView() {
    EnterGameplay();
    ASSERT_TRUE(RunUntilStep(kStepPlay));
    ExpectBuiltinCoordinatesWritten();
    player::CurrentPlayerRecord()->score_block.total_score = 12377;
    ASSERT_TRUE(RunUntilStep(kStepNameEntry)) << "the scene-layer wait found no place";
    SignalStepDone(kStepNameEntry);
    ASSERT_TRUE(RunUntilStep(kStepVariantDisplay));
    ASSERT_TRUE(RunUntilEnded());
    Frame();  // the pass that removes task 37 runs its exit handler
  }

  // Every built-in effect's first corner as the effect manager wrote it
  // against the image its table row names.
  static void ExpectBuiltinCoordinatesWritten() {
    const effects::EffectManagerWork* work = effects::ActiveEffectManager();
    ASSERT_NE(work, nullptr) << "no effect manager";
    for (int32_t k = 0; k < effects::kBuiltinEffectCount; ++k) {
      for (int32_t set = 0; set < 2; ++set) {
        const int32_t image = (*effects::kBuiltinEffectTable)[static_cast<size_t>(k)].images[set];
        if (image == -1) continue;
        const uint32_t index = static_cast<uint32_t>(image) & 0xFFFFu;
        EXPECT_EQ(work->uv_areas[k].set[set][0].get(), ImageLeft(index)) << "effect " << k << ", set " << set;
        EXPECT_EQ(work->uv_areas[k].set[set][2].get(), ImageLeft(index) + 0.05f) << "effect " << k << ", set " << set;
      }
    }
  }
};

TEST_F(GameFlowRepeatTest, TheSecondGameFindsTheEffectImagesAndTheResultBankAsTheFirstDid) {
  const int32_t result_bank_references = draw::AssetSlotAt(kResultBank).references;
  const uint32_t effect_block = draw::AssetSlotAt(kEffectBank).block;
  for (int game = 1; game <= 2; ++game) {
    SCOPED_TRACE(game);
    steps_.clear();
    PlayGameThroughTheRankView();
    ASSERT_GE(steps_.size(), 4u);
    ASSERT_EQ(std::vector<int32_t>(steps_.end() - 4, steps_.end()),
              (std::vector<int32_t>{kStepNameEntry, kStepVariantDisplay, kStepEndShow, kStepEndSequence}))
        << "the game passed the rank view";
    EXPECT_EQ(draw::AssetSlotAt(kEffectBank).references, 1) << "the start-up's reference is all that is left";
    EXPECT_EQ(draw::AssetSlotAt(kEffectBank).block, effect_block) << "the effect images stay loaded";
    EXPECT_EQ(draw::AssetSlotAt(kResultBank).references, result_bank_references) << "the rank view's bank went back";
  }
}

}  // namespace
}  // namespace korvend::flow::test
