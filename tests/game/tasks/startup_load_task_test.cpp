// The start-up load task frame by frame: its states, the countdown, the
// loads it starts and polls, the music cue, the skip, its exit and its draw.

#include "startup_load_fixture.h"

#include "game/audio/sound_banks.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_player_task.h"
#include "tests/support/music_slots.h"
#include "game/controllers/controller_state.h"
#include "game/core/float_truncation.h"
#include "game/core/localized_text.h"
#include "game/core/system_state.h"
#include "game/data/load_request.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layers.h"
#include "game/figures/draw_pass_switches.h"
#include "game/models/model_package_data.h"
#include "game/models/sprite_batch_data.h"
#include "game/nodes/node_data.h"
#include "game/figures/image_constants_figure_data.h"
#include "game/figures/rig_data/sprite_rig_data.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/collision/collision_block.h"
#include "game/screen_effects/screen_effect_pack.h"
#include "game/scene/scene_bank.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_startup.h"
#include "game/tasks/input_map.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_state.h"
#include "game/text/text_font.h"
#include "game/text/text_map.h"
#include "game/text/text_measure.h"
#include "game/text/text_style.h"
#include "generated/default/guest_string.h"
#include "platform/xapi/physical_memory.h"

#include <functional>

namespace korvend::tasks::test {
namespace {

// The twelve sprite packages the task holds. The shared-load test walks this list twice: after
// state 1 each must be loading, and after ReleaseStartupLoads none may still be held. Package 1 is
// deliberately not in it, so the same test can show that nothing extra is taken.
constexpr int32_t kPackages[] = {39, 42, 24, 21, 22, 20, 36, 4, 3, 5, 10, 15};

class StartupLoadTaskTest : public StartupLoadFixture {
 protected:
  // Bank 8 (with its two models) and asset slot 10 already loaded and
  // held by someone else, so the task's acquisitions find them ready. After
  // the task's init, whose draw services start clears both modules.
  void PreloadOwnBanks() {
    // The bank is marked as held once and loaded by writing its record, so no loader work is
    // needed. The task's own acquisition then raises the count from 1 to 2, and its exit must
    // bring it back to 1. The asset slot gets its one reference through the real acquire call, and
    // clearing `loading` completes it.
    InstallStartupBank();
    scene::SceneDataBank& bank = scene::gSceneBankModule->slots[kStartupSceneBank];
    bank.references = 1;
    bank.state = 0;
    draw::AcquireAssetSlot(kStartupImageBank);
    draw::AssetSlotAt(kStartupImageBank).loading = 0;
  }

  // Through states 0 and 1: the task waits in state 2 when this returns.
  void RunToSharedLoads() {
    // The order matters: starting the draw services clears the scene and asset modules, so a
    // preload made before Start would be lost. Start already takes one step off the countdown N,
    // so N - 1 of these passes bring it to 0 and the last one runs states 0 and 1 together. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    Start();
    FinishDrawServiceLoads();
    PreloadOwnBanks();
    for (int i = 0; i < kStartupFirstCountdown; ++i) Pass();
    ASSERT_EQ(Work().state, kStartupWaitLoads);
  }

  // Writes the first pad's record directly. `pressed` is what the skip test sets and `held` is
  // what the music cue tests set. The tests count on the values staying until the next call, so a
  // press that should end needs a Press(0, 0).
  static void Press(uint32_t pressed, uint32_t held) {
    core::ControllerState& pad = gInputMap->controllers.controllers[0];
    pad.connected = 1;
    pad.pressed = pressed;
    pad.buttons = held;
  }

