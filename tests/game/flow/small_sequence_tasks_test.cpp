/*
 * Drives three small tasks through the task manager one pass at a time and checks their work
 * areas, the sounds they start, the objects they show and the steps they report. A test sets
 * inputs in the global game state, creates the task, runs passes and finds the work area again by
 * tag. Reporting goes through two shared fields: a task raises done_count only while
 * requested_step is the step it reports for. A kill is followed by one more pass, which removes
 * the task. The exit tests and the icon test call the handlers directly on scratch guest memory
 * instead.
 */
#include "game/audio/sound_player_task.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/draw/shared_factor.h"
#include "game/flow/game_state.h"
#include "game/flow/gsgo_task.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/flow/ldic_task.h"
#include "game/flow/spwd_task.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_draw.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/ui/image_constants_ui_icon.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/log_recorder.h"
#include "tests/support/music_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace korvend::flow {
namespace {

// Model and image ids carry their bank in the upper 16 bits and the index in the lower ones, so
// 0x2000D is model 13 of this bank.
constexpr int32_t kSequenceBank = 2;
// Every model of the test bank plays for this many updates.
constexpr int32_t kAnimationFrames = 3;

// Bank 2 with every model up to the loading icon's: one node, named as the
// icon's, over the whole range.
tools::ScenePackageSpec SequenceBank() {
  // All models are copies of this one, so any index in the bank plays for the same three updates.
  tools::SceneModelSpec model;
  model.end_time = static_cast<float>(kAnimationFrames);
  // The node's name is read from the title image, which therefore has to be loaded before the bank
  // is built.
  tools::NodeSpec node = tools::MakeNode(std::string(ReadGuestString(ui::kUiIconNode.address())));
  node.end_time = model.end_time;
  model.lists.push_back({{node}});
  return {std::vector<tools::SceneModelSpec>((ui::kUiIconModel & 0xFFFF) + 1, model)};
}

// Gives each test a new heap set and task manager, a zeroed game state and a bank of identical
// short models. With a frame factor of 1, one task pass advances time by exactly one frame, so
// delays and animation lengths can be counted in passes.
class SmallSequenceTaskTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    tasks::gFrameTimer->step_factor = 1.0f;
    std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
    std::memset(static_cast<void*>(gGameState.get()), 0, sizeof(GameState));
    music_.emplace();
    draw::gDrawAssetModule->shared_factor = 1.0f;
    banks_.Install(kSequenceBank, SequenceBank());
  }

  // Tasks are destroyed first, while the music slots and the scene bank they use still exist. The
  // delay that the Spwd test overwrites is put back last, so it does not reach later tests.
  void TearDown() override {
    tasks::DestroyAllTasks();
    music_.reset();
    *kDecisionBaseLayer = kDecisionBaseLayer.value();
  }

  static void RequestStep(int32_t step) { gGameState->requested_step = step; }
  static int32_t DoneCount() { return gGameState->done_count; }

  // The task must be alive: the lookup result is used without a check. The reference points into
  // the task's own work area, so it must not be used after the task is removed.
  template <typename Work>
  static Work& WorkOf(uint32_t tag) {
    return *GuestRecord<Work>(tasks::GetTaskWorkArea(tasks::FindTaskByTag(tag)));
  }

 private:
  // Members are destroyed in reverse order, so the thread context outlives the banks and the music
  // slots. The slots are optional so that they can be made in SetUp, after the heap set, and
  // dropped in TearDown.
  GuestThreadContext thread_;
  korvend::test::InstalledSceneBanks banks_;
  std::optional<korvend::test::MusicSlots> music_;
};

