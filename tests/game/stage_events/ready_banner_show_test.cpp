// The ready phase, the stage banner and the result show, update by update
// on the demo data's models: the event menu's shortcuts, the intro-elapsed
// flag against the model's own end, the banner's nodes, sound and unlocks
// by stage, and the result show's waits.

#include "tests/game/stage_events/stage_event_show_fixture.h"

#include "game/app_modes/app_mode_record.h"
#include "game/core/service_manager.h"
#include "game/core/service_object.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/settings/settings_block.h"
#include "game/stage_events/image_constants_stage_event_show.h"
#include "game/stage_events/ready_banner_show.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/choice_prompt.h"
#include "game/ui/choice_prompt_calls.h"
#include "game/ui/pause_menu.h"
#include "tests/support/cue_requests.h"

namespace korvend::stage_events::test {
namespace {

// Steps the ready phase, the banner and the result show one update per call and reads the outcome
// from the shared stage event status, the bound models and the recorded sounds. A test asks for
// the banner or the result show by writing 1 to its state field. The banner then goes 1, 2 and
// back to 0, while the result show goes 1, 2, 3 and stays at 3. The banner tests run in
// application mode 7, and the result show tests first build a service manager, because they judge
// the menus by the services listed there.
class ReadyShowTest : public StageEventShowFixture {};

TEST_F(ReadyShowTest, TheEventMenuEndsTheReadyPhaseInItsFirstUpdateWithoutAModel) {
  *ui::gFrontEndMode = 3;
  // The 7 reappears in progress.completed below, so the skipped ready phase still hands this value
  // on to the status.
  flow::SetGameValueC(7);
  EXPECT_EQ(RunStageReady(Status()), 1u);
  EXPECT_TRUE(Flag(StageEventFlag::IntroElapsed));
  EXPECT_EQ(S().progress.completed, 7);
  EXPECT_FALSE(*Intro());
  EXPECT_TRUE(Sounds().empty());
}

// The update in which the flag appears and the one in which the model has
// ended, for a duration shorter and one longer than the model.
TEST_F(ReadyShowTest, TheIntroElapsesOneUpdateAfterItsTimeWhateverTheModelDoes) {
  struct Case {
    float seconds;
    int elapsed_at;  // 0: never before the end
  };
  // The duration is shared by the whole process, so the authored value is kept and written back
  // after the loop. A fatal ASSERT inside the loop would leave before that write, hence EXPECT
  // throughout.
  const float authored = *kStageReadyDuration;
  // At sixty updates a second, 1 second is 60 updates and the flag is expected at update 62. Ten
  // seconds would take about 600, and the model ends first, so the flag never appears.
  for (const Case c : {Case{1.0f, 62}, Case{10.0f, 0}}) {
    SCOPED_TRACE(c.seconds);
    // Called by hand so that the second case does not start with the first one's objects. The
    // framework calls it once more after the test, so TearDown has to stand repeated calls.
    TearDown();
    ResetStageEventStatus();
    korvend::test::ResetCueRequests();
    *kStageReadyDuration = c.seconds;
    int elapsed_at = 0;
    int ended_at = 0;
    // The limit of 400 turns a model that never ends into a failed check instead of a hang. The
    // flag is read after the update has returned, so one raised in the last update still counts.
    for (int update = 1; update <= 400 && ended_at == 0; ++update) {
      if (RunStageReady(Status()) == 1) ended_at = update;
      if (elapsed_at == 0 && Flag(StageEventFlag::IntroElapsed)) elapsed_at = update;
      if (update == 1) {
        EXPECT_EQ(BoundModel(Intro()), kStageReadyModel);
      }
    }
    EXPECT_EQ(elapsed_at, c.elapsed_at);
    EXPECT_GT(ended_at, 100) << "the model plays its own length";
    EXPECT_EQ(Sounds(), std::vector<uint32_t>{kStageReadySound});
    EXPECT_TRUE(*Intro()) << "the intro object stays for the ending's use";
  }
  *kStageReadyDuration = authored;
}

TEST_F(ReadyShowTest, AnotherStepEndsNothing) {
  // The ready phase does not act on step 5: it returns 0 and creates nothing, rather than
  // reporting itself finished.
  S().mode_step = 5;
  EXPECT_EQ(RunStageReady(Status()), 0u);
  EXPECT_FALSE(*Intro());
  EXPECT_FALSE(Flag(StageEventFlag::IntroElapsed));
}

// Whether the banner node named by text `name` is shown.
bool NodeShown(scene::SceneHandlePtr banner, uint32_t name) {
  // The name leads to the address of a node's description, but the hidden flag is kept in the
  // object's own node. The loop below therefore looks for the node that points back at this
  // description.
  const uint32_t desc = scene::FindSceneObjectNode(banner, name);
  EXPECT_NE(desc, 0u);
  // Goes through the handle to the object, so a model must already be bound; the banner test
  // asserts that before it calls this.
  const scene::SceneObject& object = **banner;
  for (int32_t i = 0; i < object.node_count; ++i) {
    const scene::SceneNode& node = object.node_buffer[static_cast<uint32_t>(i)];
    if (node.desc.address() == desc) return (node.flags & scene::kSceneNodeHidden) == 0;
  }
  ADD_FAILURE() << "no scene node for the name";
  return false;
}

// The unlock counters count only in the main game (application mode 7,
// front-end mode 0).
class BannerTest : public StageEventShowFixture {
 protected:
  void SetUp() override {
    StageEventShowFixture::SetUp();
    app_modes::gAppModeRecord->current_mode = 7;
  }
  void TearDown() override {
    app_modes::gAppModeRecord->current_mode = 0;
    StageEventShowFixture::TearDown();
  }
};

TEST_F(BannerTest, ARequestShowsTheFixedNodesAndTheStagesOwnWithItsSoundAndUnlocks) {
  struct Case {
    int32_t stage;
    uint32_t mask;
    bool sound;
    uint32_t unlock_counts;
  };
  // Stages 0 and 3 each show their own node. Stages 6, 14, 40 and -1 match none of the six, so
  // just the two fixed nodes remain. Masks 3 and 2 count one unlock and play no sound; mask 3 has
  // two bits set and still counts once.
  for (const Case c : {Case{0, 0, true, 0}, Case{3, 4, true, 0}, Case{6, 3, false, 1}, Case{14, 2, false, 1},
                       Case{40, 0, true, 0}, Case{-1, 0, true, 0}}) {
    SCOPED_TRACE(c.stage);
    scene::DestroySceneObject(Banner());
    korvend::test::ResetCueRequests();
    flow::SetStageNumber(c.stage);
    flow::gGameState->mask_word = c.mask;
    // Cleared per case, so the expected count is this request's alone and not a running total.
    settings::GetGameOptions()->counters[1] = 0u;
    S().banner_state = 1;
    RunStageEventBanner(Status());
    EXPECT_EQ(S().banner_state, 2);
    ASSERT_EQ(BoundModel(Banner()), kStageBannerModel);
    EXPECT_TRUE(NodeShown(Banner(), ShowTextAt(kBannerFixedNodes, 0)));
    EXPECT_TRUE(NodeShown(Banner(), ShowTextAt(kBannerFixedNodes, 1)));
    for (size_t s = 0; s < 6; ++s) {
      EXPECT_EQ(NodeShown(Banner(), ShowTextAt(kBannerStageNodeTexts, s)), static_cast<int32_t>(s) == c.stage) << s;
    }
    EXPECT_EQ(Sounds(), c.sound ? std::vector<uint32_t>{kStageBannerSound} : std::vector<uint32_t>{});
    EXPECT_EQ(settings::GetGameOptions()->counters[1], c.unlock_counts);
  }
}

TEST_F(BannerTest, TheBannerPlaysToItsEndAndARequestWhilePlayingStartsItAgain) {
  S().banner_state = 1;
  RunStageEventBanner(Status());
  for (int i = 0; i < 50; ++i) RunStageEventBanner(Status());
  const float halfway = scene::GetSceneObjectTime(Banner());
  // The state is 2 here, with the banner playing for 51 updates. Writing 1 over it is a new
  // request, which the next update honours without waiting for the end.
  S().banner_state = 1;
  RunStageEventBanner(Status());
  EXPECT_LT(scene::GetSceneObjectTime(Banner()), halfway) << "set up again from the start";
  EXPECT_EQ(Sounds().size(), 2u);
  int updates = 0;
  while (S().banner_state != 0 && updates < 400) {
    RunStageEventBanner(Status());
    ++updates;
  }
  EXPECT_EQ(S().banner_state, 0);
  EXPECT_FALSE(*Banner());
  // Counted from the restart, so the second showing runs on for its own length instead of the
  // remainder of the first.
  EXPECT_GT(updates, 150);
}

class ResultShowTest : public StageEventShowFixture {
 protected:
  void SetUp() override {
    StageEventShowFixture::SetUp();
    *core::gServiceManagerRefs = 0;
    *core::gServiceManager = GuestPtr<core::ServiceManager>();
    core::CreateServiceManager();
    ui::StartControllerService();
  }
  void TearDown() override {
    // Runs after every test of this class, including those in which the menu never opened, so no
    // prompt is left for the next one.
    ui::ChoicePromptStop();
    StageEventShowFixture::TearDown();
  }
  static bool MenuOpen() { return core::IsServiceListed(ui::gChoicePrompt.address()); }
};

TEST_F(ResultShowTest, OutsideTheEventMenuTheShowEndsWithItsActivity) {
  S().result_show_state = 1;
  RunStageEventResultShow(Status());
  EXPECT_EQ(S().result_show_state, 2);
  EXPECT_EQ(figures::GetTask47EntryFlags(0), figures::kTask47EntryInUse);
  // The two times are converted to frames separately and then added. Converting their sum could
  // round differently and put the expected pass count off by one.
  const int lifetime = tasks::ScaleByFrameFactorToInt(figures::kStageResultDelayTime->get()) +
                       tasks::ScaleByFrameFactorToInt(figures::kStageResultDisplayTime->get());
  int passes = 0;
  while (S().result_show_state == 2 && passes < 2 * lifetime) {
    // The activity advances before the show looks at it, so its end is seen in the same pass. The
    // other order would notice it one pass later and break the exact count.
    tasks::RunTaskPass();
    ++passes;
    RunStageEventResultShow(Status());
  }
  EXPECT_EQ(passes, lifetime) << "the stage result's lifetime, then done";
  EXPECT_EQ(S().result_show_state, 3);
  EXPECT_FALSE(Flag(StageEventFlag::Fading));
  EXPECT_FALSE(MenuOpen());
  EXPECT_TRUE(core::IsServiceListed(ui::gPauseMenu.address()));
  RunStageEventResultShow(Status());
  EXPECT_EQ(S().result_show_state, 3) << "done stays done";
}

TEST_F(ResultShowTest, TheEventMenuWaitsForTheObjectiveSlotsThenOpens) {
  *ui::gFrontEndMode = 3;
  S().result_show_state = 1;
  RunStageEventResultShow(Status());
  // Ends the result activity without playing out its lifetime, which leaves the objective slot as
  // the one thing the show still waits for.
  figures::MarkTask47Entry(0);
  // An objective under way (phase 10) in a slot of task 8; kind 5 has no
  // installer, so the slot keeps what the test gives it.
  ASSERT_EQ(objectives::CreateObjectiveSlotTask(0), 1u);
  const int32_t slot = objectives::StartObjectiveSlot(0x50000, 0.0f);
  ASSERT_GE(slot, 0);
  objectives::GetObjectiveSlot(slot)->phase = 10;
  for (int i = 0; i < 5; ++i) RunStageEventResultShow(Status());
  EXPECT_EQ(S().result_show_state, 2) << "never done while a slot is active";
  EXPECT_TRUE(Flag(StageEventFlag::Fading));
  EXPECT_FALSE(MenuOpen());
  // Phase 10 held the show back, phase 9 no longer does, and a single update is then enough to
  // finish and open the menu.
  objectives::GetObjectiveSlot(slot)->phase = 9;
  RunStageEventResultShow(Status());
  EXPECT_EQ(S().result_show_state, 3);
  EXPECT_TRUE(MenuOpen());
  // The controller's service is asked to stop; the service manager's next
  // pass takes it through its finish.
  EXPECT_EQ(GuestRecord<core::ServiceObject>(ui::gPauseMenu.address())->requested_state.get(),
            core::kServiceRequestStop);
}

TEST_F(ResultShowTest, AFixedRowOrARewindSkipsTheMenu) {
  *ui::gFrontEndMode = 3;
  flow::SetGameValueC(5);
  S().result_show_state = 1;
  RunStageEventResultShow(Status());
  figures::MarkTask47Entry(0);
  RunStageEventResultShow(Status());
  EXPECT_EQ(S().result_show_state, 3);
  EXPECT_FALSE(Flag(StageEventFlag::Fading));
  EXPECT_FALSE(MenuOpen());

  // Entry 0 was marked above, so the activities are made afresh. Otherwise the empty entry checked
  // below would not prove that the rewind started nothing.
  korvend::test::CreateKeyedActivitiesNow();
  flow::SetGameValueC(0);
  S().result_show_state = 1;
  S().rewind_request = 1;
  // With a rewind requested the show goes from 1 to 3 in one update and never waits in state 2.
  RunStageEventResultShow(Status());
  EXPECT_EQ(S().result_show_state, 3);
  EXPECT_FALSE(figures::GetTask47EntryFlags(0).has_value()) << "no activity started";
  EXPECT_TRUE(core::IsServiceListed(ui::gPauseMenu.address()));
}

}  // namespace
}  // namespace korvend::stage_events::test