  // Each start of the one-shot stream takes a free sound slot.
  static uint32_t MusicStarts() { return korvend::test::SoundSlotsInUse(); }
};

// Takes the slow path, with bank 8 not preloaded, so that states 0 and 1 are seen one at a time.
// With a countdown of N the task has N - 1 left after Start, the loop brings it to 0, and only the
// pass after that acquires the banks.
TEST_F(StartupLoadTaskTest, StateZeroWaitsFiveEndOfFrameStepsThenTakesItsOwnLoads) {
  Start();
  EXPECT_EQ(Work().countdown, kStartupFirstCountdown - 1) << "init, then the first update's end-of-frame step";
  EXPECT_EQ(AreStartupAssetsReady(), 0u) << "the draw services' loads were only just started";
  FinishDrawServiceLoads();
  EXPECT_EQ(AreStartupAssetsReady(), 1u);
  for (int i = 1; i < kStartupFirstCountdown; ++i) Pass();
  EXPECT_EQ(Work().state, kStartupWaitAssets);
  EXPECT_EQ(Work().countdown, 0);
  EXPECT_EQ(scene::gSceneBankModule->slots[kStartupSceneBank].references, 0);
  // Cleared by hand so that the 1s checked after the next pass can only come from that pass.
  for (uint32_t pass : {3u, 8u, 9u}) figures::SetBrmvFlagByte(pass, 0);  // as the boot leaves them

  Pass();
  EXPECT_EQ(Work().state, kStartupWaitScene) << "bank 8 is loading";
  EXPECT_EQ(scene::gSceneBankModule->slots[kStartupSceneBank].references, 1);
  EXPECT_EQ(draw::AssetSlotAt(kStartupImageBank).references, 1);
  for (uint32_t pass : {3u, 8u, 9u}) EXPECT_EQ(figures::gDrawPassSwitches->pass_enabled[pass], 1) << pass;

  Pass();
  EXPECT_EQ(Work().state, kStartupWaitScene) << "still loading";
  // Both of the task's own loads have to end before state 1 can go on; the pass before this one
  // shows it staying put.
  FinishOwnLoads();
  Pass();
  EXPECT_EQ(Work().state, kStartupWaitLoads);
}

// The preloaded bank lets state 0 fall through to state 1 in a single pass. Every load is then
// checked while still in flight, mostly by its request being busy and by the path it asks for,
// since nothing here completes a load.
TEST_F(StartupLoadTaskTest, StatesZeroAndOneRunInOneFrameAndStartEverySharedLoad) {
  RunToSharedLoads();
  const scene::SceneObject& object = *GuestRecord<scene::SceneObject>(scene::GetSceneObject(Scene()));
  // The model id carries the bank in its upper half: 0x80000 is 8 << 16, model 0 of bank 8. The
  // region cases use 0x80001 for the bank's second model.
  EXPECT_EQ(object.model_id, 0x80000u);
  ASSERT_TRUE(object.node);
  EXPECT_EQ(ReadGuestString(object.node->name), "load_screen");

  EXPECT_EQ(IsTaskAlive(18), 1u) << "the sound player's task";
  EXPECT_EQ(audio::IsSoundPlayerLoading(), 1u) << "the cue banks and the sound data file";
  EXPECT_TRUE(data::IsLoadRequestBusy(text::gTextMapRecord.address() + offsetof(text::TextMapRecord, request)));
  EXPECT_TRUE(data::IsLoadRequestBusy(core::gTextLoadRequest.address()));
  EXPECT_EQ(sprites::IsSpriteNameDirectoryLoading(), 1u);
  for (int32_t package : kPackages) EXPECT_EQ(sprites::IsSpritePackageLoading(package), 1u) << package;
  EXPECT_EQ(sprites::IsSpritePackageHeld(1), 0u) << "only the twelve";
  EXPECT_EQ(*models::gModelPackageLoaded, 0) << "the acquisition clears it";
  EXPECT_EQ(nodes::IsNodeDataLoaded(), 0) << "until the loader's completion";
  EXPECT_EQ(ReadGuestString(data::LoadRequestAt(nodes::NodeLoadRequest.address()).path), "stage\\node.bin");
  const uint32_t group7 = collision::GroupLoadRequest(collision::kResidentCollisionGroup);
  EXPECT_EQ(collision::GroupAt(collision::kResidentCollisionGroup).references, 1);
  EXPECT_TRUE(data::IsLoadRequestBusy(group7)) << "the resident collision group";
  EXPECT_EQ(ReadGuestString(data::LoadRequestAt(group7).path), "collision\\group07.col");
  EXPECT_EQ(models::IsSpriteBatchDataLoading(), 1u) << "the sprite-animation file";
  EXPECT_EQ(ReadGuestString(data::LoadRequestAt(models::gSpriteAnimTable.address() + 16).path), "model\\sprite.anm");
  EXPECT_EQ(figures::IsSpriteRigDataLoading(), 1u) << "the figure data files";
  EXPECT_TRUE(data::IsLoadRequestBusy(figures::kRigAnimRequestAddress));
  EXPECT_EQ(ReadGuestString(data::LoadRequestAt(figures::kRigAnimRequestAddress).path), "rig\\anim00.bin");
  EXPECT_EQ(ReadGuestString(data::LoadRequestAt(figures::kRigDescRequestAddress).path), "rig\\desc.bin");
  // The field holds the address of a request that the next line reads through, so a zero must stop
  // the test here.
  ASSERT_NE(figures::RigShared().name_request, 0u);
  EXPECT_EQ(ReadGuestString(data::LoadRequestAt(figures::RigShared().name_request).path), "rig\\anim.dir");
  const uint32_t effect_pack = screen_effects::gScreenEffectPackRequest.address();
  EXPECT_TRUE(data::IsLoadRequestBusy(effect_pack)) << "the screen effects' texture pack";
  EXPECT_EQ(ReadGuestString(data::LoadRequestAt(effect_pack).path), "effect\\screen.txp");
  EXPECT_EQ(screen_effects::PollScreenEffectPackLoad(), 0u);

  // Releases everything while the loads are still running, so it also covers giving up a load
  // halfway and not just dropping finished data.
  ReleaseStartupLoads();
  for (int32_t package : kPackages) EXPECT_EQ(sprites::IsSpritePackageHeld(package), 0u) << package;
  EXPECT_EQ(models::IsSpriteBatchDataLoading(), 0u) << "the sprite-animation load cancelled";
  EXPECT_EQ(*models::gModelPackageLoaded, 0) << "released";
}

// One region class with the model, the start time and the cue time it must lead to. Both times are
// on the scene object's own clock, so class 1, which starts at 10 with its cue at 40, reaches the
// cue after 30 steps, while class 2 needs 40 from 0.
struct RegionCase {
  uint32_t region;
  uint32_t model;
  float start;  // where the chosen first animation begins
  float cue;
};
void PrintTo(const RegionCase& c, std::ostream* os) { *os << "region class " << c.region; }

class StartupRegionTest : public StartupLoadTaskTest, public ::testing::WithParamInterface<RegionCase> {};

// The region class has to be set before the run, because the model and the first animation are
// already chosen when state 2 is reached. B is held from the beginning, as the cue starts the
// music only with a button down. The loop stops one step short of the cue: for a cue of 30 it
// leaves the time at 29, where no stream may have started, and one more pass reaches 30 and starts
// it.
TEST_P(StartupRegionTest, ClassChoosesModelFirstAnimationAndCueTime) {
  const RegionCase& c = GetParam();
  // Puts the alternative first label at 10 instead of 0, so the two choices can be told apart by
  // the object's start time. Class 1 is the one case that takes the alternative.
  DefineAnimation(100.0f, 10.0f);
  core::gSystemState->region_class = c.region;
  Press(0, core::PadB);
  RunToSharedLoads();
  const scene::SceneObject& object = *GuestRecord<scene::SceneObject>(scene::GetSceneObject(Scene()));
  EXPECT_EQ(object.model_id, c.model);
  EXPECT_EQ(float(object.start), c.start);
  while (scene::GetSceneObjectTime(Scene()) + 1.0f < c.cue) Pass();
  EXPECT_EQ(MusicStarts(), 0u);
  Pass();
  EXPECT_EQ(scene::GetSceneObjectTime(Scene()), c.cue);
  EXPECT_EQ(MusicStarts(), 1u);
  EXPECT_EQ(korvend::test::LastStartedStream(), kStartupMusicTrack);
}

INSTANTIATE_TEST_SUITE_P(Classes, StartupRegionTest,
                         ::testing::Values(RegionCase{0, 0x80000, 0, 30}, RegionCase{1, 0x80001, 10, 40},
                                           RegionCase{2, 0x80001, 0, 40}));

// Replays the cue four times with different buttons held. A or B starts the music, X or nothing
// does not, yet the cue counts as handled in all four rounds, so a late press changes nothing.
TEST_F(StartupLoadTaskTest, MusicCueIsCheckedOnceOnly) {
  struct Case {
    uint32_t held;
    uint32_t starts;
  };
  DefineAnimation(100.0f);
  RunToSharedLoads();
  for (const Case& c : {Case{0, 0}, Case{core::PadB, 1}, Case{core::PadA, 1}, Case{core::PadX, 0}}) {
    SCOPED_TRACE(c.held);
    // Each round replays the cue on the live task from a time before it.
    Work().cue_handled = 0;
    // Two steps before the cue: the first pass moves the time to one step before it, which must
    // leave the cue unhandled, and the second lands on it.
    scene::SetSceneObjectTime(Scene(), kStartupCueTime.value() - 2.0f);
    Press(0, 0);
    Pass();
    EXPECT_EQ(Work().cue_handled, 0);
    // Slots taken in earlier rounds may still be in use, so each round compares with the count at
    // its own start.
    const uint32_t before = MusicStarts();
    Press(0, c.held);
    Pass();
    EXPECT_EQ(Work().cue_handled, 1);
    EXPECT_EQ(MusicStarts() - before, c.starts);
    Press(0, core::PadA | core::PadB);
    Pass();
    EXPECT_EQ(MusicStarts() - before, c.starts) << "no second look at the buttons";
  }
}

// One load the task waits for. `hold(true)` puts just that load back into its unfinished form and
// `hold(false)` completes it again. `early` tells whether waiting for it also skips the countdown
// step at the end of the frame.
struct HoldCase {
  const char* label;
  bool early;  // the frame ends before its end-of-frame step
  std::function<void(bool on)> hold;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.label; }

class StartupPollTest : public StartupLoadTaskTest, public ::testing::WithParamInterface<HoldCase> {};

// Finishes all shared loads, then holds a single one, so that a poll the task forgot would let it
// move on and fail the test. The hold has to come before the animation ends, or the task could
// reach the outro inside the loop. Once the animation is done, the held load is what keeps state
// 2, and releasing it must give state 3's outro on the very next pass.
TEST_P(StartupPollTest, EachPollHoldsTheTask) {
  DefineAnimation(2.0f);
  RunToSharedLoads();
  FinishSharedLoads();
  GetParam().hold(true);
  for (int i = 0; i < 10 && !scene::IsSceneObjectAnimationDone(Scene()); ++i) Pass();
  const int32_t countdown = Work().countdown;
  // With more than one step left, the single step taken below cannot run the countdown out.
  ASSERT_GT(countdown, 1);
  Pass();
  EXPECT_EQ(Work().state, kStartupWaitLoads);
  // Early polls leave the count alone, so 50 stays 50; the later ones let the end-of-frame step
  // run, so 50 becomes 49.
  EXPECT_EQ(Work().countdown, GetParam().early ? countdown : countdown - 1);

  GetParam().hold(false);
  Pass();
  EXPECT_EQ(Work().state, kStartupOutro);
}

// Changes only the request's state word: open reads as busy and idle as finished. No file is read
// in either direction.
void HoldRequest(uint32_t request, bool on) {
  data::LoadRequestAt(request).state = on ? data::kLoadOpen : data::kLoadIdle;
}

// The first four entries stop the frame before its countdown step, the other nine do not. A new
// poll in the task needs an entry here, with `early` set according to which side of that step it
// falls on.
const HoldCase kHolds[] = {
    {"screen effect pack", true,
     [](bool on) { HoldRequest(screen_effects::gScreenEffectPackRequest.address(), on); }},
    {"text map", true, [](bool on) { text::gTextMapRecord->parsed = on ? 0 : 1; }},
    {"model registry", true,
     [](bool on) {
       *models::gModelPackageLoaded = 0;
       // The loaded flag stays 0 on release too, so the idle request by itself has to be enough
       // for the task to go on.
       HoldRequest(models::gModelPackageRequest.address(), on);
     }},
    {"node data", true, [](bool on) { *nodes::gNodeDataReady = on ? 0 : 1; }},
    {"text table", false,
     [](bool on) {
       // Static because the hold and the release are separate calls: the first remembers the real
       // address and the second puts it back. Releasing without an earlier hold would write 0 and
       // leave the table missing.
       static uint32_t table = 0;
       if (on) table = *core::gTextTable;
       *core::gTextTable = on ? 0u : table;
     }},
    {"scene bank 2", false, [](bool on) { scene::gSceneBankModule->slots[2].state = on ? 1 : 0; }},
    {"sound player", false,
     [](bool on) { audio::gSoundPlayer->banks[1].pending = on ? 1 : 0; }},
    {"sprite directory", false,
     [](bool on) { HoldRequest(sprites::gSpritePackageHeader->directory_request, on); }},
    {"figure animation file", false,
     [](bool on) {
       // Kept across the two calls for the same reason as the text table, as the poll looks at the
       // file's address and not at a request.
       static uint32_t file = 0;
       if (on) file = figures::RigShared().anim_file;
       figures::RigShared().anim_file = on ? 0u : file;
     }},
    {"figure name directory", false, [](bool on) { HoldRequest(figures::RigShared().name_request, on); }},
    {"collision group 7", false,
     [](bool on) { HoldRequest(collision::GroupLoadRequest(collision::kResidentCollisionGroup), on); }},
    {"last sprite package", false, [](bool on) { sprites::gSpritePackageSlots->slots[15].loaded = on ? 0 : 1; }},
    {"sprite batch data", false, [](bool on) { models::gSpriteAnimTable->loading = on ? 1 : 0; }},
};

INSTANTIATE_TEST_SUITE_P(Loads, StartupPollTest, ::testing::ValuesIn(kHolds));

// Uses a short two-step animation to reach the outro quickly, then presses Start once before the
// skip window and once inside it. The second half follows the task's end over several passes,
// because the kill, the exit and the release of its references do not fall in the same one.
TEST_F(StartupLoadTaskTest, StartCutsTheHoldOnlyInsideTheSkipWindow) {
  DefineAnimation(2.0f);
  RunToSharedLoads();
  FinishSharedLoads();
  for (int i = 0; i < 100 && Work().state != kStartupOutro; ++i) Pass();
  ASSERT_EQ(Work().state, kStartupOutro);
  // The window is scaled by the frame factor in the same units as the countdown, so the two can be
  // compared directly.
  const int32_t window = ScaleByFrameFactorToInt(kStartupSkipWindow.value());
  ASSERT_GE(Work().countdown, window) << "the hold begins outside the window";

  Press(core::PadStart, 0);
  Pass();
  EXPECT_EQ(Work().state, kStartupOutro) << "before the window";
  // The early press has to be taken back first. Left set, it would end the hold as soon as the
  // countdown entered the window, and the loop below would not show that Start is needed. The loop
  // leaves the countdown at window - 1 if it falls by one a pass.
  Press(0, 0);
  while (Work().countdown >= window) Pass();
  Press(core::PadStart, 0);
  Pass();
  EXPECT_EQ(Work().state, kStartupEnd) << "inside the window, in the same frame";
  EXPECT_EQ(IsTaskAlive(kStartupLoadTaskId), 1u) << "killed at the next update";

  // The task's own update kills it in this pass, so it no longer counts as alive, but its exit has
  // not run: the bank still has 2 references, the preload's and the task's. The next pass removes
  // the task and brings that to 1.
  Pass();
  EXPECT_EQ(IsTaskAlive(kStartupLoadTaskId), 0u);
  EXPECT_EQ(scene::gSceneBankModule->slots[kStartupSceneBank].references, 2) << "the exit runs when the task is removed";
  Pass();
  EXPECT_EQ(FindTaskWorkArea(kStartupLoadTaskId), 0u);
  EXPECT_EQ(scene::gSceneBankModule->slots[kStartupSceneBank].references, 1) << "the preload's own reference";
  EXPECT_EQ(draw::AssetSlotAt(kStartupImageBank).references, 1);
  EXPECT_EQ(sprites::IsSpritePackageHeld(39), 1u) << "the shared loads stay";
}

// The banks are held once by someone else and the task dies before its countdown allows it to
// acquire them. An exit that released them regardless of the state would take the counts from 1 to
// 0 and unload data another owner is using.
TEST_F(StartupLoadTaskTest, KilledInStateZeroTheTaskDropsNoReferenceItNeverTook) {
  Start();
  FinishDrawServiceLoads();
  PreloadOwnBanks();
  KillTask(FindTaskById(kStartupLoadTaskId));
  Pass();
  EXPECT_EQ(FindTaskWorkArea(kStartupLoadTaskId), 0u);
  EXPECT_EQ(scene::gSceneBankModule->slots[kStartupSceneBank].references, 1) << "the other holder's";
  EXPECT_EQ(draw::AssetSlotAt(kStartupImageBank).references, 1);
}

// No button is pressed, so only the countdown can end the outro, and it must have reached exactly
// 0. The limit of 1000 passes turns a task that hangs into a failed check instead of an endless
// loop.
TEST_F(StartupLoadTaskTest, OutroEndsOnItsOwnWhenTheHoldRunsOut) {
  DefineAnimation(2.0f);
  RunToSharedLoads();
  FinishSharedLoads();
  int passes = 0;
  while (Work().state != kStartupEnd && passes < 1000) {
    Pass();
    ++passes;
  }
  EXPECT_EQ(Work().state, kStartupEnd);
  EXPECT_EQ(Work().countdown, 0);
}

// Forces a state number the task does not have. The animation still advances by one step, and as
// its 100 steps are not over, the 3 written to the countdown is replaced by the full hold time
// before the end-of-frame step takes one off.
TEST_F(StartupLoadTaskTest, StateOutsideTheRangeOnlyStepsAndDrawsNothing) {
  DefineAnimation(100.0f);
  RunToSharedLoads();
  Work().state = 7;
  Work().countdown = 3;
  const float time = scene::GetSceneObjectTime(Scene());
  Pass();
  EXPECT_EQ(Work().state, 7);
  EXPECT_EQ(scene::GetSceneObjectTime(Scene()), time + 1.0f) << "the animation step comes first for any s0 > 0";
  EXPECT_EQ(Work().countdown, ScaleByFrameFactorToInt(kStartupHoldTime.value()) - 1);
  // The layer's count is read just before the draw, so the check holds whatever earlier passes
  // left in it.
  const uint32_t backdrop = draw::DrawLayerAt(int32_t(kStartupBackdropLayer.value()))->count;
  DrawPass();
  EXPECT_EQ(draw::DrawLayerAt(int32_t(kStartupBackdropLayer.value()))->count, backdrop) << "nothing drawn";
}

// Input and expected output of one draw: the two locators' places and the second one's alpha curve
// value, then the whole-pixel corners and the alpha byte they must turn into.
struct DrawCase {
  const char* label;
  float ax, ay, bx, by, b16;
  int32_t xa, ya, xb, yb;
  uint32_t alpha;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.label; }

class StartupDrawTest : public StartupLoadTaskTest, public ::testing::WithParamInterface<DrawCase> {};

// Rebuilds the expected text box from the corners in the case. The locators have to be defined
// before the run, which installs bank 8 with them.
TEST_P(StartupDrawTest, MessageIsCentredBetweenTheLocators) {
  const DrawCase& c = GetParam();
  DefineAnimation(100.0f);
  DefineLocators(c.ax, c.ay, c.bx, c.by, c.b16);
  RunToSharedLoads();
  FinishSharedLoads();
  DrawPass();

  // A copy, taken before the font selection and the measuring below can touch the current draw
  // state, so the checks see what the task's draw left behind.
  const text::DrawState state = text::CurrentDrawState();
  text::DrawSelectFont(5);
  float height = 0.0f;
  text::MeasureWrappedText(GuestPtr<char>(core::GetLocalizedText(kStartupMessageId)), &height,
                           float(int64_t{c.xb} - c.xa));
  ASSERT_GT(height, 0.0f) << "the message has a height to centre";
  // Centres the measured height between the corners and truncates. From 0 to 360 with a height of
  // 40.5 the top is 180 - 20.25 = 159.75, so 159. The bottom is worked out from that truncated
  // top, 199.5 and so 199, which makes the box 40 high.
  const int32_t top = core::TruncateSaturating<int32_t>(float(c.ya) + float(int64_t{c.yb} - c.ya) * 0.5f - height * 0.5f);
  const int32_t bottom = core::TruncateSaturating<int32_t>(float(top) + height);
  EXPECT_EQ(float(state.box_x), float(c.xa));
  EXPECT_EQ(float(state.box_y), float(top));
  EXPECT_EQ(float(state.box_width), float(int64_t{c.xb} - c.xa));
  EXPECT_EQ(float(state.box_height), float(int64_t{bottom} - top));
  // The alpha sits in the top byte with the colour bytes at zero: 127 gives 0x7F000000.
  EXPECT_EQ(uint32_t(state.colour), c.alpha << 24) << "black with the alpha, left set";
}

// The first case fixes the rounding as adding 0.5 and then cutting towards zero: -10.6 becomes
// -10.1 and so -10, where a floor would give -11; 50.5 gives 51 and 250.49 gives 250. Its alpha is
// 0.5 * 255 = 127.5, cut to 127. The last case needs the curve clamped to 1 before it is scaled,
// or 1e30 would not end as 255.
INSTANTIATE_TEST_SUITE_P(
    Parts, StartupDrawTest,
    ::testing::Values(DrawCase{"snapped half up", -10.6f, 50.5f, 300.4f, 250.49f, 0.5f, -10, 51, 300, 250, 127},
                      DrawCase{"opaque", 0.0f, 0.0f, 640.0f, 360.0f, 1.0f, 0, 0, 640, 360, 255},
                      DrawCase{"curve alpha held to one", 10.0f, 20.0f, 110.0f, 120.0f, 1e30f, 10, 20, 110, 120, 0xFF}));

// Walks the draw through its two conditions in turn: with the assets still loading and then with
// them ready in state 0 it must add nothing, and only after state 1 has set up the scene does the
// backdrop appear.
TEST_F(StartupLoadTaskTest, DrawWaitsForTheAssetsAndStateOne) {
  const int32_t backdrop = int32_t(kStartupBackdropLayer.value());
  Start();
  DrawPass();
  EXPECT_EQ(draw::DrawLayerAt(backdrop)->count, 0u) << "assets still loading";
  FinishDrawServiceLoads();
  DrawPass();
  EXPECT_EQ(draw::DrawLayerAt(backdrop)->count, 0u) << "state 0";

  for (int i = 1; i < kStartupFirstCountdown; ++i) Pass();
  PreloadOwnBanks();
  Pass();
  // A marker colour. Drawing the message would overwrite it, so finding it unchanged shows the
  // text was skipped, as no locators were defined.
  text::CurrentDrawState().colour = 0x12345678u;
  DrawPass();
  EXPECT_EQ(draw::DrawLayerAt(backdrop)->count, 1u) << "the white backdrop";
  EXPECT_EQ(float(Object().mirror), 1.0f) << "the scene object is drawn";
  EXPECT_EQ(uint32_t(text::CurrentDrawState().colour), 0x12345678u) << "no locator parts: no message";
}

}  // namespace
}  // namespace korvend::tasks::test
