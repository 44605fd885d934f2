/*
 * Drives the overlay effect task through its operations, its update and its draw, on a task set up
 * anew for each test. A start leaves a request in the task's work; later updates carry the phase
 * through opening, showing and closing back to idle, and the draw depends on the phase reached.
 * The game state's mask word is shared by all of them and can block starts, music and drawing, so
 * it is cleared around each test. Tests that need the model install a scene bank first, since the
 * opening and closing waits come from its animations.
 */
#include "game/camera/effects/image_constants_overlay.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/effects/overlay_effect_task.h"

#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_part_table.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_init.h"
#include "game/text/draw_state.h"
#include "game/text/text_font.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/draw/draw_layer_fixture.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/demo_sequence_models.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#include <optional>

namespace korvend::camera {
namespace {

// Listed ids with the shapes the tables use: one line, one break, three
// breaks; a warning that outranks the rest; an id with a music cue.
constexpr int32_t kOneLine = 0x55003200;
constexpr int32_t kTwoLines = 0x55003203;
constexpr int32_t kFourLines = 0x55003204;
constexpr int32_t kWarning = 0x55004300;
constexpr int32_t kMusic = 0x55014307;
// Absent from the id table: it has no text, priority 0 and no music, but a direct start still
// accepts it.
constexpr int32_t kUnlisted = 0x12345678;

class OverlayEffectTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    tasks::InitFrameTimer();
    flow::gGameState->mask_word = 0u;
    korvend::test::ResetCueRequests();
    music_.emplace();
    ASSERT_EQ(CreateOverlayEffectTask(0), 1u);
    // The address is valid only while the task exists; after the tasks are destroyed, work_ must
    // not be used.
    work_ = tasks::FindTaskWorkArea(kOverlayEffectTaskId);
    // Called directly, as the tests step the task by hand instead of running the frame driver.
    OverlayEffectInit(work_);
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    flow::gGameState->mask_word = 0u;
    music_.reset();
  }
  OverlayEffectWork& Work() const { return *GuestRecord<OverlayEffectWork>(work_); }
  void Update() const { OverlayEffectUpdate(work_); }
  // Updates until the phase is `phase`; the number of updates, or -1.
  int UpdateUntil(int32_t phase, int limit = 1000) const {
    // Updates before it looks, so a phase already reached is not counted as 0 updates. A phase
    // that is entered and left within one update is never seen.
    for (int i = 1; i <= limit; ++i) {
      Update();
      if (Work().phase == phase) return i;
    }
    return -1;
  }
  static std::vector<uint32_t> Sounds() {
    std::vector<uint32_t> cues;
    for (uint32_t played : korvend::test::PlayedCues()) cues.push_back(played);
    return cues;
  }
  // Each music start takes a free sound slot.
  static size_t MusicCalls() { return korvend::test::SoundSlotsInUse(); }

  GuestThreadContext thread_;
  std::optional<korvend::test::MusicSlots> music_;
  uint32_t work_ = 0;
};

TEST_F(OverlayEffectTest, TablesListEveryIdOnceWithTextsEndingInside) {
  std::set<int32_t> seen;
  const auto& ids = *OverlayEffectIds;
  // The table has one entry more than the count, and that entry closes it with -1.
  EXPECT_EQ(ids[kOverlayEffectCount], -1);
  for (size_t i = 0; i < kOverlayEffectCount; ++i) {
    EXPECT_TRUE(seen.insert(ids[i]).second) << std::hex << ids[i];
    // The top byte names the family: 0x55003200 gives 0x55. The cast to unsigned keeps the shift
    // from spreading a sign bit.
    const uint32_t family = static_cast<uint32_t>(int32_t{ids[i]}) >> 24;
    EXPECT_TRUE(family == 0x55u || family == 0x53u || family == 0x4Du) << i;
    EXPECT_EQ(FindOverlayEffectIndex(ids[i]), static_cast<int32_t>(i));
    for (const auto* table : {&*OverlayTextsA, &*OverlayTextsB}) {
      const OverlayText& text = (*table)[i];
      // The terminator must lie inside the fixed-size entry, or reading the text as a string would
      // run into the next one.
      EXPECT_NE(std::memchr(text.data(), 0, text.size()), nullptr) << i;
      EXPECT_NE(text[0], '\0') << i;
    }
  }
  EXPECT_EQ(FindOverlayEffectIndex(kUnlisted), -1);
  // -1 stands in the table as its end mark, yet it must not be found as an effect.
  EXPECT_EQ(FindOverlayEffectIndex(-1), -1);
}

