// Task 'GSWT' frame by frame: the set-up gate, the objects it creates, the
// music, the choice, the menu wait of front-end mode 3 and the end.

#include "tests/game/flow/gswt_fixture.h"

#include "game/figures/draw_pass_switches.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/linked_objects.h"
#include "game/effects/handled_effect_objects.h"
#include "game/object_pool/param_sets/param_set_override.h"
#include "tests/support/test_slot_bank.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "tests/support/keyed_activities.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "generated/default/guest_string.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <functional>
#include <algorithm>

namespace korvend::flow::test {
namespace {

// Runs the GSWT task one frame at a time through the fixture and, after chosen frames, compares
// its work area, object slots, figures and recorded sound calls with what is expected. A test's
// first frame is the set-up frame as long as no load is held, so values that set-up reads, such as
// the player, the front-end mode or the game byte, have to be written before it. Tests that loop
// over cases call Restart() to get a fresh task for each row. The path records and the asset, bank
// and package slots lie outside the task's work area, which is why one test finds old path values
// again and another resets the reference counts it changed.
constexpr uint32_t kIntroTypeA = 0x5501430E;
constexpr uint32_t kIntroTypeB = 0x55014310;
constexpr uint32_t kIntroOther = 0x5501430F;
constexpr uint32_t kSecondTrack = 0x55014343;
constexpr uint32_t kChoiceCue = 0x100EA;

// Looks only at the first node of the object's buffer. The node count is checked as well, so that
// a model without nodes is reported as a failure and not taken for a visible object.
bool FirstNodeHidden(scene::SceneHandlePtr handle) {
  const scene::SceneObject& object = **handle;
  EXPECT_GT(object.node_count, 0);
  return (object.node_buffer->flags & scene::kSceneNodeHidden) != 0u;
}

// The authored tables: sway periods positive (the phase wrap ends and the
// step is finite), and every node word names a node of the demo bank's model.
TEST_F(GswtTest, TheAuthoredTablesHoldPositivePeriodsAndNodeNamesOfTheBank) {
  for (const GswtSway& sway : *GswtSwayTable) EXPECT_GT(sway.period, 0.0f);
  // These are the two models that set-up chooses between: 0x50001 with roster play and 0x50000
  // without it. The node words are shared, so each name has to be found in both.
  for (const uint32_t model : {0x50000u, 0x50001u}) {
    scene::SceneHandlePtr handle = Slot(0);
    scene::CreateSceneObjectFromData(handle, model, 0.0f);
    for (size_t i = 0; i < kGswtNodeWords; ++i) {
      const uint32_t name = (*GswtNodeTables)[i];
      EXPECT_NE(scene::FindSceneObjectNode(handle, name), 0u) << i << " " << ReadGuestString(name);
    }
    for (uint32_t name : {kGswtMenuNode.address(), kGswtFrontEndMenuNode.address(), kGswtChoiceNode.address(),
                          kGswtHoldNode.address()}) {
      EXPECT_NE(scene::FindSceneObjectNode(handle, name), 0u) << ReadGuestString(name);
    }
    // The second model is created in the same slot 0, so the first object is destroyed before the
    // loop goes round.
    scene::DestroySceneObject(handle);
  }
}

TEST_F(GswtTest, TheCreatorRegistersTheFourHandlersOnA592ByteGroupFiveTask) {
  // The task manager is started afresh, so the task found by its tag further down can only come
  // from this CreateGswtTask call.
  EndTasks();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  ASSERT_EQ(CreateGswtTask(), 1u);
  const tasks::TaskPtr task = tasks::FindTaskByTag(kGswtTag);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->init_handler, GuestAddressOf<&GswtInit>());
  EXPECT_EQ(task->update_handler, GuestAddressOf<&GswtTaskUpdate>());
  EXPECT_EQ(task->exit_handler, GuestAddressOf<&GswtExit>());
  EXPECT_EQ(task->draw_handler, GuestAddressOf<&GswtDraw>());
  EXPECT_EQ(task->group, 5);
  EXPECT_NE(tasks::GetTaskWorkArea(task), 0u);
  EXPECT_EQ(IsGswtTaskAlive(), 1u);
}

TEST_F(GswtTest, NothingRunsWhileALoadIsPendingAndTheSetUpFrameRunsTheRest) {
  sprites::SpritePackageSlot& package =
      sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(kGswtSpritePackages[3]));
  // Each of these three switches holds back one kind of load: an asset slot, a scene bank and a
  // sprite package.
  const auto hold_asset = [](bool on) { draw::AssetSlotAt(kGswtAssetSlot).loading = on ? 1 : 0; };
  const auto hold_bank = [](bool on) { scene::gSceneBankModule->slots[kGswtSceneBankSlot].state = on ? 1 : 0; };
  const auto hold_package = [&package](bool on) { package.references = on ? 1 : 0; };
  // The three lambdas have different types, so they are wrapped in std::function to fit in one
  // list. Only one load is held at a time, which shows that each of them blocks set-up by itself.
  for (const auto& hold : {std::function<void(bool)>(hold_asset), std::function<void(bool)>(hold_bank),
                           std::function<void(bool)>(hold_package)}) {
    hold(true);
    // Several frames are run, so a gate that lets the task through after the first blocked frame
    // would be noticed too.
    Frames(3);
    EXPECT_EQ(Work().setup_done, 0);
    EXPECT_EQ(Work().frame_count, 0u);
    EXPECT_TRUE(korvend::test::PlayedCues().empty());
    hold(false);
  }
  Frame();
  EXPECT_EQ(Work().setup_done, 1);
  EXPECT_EQ(Work().frame_count, 1u) << "the set-up frame runs the rest of the update";
  EXPECT_EQ(korvend::test::LastStartedStream(), static_cast<int32_t>(kIntroTypeA));
  EXPECT_EQ(korvend::test::SoundSlotsInUse(), 1u);
  EXPECT_TRUE(Figure(0).model) << "figure 0 is shown by the set-up and made in the same frame";
  EXPECT_TRUE(FigureUpdated(0));
  EXPECT_EQ(Work().slots[kGswtChoiceSlot].state, 1);
}

