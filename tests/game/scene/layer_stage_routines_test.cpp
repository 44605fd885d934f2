// The scene layer's stage routines on the stand-in layer: the distance bands
// with the slot values and the layer view's range, the entry switches and
// model-instance restarts, the link-slot modes with sprite package 7, and the
// stage value table.

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/scene/layer_stage_routines.h"

#include "game/draw/image_constants_draw.h"
#include "game/score/slot_bank_operations.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/image_constants_scene_layer.h"
#include "game/scene/model_instance_life.h"
#include "game/sprites/sprite_package_records.h"
#include "tests/game/scene/scene_layer_fixture.h"

#include <limits>
#include <set>

namespace korvend::scene::test {
namespace {

// Adds view and model-instance handling to the scene layer fixture. The view table is global, so
// its stack is reset both before and after a test. Instances are destroyed from instances_, even
// when their item no longer points at them.
class LayerStageRoutinesTest : public SceneLayerFixture {
 protected:
  void SetUp() override {
    SceneLayerFixture::SetUp();
    ResetViews();
  }
  void TearDown() override {
    ResetViews();
    for (GuestPtr<ModelInstance> instance : instances_) DestroyModelInstance(instance);
    SceneLayerFixture::TearDown();
  }
  static void ResetViews() {
    views::ViewTable& table = *views::gViewTable;
    table.stack_count = 0;
    table.current = GuestPtr<views::ViewRecord>();
  }
  static views::ViewRecord& View(int32_t id) { return views::gViewTable->views[id]; }
  // Collects the whole set, so a comparison also fails when an entry outside the expected ones is
  // on.
  std::set<int32_t> ShownEntries() const {
    std::set<int32_t> shown;
    for (int32_t k = 0; k < kEntryCount; ++k) {
      if (Shown(k)) shown.insert(k);
    }
    return shown;
  }
  // Entry k's object: a model instance of type 1 in variant 0.
  GuestPtr<ModelInstance> GiveInstance(int32_t k) {
    const GuestPtr<ModelInstance> instance = CreateModelInstance(1, 0, 0, 0, 0);
    instances_.push_back(instance);
    Item(k).object = instance.address();
    return instance;
  }
  static sprites::SpritePackageSlot& Package(int32_t slot) {
    return sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(slot));
  }

  std::vector<GuestPtr<ModelInstance>> instances_;
};

TEST_F(LayerStageRoutinesTest, DistanceBandsSwitchEntryPairsAndTheSlotValues) {
  struct Case {
    float time;
    std::set<int32_t> shown;
    uint32_t slot_value;
  };
  // The layer time selects the band: entries 0 and 1 up to 1240.9, 2 and 4 from 1241.0, 3 and 5
  // from 1600.0, none at 2310.0. The slot value is 1024 from 901.0 to 2309.0 and 512 at 900.0 and
  // 2310.0. NaN must act like a time in the first band, as ordered comparisons with it are false.
  const Case cases[] = {
      {900.0f, {0, 1}, 512},    {901.0f, {0, 1}, 1024},  {1240.9f, {0, 1}, 1024}, {1241.0f, {2, 4}, 1024},
      {1599.0f, {2, 4}, 1024},  {1600.0f, {3, 5}, 1024}, {2309.0f, {3, 5}, 1024}, {2310.0f, {}, 512},
      {std::numeric_limits<float>::quiet_NaN(), {0, 1}, 512},
  };
  View(0).far_dist = 777.0f;
  work_->view_id = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // Items are cleared for each time, so the set holds only what this call switched on.
    for (int32_t k = 0; k < kEntryCount; ++k) Item(k) = LayerItem{};
    SetFrame(c.time);
    UpdateLayerDistanceBands(work_);
    EXPECT_EQ(ShownEntries(), c.shown);
    // In each pair one entry gets value 1 and the other 0: entry 0 against 1, 4 against 2, and 3
    // against 5.
    for (int32_t k : c.shown) EXPECT_EQ(Item(k).value, k == 0 || k == 4 || k == 3 ? 1u : 0u) << "entry " << k;
    EXPECT_EQ(static_cast<uint32_t>(SlotBank().slots[0].requested_size.get()), c.slot_value);
  }
  EXPECT_EQ(View(3).near_dist, *draw::kDefaultLayer);
  EXPECT_EQ(View(3).far_dist, 777.0f) << "view 0's far distance";
  EXPECT_EQ(views::gViewTable->stack_count, 0) << "both views popped";
}

TEST_F(LayerStageRoutinesTest, ClipRangeGoesToTheLayersView) {
  work_->view_id = 5;
  ApplyLayerViewClipRange(work_);
  // The near distance comes from the constant kSpeedFollowFraction. Both limits are compared with
  // the image's own constants, not with literals.
  EXPECT_EQ(View(5).near_dist, *kSpeedFollowFraction);
  EXPECT_EQ(View(5).far_dist, *kLayerFarClip);
  EXPECT_EQ(views::gViewTable->stack_count, 0);
}

TEST_F(LayerStageRoutinesTest, GameValueChoosesTheEntryToShow) {
  flow::ConstructGameStateGlobal();
  struct Case {
    int32_t value;
    int32_t shown;
    int32_t kept;
  };
  for (const Case& c : {Case{6, 7, 6}, Case{7, 6, 7}}) {
    SCOPED_TRACE(c.value);
    // Both flags are set again each round, as the round before cleared one. Value 6 clears entry 7
    // and value 7 clears entry 6; the entry chosen to show is the one whose flags end at 0.
    Entry(6).flags = stage::kElementEnabled;
    Entry(7).flags = stage::kElementEnabled;
    flow::SetGameValueC(c.value);
    ShowLayerEntryByGameValue(work_);
    EXPECT_EQ(Entry(c.shown).flags, 0u);
    EXPECT_EQ(Entry(c.kept).flags, stage::kElementEnabled);
  }
}

