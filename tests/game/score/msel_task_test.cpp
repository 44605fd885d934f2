// Task 'MSEL' frame by frame over the demo data's selection bank, with
// scripted pads: the figures' intro opening the choice, confirm and the
// closing animation before step 5 is reported, cancel, a selection change
// switching the model out and in, the variant parts and the exit's stores.

#include "game/audio/sound_calls.h"
#include "game/controllers/controller_polling.h"
#include "game/controllers/controller_state.h"
#include "game/core/system_state.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_state.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/scene/model_instance.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/score/msel_choice.h"
#include "game/score/msel_model.h"
#include "game/score/msel_task.h"
#include "game/score/msel_work.h"
#include "game/tasks/frame_driver.h"
#include "game/text/draw_state.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/input_map.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "tests/game/score/shadow_fixture.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/music_slots.h"
#include "tools/demo_selection_models.h"
#include "tools/scene_package_writer.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace korvend::score {
namespace {

// Bounds each wait, so a choice that never opens or a task that never ends fails the test instead
// of hanging it.
constexpr int32_t kFrameLimit = 400;
constexpr uint32_t kRight = 0x2000;

// Runs the real task through the task manager, so input, figures, model and exit act together in
// frame order. SetUp resets the global modules, installs scene bank 4, requests the selection's
// game step and creates the task. Tests then alternate PressFrame, which gives one frame of input,
// with RunUntil, which lets frames pass until a state is reached, and they read the task's work
// area while it lives. What the exit stores is read from player record 0 and the game state.
class MselTaskTest : public test::ShadowFixture {
 protected:
  void SetUp() override {
    ShadowFixture::SetUp();
    math::ConstructMatrixStack();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    *text::gCurrentDrawState = GuestPtrTo(text::gFirstDrawState.get());
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    tasks::InitFrameTimer();
    std::memset(static_cast<void*>(tasks::PadStateSlot(0).get()), 0, sizeof(tasks::PadInput));
    core::ConstructControllerTable(GuestPtrTo(&tasks::gInputMap->controllers));
    tasks::InitInputMap();
    Pad().connected = 1;
    // Clearing has to come before the install and the reference count below, as it would wipe
    // both.
    std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
    banks_.Install(4, tools::DemoSceneBanks()[4].second);
    scene::gSceneBankModule->slots[4].references = 1;
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    player::PlayerRecordAt(0)->type = 7;  // neither type the table stores
    std::memset(static_cast<void*>(flow::gGameState.get()), 0, sizeof(flow::GameState));
    // Set after the game state is cleared, which also leaves done_count at 0 and the reset request
    // off for the tests to watch.
    flow::gGameState->requested_step = kMselGameStep;
    CreateSlotBank();
    korvend::test::ResetCueRequests();
    // Held in an optional so that it is built at this point of SetUp and released in TearDown
    // after the tasks but before the base fixture's own teardown.
    music_.emplace();
    // A fatal failure in SetUp makes the test framework skip the body, so no test goes on to use a
    // missing task.
    ASSERT_EQ(CreateMselTask(), 1u);
  }
  void TearDown() override {
    Press(0);
    // Tasks are destroyed first, so their exits still find the banks and music slots in place.
    tasks::DestroyAllTasks();
    music_.reset();
    ShadowFixture::TearDown();
  }

  static core::ControllerState& Pad() { return tasks::gInputMap->controllers.controllers[0]; }
  static void Press(uint32_t buttons) { Pad().pressed = buttons; }
  static uint32_t Confirm() { return core::GetLayoutFlag() != 0u ? core::PadB : core::PadA; }
  static uint32_t Cancel() { return core::GetLayoutFlag() != 0u ? core::PadA : core::PadB; }