TEST_F(GswtTest, APathRecordsRunFillsThemOnceAndASecondTaskReusesThem) {
  Frame();
  EXPECT_EQ(*gGswtPathFlags & kGswtPathsFilled, kGswtPathsFilled);
  EXPECT_EQ(Figure(0).path.address(), GuestPtrTo(&gGswtPathRecords->paths[0]).address());
  EXPECT_EQ(gGswtPathRecords->paths[0].end[0], kGswtPathFill->paths[0].end[0]);
  // 123 serves as a marker. If the second task's set-up filled the records again, the value from
  // kGswtPathFill would replace it.
  gGswtPathRecords->paths[0].end[0] = 123.0f;
  Restart();
  Frame();
  EXPECT_EQ(Work().setup_done, 1);
  EXPECT_EQ(gGswtPathRecords->paths[0].end[0], 123.0f) << "not refilled";
}

TEST_F(GswtTest, SlotsAndPathsFollowRosterPlayAndThePlayerId) {
  // path0 and path1 are indices into the shared path records for figures 0 and 1. The expected
  // address in other_table is 0 when no table is set.
  struct Case {
    bool roster;
    int32_t id;
    bool slot3;
    int32_t path0;  // -1: none
    int32_t path1;
    uint32_t other_table;
  };
  // The player id selects the pair of paths. With roster play, id 0 gives paths 1 and 4 and id 1
  // gives paths 3 and 2; without roster play, figure 0 takes path 0 and figure 1 has none.
  const Case cases[] = {
      {false, 0, false, 0, -1, 0u},
      {true, 0, true, 1, 4, 0x82536A00u},
      {true, 1, true, 3, 2, 0x825369D8u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roster ? c.id : -1);
    // The restart comes first and the frame last, so that set-up runs with this row's roster flag
    // and player id.
    Restart();
    SetRosterPlay(c.roster);
    SetPlayer(c.id, 0, 0);
    Frame();
    EXPECT_EQ(Work().roster_play, c.roster ? 1 : 0);
    EXPECT_EQ(SlotHeld(3), c.slot3);
    EXPECT_FALSE(SlotHeld(5));
    EXPECT_FALSE(SlotHeld(7));
    for (int32_t k : {0, 1, 2, 4, 6, 10, 13}) EXPECT_TRUE(SlotHeld(k)) << k;
    // Slots 8 and 9 are checked only for the row without roster play; the other rows make no claim
    // about them.
    if (!c.roster) {
      EXPECT_FALSE(SlotHeld(8));
      EXPECT_FALSE(SlotHeld(9));
    }
    // Maps -1 to address 0, so a figure without a path can be compared in the same way as one with
    // a path.
    const auto path = [](int32_t i) { return i < 0 ? 0u : GuestPtrTo(&gGswtPathRecords->paths[i]).address(); };
    EXPECT_EQ(Figure(0).path.address(), path(c.path0));
    EXPECT_EQ(Figure(1).path.address(), path(c.path1));
    EXPECT_EQ(Work().other_table, c.other_table);
    EXPECT_EQ(Work().model_id, c.roster ? 0x50001u : 0x50000u);
    // Figure 1 stays unshown after the set-up frame, even in the rows that give it a path.
    EXPECT_EQ(Figure(1).shown, 0);
  }
}

