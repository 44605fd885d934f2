// What task 42 shows, frame by frame over the demo folder's bank 2: the
// chain counter, the level lamps, the score overlay and the score markers.

#include "game/collision/transform_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/math/matrix_stack.h"
#include "game/scene/scene_object.h"
#include "game/score/chain_display.h"
#include "game/score/chain_timer.h"
#include "game/score/image_constants_score.h"
#include "game/score/level_lamps.h"
#include "game/score/player_scores.h"
#include "game/score/score_markers.h"
#include "game/score/score_overlay.h"
#include "tests/game/score/score_fixture.h"
#include "tests/support/collision_groups.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/demo_score_models.h"
#include "tools/scene_package_writer.h"
#include "tests/support/cue_requests.h"

#include <string>
#include <vector>

namespace korvend::score::test {
namespace {

class ScoreDisplaysTest : public ScoreFixture {
 protected:
  void SetUp() override {
    ScoreFixture::SetUp();
    // The stack is built before the tests create and draw scene objects, whose models come from
    // the demo bank installed next.
    math::ConstructMatrixStack();
    banks_.Install(2, tools::DemoSceneBanks()[2].second);
  }
  // One hit of the current player's chain.
  static void Hit() { UpdateScoreBoardEntry(-1, 0); }
  void Chain() { UpdateChainCounterDisplay(GuestPtrTo(&Entry(0))); }
  void Lamps() { UpdateLevelLamps(GuestPtrTo(&Entry(0))); }
  // Inside the class this method hides the enum of the same name, which is why the tests write
  // score::ChainObject for the type.
  scene::SceneHandlePtr ChainObject(ChainObject which) { return GuestPtrTo(&Entry(0).chain_objects[which]); }
  scene::SceneHandlePtr Lamp(int k) { return GuestPtrTo(&Entry(0).lamps[k].object); }
  // The chain display running with `count` shown.
  void ShowChain(uint32_t count) {
    // Sets the count directly, so a test can start at any number without that many hits. The
    // display must be idle when this is called, since the two frames below step it from idle to
    // running. The full timer keeps the digits from fading.
    Record(0).chain_count = count;
    Record(0).chain_timer = *kChainTime;
    Chain();  // idle -> create
    Chain();  // create, running
    ASSERT_EQ(Entry(0).chain_state.get(), kChainRunning);
    ASSERT_EQ(Entry(0).shown_chain_count.get(), count);
    // Drops the cues that jumping to `count` may have raised, so a test sees only those of its own
    // steps.
    korvend::test::ResetCueRequests();
    korvend::test::ResetCueRequests();
  }
  // Frames until the lamp's state is `state` (at most `limit`); their number.
  int LampFramesUntil(int k, int32_t state, int limit = 200) {
    // Returns `limit` when the state is never reached, so a caller has to compare the result or
    // check the state afterwards.
    int n = 0;
    while (Entry(0).lamps[k].state != state && n < limit) {
      Lamps();
      ++n;
    }
    return n;
  }

  korvend::test::InstalledSceneBanks banks_;
};

TEST_F(ScoreDisplaysTest, TheChainShowsFromTheSecondHitWithoutAMilestone) {
  Hit();
  Chain();
  EXPECT_EQ(Entry(0).chain_state.get(), kChainIdle) << "one hit shows nothing";
  Hit();
  // The first frame leaves idle and the second builds the objects and shows the count. A later hit
  // needs a single frame, as the third one below shows.
  Chain();
  Chain();
  EXPECT_EQ(Entry(0).shown_chain_count.get(), 2u);
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(ChainObject(kChainPlate)), "ch_base");
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(ChainObject(kChainOnes)), "ch_dig1");
  Hit();
  Chain();
  EXPECT_EQ(Entry(0).shown_chain_count.get(), 3u);
  EXPECT_TRUE(korvend::test::PlayedCues().empty()) << "no milestone below 10";
}

