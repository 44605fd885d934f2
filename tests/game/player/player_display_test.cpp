// The main player's reticle and head-up display: the aim point ahead of the
// aim frame and its clamped screen place, the fade and the engage cycle, the
// reticle's gates and counters, and the display's icons, lives and energy
// as they reach the draw layers.

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/draw/image_constants_draw.h"
#include "game/nodes/node_lookup.h"
#include "game/player/image_constants_player_display.h"
#include "game/player/player_hud.h"
#include "game/player/player_reticle.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/model_instance.h"
#include "game/score/view_settings.h"
#include "game/settings/settings_records.h"
#include "game/tasks/frame_timer.h"
#include "tests/game/player/player_stage_fixture.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/support/hand_made_view.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace korvend::player {
namespace {

// The half sizes, 640 and 360, are the screen centre from which the tests work out the reticle's
// expected pixel place.
constexpr float kWidth = 1280.0f;
constexpr float kHeight = 720.0f;
// These two are indices into the settings' option bytes, passed as the first argument of
// SetOption; they are not option values.
constexpr uint8_t kOptionTwo = 2;
constexpr uint8_t kOptionTen = 10;

// Holds plain values copied out of a layer entry, so a list of them stays usable after
// ResetDrawLayers.
struct Drawn {
  uint32_t image;
  uint32_t colour;
  float x;
  float y;
};

// Sets up record 0 as a local record in play, seen through a view whose axes are the world's. A
// test changes the record, runs the update or one of the two draw calls, then reads the record or
// the lists from Counters and Hud. Entries stay in their layer until ResetDrawLayers, so a test
// that draws several times must reset between the draws it counts.
class PlayerDisplayTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    // Set after the module is constructed, so that this value is the one that stands during the
    // test.
    draw::gDrawAssetModule->shared_factor = 1.0f;
    score::SetViewSize(kWidth, kHeight);
    views::ViewRecord& view = korvend::test::MakeCurrentView(0);
    view.proj_scale = 1.0f;
    // Indices 0, 5, 10 and 15 are the diagonal of the 4x4 matrix, so this is the identity and a
    // point at z = -110 lies at depth 110.
    for (int i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    PlayerRecord& r = Record(0);
    r.flags = kPlayerLocal | kPlayerTopFlag;
    r.play_state = kPlayInPlay;
    r.state = 2;
    // Building the word from the offset constant makes that constant cancel out, so the distance
    // is 100 whatever its value is.
    r.motion_params.words[kAimDistanceWord] = *kReticleDistanceOffset - 100.0f;  // 100 ahead along -z
    r.motion_params.words[kAimHeightWord] = 0.0f;
    r.motion_params.words[kAimRangeWord] = 20.0f;
  }
  // The current view and the draw layers are globals, so both are cleared here and not left for
  // the next test.
  void TearDown() override {
    views::gViewTable->current = GuestPtr<views::ViewRecord>();
    draw::ResetDrawLayers();
    PlayerStageFixture::TearDown();
  }
  static void Update() { UpdatePlayerReticle(Guest(0)); }
  static void SetOption(uint8_t byte, uint8_t value) {
    PlayMode();
    settings::gSettingsBlockA->options.bytes[byte] = value;
  }
  // What reached `layer` since the last look, in order.
  static std::vector<Drawn> Layer(float layer) {
    std::vector<Drawn> items;
    // The list is a ring closed by a sentinel that carries no item. The walk starts behind it and
    // stops on coming back to it, so an empty layer gives an empty vector. Nothing is unlinked on
    // the way.
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(static_cast<int32_t>(layer))->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel; e = e->next) {
      items.push_back({e->item.image_id, e->item.colour, e->item.position[0], e->item.position[1]});
    }
    return items;
  }
  static std::vector<Drawn> Counters() { return Layer(*draw::kDefaultLayer); }
  static std::vector<Drawn> Hud() { return Layer(*kHudLayer); }
  static size_t Count(const std::vector<Drawn>& items, uint32_t image) {
    size_t n = 0;
    for (const Drawn& d : items) n += d.image == image;
    return n;
  }
  static void SetCounts(int16_t a, int16_t b) {
    // Takes the running task 7 if there is one and starts it otherwise, so a test can call this
    // repeatedly and keep one task.
    nodes::NodeManagerWork& work = nodes::FindTask7() != nullptr ? *nodes::FindTask7() : nodes::test::StartLiveTask7();
    work.hud_count_a = a;
    work.hud_count_b = b;
  }
  // Takes a single decimal digit; a larger number reaches the layer as one image per digit and is
  // checked that way.
  static uint32_t Digit(int d) { return (*kDisplayDigits)[static_cast<size_t>(d)]; }
};

