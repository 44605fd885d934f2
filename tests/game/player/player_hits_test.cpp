// The player's hit step over a live actor pool: the collision contact and
// actor sources alone and together (the model source is driven where a
// model's sphere exists, player_model_probe_test.cpp), who takes damage and
// when, the destroyed case with its move into the knock-down, the contact's
// rating and cue, the one-third mark and the stagger.

#include "player_fixture.h"

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_spawn.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/app_modes/app_mode_record.h"
#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/player/image_constants_player.h"
#include "game/player/player_hit_sources.h"
#include "game/player/player_hits.h"
#include "game/player/player_sounds.h"
#include "game/score/level_requests.h"
#include "game/score/record_counts.h"
#include "game/settings/settings_records.h"
#include "game/settings/play_stats.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_table.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/front_end_mode.h"
#include "tests/game/score/score_board_helpers.h"
#include "tests/support/cue_requests.h"

#include <algorithm>
#include <cmath>

namespace korvend::player {
namespace {

constexpr int32_t kToucherKind = 3;
// The 7.5 that the formula gives is truncated to 7. This is the drop that the actor rows below
// expect.
constexpr int32_t kToucherStrength = 70;  // 70 x 100 x 0.001 + 0.5: 7 points
// Masking with these two bits lets a case compare the sources alone, whatever local, contact or
// hit-this-frame bits the record also carries.
constexpr uint32_t kSources = kPlayerHitSourceA | kPlayerHitSourceB;

// Fixture for calls of the hit step on a live actor pool and score board. Tests with several cases
// call Reset themselves before each case, then set only what differs from its state; a test that
// skips this must write back the fields it depends on.
class PlayerHitsTest : public PlayerFixture {
 protected:
  // The order matters: the frame timer comes first because durations are converted to frames
  // through it, and Reset comes last because it releases the pool's actors and writes score board
  // entries, so both must already exist.
  void SetUp() override {
    PlayerFixture::SetUp();
    tasks::InitFrameTimer();  // durations in frames
    pool_task_ = actors::CreateActorPoolTask(0);
    ASSERT_NE(pool_task_, 0u);
    // Runs the pool task's init at once, so that the pool is ready for the release in Reset and
    // for the spawns that follow.
    tasks::RunTaskInitNow(tasks::TaskPtr(pool_task_));
    ASSERT_TRUE(static_cast<bool>(score::StartScoreBoard()));
    Reset();
  }
  // The cases' game flag and option byte go back to what the other tests
  // of the program start from.
  void TearDown() override {
    flow::gGameState->flags = 0;
    SetOptionByteEight(0);
    PlayerFixture::TearDown();
  }

  // Record 0 local, both records and in play with a full meter of
  // 100, an empty pool and every answer and count cleared.
  void Reset() {
    actors::ReleaseAllActors();
    // Clears all records in one go, including what the base fixture wrote, so each nonzero field a
    // test relies on has to be set again below. The cast to void* keeps the compiler from warning
    // about a raw clear of a class type.
    std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord) * kPlayerRecordCount);
    score::SetScoreBoardLeadEntries(score::kLevelRequestNone, 0);
    // Cleared along with the records, because what an earlier hit left here could keep a later one
    // from counting.
    settings::gRunStats->low_meter_counted = 0;
    korvend::test::ResetCueRequests();
    flow::gGameState->flags = 0;
    flow::gGameState->stage_number = 0;
    stage_events::gStageEventStatus->transition_step = 0;
    SetOptionByteEight(0);
    for (int i = 0; i < kPlayerRecordCount; ++i) {
      PlayerRecord& r = Record(i);
      r.index = i;
      r.number = i + 1;
      r.play_state = kPlayInPlay;
      r.state = 2;
      // With a maximum of 100 the expected target is simply 100 minus the drop, and neither 5, 7
      // nor 12 points bring it near a third.
      r.meter_max = 100;
      r.meter_target = 100;
      r.motion_params.words[kBodyRadius] = 2.0f;
      r.indicator_id = 0;  // neither an indicator nor none: untouched
    }
    // Only record 0 gets the bit. Record 1 keeps flags of 0 until a case writes them.
    Record(0).flags = kPlayerLocal;
  }

