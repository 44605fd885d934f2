/*
 * Runs the layer item handlers on the fixture's scene layer and reads back the items, entries and
 * model instances they change. A test first prepares the shared work_ state, for example through
 * Attach for objects, StoreChoices for save bytes or SetGameValueC for the game value, then calls
 * a handler on work_ and compares the result. Handlers act on the state they find, so the setup
 * must come before the call. Instances made on the way are kept in instances_ and destroyed in
 * TearDown before the base fixture goes.
 */
#include "game/scene/layer_item_handlers.h"

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/player/player_type_words.h"
#include "tests/support/collision_groups.h"
#include "game/scene/model_instance_life.h"
#include "game/settings/image_constants_save.h"
#include "game/settings/save_image.h"
#include "tests/game/scene/scene_layer_fixture.h"

#include <vector>

namespace korvend::scene::test {
namespace {

class LayerItemHandlersTest : public SceneLayerFixture {
 protected:
  static constexpr int32_t kStartType = 5;

  void SetUp() override {
    SceneLayerFixture::SetUp();
    korvend::test::ClearCollisionBlock();
    korvend::test::InstallResidentCollisionGroup();
  }
  void TearDown() override {
    for (const GuestPtr<ModelInstance> instance : instances_) DestroyModelInstance(instance);
    SceneLayerFixture::TearDown();
  }

  // Gives entry k's item a model instance of kStartType, variant 0.
  ModelInstance& Attach(int32_t k) {
    const GuestPtr<ModelInstance> instance = CreateModelInstance(kStartType, 0, 0, 0, 0);
    instances_.push_back(instance);
    // The item holds only the guest address. The list in instances_ is what TearDown works from,
    // so clearing an item later does not lose its instance.
    Item(k).object = instance.address();
    return *instance;
  }
  // Writes the choice bytes into block B of the save image.
  static void StoreChoices(const std::vector<std::pair<uint32_t, uint8_t>>& bytes) {
    // The current block is copied first and stored back whole, so bytes that are not listed keep
    // their values. Offsets count from the start of block B and must stay below
    // sizeof(SaveBlock2).
    GuestStackScratch copy(sizeof(settings::SaveBlock2));
    settings::CopySaveBlockB(copy.address());
    for (const auto& [offset, value] : bytes) copy.as<uint8_t>()[offset] = value;
    settings::StoreSaveBlockB(copy.address());
  }