TEST_F(PlayerDisplayTest, ARecordWithoutTheMainFlagIsLeftAlone) {
  // kPlayerLocal is the flag left out. The fade and sub-state get values other than zero so that a
  // reset would show as well as an advance.
  Record(1).flags = kPlayerTopFlag;
  Record(1).reticle_fade = 0.5f;
  Record(1).reticle.sub_state = 3;
  UpdatePlayerReticle(Guest(1));
  EXPECT_EQ(float{Record(1).reticle_fade}, 0.5f);
  EXPECT_EQ(int32_t{Record(1).reticle.sub_state}, 3);
  EXPECT_EQ(float{Record(1).aim_point[2]}, 0.0f);
  EXPECT_EQ(float{Record(1).reticle.position[0]}, 0.0f);
}

TEST_F(PlayerDisplayTest, TheAimPointLiesAheadOfTheFrameAndItsPlaceIsClampedAndTruncated) {
  const float half_w = kWidth / 2.0f;
  const float half_h = kHeight / 2.0f;
  const float margin_x = half_w * *kReticleMargin;
  // The vertical limit is 20 wider than the scaled half height, so the two axes need separate
  // margins.
  const float margin_y = 20.0f + half_h * *kReticleMargin;
  struct Case {
    float x, y;  // the frame's origin
    float offset_x, offset_y;
  };
  // The first row's offsets are written for a depth of 100, and the check below rescales them to
  // the real depth. The other rows land on the margins, which do not depend on depth.
  const Case cases[] = {
      {150.5f, 20.25f, 1.505f, 0.2025f},           // projected: x and y divided by the depth of 100
      {1.0e6f, 1.0e6f, margin_x, margin_y},       // far right and up: the margins
      {-1.0e6f, -1.0e6f, -margin_x, -margin_y},   // far left and down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    PlayerRecord& r = Record(0);
    r.previous_position[0] = c.x;
    r.previous_position[1] = c.y;
    // The frame starts 10 in front of the eye and aims 100 further, which puts the aim point at z
    // = -110.
    r.previous_position[2] = -10.0f;
    Update();
    EXPECT_FLOAT_EQ(float{r.aim_point[0]}, c.x);
    EXPECT_FLOAT_EQ(float{r.aim_point[2]}, -110.0f);
    // For the first row this is 1.505 x 100 / 110, about 1.368, the same as 150.5 / 110. The
    // clamped rows keep a factor of 1.
    EXPECT_NEAR(float{r.reticle_offset[0]}, c.offset_x * (c.x == 150.5f ? 100.0f / 110.0f : 1.0f), 1e-3f);
    EXPECT_EQ(float{r.reticle.position[0]}, std::trunc(half_w + r.reticle_offset[0]));
    // The offset counts upwards and screen y downwards, hence the subtraction. In the first row
    // 360 - 0.184 truncates to 359, while x gives 640 + 1.368, truncated to 641.
    EXPECT_EQ(float{r.reticle.position[1]}, std::trunc(half_h - r.reticle_offset[1]));
    EXPECT_EQ(float{r.reticle.position[2]}, 0.0f);
  }
  // The last case is the far left and down one, so the offset left in the record is the negative
  // margin.
  EXPECT_FLOAT_EQ(float{Record(0).reticle_offset[1]}, -margin_y);
}