  // Null once the task is gone. A reference taken from it is good only while the task lives, which
  // is why later checks look at the player record instead.
  static MselWork* Work() {
    const tasks::TaskPtr task = tasks::FindTaskByTag(kMselTag);
    return task ? GuestRecord<MselWork>(tasks::GetTaskWorkArea(task)) : nullptr;
  }
  static void Frame() {
    tasks::RunFrameTasks();
    tasks::RunTaskDrawPass();
  }
  // Frames (nothing pressed) until `done`; false past the limit.
  template <typename F>
  static bool RunUntil(F done) {
    // Releases the buttons first, so an earlier press is not repeated on each frame of the wait.
    Press(0);
    for (int32_t i = 0; i < kFrameLimit; ++i) {
      // Tested before the frame, so a condition that already holds costs no frame; the return
      // after the loop catches one met by the last frame.
      if (done()) return true;
      Frame();
    }
    return done();
  }
  static bool ChoiceOpen() { return Work() != nullptr && (Work()->flags & kMselChoiceInput) != 0u; }
  // Stricter than ChoiceOpen: the input flag and the model phase are separate fields and both must
  // be ready.
  static bool Idling() { return ChoiceOpen() && Work()->model_phase == kMselModelIdle; }
  // One frame with `buttons` pressed.
  static void PressFrame(uint32_t buttons) {
    // The release after the frame keeps the press to a single update, so one call moves the
    // selection or variant by one step.
    Press(buttons);
    Frame();
    Press(0);
  }
  static std::vector<uint32_t> Sounds() {
    std::vector<uint32_t> cues;
    for (uint32_t played : korvend::test::PlayedCues()) cues.push_back(played);
    return cues;
  }
  static bool Contains(const std::vector<uint32_t>& cues, uint32_t cue) {
    return std::find(cues.begin(), cues.end(), cue) != cues.end();
  }
  static bool PartHidden(int32_t variant) {
    const scene::SceneHandlePtr handle = GuestPtrTo(&Work()->items[0].object);
    // The name gives only the node's descriptor. The hidden flag sits on the object's own node, so
    // the loop looks for the node that points at this descriptor.
    const uint32_t desc = scene::FindSceneObjectNode(handle, NameAt(MselVariantParts, static_cast<size_t>(variant)));
    const scene::SceneObject& object = *GuestRecord<scene::SceneObject>(scene::GetSceneObject(handle));
    for (int32_t i = 0; i < object.node_count; ++i) {
      const scene::SceneNode& node = object.node_buffer.get()[i];
      if (node.desc.address() == desc) return (node.flags & scene::kSceneNodeHidden) != 0u;
    }
    // The recorded failure matters: the false returned next would otherwise pass for a part that
    // is shown.
    ADD_FAILURE() << "no node for variant part " << variant;
    return false;
  }
  // Requested size of the fixture bank's first slot, which is 1024 while the task runs and 512
  // after its exit.
  static int32_t SlotSize() { return Bank().slots[0].requested_size; }