TEST_F(OverlayEffectTest, PriorityRefusesLowerAndEqualReplaces) {
  ASSERT_GT(GetOverlayPriority(kWarning), GetOverlayPriority(kOneLine));
  ASSERT_EQ(StartOverlayEffect(kWarning), 1u);
  EXPECT_EQ(StartOverlayEffect(kOneLine), 0u);
  EXPECT_EQ(GetOverlayEffectId(), kWarning);
  // A different id of the same priority, so that the replacement can be seen in the current id.
  const int32_t equal = 0x5500430C;
  ASSERT_EQ(GetOverlayPriority(equal), GetOverlayPriority(kWarning));
  EXPECT_EQ(StartOverlayEffect(equal), 1u);
  EXPECT_EQ(GetOverlayEffectId(), equal);
  EXPECT_EQ(GetOverlayPriority(kUnlisted), 0u);
  EXPECT_EQ(HasOverlayMusic(kUnlisted), 0u);
}

TEST_F(OverlayEffectTest, MaskBitZeroBlocksOnlyTheNormalStart) {
  // Bit 0 makes the normal start refuse and leave nothing active; the direct start does not look
  // at it.
  flow::gGameState->mask_word = 1u;
  EXPECT_EQ(StartOverlayEffect(kOneLine), 0u);
  EXPECT_EQ(IsOverlayEffectActive(-1), 0u);
  EXPECT_EQ(StartOverlayEffectDirect(kOneLine, 5), 1u);
  EXPECT_EQ(IsOverlayEffectActive(kOneLine), 1u);
}

TEST_F(OverlayEffectTest, ActiveFromTheRequestAndIdleAfterCancel) {
  EXPECT_EQ(GetOverlayEffectId(), -1);
  ASSERT_EQ(StartOverlayEffect(kOneLine), 1u);
  // Already active before the first update, on the strength of the request alone. -1 asks about
  // any effect, an id about that one.
  EXPECT_EQ(IsOverlayEffectActive(-1), 1u);
  EXPECT_EQ(IsOverlayEffectActive(kOneLine), 1u);
  EXPECT_EQ(IsOverlayEffectActive(kTwoLines), 0u);
  // The mask keeps bits 25 to 30, so the comparison also shows that no other flag in that range is
  // set by a start.
  EXPECT_EQ(Work().flags & 0x7E000000u, kOverlayStartRequested | kOverlayNormalStart | kOverlayShowModel |
                                            kOverlayPlaySound);
  // Takes the request up, so that the cancel meets a running presentation and not just a waiting
  // request.
  Update();
  EXPECT_EQ(CancelOverlayEffect(), 1u);
  EXPECT_EQ(GetOverlayEffectId(), -1);
  EXPECT_EQ(IsOverlayEffectActive(-1), 0u);
}

