// The demo scene "show" played through the real loader for 600 frames, the
// layer drawn after each update: every element kind's routine and every
// timeline run, and the matrix stack is balanced after each update and draw.

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/figures/rig_players/rig_pose_access.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/figures/sprite_rigs/sprite_rig_task.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/sprites/sprite_queue.h"
#include "game/views/view_table.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/math/matrix_stack.h"
#include "game/scene/model_instance.h"
#include "game/stage/scene_layer/element_events.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/layer_timed_records.h"
#include "game/stage/scene_layer/model_element_update.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "tests/game/stage/scene_layer_fixture.h"
#include "tests/support/demo_figure_package.h"
#include "tests/support/demo_sprite_rigs.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace korvend::stage::test {
namespace {

// A play takes 121 updates, 120 for its length and one to stop, so plays start at frames 0, 121,
// 242, 363 and 484. A sixth would start at frame 605, past the end of the run, so changing this
// number or the demo scene's length changes the expected count of plays.
constexpr int kFrames = 600;

class SceneLayerShowTest : public SceneLayerTest {
 protected:
  // The files are written after the loader and the sprite rigs exist but before the test selects a
  // mode, so the first request already finds them in the folder. If the rigs report an error the
  // set-up returns there, and the test body does not run.
  void SetUp() override {
    SceneLayerTest::SetUp();
    loader_ = std::make_unique<korvend::test::FreshLoader>();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    rigs_ = std::make_unique<korvend::test::DemoSpriteRigs>();
    ASSERT_EQ(rigs_->Error(), "");
    folder_.Write("layer/show.lyr", tools::WriteSceneLayer(tools::DemoShowScene()));
    korvend::test::WriteDemoFigurePackage(folder_);  // the figure kind's package, which the build loads
  }
  // The base tear-down calls DestroyAllTasks again, after the loader is gone, so the call here is
  // the one that can still stop a scene with its data in place. The rigs go last, once the base
  // has finished.
  void TearDown() override {
    tasks::DestroyAllTasks();  // the running scene stops before its data goes
    loader_.reset();
    SceneLayerTest::TearDown();
    rigs_.reset();
  }

  // Guest address of a rig record. The records lie back to back from the work area's start, so
  // slot 0 is the work area itself. The slot is not checked; callers keep it below
  // kSpriteRigCount.
  static uint32_t FigureSlot(uint32_t slot) {
    return figures::SpriteRigWorkArea() + slot * static_cast<uint32_t>(sizeof(figures::SpriteRig));
  }