  // Writes the option byte together with the mode it is tested under: a nonzero value also sets
  // the current mode to 7, and zero puts mode and byte back to 0. This is why Reset and TearDown
  // can use it to clean up. The front-end mode is 0 either way.
  static void SetOptionByteEight(uint8_t value) {
    app_modes::gAppModeRecord->current_mode = value != 0 ? 7 : 0;
    *ui::gFrontEndMode = 0;
    settings::gSettingsBlockA->options.bytes[8] = value;
  }

  // An actor of the player class at (x, y, z) with the contact test's spawn
  // bit and the given strength.
  static uint32_t SpawnToucher(float x, float y, float z, int32_t strength = kToucherStrength,
                               uint32_t mask = actors::kClassPlayer) {
    // The spawn record is built in guest memory because the actor calls take a guest address. It
    // ends with this function, so callers get only the node.
    GuestStackScratch scratch(sizeof(actors::ActorSpawnRecord));
    // Initialised before the fields are filled in, so that it cannot overwrite them.
    actors::InitActorNode(scratch.address());
    actors::ActorSpawnRecord& s = *scratch.as<actors::ActorSpawnRecord>();
    s.kind_index = kToucherKind;
    s.kind_mask = mask;
    s.spawn_flags = actors::kSpawnSphereTests;
    s.spawn_position[0] = x;
    s.spawn_position[1] = y;
    s.spawn_position[2] = z;
    s.spawn_direction[2] = -1.0f;
    const uint32_t node = actors::SpawnActor(scratch.address());
    // The strength goes into the node after the spawn, which is why a failed spawn has to be ruled
    // out first. Callers get 0 in that case and assert on it.
    if (node != 0u) actors::NodeAt(node).param_c = strength;
    return node;
  }

  // A collision contact this frame, without a valid offset: it rates 5.
  static void Touch(PlayerRecord& r) { r.flags = r.flags | kPlayerContact; }

  // Counts how often the cue was played since the last reset of the cue requests; a test that
  // wants the plays of one step has to reset first.
  static size_t SoundsPlayed(uint32_t id) {
    const std::vector<uint32_t> cues = korvend::test::PlayedCues();
    return static_cast<size_t>(std::count(cues.begin(), cues.end(), static_cast<uint32_t>(id)));
  }

  uint32_t pool_task_ = 0;
};