TEST_F(PlayerDisplayTest, TheAimPointAndOffsetAreWhatThePlayersQueriesAnswer) {
  Record(0).rotation[1] = static_cast<float>(M_PI / 2.0);  // turned a quarter about Y
  Update();
  // Twelve bytes hold three floats in guest memory; both queries write to the same place, so each
  // answer is checked before the next call.
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> out(scratch.address());
  PlayerGetAimPoint(out);
  EXPECT_NEAR(float{out[0]}, -100.0f, 1e-3f) << "the turned frame aims along -x";
  EXPECT_NEAR(float{out[2]}, 0.0f, 1e-3f);
  // This query answers with the offset from the screen centre, not with the pixel place kept in
  // reticle.position.
  PlayerGetReticlePoint(out);
  EXPECT_EQ(float{out[0]}, float{Record(0).reticle_offset[0]});
  EXPECT_EQ(float{out[1]}, float{Record(0).reticle_offset[1]});
}

TEST_F(PlayerDisplayTest, TheOptionHoldsTheEngagedLoopAtTheFullFade) {
  SetOption(kOptionTwo, 1);
  // Five updates are enough to walk the cycle up to sub-state 4; the single update after the
  // checks shows that it stays there.
  for (int i = 0; i < 5; ++i) Update();
  EXPECT_EQ(int32_t{Record(0).reticle.sub_state}, 4) << "idle, engage, running (done at once), loop";
  EXPECT_EQ(float{Record(0).reticle_fade}, *kReticleFullFade);
  Update();
  EXPECT_EQ(int32_t{Record(0).reticle.sub_state}, 4);
}

TEST_F(PlayerDisplayTest, TheFadeRisesFromZeroAtTheStartOfSpecialModeAndFallsAfter) {
  PlayerRecord& r = Record(0);
  r.flags = r.flags | kPlayerStatus;
  // In special mode effect_radius is measured against this frame count. If n were 10, a radius of
  // 0 would give no fade, 5 half of it, and 20 the full fade, held at its cap.
  const int32_t n = tasks::ScaleByFrameFactorToInt(*kReticleEaseTime);
  ASSERT_GT(n, 2);
  r.effect_radius = 0.0f;
  Update();
  EXPECT_EQ(float{r.reticle_fade}, 0.0f);
  r.effect_radius = static_cast<float>(n) / 2.0f;
  Update();
  EXPECT_NEAR(float{r.reticle_fade}, 0.5f * *kReticleFullFade, 1e-4f);
  r.effect_radius = static_cast<float>(n) * 2.0f;
  Update();
  EXPECT_EQ(float{r.reticle_fade}, *kReticleFullFade);
  // Without the status flag one update takes off a fixed share of the current fade. With a full
  // fade of 1 and a factor of 0.25, for instance, 0.75 would be left.
  r.flags = r.flags & ~kPlayerStatus;
  Update();
  EXPECT_FLOAT_EQ(float{r.reticle_fade}, *kReticleFullFade * (1.0f - *kReticleHeightFactor));
}

TEST_F(PlayerDisplayTest, TheReleaseReturnsToIdleOnceFadedEvenWhenEngagedAgain) {
  PlayerRecord& r = Record(0);
  r.reticle.sub_state = 6;
  r.reticle_fade = 0.5f;
  r.flags = r.flags | kPlayerStatus;
  // A radius well above zero keeps the special-mode fade above zero, so the release has not
  // finished when the engage is looked at.
  r.effect_radius = 100.0f;
  Update();
  EXPECT_EQ(int32_t{r.reticle.sub_state}, 2) << "engaged again before the fade died";
  // The first half left sub-state 2, so the release has to be set up again.
  r.reticle.sub_state = 6;
  r.effect_radius = 0.0f;  // the special start: the fade is zero
  Update();
  EXPECT_EQ(int32_t{r.reticle.sub_state}, 0) << "the faded-out release wins over the engage";
}