TEST_F(LayerStageRoutinesTest, RestartsReinitialiseTheirInstancesAndSwitchEntriesOn) {
  using Routine = void (*)(LayerWorkPtr);
  struct Case {
    const char* name;
    Routine routine;
    std::vector<std::pair<int32_t, int32_t>> restarted;  // entry, mode
    std::set<int32_t> shown;
  };
  const Case cases[] = {
      {"Instance2", RestartLayerInstance2, {{2, 1}}, {0, 1, 2}},
      {"Instances012", RestartLayerInstances012, {{0, 3}, {2, 3}}, {0, 1, 2}},  // entry 1 has no object
      {"Entries012", ShowLayerEntries012, {}, {0, 1, 2}},
      {"Instance22", RestartLayerInstance22, {{22, 1}}, {22}},
      {"Entry22", ShowLayerEntry22, {}, {22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t k = 0; k < kEntryCount; ++k) Item(k) = LayerItem{};
    // Each instance starts as type 1, variant 0, so a restart is visible as the mode number in
    // variant: Instances012 moves entries 0 and 2 to variant 3.
    for (int32_t k : {0, 1, 2, 22}) GiveInstance(k);
    Item(1).object = 0;  // an entry without object is left alone
    c.routine(work_);
    for (const auto& [entry, mode] : c.restarted) {
      const ModelInstance& instance = *GuestRecord<ModelInstance>(Item(entry).object);
      EXPECT_EQ(instance.type, 1) << "entry " << entry;
      EXPECT_EQ(instance.variant, mode) << "entry " << entry;
    }
    // Entry 1 is left out because it has no object to read. The others must keep variant 0 unless
    // the case restarts them.
    for (int32_t k : {0, 2, 22}) {
      bool restarted = false;
      for (const auto& r : c.restarted) restarted = restarted || r.first == k;
      if (!restarted) {
        EXPECT_EQ(GuestRecord<ModelInstance>(Item(k).object)->variant, 0) << "entry " << k;
      }
    }
    // Entry 1 appears in the expected sets despite its missing object, since switching an item on
    // does not depend on one.
    EXPECT_EQ(ShownEntries(), c.shown);
    // For entries 0 to 2 the value equals the entry number, while entry 22 gets 0.
    for (int32_t k : c.shown) EXPECT_EQ(Item(k).value, k == 22 ? 0u : static_cast<uint32_t>(k));
  }
}

TEST_F(LayerStageRoutinesTest, LinkSlotModesHoldPackageSevenAndClearedSlots) {
  using Routine = void (*)(LayerWorkPtr);
  struct Case {
    const char* name;
    Routine init;
    Routine exit;
    uint32_t words;
  };
  const Case cases[] = {{"13", InitLayerLinkSlots13, ExitLayerLinkSlots13, 13},
                        {"6", InitLayerLinkSlots6, ExitLayerLinkSlots6, 6}};
  Package(kLayerLinkSlotPackage).references = 1;  // held: a load only adds a reference
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.init(work_);
    EXPECT_EQ(Package(kLayerLinkSlotPackage).references, 2);
    ASSERT_NE(work_->buffer, 0u);
    // Covers 13 words up to buffer + 48, or 6 words up to buffer + 20. A slot of 0 holds no linked
    // object.
    for (uint32_t w = 0; w < c.words; ++w) EXPECT_EQ(*GuestRecord<be_u32>(work_->buffer + 4u * w), 0u) << w;
    EXPECT_EQ(PushedPreset(), kLayerLinkSlotPreset);
    EXPECT_TRUE(Task11ObjectSet());
    c.exit(work_);
    // Back to the test's own reference, which shows that init and exit balance.
    EXPECT_EQ(Package(kLayerLinkSlotPackage).references, 1);
    EXPECT_FALSE(Task11ObjectSet());
  }
  // Drops the reference the test set by hand, so package 7 does not stay held.
  Package(kLayerLinkSlotPackage).references = 0;
}

TEST_F(LayerStageRoutinesTest, StageValueLookupTakesTheFirstRowWithTheKey) {
  struct Case {
    int32_t key;
    int32_t column;
    uint32_t value;
  };
  // Found values are ten times the key plus the column: key 2, column 2 gives 22. Columns 5 and -1
  // are out of range and give 0, as do keys 9 and 0.
  const Case cases[] = {{1, 0, 10}, {2, 2, 22}, {3, 4, 34}, {9, 0, 0}, {0, 0, 0}, {2, 5, 0}, {2, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " column " << c.column);
    EXPECT_EQ(LookupStageValueTable(c.key, c.column), c.value);
  }
}

TEST_F(LayerStageRoutinesTest, MarkerAndSceneObjectExitTolerateANullOrEmptyLayer) {
  // The null layer must be accepted without a write; the second call then shows the marker set on
  // a real layer.
  SetSceneLayerMarker(LayerWorkPtr());
  SetSceneLayerMarker(work_);
  EXPECT_EQ(work_->use_clamped_pair, 1u);
  // Pushed by hand so that the exit has a layout to remove, since no start routine ran in this
  // test.
  object_pool::PushPoolLayout(27);
  ExitLayerSceneObject(work_);  // no buffer: only the pool layout goes
  EXPECT_FALSE(Task11ObjectSet());
}

}  // namespace
}  // namespace korvend::scene::test