TEST_F(ScoreDisplaysTest, MilestonesPlayOnceForEachThresholdCrossed) {
  struct Step {
    uint32_t count;
    uint32_t cue;  // 0: none
  };
  // A threshold counts when the count passes it, even if that number is never shown: going from 9
  // to 11 plays the cue of 10. Moving from 80 to 85 crosses nothing and is silent, and so is
  // reaching 70.
  const std::vector<std::vector<Step>> runs = {
      {{9, 0}, {11, 0x10044}},
      {{79, 0}, {80, 0x100EF}, {85, 0}, {100, 0x100EF}, {120, 0x100EF}},
      {{998, 0}, {999, 0x100EF}},
      {{10, 0x10044}, {19, 0}, {20, 0x10045}, {30, 0x1004A}, {40, 0x10040}, {50, 0x10048}, {60, 0x10043}, {70, 0}},
  };
  for (const std::vector<Step>& run : runs) {
    // Starts one below the first step, so that step is a real change. The last run starts at 9 and
    // its first step to 10 crosses a threshold.
    ShowChain(run.front().count - 1);
    for (const Step& step : run) {
      SCOPED_TRACE(step.count);
      korvend::test::ResetCueRequests();
      korvend::test::ResetCueRequests();
      Record(0).chain_count = step.count;
      Chain();
      // The total is checked as well as the expected cue, so a second, different cue in the same
      // frame would fail the test.
      EXPECT_EQ(korvend::test::PlayedCues().size(), step.cue != 0 ? 1u : 0u);
      if (step.cue != 0) {
        EXPECT_EQ(Sounds(step.cue), 1u);
      }
    }
    scene::DestroySceneObject(ChainObject(kChainPlate));
    // The next ShowChain expects an idle display, so the state and the shown count are put back by
    // hand.
    Entry(0).chain_state = kChainIdle;
    Entry(0).shown_chain_count = 0;
  }
}

TEST_F(ScoreDisplaysTest, TheLayoutFollowsTheDigitsAndTheDigitsFadeWithTheTimer) {
  const float spacing = *kChainDigitSpacing;
  ShowChain(99);
  // The row of digits is centred on 0. Two digits stand half a spacing to either side, and with a
  // third digit the tens move to the middle.
  EXPECT_EQ(float{(*ChainObject(kChainTens))->position[0]}, -0.5f * spacing);
  EXPECT_EQ(float{(*ChainObject(kChainOnes))->position[0]}, 0.5f * spacing);
  Record(0).chain_count = 100;
  Chain();
  EXPECT_EQ(float{(*ChainObject(kChainHundreds))->position[0]}, -1.0f * spacing);
  EXPECT_EQ(float{(*ChainObject(kChainTens))->position[0]}, 0.0f);
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(ChainObject(kChainTens)), "ch_dig3") << "tier 3 from 40";
  Record(0).chain_timer = 0.5f * *kChainFadeThreshold;
  Chain();
  // Below the threshold the alpha is the timer times the fade factor, here taken at half the
  // threshold.
  EXPECT_FLOAT_EQ(scene::GetSceneObjectAlpha(ChainObject(kChainOnes)), 0.5f * *kChainFadeThreshold * *kChainFadeFactor);
  EXPECT_EQ(scene::GetSceneObjectAlpha(ChainObject(kChainPlate)), 1.0f) << "only the digits fade";
}

TEST_F(ScoreDisplaysTest, TheEndedChainPlaysItsEndShowingTheLastCountThenGoesIdle) {
  ShowChain(998);
  Hit();  // 999
  Hit();  // the 1,000th ends the chain
  // This frame has to run before the timer update, which sets the count to 0. Otherwise the
  // display would never have shown 999 and would end on 998.
  Chain();
  EXPECT_EQ(Sounds(0x100EF), 1u) << "the 999 milestone once";
  UpdateChainTimer(GuestPtrTo(&Entry(0)));
  ASSERT_EQ(Record(0).chain_count.get(), 0u);
  Chain();
  EXPECT_EQ(Entry(0).chain_state.get(), kChainEnd);
  Chain();
  EXPECT_EQ(Entry(0).chain_state.get(), kChainVanishing);
  EXPECT_EQ(Sounds(kChainEndCue), 1u);
  EXPECT_EQ(Entry(0).shown_chain_count.get(), 999u) << "the end shows the last count";
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(ChainObject(kChainResult)), "ch_res");
  int frames = 0;
  // The limit keeps a stuck animation from hanging the test, and the state check after the loop
  // then reports it.
  while (Entry(0).chain_state != kChainIdle && frames < 300) {
    Chain();
    ++frames;
  }
  EXPECT_EQ(Entry(0).chain_state.get(), kChainIdle);
  EXPECT_EQ(Entry(0).shown_chain_count.get(), 0u);
  EXPECT_FALSE(static_cast<bool>(*ChainObject(kChainPlate))) << "the objects are gone";
  EXPECT_FALSE(static_cast<bool>(*ChainObject(kChainResult)));
}