TEST_F(SmallSequenceTaskTest, GsgoChoosesItsStreamCueAndModelByFlag30) {
  // The cue is recognised by its debug log line, which would not be recorded at a higher log
  // level.
  vela::SetLogLevel(vela::RegisterLogCategory("audio"), spdlog::level::debug);
  struct Case {
    bool flag30;
    GsgoShow show;
  };
  for (const Case& c : {Case{false, {13, 0x100B6, 0x2000D}}, Case{true, {14, 0x1010F, 0x2000B}}}) {
    SCOPED_TRACE(c.flag30);
    gGameState->flags = c.flag30 ? kGameFlagStageEnd : 0u;
    // A new recorder for each case keeps the first case's cue out of the second case's count.
    korvend::test::LogRecorder log;
    ASSERT_NE(CreateGsgoTask(), 0u);
    tasks::RunTaskPass();

    EXPECT_EQ(korvend::test::LastStartedStream(), c.show.stream);
    EXPECT_EQ(korvend::test::SoundSlotsInUse(), 1u);
    // The trailing space closes the number, so 0x100B6 does not also match a longer id that begins
    // with the same digits.
    const std::string cue = fmt::format("Interface sound 0x{:X} ", c.show.cue);
    int cues = 0;
    for (const std::string& text : log.Texts("audio", spdlog::level::debug)) cues += text.starts_with(cue);
    EXPECT_EQ(cues, 1);
    const scene::SceneObjectHandle object = WorkOf<GsgoWork>(kGsgoTag).object;
    ASSERT_TRUE(object);
    EXPECT_EQ(object->model_id, c.show.model);

    // Never a second start, also with flag 30 set.
    tasks::RunTaskPass();
    EXPECT_EQ(korvend::test::SoundSlotsInUse(), 1u);
    KillGsgoTask();
    tasks::RunTaskPass();
    EXPECT_EQ(tasks::IsTaggedTaskAlive(kGsgoTag), 0u);
    // The stream may outlast its task, and the next case expects exactly one slot in use.
    audio::StopAllSoundSlots();
  }
}

// The model ends at time 3 and each pass adds 1, so passes one and two still play and the third
// reports. Every later pass reports again, giving counts 1, 2 and 3 over five passes.
TEST_F(SmallSequenceTaskTest, GsgoReportsFromTheUpdateItsAnimationEndsAndEveryUpdateAfter) {
  RequestStep(kGsgoReportedStep);
  CreateGsgoTask();
  struct Frame {
    uint32_t state;
    int32_t done;
  };
  // The object's animation ends in the third update.
  const std::vector<Frame> frames = {{kGsgoPlaying, 0}, {kGsgoPlaying, 0}, {kGsgoDone, 1}, {kGsgoDone, 2},
                                     {kGsgoDone, 3}};
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    // The factor is raised again before every pass, so reading 0 afterwards shows that this very
    // update lowered it.
    draw::gDrawAssetModule->shared_factor = 1.0f;
    tasks::RunTaskPass();
    const GsgoWork& work = WorkOf<GsgoWork>(kGsgoTag);
    EXPECT_EQ(work.state, frames[i].state);
    EXPECT_EQ(DoneCount(), frames[i].done);
    EXPECT_EQ(work.frame_count, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(draw::GetSharedFactor(), 0.0f);  // the picture fades while it lives
  }
  // Once done, the object is no longer advanced.
  const float time = WorkOf<GsgoWork>(kGsgoTag).object->time;
  tasks::RunTaskPass();
  EXPECT_EQ(WorkOf<GsgoWork>(kGsgoTag).object->time, time);

  // Another step's request is not counted.
  RequestStep(10);
  tasks::RunTaskPass();
  // The five frames ended at 3 and the extra pass above made it 4. Staying at 4 means the pass
  // with step 10 requested added nothing.
  EXPECT_EQ(DoneCount(), 4);
}

TEST_F(SmallSequenceTaskTest, GsgoReportsAtOnceWhenItsObjectCannotBeSetUp) {
  // With a count of 1 only model 0 is left, so the show's model index lies outside the bank. The
  // task must still report, or a sequence waiting for it would never go on.
  scene::gSceneBankModule->slots[kSequenceBank].count = 1;  // no display model
  RequestStep(kGsgoReportedStep);
  CreateGsgoTask();
  tasks::RunTaskPass();
  const GsgoWork& work = WorkOf<GsgoWork>(kGsgoTag);
  EXPECT_EQ(work.state, kGsgoDone);
  EXPECT_FALSE(work.object);
  EXPECT_EQ(DoneCount(), 1);
  EXPECT_EQ(work.frame_count, 1);
}

// Init, update and exit are called in the order a task would see them, with the work area on the
// guest stack.
TEST_F(SmallSequenceTaskTest, GsgoExitDestroysItsObject) {
  GuestStackScratch scratch(sizeof(GsgoWork));
  const GsgoWorkPtr work(scratch.address());
  GsgoTaskInit(work);
  GsgoTaskUpdate(work);
  ASSERT_TRUE(work->object);
  GsgoTaskExit(work);
  EXPECT_FALSE(work->object);
}