// Each case starts from Reset, makes a single call of the hit step and compares the whole outcome.
// With contact and actor together the points add up: 5 + 7 = 12 takes the meter from 100 to 88,
// while mode and indicator are the actor's.
TEST_F(PlayerHitsTest, EachSourceAndEveryMixAppliesItsDamageUnderTheRecordsRules) {
  // The defaulted members describe an ordinary local record in play, so a row names only what it
  // changes. Designated initialisers must follow the order of declaration, so moving a member
  // means reordering the rows.
  struct Case {
    const char* name;
    int32_t contact, model;
    bool actor;
    // In frames. One call takes off one, so 10 becomes 9 and 0 stays 0.
    int32_t recovery = 0;
    int32_t record = 0;  // 1: a roster record
    int32_t state = 2;
    uint32_t play_state = kPlayInPlay;
    bool event_running = false, flag30 = false;
    // A value of 1 halves the actor's 7 points to 3, truncated; 3 takes them all, yet mode, source
    // bit and indicator are still set.
    uint8_t option8 = 0;
    // Expected: meter drop, hit mode, source bits, indicator.
    int32_t drop, mode;
    uint32_t bits;
    int32_t indicator;
  };
  const Case cases[] = {
      {.name = "contact alone", .contact = 5, .model = 0, .actor = false, .drop = 5, .mode = 2, .bits = 0, .indicator = 2},
      {.name = "actor alone", .contact = 0, .model = 0, .actor = true, .drop = 7, .mode = 3, .bits = kPlayerHitSourceB, .indicator = 8},
      {.name = "contact and actor: the actor's mode", .contact = 5, .model = 0, .actor = true, .drop = 12, .mode = 3, .bits = kPlayerHitSourceB,
       .indicator = 8},
      {.name = "recovering: bits, no damage", .contact = 5, .model = 0, .actor = true, .recovery = 10, .drop = 0, .mode = 0,
       .bits = kPlayerHitSourceB, .indicator = 0},
      {.name = "roster record: bits, no damage", .contact = 5, .model = 0, .actor = true, .record = 1, .drop = 0, .mode = 0,
       .bits = kPlayerHitSourceB, .indicator = 0},
      {.name = "not in play state 2", .contact = 5, .model = 0, .actor = true, .state = 1, .drop = 0, .mode = 0, .bits = 0, .indicator = 0},
      {.name = "in the continue countdown", .contact = 5, .model = 0, .actor = true, .play_state = kPlayInPlay | kPlayOut, .drop = 0, .mode = 0,
       .bits = 0, .indicator = 0},
      {.name = "stage event: only the contact, without damage", .contact = 5, .model = 0, .actor = true, .event_running = true, .drop = 0, .mode = 0,
       .bits = 0, .indicator = 0},
      {.name = "game flag 30: no damage", .contact = 5, .model = 0, .actor = true, .flag30 = true, .drop = 0, .mode = 0,
       .bits = kPlayerHitSourceB, .indicator = 0},
      {.name = "option 8 = 1 halves an actor's damage", .contact = 0, .model = 0, .actor = true, .option8 = 1, .drop = 3, .mode = 3,
       .bits = kPlayerHitSourceB, .indicator = 8},
      {.name = "option 8 = 1 leaves a contact's", .contact = 5, .model = 0, .actor = false, .option8 = 1, .drop = 5, .mode = 2, .bits = 0,
       .indicator = 2},
      {.name = "option 8 = 3 cancels an actor's", .contact = 0, .model = 0, .actor = true, .option8 = 3, .drop = 0, .mode = 3,
       .bits = kPlayerHitSourceB, .indicator = 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    PlayerRecord& r = Record(c.record);
    // In the roster case record 0 gives up its local bit, so that neither record is local when
    // record 1 is updated.
    if (c.record != 0) Record(0).flags = 0;
    r.flags = c.record == 0 ? kPlayerLocal : 0u;
    r.recovery_timer = c.recovery;
    r.state = c.state;
    r.play_state = c.play_state;
    // Set in every row, also those without a contact. A contact alone turns it into indicator 2;
    // once the actor hits as well, the expected indicator is 8.
    r.contact_point[0] = 3.0f;  // to the right
    // From here on the case's own settings go in. They have to follow Reset, which clears the
    // transition step, the game flags and the option byte.
    if (c.event_running) stage_events::gStageEventStatus->transition_step = 1;
    if (c.flag30) flow::gGameState->flags = flow::kGameFlagStageEnd;
    SetOptionByteEight(c.option8);
    ASSERT_EQ(c.model, 0) << "no model instance here";
    if (c.contact != 0) Touch(r);
    const uint32_t toucher = c.actor ? SpawnToucher(0.5f, 0.0f, 0.0f) : 0u;
    // Checks both ways: a wanted actor must have spawned, and a row without one must have none.
    ASSERT_EQ(toucher != 0u, c.actor);

    UpdatePlayerHits(Guest(c.record));

    EXPECT_EQ(r.meter_target.get(), 100 - c.drop);
    EXPECT_EQ(r.damage_total.get(), c.drop);
    EXPECT_EQ(r.hit_mode.get(), c.mode);
    EXPECT_EQ(r.flags & kSources, c.bits);
    EXPECT_EQ(r.indicator_id.get(), c.indicator);
    // The bit goes with the indicator and not with the damage: the row with option 3 loses no
    // points but still counts as hit this frame.
    EXPECT_EQ((r.flags & kPlayerHitThisFrame) != 0u, c.indicator != 0) << "the hit-this-frame bit";
    EXPECT_EQ(r.recovery_timer.get(), std::max(c.recovery - 1, 0));
    // The touching actor is recorded whenever its source bit is set, even in the recovering,
    // roster and flag 30 rows, where no damage follows.
    if ((c.bits & kPlayerHitSourceB) != 0u && c.model == 0) {
      EXPECT_EQ(r.hit_actor.get(), toucher);
      EXPECT_EQ(r.hit_kind.get(), kToucherKind);
      EXPECT_EQ(actors::NodeAt(toucher).event_flags & 1u, c.record == 0 ? 1u : 0u) << "only record 0 marks it";
    }
  }
}

// Four actors, of which one may count. The far one is out of reach, the other class is filtered by
// its mask, and the older one loses to the newer by list order. The result of 7 tells them apart:
// strength 90 would give 9, strength 20 would give 2, and adding both touching actors would give
// 9.
TEST_F(PlayerHitsTest, OnlyTheFirstTouchingActorOfThePlayerClassCounts) {
  PlayerRecord& r = Record(0);
  const uint32_t far = SpawnToucher(0.0f, 0.0f, -40.0f, 90);
  const uint32_t other_class = SpawnToucher(0.0f, 0.5f, 0.0f, 90, actors::kClassOwner);
  const uint32_t older = SpawnToucher(0.5f, 0.0f, 0.0f, 20);  // 2.5 points
  const uint32_t newer = SpawnToucher(-0.5f, 0.0f, 0.0f, 70);
  ASSERT_TRUE(far && other_class && older && newer);
  // Moved off the spawn position of -0.5, so that the target checked below can only come from this
  // field.
  actors::NodeAt(newer).last_world_position[0] = -0.75f;
  // The pool lists the newest first.
  EXPECT_EQ(FindPlayerContactActor(Guest(0)), 7);
  EXPECT_EQ(r.hit_actor.get(), newer);
  EXPECT_EQ(r.hit_target[0].get(), -0.75f) << "the actor's second point";
  // The passed-over actor must stay unmarked, so the search has to stop at the first match.
  EXPECT_EQ(actors::NodeAt(older).event_flags.get(), 0u);
  actors::ReleaseAllActors();
  // An empty pool gives 0, the same as no touch.
  EXPECT_EQ(FindPlayerContactActor(Guest(0)), 0);
}

// A hit of 7 on a meter of 5 stops the meter at 0, but the damage total takes the full 7. The rows
// vary lives, roster play and level setting, which together decide the level request.
TEST_F(PlayerHitsTest, TheMeterStopsAtZeroAndTheDestroyedCaseRecordsTheEvent) {
  struct Case {
    const char* name;
    int32_t lives;
    bool flag23;
    int32_t level;
    int32_t selector;  // the level request both entries hold
    int32_t amount;
  };
  const Case cases[] = {
      {"last life", 1, false, 0, score::kLevelReset, 0},
      {"last life, roster play, top level", 1, true, 6, score::kLevelLower, 2},
      {"more lives", 2, false, 3, score::kLevelLower, 1},
      {"more lives, roster play", 2, true, 3, score::kLevelRequestNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    PlayerRecord& r = Record(0);
    // Less than the actor's 7 points, so this single hit empties the meter.
    r.meter_target = 5;
    r.count_a = c.lives;
    flow::gGameState->flags = c.flag23 ? flow::kGameFlagRosterPlay : 0u;
    flow::gGameState->level_setting = c.level;
    ASSERT_NE(SpawnToucher(0.5f, 0.0f, 0.0f), 0u);
    UpdatePlayerHits(Guest(0));
    EXPECT_EQ(r.meter_target.get(), 0);
    EXPECT_EQ(r.damage_total.get(), 7);
    EXPECT_EQ(r.score_block.stats[6].get(), 1u) << "the defeat (S7) in the player's record";
    // Both score board entries must hold the request, although only record 0 was hit.
    for (int32_t player : {0, 1}) {
      EXPECT_EQ(score::GetScoreBoardEntry(player)->request_selector.get(), c.selector);
      EXPECT_EQ(score::GetScoreBoardEntry(player)->request_amount.get(), c.amount);
    }
    EXPECT_EQ(SoundsPlayed(0x10050), 1u);
    EXPECT_EQ(r.window_timer.get(), 4);
    EXPECT_EQ(r.state.get(), 4) << "the next motion step knocks the craft down";
    // Neither cool-down is negative in a working step, so a sum of 0 stands for both being
    // untouched.
    EXPECT_EQ(r.overlay_cooldown[0].get() + r.overlay_cooldown[1].get(), 0) << "no hit overlay";
  }
}

// With the mark at 33 and hits of 5, 39 ends at 34 and stays above, 38 ends exactly on 33 and
// counts, and 33 starts on the mark and so does not count again.
TEST_F(PlayerHitsTest, TheLowMeterCountsOnlyTheHitThatCrossesAThirdFromAbove) {
  // The low-meter counts are kept by row. Reset has selected stage 0, so its row is the one that
  // may change.
  const int32_t row = stage_events::FindStageEventRow(0);
  PlayerRecord& r = Record(0);
  r.meter_max = 99;  // the mark is 33
  struct Step {
    int32_t before;
    uint32_t count;
  };
  for (const Step s : {Step{39, 0u}, Step{38, 1u}, Step{33, 0u}}) {
    SCOPED_TRACE(s.before);
    // Cleared before every step, so that the count made at 38 cannot be the reason why 33 adds
    // nothing.
    settings::gRunStats->low_meter_counted = 0;
    // Reset does not clear these statistics, so the step is judged by the difference to the count
    // read here.
    const uint32_t counted = settings::WorkPlayStats().stage_low_meters[row];
    r.meter_target = s.before;
    Touch(r);  // a contact rates 5
    UpdatePlayerHits(Guest(0));
    EXPECT_EQ(r.meter_target.get(), s.before - 5);
    EXPECT_EQ(settings::WorkPlayStats().stage_low_meters[row] - counted, s.count);
  }
}

// The actor touches in every frame, but a sound may start only when its cool-down is out: at frame
// 0, at one interval and at two, which makes three over 2 x interval + 1 frames.
TEST_F(PlayerHitsTest, ARecoveringRecordsActorContactSoundsOncePerInterval) {
  PlayerRecord& r = Record(0);
  const int32_t interval = tasks::ScaleByFrameFactorToInt(*kHitSoundInterval);
  ASSERT_GT(interval, 1);
  // Far longer than the loop, so the record is still recovering in its last frame and the meter
  // stays at 100.
  r.recovery_timer = 10 * interval;
  ASSERT_NE(SpawnToucher(0.5f, 0.0f, 0.0f), 0u);
  for (int32_t f = 0; f < 2 * interval + 1; ++f) {
    UpdatePlayerHits(Guest(0));
    UpdatePlayerSounds(Guest(0));  // the cooldowns count down in the sound step
  }
  // The two cues are added up: the test fixes how many sounds start, not which of them is chosen.
  EXPECT_EQ(SoundsPlayed(0x10050) + SoundsPlayed(0x10005), 3u);
  EXPECT_EQ(r.meter_target.get(), 100);
}

// The window starts at 1 and takes threshold - 1 more, so it lands exactly on the threshold, which
// is enough for a stagger. The same sum from a contact leaves the window standing and starts
// neither recovery nor blinking.
TEST_F(PlayerHitsTest, AWindowReachingTheThresholdStaggersUnlessTheDamageIsAContact) {
  const int32_t threshold = actors::ActorKindTableEntry(10).base_value;
  for (const int32_t mode : {kHitModeActor, kHitModeContact}) {
    SCOPED_TRACE(mode);
    PlayerRecord& r = Record(0);
    // Ten times the threshold keeps the meter well above 0, so the destroyed case stays out of
    // this test.
    r.meter_max = r.meter_target = 10 * threshold;
    r.recovery_scale = 2.0f;
    // Reset is not called between the two modes, so everything the first pass changed and the
    // second depends on is written back by hand.
    r.window_damage = 1;
    r.window_timer = 0;
    r.recovery_timer = 0;
    r.blink_timer = 0;
    r.flags = kPlayerLocal;
    EXPECT_EQ(ApplyPlayerDamage(Guest(0), threshold - 1, mode), 1);
    const bool staggered = mode != kHitModeContact;
    EXPECT_EQ((r.flags & kPlayerStagger) != 0u, staggered);
    EXPECT_EQ(r.window_damage.get(), staggered ? 0 : threshold);
    // The recovery time is the default level times the record's scale of 2, converted to frames.
    EXPECT_EQ(r.recovery_timer.get(), staggered ? tasks::ScaleByFrameFactorToInt(2.0f * *kDefaultLevel) : 0);
    EXPECT_EQ(r.blink_timer.get(), staggered ? tasks::ScaleByFrameFactorToInt(1.0f) : 0);
    EXPECT_GT(r.window_timer.get(), 0);
  }
  // Zero points are no hit: the call returns 0 instead of 1.
  EXPECT_EQ(ApplyPlayerDamage(Guest(0), 0, kHitModeActor), 0);
  // The sums hold at the largest count.
  PlayerRecord& r = Record(0);
  // One below the largest count. Adding INT32_MAX would overflow a signed sum, so the total has to
  // stop at INT32_MAX and the meter at 0.
  r.damage_total = INT32_MAX - 1;
  EXPECT_EQ(ApplyPlayerDamage(Guest(0), INT32_MAX, kHitModeContact), 1);
  EXPECT_EQ(r.damage_total.get(), INT32_MAX);
  EXPECT_EQ(r.meter_target.get(), 0);
}

// Down is -z here. The rating depends on the offset's direction and not on its length: the offset
// of length 2 still rates the full maximum.
TEST_F(PlayerHitsTest, AContactRatesByHowCloseItsOffsetLiesToStraightDown) {
  constexpr uint32_t kOffsetValid = 0x40000;
  struct Case {
    const char* name;
    uint32_t flags;
    float offset[3];
    int32_t maximum;
    int32_t rating;
  };
  // In radians. The offset (sin 0.5, 0, -cos 0.5) is a unit vector tilted by this much from
  // straight down, and half of the maximum 7 is truncated to 3.
  const float half = 0.5f;  // between the two rating angles
  const Case cases[] = {
      {"no contact", kOffsetValid, {0.0f, 0.0f, -1.0f}, 100, 0},
      {"no valid offset: 5 whatever the maximum", kPlayerContact, {0.0f, 0.0f, -1.0f}, 100, 5},
      {"straight down: the maximum", kPlayerContact | kOffsetValid, {0.0f, 0.0f, -2.0f}, 100, 100},
      {"within the second angle: half, truncated", kPlayerContact | kOffsetValid,
       {std::sin(half), 0.0f, -std::cos(half)}, 7, 3},
      {"sideways: 5", kPlayerContact | kOffsetValid, {1.0f, 0.0f, 0.0f}, 100, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    PlayerRecord& r = Record(0);
    r.flags = c.flags;
    // The maximum comes from the record's own meter, so a contact straight down is worth a full
    // meter.
    r.meter_max = c.maximum;
    for (int i = 0; i < 3; ++i) r.contact_offset[i] = c.offset[i];
    EXPECT_EQ(GetContactHitDamage(Guest(0)), c.rating);
    EXPECT_EQ(r.score_block.stats[5].get(), c.rating != 0 ? 1u : 0u) << "S6 counts the contact";
  }
}

// Surface 0x18 carries both 0x8 and 0x10 and sounds like 0x8 alone, so 0x8 takes precedence. 0x2
// gives that same cue.
TEST_F(PlayerHitsTest, AContactsCueFollowsItsSurfaceAndWaitsForItsCoolDown) {
  struct Case {
    int32_t surface;
    uint32_t cue;
  };
  for (const Case c : {Case{0x8, 0x1003E}, Case{0x18, 0x1003E}, Case{0x10, 0x1003D}, Case{0x80, 0x100EE},
                       Case{0x100, 0x100E5}, Case{0x2, 0x1003E}}) {
    SCOPED_TRACE(c.surface);
    Reset();
    PlayerRecord& r = Record(0);
    r.flags = kPlayerContact;
    r.contact_attribute = c.surface;
    EXPECT_EQ(GetContactHitDamage(Guest(0)), 5);
    EXPECT_EQ(SoundsPlayed(c.cue), 1u);
    // The cue has armed its cool-down, which the second part of the test builds on.
    EXPECT_GT(r.countdown.get(), 1);
  }
  // Two contacts in a row: one cue, two counts; the cue again once the
  // cool-down (which the record's update lowers) has run out.
  PlayerRecord& r = Record(0);
  // Only the cues, the count and the cool-down start over. Contact bit and surface stay those of
  // the last case, 0x2.
  korvend::test::ResetCueRequests();
  r.score_block.stats[5] = 0;
  r.countdown = 0;
  GetContactHitDamage(Guest(0));
  GetContactHitDamage(Guest(0));
  EXPECT_EQ(korvend::test::PlayedCues().size(), 1u);
  EXPECT_EQ(r.score_block.stats[5].get(), 2u);
  // Put to 0 by hand, because no record update runs here to lower it.
  r.countdown = 0;
  GetContactHitDamage(Guest(0));
  EXPECT_EQ(korvend::test::PlayedCues().size(), 2u);
}

}  // namespace
}  // namespace korvend::player