// The image ids every draw layer holds, layer by layer; the layers are emptied.
std::vector<uint32_t> DrawnImages() {
  std::vector<uint32_t> ids;
  for (int32_t n = 0; n < draw::kDrawLayerCount; ++n) {
    // Each layer is a ring that starts and ends at its head entry, so the walk stops on coming
    // back to the head, and an empty layer adds nothing.
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(n)->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel; e = e->next) ids.push_back(e->item.image_id);
  }
  // Emptying the layers makes each call report only what was drawn since the one before.
  draw::ResetDrawLayers();
  return ids;
}

TEST_F(ScoreDisplaysTest, TheCounterDrawsOnlyTheDigitsTheCountHasThenTakesTheSharedAlpha) {
  const auto drawn_alone = [this](score::ChainObject which) {
    scene::DrawSceneObject(ChainObject(which));
    return DrawnImages();
  };
  struct Case {
    uint32_t count;
    bool hundreds, tens;
  } const cases[] = {{5, false, false}, {45, false, true}, {100, true, true}, {999, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ShowChain(c.count);
    draw::ResetDrawLayers();
    std::vector<uint32_t> expected;
    // The expected list is built by drawing each object alone, in the order in which the counter
    // has to draw them. Digits the count lacks are left out, so 45 skips the hundreds.
    for (score::ChainObject which : {kChainResult, kChainPlate, kChainHundreds, kChainTens, kChainOnes, kChainFlash}) {
      if ((which == kChainHundreds && !c.hundreds) || (which == kChainTens && !c.tens)) continue;
      const std::vector<uint32_t> ids = drawn_alone(which);
      // The result object appears with the end animation and may draw nothing while the chain is
      // running. The other objects must draw something, or an empty list would match by accident.
      if (which != kChainResult) {
        ASSERT_FALSE(ids.empty()) << which;
      }
      expected.insert(expected.end(), ids.begin(), ids.end());
    }
    // Set only after the objects were drawn alone. The counter has to pass this factor on to the
    // objects as their alpha, and it goes back to 1 below before the next count.
    draw::gDrawAssetModule->shared_factor = 0.25f;
    DrawChainCounter(GuestPtrTo(&Entry(0)));
    EXPECT_EQ(DrawnImages(), expected);
    for (score::ChainObject which : {kChainFlash, kChainPlate, kChainHundreds, kChainTens, kChainOnes}) {
      EXPECT_EQ(scene::GetSceneObjectAlpha(ChainObject(which)), 0.25f) << which;
    }
    draw::gDrawAssetModule->shared_factor = 1.0f;
    for (score::ChainObject which : {kChainPlate, kChainHundreds, kChainTens, kChainOnes, kChainFlash}) {
      scene::DestroySceneObject(ChainObject(which));
    }
    Entry(0).chain_state = kChainIdle;
    Entry(0).shown_chain_count = 0;
  }
  ShowChain(45);
  draw::ResetDrawLayers();
  player::PlayerRecordAt(0)->display_level = 1;
  DrawChainCounter(GuestPtrTo(&Entry(0)));
  EXPECT_TRUE(DrawnImages().empty()) << "hidden by the count option";
  // Shows the counter again, so that the empty result below can only come from the shown count of
  // 0.
  player::PlayerRecordAt(0)->display_level = 0;
  Entry(0).shown_chain_count = 0;
  DrawChainCounter(GuestPtrTo(&Entry(0)));
  EXPECT_TRUE(DrawnImages().empty()) << "nothing while no count is shown";
}

// Each digit object shows the picture of its digit of the count, in every
// tier, while the count runs and through the end animation.
TEST_F(ScoreDisplaysTest, EachDigitObjectShowsItsDigitOfTheCount) {
  // An image id has the bank, 2, in its upper 16 bits and the picture's index in the lower ones.
  // The ten digits follow the stage icons.
  const auto digit_image = [](uint32_t d) { return 2u << 16 | (tools::kDemoScoreImages + tools::kDemoStageIconCount + d); };
  const auto shown = [this](score::ChainObject which) {
    scene::DrawSceneObject(ChainObject(which));
    return DrawnImages();
  };
  struct Case {
    uint32_t count;
    uint32_t hundreds, tens, ones;
  } const cases[] = {{7, 0, 0, 7}, {25, 0, 2, 5}, {308, 3, 0, 8}, {999, 9, 9, 9}};
  // The objects are drawn directly, so leading digits appear too: 7 expects 0, 0 and 7, although
  // DrawChainCounter would leave out the first two.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ShowChain(c.count);
    draw::ResetDrawLayers();
    for (const char* phase : {"running", "ending"}) {
      SCOPED_TRACE(phase);
      EXPECT_EQ(shown(kChainHundreds), std::vector<uint32_t>{digit_image(c.hundreds)});
      EXPECT_EQ(shown(kChainTens), std::vector<uint32_t>{digit_image(c.tens)});
      EXPECT_EQ(shown(kChainOnes), std::vector<uint32_t>{digit_image(c.ones)});
      if (Entry(0).chain_state == kChainVanishing) break;
      // With the record's count at 0 the display takes one frame to notice the end and one to
      // start the animation. The second pass then expects the digits of the old count, so they
      // must not come from the record any more.
      Record(0).chain_count = 0;
      Chain();  // the chain has ended
      Chain();  // its end animation starts
      ASSERT_EQ(Entry(0).chain_state.get(), kChainVanishing);
    }
    for (score::ChainObject which : {kChainPlate, kChainHundreds, kChainTens, kChainOnes, kChainFlash, kChainResult}) {
      scene::DestroySceneObject(ChainObject(which));
    }
    Entry(0).chain_state = kChainIdle;
    Entry(0).shown_chain_count = 0;
  }
}