// A delay of 3 survives passes one and two and ends in the third. Zero and negative delays still
// take one pass, since the check happens inside an update.
TEST_F(SmallSequenceTaskTest, SpwdReportsAndEndsInTheUpdateItsDelayRunsOut) {
  struct Case {
    float delay;  // frames, the frame factor being 1
    int32_t requested_step;
    int updates;  // the update in which it ends
    int32_t done;
  };
  const Case cases[] = {
      {3.0f, kSpwdReportedStep, 3, 1},
      {1.0f, kSpwdReportedStep, 1, 1},
      {0.0f, kSpwdReportedStep, 1, 1},
      {-5.0f, kSpwdReportedStep, 1, 1},
      // Saturated at the lowest count: the next one must not wrap round.
      {-1e12f, kSpwdReportedStep, 1, 1},
      // Another step requested: nothing counted, it ends all the same.
      {2.0f, 5, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    *kDecisionBaseLayer = c.delay;
    // The game state is shared by all rows, so the count of the previous row has to be cleared.
    gGameState->done_count = 0;
    RequestStep(c.requested_step);
    ASSERT_NE(CreateSpwdTask(), 0u);
    // Covers only the passes before the last one; for rows that end in their first update the body
    // does not run.
    for (int update = 1; update < c.updates; ++update) {
      tasks::RunTaskPass();
      ASSERT_EQ(tasks::IsTaggedTaskAlive(kSpwdTag), 1u) << "update " << update;
      EXPECT_EQ(DoneCount(), 0);
    }
    tasks::RunTaskPass();
    EXPECT_EQ(tasks::IsTaggedTaskAlive(kSpwdTag), 0u);
    EXPECT_EQ(DoneCount(), c.done);
    tasks::RunTaskPass();  // removes the killed task
    // A task left over here would share its tag with the next row's task and confuse the lookups.
    ASSERT_FALSE(tasks::FindTaskByTagAnyState(kSpwdTag));
  }
}

// Whether each of the object's nodes is hidden.
std::vector<bool> HiddenNodes(scene::SceneObjectHandle object) {
  std::vector<bool> hidden;
  for (int32_t i = 0; i < object->node_count; ++i) {
    hidden.push_back((object->node_buffer.get()[i].flags & scene::kSceneNodeHidden) != 0u);
  }
  return hidden;
}

// The icon has no end of its own: it loops and never reports itself done, so only the kill removes
// it.
TEST_F(SmallSequenceTaskTest, LdicShowsItsLoopingIconUntilKilled) {
  ASSERT_NE(CreateLdicTask(), 0u);
  tasks::RunTaskPass();
  const uint32_t work_address = tasks::GetTaskWorkArea(tasks::FindTaskByTag(kLdicTag));
  LdicWork& work = *GuestRecord<LdicWork>(work_address);
  const scene::SceneObjectHandle object = work.icon.object;
  ASSERT_TRUE(object);
  EXPECT_EQ(object->model_id, ui::kUiIconModel);
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(GuestPtrTo(&work.icon.object)),
            ReadGuestString(ui::kUiIconNode.address()));
  EXPECT_EQ(work.icon.visible, 1);
  ASSERT_GT(object->node_count, 0);
  EXPECT_EQ(HiddenNodes(object), std::vector<bool>(object->node_count, false));
  EXPECT_EQ(work.frame_count, 1);

  // Several times round its range it still runs.
  for (int i = 0; i < 4 * kAnimationFrames; ++i) tasks::RunTaskPass();
  EXPECT_EQ(scene::IsSceneObjectAnimationDone(GuestPtrTo(&work.icon.object)), 0);
  // One pass before the loop and 4 * 3 = 12 in it make 13 updates, four times round the
  // three-frame range.
  EXPECT_EQ(work.frame_count, 1 + 4 * kAnimationFrames);
  EXPECT_EQ(tasks::IsTaggedTaskAlive(kLdicTag), 1u);

  KillLdicTask();
  tasks::RunTaskPass();
  EXPECT_FALSE(tasks::FindTaskByTagAnyState(kLdicTag));
  KillLdicTask();  // no task: nothing
}

