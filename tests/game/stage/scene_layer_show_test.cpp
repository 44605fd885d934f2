// The demo scene "show" played through the real loader for 600 frames, the
// layer drawn after each update: every element kind's routine and every
// timeline run, and the matrix stack is balanced after each update and draw.

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/figures/figure_setters.h"
#include "game/figures/sprite_rig_calls.h"
#include "game/math/matrix_stack.h"
#include "game/scene/model_instance.h"
#include "game/stage/scene_layer/element_events.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/layer_timed_records.h"
#include "game/stage/scene_layer/model_element_update.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "tests/game/stage/scene_layer_fixture.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace korvend::stage::test {
namespace {

constexpr int kFrames = 600;

class SceneLayerShowTest : public SceneLayerTest {
 protected:
  void SetUp() override {
    SceneLayerTest::SetUp();
    loader_ = std::make_unique<korvend::test::FreshLoader>();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    figures::GetSpriteRigAnswers() = figures::SpriteRigAnswers{};
    figures::GetFigureSetterLog() = figures::FigureSetterLog{};
    figures::GetSpriteRigAnswers().next_figure = InGuest(std::vector<uint8_t>(64, 0));
    folder_.Write("layer/show.lyr", tools::WriteSceneLayer(tools::DemoShowScene()));
  }
  void TearDown() override {
    tasks::DestroyAllTasks();  // the running scene stops before its data goes
    loader_.reset();
    figures::GetSpriteRigAnswers() = figures::SpriteRigAnswers{};
    figures::GetFigureSetterLog() = figures::FigureSetterLog{};
    SceneLayerTest::TearDown();
  }

  korvend::test::GameDataFolder folder_;
  std::unique_ptr<korvend::test::FreshLoader> loader_;
};

TEST_F(SceneLayerShowTest, TheDemoScenePlaysEveryElementKindWithABalancedStack) {
  const int32_t depth = (*math::gCurrentMatrixStack)->depth;
  std::set<int32_t> timelines_done;  // kinds whose elements reached their timeline's end
  std::set<int32_t> fade_modes;
  std::set<int32_t> timed_kinds;
  std::set<int32_t> effect_kinds;
  bool marker_shown = false;
  bool ship_updated = false;
  int plays = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (work_->state == kLayerIdle) {
      SetSceneLayerMode(kShowSceneMode);
      ++plays;
    }
    StepSceneLayer(work_);
    ASSERT_EQ((*math::gCurrentMatrixStack)->depth, depth) << "after the update of frame " << frame;
    draw::ResetDrawLayers();
    DrawSceneLayerContent(work_);
    ASSERT_EQ((*math::gCurrentMatrixStack)->depth, depth) << "after the draw of frame " << frame;
    for (int32_t i = 0; i < work_->element_count; ++i) {
      const SceneElement& e = *SceneElementAt(work_, i);
      if (e.event_cursor != 0u && *GuestRecord<be_i32>(e.event_cursor) == -1) timelines_done.insert(e.kind);
      if (e.kind == kElementMarker && e.object != 0u &&
          (GuestRecord<MarkerElementObject>(e.object)->flags & kMarkerActive) != 0u) {
        marker_shown = true;
      }
      if (e.kind == kElementModel && e.object != 0u) {
        const uint32_t instance = GuestRecord<ModelElementObject>(e.object)->instance;
        const uint32_t wanted = kInstancePartList | kInstanceSpecialNode | kInstanceNoCameraCut;
        if (instance != 0u && (GuestRecord<scene::ModelInstance>(instance)->flags & wanted) == wanted) {
          ship_updated = true;
        }
      }
    }
    for (int32_t k = 0; k < kScreenFadeSlots; ++k) {
      if (FadeSlotAt(work_, k)->in_use != 0) fade_modes.insert(FadeSlotAt(work_, k)->mode);
    }
    for (int32_t k = 0; k < kTimedSceneRecords; ++k) {
      if (TimedRecordAt(work_, k)->in_use != 0u) timed_kinds.insert(TimedRecordAt(work_, k)->kind);
    }
    for (const SceneEffectRecord& r : work_->effects) {
      if (r.in_use != 0u) effect_kinds.insert(r.kind);
    }
  }
  EXPECT_EQ(plays, 5) << "120 frames a play and one to stop";
  for (int32_t kind : {0, 1, 2, 3, 4, 7, 8, 11}) EXPECT_TRUE(timelines_done.count(kind)) << "kind " << kind;
  EXPECT_FALSE(timelines_done.count(9)) << "kind 9 plays no timeline";
  EXPECT_TRUE(marker_shown);
  EXPECT_TRUE(ship_updated) << "the ship's parts, special node and instance flags";
  EXPECT_EQ(fade_modes, (std::set<int32_t>{1, 8}));
  EXPECT_EQ(timed_kinds, (std::set<int32_t>{0, 1, 2}));
  EXPECT_EQ(effect_kinds, (std::set<int32_t>{34, 101})) << "the show's scene effects";
  std::map<std::string, int> setters;
  for (const auto& call : figures::GetFigureSetterLog().calls) ++setters[call.name];
  for (const char* name : {"RequestSpriteRigStep", "RequestSpriteRigShow", "SetSpriteRigOpacity",
                           "SetSpriteRigPlacement", "SetSpriteRigAnimation", "SetSpriteRigVariant"}) {
    EXPECT_GT(setters[name], 0) << name;
  }
}

}  // namespace
}  // namespace korvend::stage::test