  korvend::test::InstalledSceneBanks banks_;
  std::optional<korvend::test::MusicSlots> music_;
};

TEST_F(MselTaskTest, TheIntroOpensTheChoiceAndAConfirmEndsItAtOnceTheTaskAfterTheConfirmAnimation) {
  // One frame is enough for the task to set up its work, its music and all four items.
  Frame();
  MselWork& w = *Work();
  EXPECT_EQ(w.selection, 1);
  EXPECT_EQ(SlotSize(), 1024);
  EXPECT_NE(audio::gSoundPlayer->music_slot, -1) << "the selection's music plays";
  EXPECT_EQ(korvend::test::LastStartedStream(), 0x55014350) << "stream 11, then the selection's music";
  for (int32_t item = 0; item < 4; ++item) {
    EXPECT_NE(scene::IsSceneObjectActive(GuestPtrTo(&w.items[item].object)), 0) << "item " << item;
  }
  EXPECT_EQ(w.phase, kMselOpening);
  ASSERT_TRUE(RunUntil(Idling)) << "the choice never opened with the model idling";
  EXPECT_EQ(w.phase, kMselChoosing);
  EXPECT_EQ(w.shown_type, 1);
  EXPECT_NE(w.model_instance, 0u);
  EXPECT_FALSE(PartHidden(0)) << "variant 0's part shows";
  // Just the part of the current variant shows; the other three stay hidden.
  for (int32_t v = 1; v < 4; ++v) EXPECT_TRUE(PartHidden(v)) << v;

  // Clears the cues of the intro, so the sound looked for below can only come from the confirm.
  korvend::test::ResetCueRequests();
  PressFrame(Confirm());
  EXPECT_EQ(w.timer, 0) << "the confirm ends the choice in its own update";
  EXPECT_EQ(w.phase, kMselClosing);
  // The choice closes in the frame of the press, while the model's phase is checked one frame
  // later.
  Frame();
  EXPECT_EQ(w.model_phase, kMselModelConfirmed);
  EXPECT_TRUE(Contains(Sounds(), 0x10003u));
  int32_t frames = 0;
  while (tasks::IsTaggedTaskAlive(kMselTag) != 0u && frames < kFrameLimit) {
    // Checked on each frame while the task is alive: the step may be reported only by the exit,
    // never during the animation.
    EXPECT_EQ(flow::gGameState->done_count, 0) << "reported before the confirm animation ended";
    Frame();
    ++frames;
  }
  EXPECT_GT(frames, 2) << "the confirm animation plays first";
  Frame();  // the pass that removes the killed task runs its exit
  EXPECT_EQ(tasks::FindTaskByTag(kMselTag), tasks::TaskPtr());
  EXPECT_EQ(flow::gGameState->done_count, 1) << "step 5 reported once";
  // This ties the stored type to the table entry of selection 1, and the next line pins its value,
  // so the record must have gone from 7 to 0.
  EXPECT_EQ(player::PlayerRecordAt(0)->type, static_cast<int32_t>((*MselTypeTable)[1].player_type.get()));
  EXPECT_EQ(player::PlayerRecordAt(0)->type, 0) << "the start stores type 0";
  EXPECT_EQ(player::PlayerRecordAt(0)->variant, 0);
  EXPECT_EQ(SlotSize(), 512);
}

TEST_F(MselTaskTest, ACancelRequestsTheResetAndLeavesTheTimer) {
  ASSERT_TRUE(RunUntil(ChoiceOpen));
  // Taken just before the press: the cancelling frame must not count down either, as an ordinary
  // frame would take one off.
  const int32_t timer = Work()->timer;
  PressFrame(Cancel());
  EXPECT_NE(flow::gGameState->flags & flow::kGameFlagResetRequested, 0u);
  EXPECT_EQ(Work()->timer, timer);
  EXPECT_EQ(Work()->phase, kMselChoosing);
}

TEST_F(MselTaskTest, AChangeOfSelectionTurnsTheFiguresAndSwitchesTheModelOutAndTheNewTypeIn) {
  ASSERT_TRUE(RunUntil(Idling));
  MselWork& w = *Work();
  PressFrame(kRight);
  EXPECT_EQ(w.selection, 2);
  EXPECT_EQ(w.side, 1);
  EXPECT_EQ(w.model_phase, kMselModelSwitchOut);
  EXPECT_EQ(w.flags & kMselChoiceInput, 0u) << "closed while the turn plays";
  // Collects a phase only when it differs from the last, so the list checks the order of the
  // phases and not how long each one lasts. A return to the wait phase would show up as an extra
  // entry.
  std::vector<int32_t> phases = {w.model_phase};
  // Idling also needs the choice input, so the loop runs on until the turn has reopened it.
  for (int32_t i = 0; i < kFrameLimit && !Idling(); ++i) {
    Frame();
    if (phases.back() != w.model_phase) phases.push_back(w.model_phase);
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{kMselModelSwitchOut, kMselModelEnter, kMselModelIdle}));
  EXPECT_EQ(w.shown_type, 2);
  ASSERT_NE(w.model_instance, 0u);
  EXPECT_EQ(GuestRecord<scene::ModelInstance>(w.model_instance)->type,
            static_cast<int32_t>((*MselTypeTable)[2].model_type.get()))
      << "the new type's model was built";
}

TEST_F(MselTaskTest, TheVariantShowsItsPartAndAtTwoTheBackdropsPlayTheirPairThenTheExitStoresIt) {
  ASSERT_TRUE(RunUntil(ChoiceOpen));
  // Two separate presses with an idle frame between them take the variant from 0 through 1 to 2.
  PressFrame(kMselVariantButton);
  Frame();
  PressFrame(kMselVariantButton);
  MselWork& w = *Work();
  EXPECT_EQ(w.variant, 2);
  EXPECT_FALSE(PartHidden(2));
  EXPECT_TRUE(PartHidden(0));
  // Items 1 and 3 are the backdrops, and both move to state 2 at variant 2.
  EXPECT_EQ(w.items[1].state, 2);
  EXPECT_EQ(w.items[3].state, 2);
  // The turn closes the choice input, so the confirm has to wait until it is open again; by then
  // the selection is 2.
  PressFrame(kRight);
  ASSERT_TRUE(RunUntil(ChoiceOpen));
  PressFrame(Confirm());
  // Waits until the task can no longer be found, not just until it is no longer alive. A killed
  // task stays listed until a later pass removes it and runs its exit, and the exit makes the
  // stores checked below.
  ASSERT_TRUE(RunUntil([] { return tasks::FindTaskByTag(kMselTag) == tasks::TaskPtr(); }));
  EXPECT_EQ(player::PlayerRecordAt(0)->type, static_cast<int32_t>((*MselTypeTable)[2].player_type.get()));
  // The stored variant is looked up in a table by the chosen index, not copied as the index
  // itself.
  EXPECT_EQ(player::PlayerRecordAt(0)->variant, static_cast<int32_t>((*MselVariantWords)[2].get()));
}

}  // namespace
}  // namespace korvend::score