// Bank 2 of the demo data holds the models these tasks name: each game-over
// show plays for a while and ends, the loading icon finds its node and keeps
// looping, and each draws a picture of bank 2, which stays loaded.
TEST_F(SmallSequenceTaskTest, TheDemoBankHoldsTheGameOverShowsAndTheLoadingIcon) {
  // Puts the demo data in the slot that the fixture filled with its synthetic bank, for this test
  // only.
  korvend::test::InstalledSceneBanks demo;
  demo.Install(kSequenceBank, tools::DemoSceneBanks()[kSequenceBank].second);
  // Unlike the other tests this one really draws, so the matrix stack, the entry pool and the
  // asset module must be constructed first. The shared factor is set after the module's
  // construction so that its value holds.
  math::ConstructMatrixStack();
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  draw::gDrawAssetModule->shared_factor = 1.0f;
  // Draws a single object into emptied layers, so whatever the layer holds came from it. The list
  // is circular around a sentinel: when the layer is empty, the sentinel's next is the sentinel
  // itself.
  const auto draws_bank_two_picture = [](scene::SceneHandlePtr handle, int32_t layer) {
    draw::ResetDrawLayers();
    scene::DrawSceneObject(handle);
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(layer)->head;
    const GuestPtr<draw::DrawLayerEntry> first = sentinel->next;
    return first != sentinel && first->item.image_id >> 16 == uint32_t{kSequenceBank};
  };
  for (const bool flag30 : {false, true}) {
    SCOPED_TRACE(flag30);
    gGameState->flags = flag30 ? kGameFlagStageEnd : 0u;
    ASSERT_NE(CreateGsgoTask(), 0u);
    tasks::RunTaskPass();
    GsgoWork& work = WorkOf<GsgoWork>(kGsgoTag);
    ASSERT_TRUE(work.object) << "the show's model is bound";
    EXPECT_TRUE(draws_bank_two_picture(GuestPtrTo(&work.object), 8));
    int frames = 1;
    // The count starts at 1 for the pass already run. The limit of 1000 keeps a show that never
    // ends from hanging the test; the state check below then fails instead.
    for (; frames < 1000 && work.state != kGsgoDone; ++frames) {
      draw::gDrawAssetModule->shared_factor = 1.0f;
      tasks::RunTaskPass();
    }
    EXPECT_EQ(work.state, kGsgoDone);
    EXPECT_GE(frames, 60) << "shown for a second at least";
    KillGsgoTask();
    tasks::RunTaskPass();
  }

  ASSERT_NE(CreateLdicTask(), 0u);
  tasks::RunTaskPass();
  LdicWork& work = WorkOf<LdicWork>(kLdicTag);
  const scene::SceneHandlePtr icon = GuestPtrTo(&work.icon.object);
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(icon), ReadGuestString(ui::kUiIconNode.address()));
  EXPECT_TRUE(draws_bank_two_picture(icon, 2));
  for (int i = 0; i < 300; ++i) tasks::RunTaskPass();
  EXPECT_EQ(scene::IsSceneObjectAnimationDone(icon), 0);
  KillLdicTask();
  tasks::RunTaskPass();
}

// The icon's object already exists after init, with no update needed.
TEST_F(SmallSequenceTaskTest, LdicExitReleasesTheIconsObject) {
  GuestStackScratch scratch(sizeof(LdicWork));
  const LdicWorkPtr work(scratch.address());
  LdicTaskInit(work);
  ASSERT_TRUE(work->icon.object);
  LdicTaskExit(work);
  EXPECT_FALSE(work->icon.object);
}

TEST_F(SmallSequenceTaskTest, IconVisibilityHidesOrShowsEveryNode) {
  GuestStackScratch scratch(sizeof(ui::UiIcon));
  const ui::UiIconPtr icon(scratch.address());
  ui::UiIconCreate(icon);
  EXPECT_EQ(icon->visible, 0);
  ui::UiIconLoad(icon);  // loaded while invisible: hidden
  // The handle is kept apart from the icon so the object can still be examined after the reset.
  const scene::SceneObjectHandle object = icon->object;
  ASSERT_GT(object->node_count, 0);
  const std::vector<bool> all_hidden(object->node_count, true);
  const std::vector<bool> all_shown(object->node_count, false);
  EXPECT_EQ(HiddenNodes(object), all_hidden);
  EXPECT_NE(object->flags & scene::kSceneObjectLoop, 0u);

  ui::UiIconSetVisible(icon, 1);
  EXPECT_EQ(HiddenNodes(object), all_shown);
  ui::UiIconSetVisible(icon, 0);
  EXPECT_EQ(HiddenNodes(object), all_hidden);

  ui::UiIconReset(icon);
  // Reset empties the object, dropping its nodes and flags, but the test still has to destroy the
  // object itself.
  EXPECT_FALSE(object->node_buffer);
  EXPECT_EQ(object->flags, 0u);
  scene::DestroySceneObject(GuestPtrTo(&icon->object));
}

}  // namespace
}  // namespace korvend::flow