TEST_F(GswtTest, FrontEndModeThreeHidesThreeSlotsUntilTheMenuResultIsIn) {
  *ui::gFrontEndMode = 3;
  // Set-up takes place in this frame but the rest of the update does not: menu_pending is set and
  // frame_count stays 0, whereas an ordinary set-up frame ends with 1.
  Frame();
  ASSERT_EQ(Work().menu_pending, 1);
  for (int32_t k : {1, 4, 6}) EXPECT_TRUE(FirstNodeHidden(Slot(k))) << k;
  EXPECT_FALSE(FirstNodeHidden(Slot(0)));
  EXPECT_EQ(Work().frame_count, 0u) << "the menu result state is not 4: busy";

  // A running countdown is planted to show that the wait stops it as well. It stays at 5 over
  // three waiting frames and drops to 4 in the first frame after the wait.
  Work().end_countdown = 5;
  Frames(3);
  EXPECT_EQ(Work().frame_count, 0u) << "a busy menu freezes the counts";
  EXPECT_EQ(Work().end_countdown, 5);

  // The address is kept in order to tell an object that is set up again in place from one that is
  // destroyed and created anew.
  const uint32_t menu_object = Work().slots[kGswtMenuSlot].object.address();
  // The menu service is confirmed to be idle, so the result state written next is the only thing
  // that changes before the wait ends.
  ASSERT_FALSE(core::IsServiceBusy(ui::gMenuSelectScreen.address())) << "no service manager: never started";
  ui::gMenuResult->state = ui::kMenuResultShowing;
  Frame();
  EXPECT_EQ(Work().menu_pending, 0);
  for (int32_t k : {1, 4, 6}) EXPECT_FALSE(FirstNodeHidden(Slot(k))) << k;
  EXPECT_EQ(Work().slots[kGswtMenuSlot].object.address(), menu_object) << "slot 10 set up again in place";
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(Slot(kGswtMenuSlot)), "ld_menu");
  EXPECT_EQ(Work().frame_count, 1u);
  EXPECT_EQ(Work().end_countdown, 4);
}