TEST_F(PlayerDisplayTest, TheCountersShowInTheEngagedSubStatesOnlyWhereTheReticleIsShown) {
  SetCounts(5, 2);
  // An engaged sub-state is held for the whole table, so only the state, the play state and the
  // top flag decide. Update is not called, so nothing moves it on.
  Record(0).reticle.sub_state = 3;
  struct Case {
    int32_t state;
    uint32_t play_state;
    uint32_t flags;
    bool shown;
  };
  // States 2, 3 and 7 show the counters. The last two rows take state 2 again and hide them by
  // adding kPlayOut or by dropping the top flag.
  const Case cases[] = {{0, kPlayInPlay, kPlayerTopFlag, false}, {1, kPlayInPlay, kPlayerTopFlag, false},
                        {2, kPlayInPlay, kPlayerTopFlag, true},  {3, kPlayInPlay, kPlayerTopFlag, true},
                        {4, kPlayInPlay, kPlayerTopFlag, false}, {5, kPlayInPlay, kPlayerTopFlag, false},
                        {6, kPlayInPlay, kPlayerTopFlag, false}, {7, kPlayInPlay, kPlayerTopFlag, true},
                        {2, kPlayInPlay | kPlayOut, kPlayerTopFlag, false}, {2, kPlayInPlay, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Record(0).state = c.state;
    Record(0).play_state = c.play_state;
    Record(0).flags = kPlayerLocal | c.flags;
    DrawPlayerReticle(Guest(0));
    EXPECT_EQ(Counters().size(), c.shown ? 4u : 0u);
    // Without this the next case would count these four items again.
    draw::ResetDrawLayers();
  }
  Record(0).state = 2;
  // The last row cleared the top flag; with it restored, an empty layer below can only come from
  // the sub-state.
  Record(0).flags = kPlayerLocal | kPlayerTopFlag;
  for (int32_t sub : {0, 1, 5, 6}) {
    Record(0).reticle.sub_state = sub;
    DrawPlayerReticle(Guest(0));
    EXPECT_TRUE(Counters().empty()) << sub;
  }
  DrawPlayerReticle(GuestPtr<PlayerRecord>());  // no record: nothing
}

TEST_F(PlayerDisplayTest, TheCountersTurnYellowOnceTheCountReachesTheTotal) {
  Record(0).reticle.sub_state = 4;
  Record(0).reticle.position[0] = 600.0f;
  Record(0).reticle.position[1] = 300.0f;
  SetOption(kOptionTwo, 2);  // leaves out only the object
  // The total stays at 5. A count of 2 is below it and draws white, while 5 reaches it and turns
  // the first three items yellow; the total's own digit is yellow in both cases.
  for (int16_t b : {2, 5}) {
    SetCounts(5, b);
    DrawPlayerReticle(Guest(0));
    const std::vector<Drawn> items = Counters();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].image, 0x00020095u);
    EXPECT_EQ(items[1].image, Digit(b));
    EXPECT_EQ(items[2].image, 0x000200A5u);
    EXPECT_EQ(items[3].image, Digit(5));
    const uint32_t colour = b < 5 ? 0xFFFFFFFFu : 0xFFFFFF00u;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(items[static_cast<size_t>(k)].colour, colour) << b << " " << k;
    EXPECT_EQ(items[3].colour, 0xFFFFFF00u);
    EXPECT_EQ(items[0].x, 600.0f + (*kReticleCounterOffsets)[0][0]);
    EXPECT_EQ(items[0].y, 300.0f + (*kReticleCounterOffsets)[0][1]);
    draw::ResetDrawLayers();
  }
}