  std::vector<GuestPtr<ModelInstance>> instances_;
};

TEST_F(LayerItemHandlersTest, VariantHandlersKeepTheTypeAndShowTheirItems) {
  struct Case {
    const char* name;
    void (*handler)(GuestPtr<stage::SceneLayerWork>);
    std::vector<int32_t> entries;  // re-initialised, shown with values 0, 1, 2 in order
    // Indexed by position in entries, not by entry number: Item1Variant2 expects value 0 for entry
    // 1.
    std::vector<uint32_t> values;
    int32_t variant;
  };
  const Case cases[] = {
      {"Items012", PrepareLayerItems012, {0, 1, 2}, {0, 1, 2}, 1},
      {"Item0Variant3", PrepareLayerItem0Variant3, {0}, {0}, 3},
      {"Item0Variant1", PrepareLayerItem0Variant1, {0}, {0}, 1},
      {"Item1Variant2", PrepareLayerItem1Variant2, {1}, {0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Items 0 to 2 are cleared for each case, so a flag or object from the case before cannot pass
    // for this one's result.
    for (int32_t k = 0; k < 3; ++k) Item(k) = {};
    for (int32_t k : c.entries) {
      // Entry 2 of the first case has no object: only its item flag changes.
      if (k != 2) Attach(k);
    }
    c.handler(work_);
    for (size_t n = 0; n < c.entries.size(); ++n) {
      const int32_t k = c.entries[n];
      EXPECT_TRUE(Shown(k)) << k;
      EXPECT_EQ(Item(k).value, c.values[n]) << k;
      // Entry 2 has object address 0 here, so there is no instance to read.
      if (k == 2) continue;
      const ModelInstance& m = *GuestPtr<ModelInstance>(Item(k).object);
      EXPECT_EQ(m.type, kStartType) << k;
      EXPECT_EQ(m.variant, c.variant) << k;
    }
  }
}

TEST_F(LayerItemHandlersTest, SavedChoicesSetTypeAndVariantFromBlockB) {
  // The low four bits give the type index and the high four the variant index: 0x21 at offset 114
  // gives entry 0 type index 1 and variant index 2. The offsets fall by 40 as the entry number
  // rises.
  StoreChoices({{114, 0x21}, {74, 0x10}, {34, 0x02}});
  for (int32_t k = 0; k < 3; ++k) Attach(k);
  PrepareSavedChoiceItems3(work_);
  const struct {
    int32_t entry;
    int32_t type_index;
    int32_t variant_index;
    uint32_t value;
  } expected[] = {{0, 1, 2, 2}, {1, 0, 1, 1}, {2, 2, 0, 0}};
  for (const auto& e : expected) {
    const ModelInstance& m = *GuestPtr<ModelInstance>(Item(e.entry).object);
    EXPECT_EQ(m.type, static_cast<int32_t>(player::GetPlayerTypeWord(e.type_index))) << e.entry;
    EXPECT_EQ(m.variant, static_cast<int32_t>(player::GetPlayerVariantWord(e.variant_index))) << e.entry;
    EXPECT_TRUE(Shown(e.entry)) << e.entry;
    EXPECT_EQ(Item(e.entry).value, e.value) << e.entry;
  }
}

TEST_F(LayerItemHandlersTest, SixSavedChoicesPairEntriesWithTheirBytes) {
  // Byte offset -> (type index, variant index) encoded as distinct choices.
  const std::pair<int32_t, uint32_t> pairs[] = {{1, 914}, {0, 915}, {2, 874}, {4, 875}, {5, 834}, {3, 835}};
  std::vector<std::pair<uint32_t, uint8_t>> bytes;
  for (const auto& [entry, offset] : pairs) {
    // Entry 5 gets 0x12, so type index 2 and variant index 1. The six bytes all differ, so no two
    // entries share the same pair of indices.
    bytes.push_back({offset, static_cast<uint8_t>(((entry % 4) << 4) | (entry % 3))});
  }
  StoreChoices(bytes);
  for (int32_t k = 0; k < 6; ++k) {
    if (k != 4) Attach(k);  // a missing object is skipped
  }
  PrepareSavedChoiceItems6(work_);
  for (int32_t k = 0; k < 6; ++k) {
    EXPECT_FALSE(Shown(k)) << "no item flags: " << k;
    if (k == 4) continue;
    const ModelInstance& m = *GuestPtr<ModelInstance>(Item(k).object);
    EXPECT_EQ(m.type, static_cast<int32_t>(player::GetPlayerTypeWord(k % 3))) << k;
    EXPECT_EQ(m.variant, static_cast<int32_t>(player::GetPlayerVariantWord(k % 4))) << k;
  }
}

TEST_F(LayerItemHandlersTest, ItemsPastTheEntryCountAreIgnored) {
  // A count of 42 covers entries 0 to 41, so 41 is the last one the handler may touch.
  work_->element_count = 42;
  ShowLayerItems41To43(work_);
  EXPECT_TRUE(Shown(41));
  EXPECT_EQ(Item(41).value, 0u);
  EXPECT_FALSE(Shown(42));
  EXPECT_FALSE(Shown(43));
  work_->element_count = kEntryCount;
  ShowLayerItems41To43(work_);
  // Values follow the position in the run 41 to 43, so 42 gets 1 and 43 gets 2.
  EXPECT_EQ(Item(42).value, 1u);
  EXPECT_EQ(Item(43).value, 2u);
  EXPECT_TRUE(Shown(43));
}

TEST_F(LayerItemHandlersTest, GameValueChoosesTheDisabledEntry) {
  for (const auto& [value, disabled, kept] : {std::tuple{6, 6, 5}, std::tuple{7, 5, 6}}) {
    // Both entries are enabled again each round, because the round before left one disabled. Value
    // 6 disables entry 6, value 7 disables entry 5.
    Entry(5).flags = stage::kElementEnabled;
    Entry(6).flags = stage::kElementEnabled;
    flow::SetGameValueC(value);
    DisableLayerEntryByGameValue(work_);
    EXPECT_EQ(Entry(disabled).flags & stage::kElementEnabled, 0u) << value;
    EXPECT_EQ(Entry(kept).flags & stage::kElementEnabled, stage::kElementEnabled) << value;
  }
}

}  // namespace
}  // namespace korvend::scene::test