TEST_F(GswtTest, FinishArmsTheEndCountdownAndTheTaskEndsWhenItRunsOut) {
  EndTasks();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  // With no task alive, the call must neither fail nor create one.
  FinishGswtTask();  // no task: nothing happens
  EXPECT_FALSE(TaskAlive());
  Restart();
  Frame();
  FinishGswtTask();
  EXPECT_EQ(Work().end_countdown, 30);
  // The countdown starts at 30 and loses one per frame, so 29 frames leave it at 1 and the task
  // alive; the thirtieth frame ends it.
  Frames(29);
  EXPECT_TRUE(TaskAlive());
  Frame();
  EXPECT_FALSE(TaskAlive());
}

TEST_F(GswtTest, AnEndCountdownOfOneEndsTheTaskNextUpdateAndZeroNever) {
  Frame();
  // Zero means that no end is armed. The countdown must stay at 0 over these frames, because a
  // step below zero or a test for "not above zero" would break a task that is simply running.
  Work().end_countdown = 0;
  Frames(5);
  EXPECT_TRUE(TaskAlive());
  EXPECT_EQ(Work().end_countdown, 0);
  Work().end_countdown = 1;
  Frame();
  EXPECT_FALSE(TaskAlive());
}

TEST_F(GswtTest, TheIntroTrackFollowsThePlayerTypeAndTheSecondTrackItsLength) {
  struct Case {
    int32_t type;
    uint32_t intro;
  };
  // Types 0 and 2 have intros of their own. Types 1 and 7 show that other values, between and
  // above them, share the third track.
  const Case cases[] = {{0, kIntroTypeA}, {2, kIntroTypeB}, {1, kIntroOther}, {7, kIntroOther}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Restart();
    // The recorded music is cleared after the restart, so the counts of 1 and 2 slots belong to
    // this row alone.
    korvend::test::ResetMusic();
    SetPlayer(0, c.type, 0);
    // Counting the update that starts the intro as 1.
    const int32_t second_in_update = std::max(audio::QueryStreamPosition(static_cast<int32_t>(c.intro)), 1);
    ASSERT_GT(second_in_update, 1) << "the intro is in the stream index";
    for (int32_t update = 1; update < second_in_update; ++update) {
      Frame();
      // An assertion is used here so that a wrong track stops the test at the first bad update
      // instead of reporting one failure per frame.
      ASSERT_EQ(korvend::test::LastStartedStream(), static_cast<int32_t>(c.intro)) << update;
    }
    Frame();
    EXPECT_EQ(korvend::test::LastStartedStream(), static_cast<int32_t>(kSecondTrack));
    EXPECT_EQ(korvend::test::SoundSlotsInUse(), 2u) << "the intro and the second, once each";
    Frames(3);
    EXPECT_EQ(korvend::test::SoundSlotsInUse(), 2u) << "no way back";
  }
}

TEST_F(GswtTest, TheChoiceFlipsOnlyWhileItsObjectIdles) {
  // The second argument of Frame is the choice press. It has no effect here because this frame
  // still takes the object from state 0 to the idle state 1.
  Frame(false, true);  // the set-up frame: the object is created in state 0
  EXPECT_EQ(Work().choice, 0u);
  EXPECT_EQ(Work().slots[kGswtChoiceSlot].state, 1);

  Frame(false, true);
  EXPECT_EQ(Work().choice, 1u);
  EXPECT_EQ(SoundCount(kChoiceCue), 1u);
  EXPECT_EQ(Work().slots[kGswtChoiceSlot].state, 2) << "the change range plays";

  Frame(false, true);
  EXPECT_EQ(Work().choice, 1u) << "a press during the change range is ignored";
  // The cap of 40 frames keeps the test from hanging if state 2 is never left; the assertion after
  // the loop then fails.
  int frames = 0;
  while (Work().slots[kGswtChoiceSlot].state == 2 && frames < 40) {
    Frame();
    ++frames;
  }
  ASSERT_EQ(Work().slots[kGswtChoiceSlot].state, 0);
  Frame(false, true);
  EXPECT_EQ(Work().choice, 1u) << "a press while the object is set up again is ignored";
  EXPECT_EQ(Work().slots[kGswtChoiceSlot].state, 1);
  // Still one cue after four presses, so the ignored ones make no sound either.
  EXPECT_EQ(SoundCount(kChoiceCue), 1u);
}