TEST_F(OverlayEffectTest, NormalTimelineWithoutModelRunsTheStreamCountdown) {
  ASSERT_EQ(StartOverlayEffect(kOneLine), 1u);
  // Has to follow the start, which sets the show-model flag itself.
  ASSERT_EQ(SetOverlayShowModel(0), 1u);
  flow::gGameState->mask_word = 2u;  // music allowed
  Update();  // 10, then 11 passes at once without a model
  EXPECT_EQ(Work().phase, kOverlayShowing);
  EXPECT_EQ(MusicCalls(), 1u);
  EXPECT_EQ(Sounds(), (std::vector<uint32_t>{65665}));
  // A code outside the stream index is one time unit long.
  const int32_t countdown = std::max(audio::QueryStreamPosition(kOneLine), tasks::ScaleByFrameFactorToInt(*math::kOne)) + tasks::ScaleByFrameFactorToInt(*math::kCentringFactor);
  // The stream's length, raised to at least one scaled time unit, plus a second scaled term for
  // this timeline.
  EXPECT_EQ(Work().countdown, countdown);
  // Each update takes one off the countdown, so the close comes after exactly that many updates.
  EXPECT_EQ(UpdateUntil(kOverlayClose), countdown);
  Update();  // 30 then 31 pass in one update each without a model
  EXPECT_EQ(Work().phase, kOverlayIdle);
  // Without a model the close plays no cue, and the list still holds the single shown cue.
  EXPECT_EQ(Sounds(), (std::vector<uint32_t>{65665}));
}

// With the model the opening waits for its open animation and the close for
// its close animation; the group follows the text's line breaks.
TEST_F(OverlayEffectTest, TimelineWithModelWaitsForTheOpenAndCloseAnimations) {
  // The bank module is global, so it is zeroed and constructed again to drop what an earlier test
  // left in it.
  std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
  scene::ConstructSceneBankModuleGlobal();
  test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);  // the demo data's bank 2 with the overlay model
  for (const auto& [id, group] : {std::pair{kOneLine, "msg_single"}, std::pair{kTwoLines, "msg_multi"}}) {
    SCOPED_TRACE(group);
    // The cue list is compared as a whole at the end of each pass, so it must start empty.
    korvend::test::ResetCueRequests();
    ASSERT_EQ(StartOverlayEffectDirect(id, 5), 1u);
    ASSERT_EQ(SetOverlayShowModel(1), 1u);
    Update();
    EXPECT_EQ(Work().phase, kOverlayOpening) << "the open animation runs";
    EXPECT_EQ(test::SelectedSceneNodeName(GuestPtrTo(&Work().object)), group);
    const int opening = UpdateUntil(kOverlayShowing);
    EXPECT_GT(opening, 1) << "held while the open animation runs";
    // The wait may last no longer than the animation's end in scaled frames, plus one update to
    // notice it.
    EXPECT_LE(opening, tasks::ScaleByFrameFactorToInt(tools::kDemoOverlayOpenEnd) + 1);
    EXPECT_GT(UpdateUntil(kOverlayClosing), 0);
    // Holds for the two-line id as well, which opened on the other group: the close switches back.
    EXPECT_EQ(test::SelectedSceneNodeName(GuestPtrTo(&Work().object)), "msg_single") << "the close runs on the single group";
    const int closing = UpdateUntil(kOverlayIdle);
    EXPECT_GT(closing, 1) << "held while the close animation runs";
    EXPECT_EQ(Sounds(), (std::vector<uint32_t>{65663, 65665, 65664})) << "the open, shown and close cues";
  }
}

TEST_F(OverlayEffectTest, ShortStreamGivesOneTimeUnitAndMusicCueOnlyHoldsPhase40) {
  ASSERT_EQ(HasOverlayMusic(kMusic), 1u);
  ASSERT_EQ(StartOverlayEffect(kMusic), 1u);
  EXPECT_NE(Work().flags & kOverlayHasMusic, 0u);
  Update();
  EXPECT_EQ(Work().phase, kOverlayMusicOnly);
  // The same floor of one time unit as in the normal timeline, but without the extra term added
  // there.
  const int32_t countdown = std::max(audio::QueryStreamPosition(kMusic), tasks::ScaleByFrameFactorToInt(*math::kOne));
  EXPECT_EQ(Work().countdown, countdown) << "the stream's length, at least one time unit";
  EXPECT_EQ(MusicCalls(), 0u) << "mask bit 1 clear: no music";
  EXPECT_TRUE(Sounds().empty());
  // The music-only phase goes straight to idle, with no text shown and no close in between.
  EXPECT_EQ(UpdateUntil(kOverlayIdle), countdown);
}