TEST_F(ScoreDisplaysTest, LampsLightToTheLevelFlashAgainAndVanishWhenItFalls) {
  flow::SetGameLevelSetting(3);
  Lamps();
  // The level is the number of lamps that are on, so level 3 lights indexes 0 to 2. Their node
  // names count from 1.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Entry(0).lamps[k].state.get(), k < 3 ? kLampLight : kLampDark) << k;
  Lamps();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(korvend::test::SelectedSceneNodeName(Lamp(k)), "lamp" + std::to_string(k + 1));
  const int frames = LampFramesUntil(0, kLampLit);
  EXPECT_LT(frames, 200);
  EXPECT_EQ(Entry(0).lamps[2].state.get(), kLampLit) << "the three light in the same frames";
  // One more frame after reaching the lit state is needed for the lamp to take its retrigger.
  Lamps();
  EXPECT_EQ(Entry(0).lamps[0].retrigger.get(), 0) << "the retrigger was taken: the lit lamps flash";

  flow::SetGameLevelSetting(1);
  Lamps();
  // At level 1 only index 0 stays lit. The lamps above it play their vanishing animation and do
  // not go dark at once.
  EXPECT_EQ(Entry(0).lamps[0].state.get(), kLampLit);
  EXPECT_EQ(Entry(0).lamps[1].state.get(), kLampVanishing);
  EXPECT_EQ(Entry(0).lamps[2].state.get(), kLampVanishing);
  flow::SetGameLevelSetting(2);  // back while lamp 1 vanishes
  Lamps();
  EXPECT_EQ(Entry(0).lamps[1].state.get(), kLampLight) << "rebuilt, to light again";
  Lamps();
  EXPECT_EQ(Entry(0).lamps[1].state.get(), kLampLighting);
  LampFramesUntil(2, kLampDark);
  EXPECT_EQ(Entry(0).lamps[2].state.get(), kLampDark);
  EXPECT_FALSE(static_cast<bool>(*Lamp(2)));
}

TEST_F(ScoreDisplaysTest, DarkLampsStartOnlyInAFrameTheLevelChanged) {
  struct Case {
    int32_t level;
    int lit;
  };
  // After a restart, level 1 does not count as a change, so no lamp starts although the level is
  // 1. Level 2 does count, and it lights both of its lamps.
  for (const Case c : {Case{1, 0}, Case{2, 2}}) {
    SCOPED_TRACE(c.level);
    flow::SetGameLevelSetting(c.level);
    RestartScoreBoard();
    Lamps();
    Lamps();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Entry(0).lamps[k].state != kLampDark, k < c.lit) << k;
  }
}