  // Declared before the loader and the rigs, so it is destroyed after them.
  korvend::test::GameDataFolder folder_;
  std::unique_ptr<korvend::test::FreshLoader> loader_;
  std::unique_ptr<korvend::test::DemoSpriteRigs> rigs_;
};

// What a frame shows is gathered into flags and sets, and judged after the loop, because an
// element, fade or effect may be gone again by the last frame. Only the stack depth and the match
// between shown and drawn must hold in each frame, so these are asserted inside the loop and end
// it on the first failure.
TEST_F(SceneLayerShowTest, TheDemoScenePlaysEveryElementKindWithABalancedStack) {
  const int32_t depth = (*math::gCurrentMatrixStack)->depth;
  std::set<int32_t> timelines_done;  // kinds whose elements reached their timeline's end
  std::set<int32_t> fade_modes;
  std::set<int32_t> timed_kinds;
  std::set<int32_t> effect_kinds;
  bool marker_shown = false;
  bool ship_updated = false;
  bool figure_shown = false;     // a show request in some frame
  bool figure_walking = false;   // "rig_walk" requested on the figure
  bool figure_placed = false;    // its placement moved from the identity
  uint32_t figures_at_once = 0;  // figures in use in one frame, at most
  bool figure_drawn = false;     // task 45 queued its parts in some frame
  bool figure_stepped = false;   // its first player walks "rig_walk"
  int plays = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    // A new mode is asked for only when the layer is idle, since a request during a running scene
    // is ignored. That makes the counter a count of real starts.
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
      // The cursor is a guest address, with 0 for none, so it is tested before it is read. A first
      // word of -1 marks the end of the timeline. One element getting there is enough for its
      // kind.
      if (e.event_cursor != 0u && *GuestRecord<be_i32>(e.event_cursor) == -1) timelines_done.insert(e.kind);
      if (e.kind == kElementMarker && e.object != 0u &&
          (GuestRecord<MarkerElementObject>(e.object)->flags & kMarkerActive) != 0u) {
        marker_shown = true;
      }
      // Both the element's object and the figure it names can be 0, so each is tested before the
      // next address in the chain is followed: element, object, rig, pose entry, first player.
      if (e.kind == kElementFigure && e.object != 0u && GuestRecord<FigureElementObject>(e.object)->figure != 0u) {
        const figures::SpriteRig& rig = figures::SpriteRigAt(GuestRecord<FigureElementObject>(e.object)->figure);
        const figures::RigAnimPlayer& a = figures::RigAnimPlayerAt(figures::RigPoseEntryAt(rig.pose_entry).player_a);
        figure_shown = figure_shown || (rig.flags & figures::kSpriteRigShowRequest) != 0u;
        figure_walking = figure_walking || a.requested_anim == 1u;
        // Read as rows of four, entries 3 and 11 end the first and third rows, where an identity
        // holds 0.
        figure_placed = figure_placed || float{rig.placement[3]} != 0.0f || float{rig.placement[11]} != 0.0f;
      }
      if (e.kind == kElementModel && e.object != 0u) {
        const uint32_t instance = GuestRecord<ModelElementObject>(e.object)->instance;
        const uint32_t wanted = kInstancePartList | kInstanceSpecialNode | kInstanceNoCameraCut;
        // Compared with the whole mask, so one instance must carry all three flags in the same
        // frame.
        if (instance != 0u && (GuestRecord<scene::ModelInstance>(instance)->flags & wanted) == wanted) {
          ship_updated = true;
        }
      }
    }
    // Task 45's passes: the figure moves, and draws in the frames it is shown
    // (with no view to cull its parts, which the scene's camera does not aim at here).
    const uint32_t rigs = figures::SpriteRigWorkArea();
    figures::UpdateSpriteRigTask(rigs);
    // Emptied after the layer's draw and before the figure's, so that a used record below can only
    // come from this frame's figure.
    sprites::SpriteResetQueue();
    const auto view = views::gViewTable->current;
    views::gViewTable->current = GuestPtr<views::ViewRecord>();
    figures::DrawSpriteRigTask(rigs);
    views::gViewTable->current = view;
    const figures::SpriteRig& first = figures::SpriteRigAt(FigureSlot(0));
    const bool shown = first.in_use != 0u && (first.flags & figures::kSpriteRigShown) != 0u;
    const bool drawn = sprites::gSpriteQueueState->records_used > 0;
    // Checked both ways: a shown figure with a ready pose must queue something, and a hidden,
    // unready or free one must queue nothing.
    ASSERT_EQ(drawn, shown && figures::IsRigPoseReady(first.pose_entry) != 0u) << "frame " << frame;
    figure_drawn = figure_drawn || drawn;
    if (first.in_use != 0u) {
      const figures::RigAnimPlayer& a = figures::RigAnimPlayerAt(figures::RigPoseEntryAt(first.pose_entry).player_a);
      // Stricter than the requested animation looked at above: the player must have taken up
      // animation 1 and moved its time past 0.
      if (a.current_anim == 1u && float{a.time} > 0.0f) {
        figure_stepped = true;
        EXPECT_EQ(float{a.speed}, 1.0f) << "the event's rate";
      }
    }
    // Counted over all slots, because a figure left behind by one play would make two as soon as
    // the next play creates its own.
    uint32_t in_use = 0;
    for (uint32_t slot = 0; slot < figures::kSpriteRigCount; ++slot) {
      in_use += figures::SpriteRigAt(FigureSlot(slot)).in_use != 0u ? 1u : 0u;
    }
    figures_at_once = std::max(figures_at_once, in_use);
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
  // Starts are counted, not finished plays: the fifth has run 116 frames, 484 to 599, when the
  // loop ends.
  EXPECT_EQ(plays, 5) << "120 frames a play and one to stop";
  for (int32_t kind : {0, 1, 2, 3, 4, 7, 8, 11}) EXPECT_TRUE(timelines_done.count(kind)) << "kind " << kind;
  EXPECT_FALSE(timelines_done.count(9)) << "kind 9 plays no timeline";
  EXPECT_TRUE(marker_shown);
  EXPECT_TRUE(ship_updated) << "the ship's parts, special node and instance flags";
  // These comparisons are exact, so an extra mode or kind fails as surely as a missing one.
  EXPECT_EQ(fade_modes, (std::set<int32_t>{1, 8}));
  EXPECT_EQ(timed_kinds, (std::set<int32_t>{0, 1, 2}));
  EXPECT_EQ(effect_kinds, (std::set<int32_t>{34, 101})) << "the show's scene effects";
  EXPECT_TRUE(figure_shown);
  EXPECT_TRUE(figure_walking) << "the motion event's \"rig_walk\"";
  EXPECT_TRUE(figure_placed) << "on its chain's placement";
  EXPECT_EQ(figures_at_once, 1u) << "each play's stop releases its figure";
  EXPECT_TRUE(figure_drawn) << "drawn from package 33";
  EXPECT_TRUE(figure_stepped) << "the walk plays";
}

}  // namespace
}  // namespace korvend::stage::test