TEST_F(OverlayEffectTest, DirectStartEndsAfterItsDurationOrNever) {
  // Zero and negative durations both mean no end, and the 200 updates below stand for never. With
  // 5 the close comes on update 6, because the timer has to exceed the duration.
  for (int32_t duration : {0, -1, 5}) {
    SCOPED_TRACE(duration);
    ASSERT_EQ(StartOverlayEffectDirect(kOneLine, duration), 1u);
    // Without the model the first update reaches the showing phase, so no opening time enters the
    // count.
    SetOverlayShowModel(0);
    EXPECT_EQ(Work().flags & kOverlayNormalStart, 0u);
    Update();
    EXPECT_EQ(Work().phase, kOverlayShowing);
    EXPECT_EQ(MusicCalls(), 0u);
    const int updates = UpdateUntil(kOverlayClose, 200);
    if (duration > 0) {
      EXPECT_EQ(updates, duration + 1);  // until the timer passes the duration
    } else {
      EXPECT_EQ(updates, -1);
    }
    CancelOverlayEffect();
  }
}

TEST_F(OverlayEffectTest, LineBreaksAreCountedAndCappedAtTwo) {
  struct Case {
    int32_t id;
    int32_t breaks;
  };
  // The four-line text has three breaks and is reported as 2; the unlisted id has no text to count
  // in and gives 0.
  for (const Case& c : {Case{kOneLine, 0}, Case{kTwoLines, 1}, Case{kFourLines, 2}, Case{kUnlisted, 0}}) {
    ASSERT_EQ(StartOverlayEffectDirect(c.id, 3), 1u);
    SetOverlayShowModel(0);
    // The breaks are counted when an update takes up the request, not by the start itself.
    Update();
    EXPECT_EQ(Work().line_breaks, c.breaks) << std::hex << c.id;
  }
  // Relies on the unlisted id being the last case, which leaves it as the current effect.
  EXPECT_EQ(OverlayEffectText(Work()), 0u) << "an unlisted effect has no text";
}

TEST_F(OverlayEffectTest, TextVariantSelectsTheSecondTable) {
  ASSERT_EQ(StartOverlayEffectDirect(kOneLine, 3), 1u);
  Update();
  // Entry 0 is used because the one-line id is the first in the tables.
  EXPECT_EQ(std::string(GuestRecord<const char>(OverlayEffectText(Work()))), (*OverlayTextsA)[0].data());
  // The variant is read at each lookup, so the switch takes effect on the running effect without a
  // new start.
  Work().text_variant = 1u;
  EXPECT_EQ(std::string(GuestRecord<const char>(OverlayEffectText(Work()))), (*OverlayTextsB)[0].data());
}

TEST_F(OverlayEffectTest, SwitchesAndFloatsSetTheirBits) {
  ASSERT_EQ(StartOverlayEffect(kOneLine), 1u);
  EXPECT_EQ(SetOverlaySound(0), 1u);
  EXPECT_EQ(Work().flags & kOverlayPlaySound, 0u);
  EXPECT_EQ(SetOverlayEffectFloats(3.0f, -4.0f), 1u);
  EXPECT_NE(Work().flags & kOverlayFloatsSet, 0u);
  EXPECT_FLOAT_EQ(Work().param_b, -4.0f);
  // The same id has equal priority, so it is accepted over itself and starts again from cleared
  // values.
  ASSERT_EQ(StartOverlayEffect(kOneLine), 1u);
  EXPECT_EQ(Work().flags & kOverlayFloatsSet, 0u) << "a start clears the floats' bit";
  EXPECT_FLOAT_EQ(Work().param_a, 0.0f);
}