TEST_F(GswtTest, TheExitReleasesEverythingTheTaskHeldAndKeepsTheChoice) {
  const korvend::test::TestSlotBank bank;
  korvend::test::CreateKeyedActivitiesNow();
  Frame();
  EXPECT_EQ(object_pool::GetParamSetOverride(), 28);
  // Set-up leaves a request of 0x400 in slot 2 and the exit leaves one of 0x200 in slot 0, so
  // looking at different slots tells the two apart.
  EXPECT_EQ(bank->slots[2].requested_size, 0x400);
  EXPECT_EQ(figures::gDrawPassSwitches->selection_scene_byte, 1);
  EXPECT_NE(tasks::FindLiveTask(effects::kEffectManagerTaskId), tasks::TaskPtr());
  // Second references, so that the exit's releases only count down.
  draw::AssetSlotAt(kGswtAssetSlot).references = 2;
  scene::gSceneBankModule->slots[kGswtSceneBankSlot].references = 2;
  for (int32_t package : kGswtSpritePackages) {
    sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(package)).references = 2;
  }
  // By the end of these two frames figure 0 has an effect to be detached, and the press has
  // flipped the choice from 0 to 1, which makes the value written back by the exit visible.
  Frame(true);
  Frame(false, true);
  const uint32_t effect_a = Figure(0).effect_a;
  ASSERT_NE(effect_a, 0u);
  ASSERT_TRUE(figures::GetTask47EntryFlags(4).has_value()) << "the loading screen's board runs";
  // The task pass after the kill is what runs the exit handler, so the checks have to come after
  // it.
  tasks::KillTask(tasks::FindTaskByTag(kGswtTag));
  tasks::RunTaskPass();
  EXPECT_FALSE(TaskAlive());
  EXPECT_EQ(draw::AssetSlotAt(kGswtAssetSlot).references, 1);
  EXPECT_EQ(scene::gSceneBankModule->slots[kGswtSceneBankSlot].references, 1);
  for (int32_t package : kGswtSpritePackages) {
    EXPECT_EQ(sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(package)).references, 1) << package;
  }
  // The recorded calls are searched for a detach that names the effect handle read before the
  // kill, since the figure itself can no longer be asked.
  bool detached = false;  // before task 13, a child task, ended with the pool
  for (const effects::LinkedObjectCall& call : effects::GetLinkedObjectCalls()) {
    detached = detached || (call.kind == effects::LinkedObjectCall::Kind::kDetach && call.a == effect_a);
  }
  EXPECT_TRUE(detached);
  EXPECT_EQ(tasks::FindLiveTask(effects::kEffectManagerTaskId), tasks::TaskPtr()) << "child tasks end with it";
  EXPECT_EQ(GetGameByteH(), 1u) << "the flipped choice";
  EXPECT_EQ(object_pool::GetParamSetOverride(), std::nullopt);
  EXPECT_EQ(bank->slots[0].requested_size, 0x200);
  EXPECT_EQ(figures::gDrawPassSwitches->selection_scene_byte, 0);
  EXPECT_FALSE(figures::GetTask47EntryFlags(4).has_value()) << "marked by the exit and ended in the same pass";
  // The exit took back only one of the two references planted above, so the remaining one is
  // cleared here to keep later tests from seeing these packages in use.
  for (int32_t package : kGswtSpritePackages) {
    sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(package)).references = 0;
  }
}

TEST_F(GswtTest, TheChoiceStartsFromTheGameByte) {
  // The byte is written before the set-up frame, which copies it into the choice. The press then
  // takes 1 back to 0, the opposite direction to the other choice tests.
  SetGameByteH(1);
  Frame();
  EXPECT_EQ(Work().choice, 1u);
  Frame(false, true);
  EXPECT_EQ(Work().choice, 0u);
}

}  // namespace
}  // namespace korvend::flow::test