TEST_F(PlayerDisplayTest, TheLivesShowAsARowOrAsACountFromThreeOn) {
  const uint32_t icon = (*kVariantIconsOther)[3];
  // The icon index is the variant modulo kVariantIcons, so this value selects entry 3, the icon
  // expected above.
  Record(0).variant = 3 + kVariantIcons;  // wraps into the table
  Record(0).meter_max = 80;
  // Energy is shown as a percentage: 20 of 80 is 25.
  Record(0).meter_shown = 20;
  struct Case {
    int32_t lives;
    size_t icons;
    bool count;
  };
  // The display shows one less than count_a. Three lives give a row of two icons; four give a
  // single icon with the digit 3; one and zero both give none.
  for (const Case& c : {Case{0, 0, false}, Case{1, 0, false}, Case{3, 2, false}, Case{4, 1, true}}) {
    SCOPED_TRACE(c.lives);
    Record(0).count_a = c.lives;
    DrawPlayerHud(Guest(0));
    const std::vector<Drawn> items = Hud();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0].image, 0x00020219u) << "the type icon of a plain model";
    EXPECT_EQ(items[1].image, 0x0002029Eu);
    EXPECT_EQ(Count(items, icon), c.icons);
    EXPECT_EQ(Count(items, 0x00020260u), c.count ? 1u : 0u);
    if (c.lives == 3) {
      EXPECT_EQ(items[3].x - items[2].x, *kHudLivesRowStep);
    }
    if (c.count) {
      // With the count shown, the type icon, the frame, the life icon and image 0x00020260 come
      // first, so the digit is the fifth item.
      EXPECT_EQ(items[4].image, Digit(3));
    }
    // The energy digits are read from the back because the number of life items before them
    // changes from case to case.
    EXPECT_EQ(items[items.size() - 2].image, Digit(5)) << "energy 25, drawn from its last digit";
    EXPECT_EQ(items.back().image, Digit(2));
    draw::ResetDrawLayers();
  }
}

TEST_F(PlayerDisplayTest, TheIconSetFollowsTheModelTypeAndNoMaximumShowsZeroEnergy) {
  GuestStackScratch scratch(sizeof(scene::ModelInstance));
  scene::ModelInstance& instance = *scratch.as<scene::ModelInstance>();
  std::memset(static_cast<void*>(&instance), 0, sizeof(instance));
  // The record keeps only the address, so the scratch block has to outlive both draws.
  Record(0).model_instance = GuestPtrTo(&instance).address();
  // One life draws no life icon, which leaves the type icon, the frame and one energy digit.
  Record(0).count_a = 1;
  Record(0).meter_shown = 30;
  Record(0).meter_max = 0;
  for (int32_t type : {2, 3}) {
    instance.type = type;
    DrawPlayerHud(Guest(0));
    const std::vector<Drawn> items = Hud();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].image, type == 2 ? 0x000200F5u : 0x000200F6u);
    EXPECT_EQ(items[1].image, type == 2 ? 0x0002029Fu : 0x000202A0u);
    EXPECT_EQ(items[2].image, Digit(0));
    draw::ResetDrawLayers();
  }
}

TEST_F(PlayerDisplayTest, ThePositiveDisplayCountAndTheOptionLeaveTheStatusOut) {
  Record(0).count_a = 2;
  // Each condition is tried alone: first the display level with the option not yet set, then the
  // option with the level back at 0. Both draws leave the layer empty, so no reset is needed
  // before the last one.
  Record(0).display_level = 1;
  DrawPlayerHud(Guest(0));
  EXPECT_TRUE(Hud().empty());
  Record(0).display_level = 0;
  SetOption(kOptionTen, 4);
  DrawPlayerHud(Guest(0));
  EXPECT_TRUE(Hud().empty());
  SetOption(kOptionTen, 0);
  DrawPlayerHud(Guest(0));
  EXPECT_EQ(Hud().size(), 4u) << "type, frame, one life, energy 0";
}

}  // namespace
}  // namespace korvend::player