TEST_F(OverlayEffectTest, RandomStartsPickAmongTheirIds) {
  const std::set<int32_t> three = {kOneLine, kTwoLines, kFourLines};
  std::set<int32_t> picked;
  // With even odds, the chance that 64 draws miss one of the three ids is about 3 * (2/3)^64, or
  // 1.6e-11, so the full set below is a fair demand.
  for (int i = 0; i < 64; ++i) {
    // A start is refused while an effect of higher priority is active, so each draw begins from
    // idle.
    CancelOverlayEffect();
    ASSERT_EQ(StartOverlayEffectRandomB(kOneLine, kTwoLines, kFourLines), 1u);
    EXPECT_EQ(three.count(GetOverlayEffectId()), 1u);
    picked.insert(GetOverlayEffectId());
  }
  EXPECT_EQ(picked, three);
  CancelOverlayEffect();
  EXPECT_EQ(StartOverlayEffectRandomA(kOneLine, kTwoLines), 1u);
  CancelOverlayEffect();
  EXPECT_EQ(StartOverlayEffectRandomC(kOneLine, kTwoLines, kFourLines, kWarning), 1u);
}

TEST_F(OverlayEffectTest, DrawPlacesTheTextOnlyInPhase20AndNotWhileTheMaskBlocksIt) {
  draw::ConstructDrawLayerEntryPool(draw::test::Pool());
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  text::DrawInit();
  // A duration of 0 keeps the effect in its showing phase through all the cases.
  ASSERT_EQ(StartOverlayEffectDirect(kOneLine, 0), 1u);
  SetOverlayShowModel(0);
  struct Case {
    uint32_t mask;
    bool update;  // into phase 20 first
    bool placed;
  };
  // The order matters. The first case draws before any update has taken up the request; the second
  // one's update brings the task into phase 20, so from then on only the mask decides. Bit 0 and
  // bit 1 each block the text on their own.
  for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, false}, Case{0, true, true}}) {
    flow::gGameState->mask_word = c.mask;
    if (c.update) Update();
    // A marker value that a placed text overwrites; finding it unchanged after the draw means that
    // nothing was placed.
    text::CurrentDrawState().line_start_x = -12345.0f;
    OverlayEffectDraw(work_);
    EXPECT_EQ(text::CurrentDrawState().line_start_x != -12345.0f, c.placed) << "mask " << c.mask;
  }
  EXPECT_STREQ(text::CurrentDrawState().narrow_text, (*OverlayTextsA)[0].data()) << "the effect's text is drawn";
}

// The demo model's plate carries the text: once drawn, the model records its
// two text parts, and the text is centred between them instead of standing
// at the fallback pen.
TEST_F(OverlayEffectTest, DrawnModelPlacesTheTextBetweenItsTwoTextParts) {
  std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
  scene::ConstructSceneBankModuleGlobal();
  test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  math::ConstructMatrixStack();
  draw::ConstructDrawLayerEntryPool(draw::test::Pool());
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  text::DrawInit();
  ASSERT_EQ(StartOverlayEffectDirect(kTwoLines, 0), 1u);
  // The text is placed only in the showing phase, so the opening animation has to run out before
  // the draw.
  ASSERT_GT(UpdateUntil(kOverlayShowing), 0);
  OverlayEffectDraw(work_);
  const scene::SceneHandlePtr handle = GuestPtrTo(&Work().object);
  // Looked up only after the draw, since drawing the model is what records the parts.
  const uint32_t a = scene::FindSceneObjectPart(handle, OverlayTextPartA.address());
  const uint32_t b = scene::FindSceneObjectPart(handle, OverlayTextPartB.address());
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  // Index 1 is the y of each part. With a middle of 100 and a cell height of 20, the two lines
  // start at 80.
  const float middle = (GuestRecord<be_f32>(a)[1] + GuestRecord<be_f32>(b)[1]) / 2.0f;
  EXPECT_FLOAT_EQ(text::CurrentDrawState().line_start_y, middle - text::DrawGetCellHeight())
      << "two lines start a whole line above the parts' middle";
}