TEST_F(ScoreDisplaysTest, TheOverlayDrawsTheScoreInTensAndTheStagesIcons) {
  const int32_t layer = static_cast<int32_t>(*kScoreOverlayLayer);
  auto drawn = [layer] {
    std::vector<uint32_t> ids;
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(layer)->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel; e = e->next) ids.push_back(e->item.image_id);
    draw::ResetDrawLayers();
    return ids;
  };
  const auto digit = [](int d) { return uint32_t{(*kScoreDigitSprites)[static_cast<size_t>(d)]}; };
  const auto icon = [](int stage, int j) { return static_cast<uint32_t>((*kStageIconTable)[stage * 3 + j].get()); };
  Record(0).total_score = 1234567;
  DrawScoreOverlay();
  // The last digit is dropped to 0, so 1234567 shows as 1234560. The score fills seven places with
  // leading zeros, which makes a total of 9 draw seven zeros further down.
  EXPECT_EQ(drawn(), (std::vector<uint32_t>{digit(1), digit(2), digit(3), digit(4), digit(5), digit(6), digit(0),
                                            icon(0, 0), icon(0, 1), icon(0, 2)}));
  flow::gGameState->stage_number = 26;
  Record(0).total_score = 9;
  DrawScoreOverlay();
  EXPECT_EQ(drawn(), (std::vector<uint32_t>{digit(0), digit(0), digit(0), digit(0), digit(0), digit(0), digit(0),
                                            icon(0, 0), icon(0, 1), icon(0, 2)}))
      << "stage 26 shows stage 0's icons";
  flow::gGameState->stage_number = 1;  // three -1 words
  // An icon word of -1 draws nothing, which leaves only the seven score digits.
  DrawScoreOverlay();
  EXPECT_EQ(drawn().size(), 7u) << "the score without icons";
  player::PlayerRecordAt(0)->display_level = 1;
  DrawScoreOverlay();
  EXPECT_TRUE(drawn().empty()) << "hidden by the count option";
}

TEST_F(ScoreDisplaysTest, MarkersAreTakenLowestFirstLiveTheirAnimationAndHideBehindGeometry) {
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> at(scratch.address());
  at[0] = 0.0f;
  at[1] = 0.0f;
  at[2] = -50.0f;
  // Only players 0 and 1 can own a marker. Any refusal returns 0 and takes no slot, so all the
  // markers can still be filled in the loop below.
  EXPECT_EQ(AddScoreMarker(2, at, 0), 0);
  EXPECT_EQ(AddScoreMarker(-1, at, 0), 0);
  for (int i = 0; i < kScoreMarkerCount; ++i) ASSERT_EQ(AddScoreMarker(i % 2, at, 0), 1) << i;
  EXPECT_EQ(AddScoreMarker(0, at, 0), 0) << "the 41st";
  work_->markers[3].in_use = 0;
  ASSERT_EQ(AddScoreMarker(1, at, 1), 1);
  EXPECT_EQ(work_->markers[3].style, 1u) << "the lowest free marker is reused";
  // Leaves marker 3 as the only live one, so the frames below follow a single animation.
  for (int i = 0; i < kScoreMarkerCount; ++i) work_->markers[i].in_use = i == 3 ? 1 : 0;

  UpdateScoreMarkers(work_);
  ScoreMarker& marker = work_->markers[3];
  const scene::SceneHandlePtr object = GuestPtrTo(&marker.object);
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(object), "mk_p2");
  EXPECT_EQ(scene::GetSceneObjectAlpha(object), 1.0f) << "nothing between the marker and the player";

  korvend::test::ClearCollisionBlock();
  ASSERT_NE(korvend::test::PlacePlaneSlot(1, 2, -25.0f, 0), 0u);  // a wall between them
  // Taken before the update, to show that a hidden marker still ages. If it stopped while hidden,
  // it would not be freed on time.
  const float time = scene::GetSceneObjectTime(object);
  UpdateScoreMarkers(work_);
  EXPECT_EQ(scene::GetSceneObjectAlpha(object), 0.0f) << "hidden behind the mesh";
  EXPECT_GT(scene::GetSceneObjectTime(object), time) << "yet still running";
  // Starts at 2 because two updates have already run, so the total can be compared with the
  // marker's whole life, give or take two frames.
  int frames = 2;
  while (marker.in_use != 0 && frames < 200) {
    UpdateScoreMarkers(work_);
    ++frames;
  }
  EXPECT_EQ(marker.in_use.get(), 0) << "freed when its animation ends";
  EXPECT_NEAR(frames, static_cast<int>(tools::kDemoScoreMarkerLife), 2);
  korvend::test::ClearCollisionBlock();
}

}  // namespace
}  // namespace korvend::score::test