// Draw items queued by one draw of the task on fresh layers.
size_t ItemsOfOneDraw(uint32_t work) {
  // Both are built again on every call, so the count covers this one draw and does not add up over
  // calls.
  draw::ConstructDrawLayerEntryPool(draw::test::Pool());
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  OverlayEffectDraw(work);
  return draw::test::QueuedCount();
}

// The demo plate is queued only while its text shows: not while the open
// begins, not through the close nor after it; a cancelled presentation and
// an unlisted effect leave no plate either.
TEST_F(OverlayEffectTest, ThePlateIsDrawnOnlyWhileItHoldsItsText) {
  std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
  scene::ConstructSceneBankModuleGlobal();
  test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  math::ConstructMatrixStack();
  text::DrawInit();
  ASSERT_EQ(StartOverlayEffectDirect(kTwoLines, 5), 1u);
  Update();
  ASSERT_EQ(Work().phase, kOverlayOpening);
  EXPECT_EQ(ItemsOfOneDraw(work_), 0u) << "the open begins without the plate";
  ASSERT_GT(UpdateUntil(kOverlayShowing), 0);
  EXPECT_GT(ItemsOfOneDraw(work_), 0u) << "the plate under the text";
  ASSERT_GT(UpdateUntil(kOverlayClosing), 0);
  size_t closing_frames = 0;
  // Draws before each update, so that every frame of the close is checked, the first included.
  while (Work().phase == kOverlayClosing) {
    EXPECT_EQ(ItemsOfOneDraw(work_), 0u) << "close frame " << closing_frames;
    ++closing_frames;
    Update();
  }
  // Guards the loop above: a close that ended at once would pass its checks without testing
  // anything.
  EXPECT_GT(closing_frames, 2u);
  EXPECT_EQ(ItemsOfOneDraw(work_), 0u) << "the closed presentation";

  ASSERT_EQ(StartOverlayEffectDirect(kTwoLines, 0), 1u);
  ASSERT_GT(UpdateUntil(kOverlayShowing), 0);
  // No update follows the cancel, so the plate must be gone from the very next draw.
  ASSERT_EQ(CancelOverlayEffect(), 1u);
  EXPECT_EQ(ItemsOfOneDraw(work_), 0u) << "the cancelled presentation";

  ASSERT_EQ(StartOverlayEffectDirect(kUnlisted, 0), 1u);
  // The unlisted effect goes through the same phases as a listed one; what keeps the plate away is
  // the missing text.
  ASSERT_GT(UpdateUntil(kOverlayShowing), 0);
  EXPECT_EQ(ItemsOfOneDraw(work_), 0u) << "an unlisted effect has no text to hold";
}

TEST_F(OverlayEffectTest, EveryOperationAnswersNothingWithoutTheTask) {
  // Each operation looks the task up for itself and answers 0 when it is gone. The id query
  // answers -1, the same as for an idle task. Update and draw are left out, as they take the work
  // address, which no longer holds.
  tasks::DestroyAllTasks();
  EXPECT_EQ(StartOverlayEffect(kOneLine), 0u);
  EXPECT_EQ(StartOverlayEffectRandomA(kOneLine, kTwoLines), 0u);
  EXPECT_EQ(StartOverlayEffectRandomB(kOneLine, kTwoLines, kFourLines), 0u);
  EXPECT_EQ(StartOverlayEffectRandomC(kOneLine, kTwoLines, kFourLines, kWarning), 0u);
  EXPECT_EQ(StartOverlayEffectDirect(kOneLine, 1), 0u);
  EXPECT_EQ(CancelOverlayEffect(), 0u);
  EXPECT_EQ(IsOverlayEffectActive(-1), 0u);
  EXPECT_EQ(GetOverlayEffectId(), -1);
  EXPECT_EQ(SetOverlayShowModel(1), 0u);
  EXPECT_EQ(SetOverlaySound(1), 0u);
  EXPECT_EQ(SetOverlayEffectFloats(1.0f, 1.0f), 0u);
}

}  // namespace
}  // namespace korvend::camera
