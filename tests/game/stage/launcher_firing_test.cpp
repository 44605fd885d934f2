// The launchers' firing handlers and their shots: the gates and sounds, the
// multi-fire over pending targets, the launch points, the spawn descriptor
// per actor kind and the shots the pool refuses.

#include "game/actors/actor_spawn.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_game_state.h"
#include "game/stage/launcher_firing.h"
#include "game/stage/scene_layer/image_constants_scene_effects.h"
#include "game/stage_events/stage_event_accessors.h"
#include "tests/game/stage/twin_slot_fixture.h"
#include "tests/support/cue_requests.h"

#include <cmath>

namespace korvend::stage::test {
namespace {

// Fires launcher 0, the main gun, and launcher 1, the missiles, and checks the resulting actors,
// sounds, stock and target locks. The tests enter at three depths: RunFrame plays a frame with the
// display update, UpdateSlotLauncher runs one launcher with its gates and sounds, and
// SpawnLauncherShot launches directly, with no button or cooldown in the way. Shots lists the
// newest actor first, so index 0 is the shot just fired. State carries over from step to step, so
// a test clears cooldowns, nodes or recorded cues itself before it goes on.
constexpr uint32_t kHeldFireSound = 0x100C1;
constexpr uint32_t kTargetedFireSound = 0x100BE;

// A player type record: word 0 the first launcher's offset record, word 1
// the second launcher's two.
struct TypeRecord {
  // Guest addresses of the offset records below, not host pointers.
  be_u32 words[2];
  scene::TypeEmitPoint first;
  scene::TypeEmitPoint second[2];
};

class LauncherFiringTest : public TwinSlotFixture {
 protected:
  void SetUp() override {
    TwinSlotFixture::SetUp();
    Launcher(0).input_flags = 0u;  // the latch is covered by the twin-slot tests
    Launcher(1).input_flags = 0u;
  }

  // Gives the current player's type the offset records.
  void InstallTypeRecord() {
    TypeRecord& t = *type_record_.as<TypeRecord>();
    std::memset(static_cast<void*>(&t), 0, sizeof(t));
    // The game follows these words in guest memory, so each is the record's guest address plus the
    // member's offset in the struct.
    const uint32_t base = type_record_.address();
    t.words[0] = base + offsetof(TypeRecord, first);
    t.words[1] = base + offsetof(TypeRecord, second);
    // The gun's point is below and ahead; the second launcher's two lie 3 to either side, so the x
    // of a shot tells which one was used.
    const float offsets[3][3] = {{0.0f, -1.0f, 2.0f}, {-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
    scene::TypeEmitPoint* points[3] = {&t.first, &t.second[0], &t.second[1]};
    for (int p = 0; p < 3; ++p) {
      for (int i = 0; i < 3; ++i) points[p]->offset[i] = offsets[p][i];
    }
    const int32_t type = static_cast<int32_t>(player::PlayerGetTypeTableWord());
    // A failed ASSERT returns only from this helper, which is why it has to be void; the test body
    // itself would go on.
    ASSERT_GT(type, 0);
    (*scene::ModelInstanceTypeTable)[static_cast<size_t>(type)].type_word = base;
  }

  // A member and not a local of InstallTypeRecord, because the type table keeps its address after
  // that call returns.
  GuestStackScratch type_record_{sizeof(TypeRecord)};
};

TEST_F(LauncherFiringTest, AnEmptyLauncherInFreePlayClicksAndFiresNothing) {
  Launcher(1).stock.count = 0;
  // The refill timer is already running, and one frame must neither fire a shot nor add one: the
  // count is still 0 at the end.
  Launcher(1).auto_refill_timer = 5;
  Press(kTargetButton);
  RunFrame();
  EXPECT_EQ(Plays(kEmptyLauncherSound), 1);
  EXPECT_EQ(Launcher(1).fire_flag, 0);
  EXPECT_TRUE(Shots().empty());
  EXPECT_EQ(Launcher(1).stock.count, 0);
}

TEST_F(LauncherFiringTest, MultiFireShootsEveryPendingTargetForFree) {
  // Three locked nodes of one shot each, 11 the first choice (the smallest
  // selection value).
  std::vector<nodes::Task7Node*> locked;
  // The id doubles as the selection value, so the targets should be taken in the order 11, 12, 13,
  // and the newest-first list then begins with 13.
  for (int32_t id : {11, 12, 13}) {
    locked.push_back(&nodes::test::PlaceLiveNode(id));
    nodes::test::LockLiveNode(*locked.back(), 1, id);
  }
  ASSERT_EQ(SetTwinSlotMultiFire(0), 1u);
  RunFrame();
  const std::vector<actors::ActorSpawnRecord> shots = Shots();
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].owner_id, 13) << "newest first";
  EXPECT_EQ(shots[2].owner_id, 11);
  for (const auto& s : shots) EXPECT_NE(s.spawn_flags & kShotMultiFireFlag, 0u);
  for (const nodes::Task7Node* n : locked) {
    // Each lock allowed one shot, so a single aimed shot reaches the limit and marks the node as
    // fully locked.
    EXPECT_EQ(n->aimed_shot_count, 1) << n->id;
    EXPECT_NE(n->flags & nodes::kNodeFullyLocked, 0u) << n->id;
  }
  EXPECT_EQ(Launcher(1).stock.count, 8) << "multi-fire shots are free";
  EXPECT_EQ(Plays(kMultiShotSound), 1);
  EXPECT_EQ(Plays(kTargetedFireSound), 0) << "no single fire sound in multi-fire";
  EXPECT_EQ(Launcher(1).multi_fire, 0) << "the display update ends the multi-fire";

  // One target gives the single-shot sound; a refusing launcher drops the locks.
  nodes::test::RemoveLiveNodes();
  nodes::test::LockLiveNode(nodes::test::PlaceLiveNode(21), 1);
  SetTwinSlotMultiFire(0);
  // Clears the plays counted so far, so the count below belongs to this one-target frame alone.
  korvend::test::ResetCueRequests();
  RunFrame();
  EXPECT_EQ(Plays(kSingleMultiShotSound), 1);
  nodes::test::RemoveLiveNodes();
  nodes::Task7Node& kept = nodes::test::PlaceLiveNode(22);
  nodes::test::LockLiveNode(kept, 2);
  SetTwinSlotMultiFire(0);
  // The refill delay makes the launcher refuse to fire. The lock of 2 is then cut down to the 0
  // shots aimed, which leaves nothing pending and makes NextPendingTarget return -1.
  Launcher(1).refill_delay = 5;
  RunFrame();
  EXPECT_EQ(kept.aimed_shot_limit, 0) << "the locks are closed at the shots aimed so far";
  EXPECT_EQ(nodes::NextPendingTarget(), -1);
}

TEST_F(LauncherFiringTest, TheSecondLauncherAlternatesItsLaunchPoints) {
  InstallTypeRecord();
  // With the player at x = 100, the side offsets of -3 and 3 put the shots at 97 and 103.
  Record(0).position[0] = 100.0f;
  std::vector<float> xs;
  for (int shot = 0; shot < 3; ++shot) {
    // The previous shot leaves a cooldown that would block the next press.
    Launcher(1).cooldown = 0.0f;
    Press(kTargetButton);
    UpdateSlotLauncher(Launcher(1));
    ASSERT_EQ(Shots().size(), static_cast<size_t>(shot + 1));
    xs.push_back(Shots()[0].spawn_position[0]);
    // The toggle is flipped by each launch: 1 after the first shot, -1 after the second, 1 again
    // after the third, which is back at 97.
    EXPECT_EQ(Launcher(1).stock.side_toggle, shot % 2 == 0 ? 1 : -1);
  }
  EXPECT_EQ(xs, (std::vector<float>{97.0f, 103.0f, 97.0f}));
  // Three presses from the full stock of 8, one missile each.
  EXPECT_EQ(Launcher(1).stock.count, 5);
  EXPECT_EQ(Record(0).score_block.stats[0].get(), 3u) << "no pending target: each shot counts as untargeted (S1)";
  EXPECT_EQ(Plays(kTargetedFireSound), 3);
}

TEST_F(LauncherFiringTest, TheCraftTypesLaunchFromTheirGunAndSidePoints) {
  struct Point {
    float x, y, z;
    bool operator==(const Point&) const = default;
  };
  for (int32_t type = 0; type < 3; ++type) {
    SCOPED_TRACE(type);
    Record(0).type = type;
    std::vector<Point> points;
    // Launcher 1 fires twice to show both of its sides. The two launches also bring the toggle
    // back round, so the next type starts from the -5 side again.
    for (int32_t which : {0, 1, 1}) {
      ASSERT_NE(SpawnLauncherShot(Launcher(which), Launcher(which).stock), 0u);
      const actors::ActorSpawnRecord s = Shots()[0];
      points.push_back({s.spawn_position[0], s.spawn_position[1], s.spawn_position[2]});
    }
    EXPECT_EQ(points, (std::vector<Point>{{0.0f, -1.0f, 6.0f}, {-5.0f, -1.5f, 2.0f}, {5.0f, -1.5f, 2.0f}}));
  }
}

TEST_F(LauncherFiringTest, HeldFireLoopsItsSoundAndEndsItOnRelease) {
  Hold(kMainButton);
  UpdateSlotLauncher(Launcher(0));
  EXPECT_EQ(Shots().size(), 1u);
  EXPECT_EQ(Launcher(0).fire_loop_sound, 1);
  EXPECT_EQ(Plays(kHeldFireSound), 1);
  EXPECT_GT(float{Launcher(0).cooldown}, 0.0f);
  // The main gun's stock stays at its cap although a shot was fired.
  EXPECT_EQ(Launcher(0).stock.count, kFreeStockCap) << "a cap of 1000 costs nothing";
  UpdateSlotLauncher(Launcher(0));  // cooling down: no shot, the loop goes on
  EXPECT_EQ(Shots().size(), 1u);
  EXPECT_EQ(Launcher(0).fire_loop_sound, 1);
  EXPECT_EQ(Plays(kHeldFireSound), 1);
  Release();
  // Two updates after the release, yet the release sound is counted once: the first one ends the
  // loop and the second finds nothing to end.
  UpdateSlotLauncher(Launcher(0));
  UpdateSlotLauncher(Launcher(0));
  EXPECT_EQ(Plays(kFireReleaseSound), 1);
  EXPECT_EQ(Launcher(0).fire_loop_sound, 0);
}

TEST_F(LauncherFiringTest, TheDescriptorFollowsTheActorKind) {
  // A 3-4-5 triangle: the aim vector (3, 4, 0) has length 5 and normalises to (0.6, 0.8, 0).
  Record(0).aim_point[0] = 3.0f;
  Record(0).aim_point[1] = 4.0f;
  Record(0).aim_point[2] = 0.0f;
  struct Case {
    const char* what;
    int32_t which;
    bool table_flag;
    int32_t stage;
    int32_t target;
    bool marked;
    int32_t kind, type;
    uint32_t options;
  };
  // The stage's table flag turns the gun's kind from 0 to 1, and the mode of a missile without a
  // target from 4 to 5, except on stage 19, where it stays 4. For a missile with a target, the
  // marked node gives 5 and the unmarked one 4.
  const Case cases[] = {
      {"main gun", 0, false, 0, -1, false, 0, 2, 0x9},
      {"main gun on a table-flag stage", 0, true, 0, -1, false, 1, 2, 0x9},
      {"missile without a target", 1, false, 0, -1, false, 2, 4, 0x5},
      {"missile without a target, table flag", 1, true, 0, -1, false, 2, 5, 0x5},
      {"missile without a target on stage 19", 1, true, 19, -1, false, 2, 4, 0x5},
      {"missile at a target", 1, false, 0, 7, false, 2, 4, 0x5},
      {"missile at a marked target", 1, false, 0, 7, true, 2, 5, 0x5},
  };
  // A copy of the whole table, since it is shared beyond this test and the loop overwrites
  // entries; it is put back after the last case.
  const auto saved_flags = *flow::StageFlagTable;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    flow::SetStageNumber(c.stage);
    (*flow::StageFlagTable)[static_cast<size_t>(c.stage)] = c.table_flag ? 1 : 0;
    nodes::test::RemoveLiveNodes();
    // Placed afresh for each case so that a mark from an earlier one cannot carry over.
    nodes::Task7Node& target = nodes::test::PlaceLiveNode(7);
    if (c.marked) target.flags = target.flags | nodes::kNodeFrameRelative;
    SlotLauncher& l = Launcher(c.which);
    l.last_target_id = c.target;
    // 3 is neither of the expected results, so both the gun's -1 and the missile's 24 prove that
    // the launch wrote the timer.
    l.auto_refill_timer = 3;
    ASSERT_NE(SpawnLauncherShot(l, l.stock), 0u);
    const actors::ActorSpawnRecord s = Shots()[0];
    EXPECT_EQ(s.kind_index, c.kind);
    EXPECT_EQ(s.requested_attach_mode, c.type);
    EXPECT_EQ(s.kind_mask, c.options);
    EXPECT_EQ(s.owner_id, c.target);
    EXPECT_EQ(s.player_index, 0);
    EXPECT_EQ(float{s.aim_weight}, 1.0f);
    // The parameter table is indexed by launcher number plus one, so launcher 0 reads entry 1.
    EXPECT_EQ(float{s.kind_values[1]}, float{(*LauncherKindParams)[static_cast<size_t>(c.which + 1)].shot_param});
    // Only the top byte is compared; the lower 24 bits are left out.
    EXPECT_EQ(s.spawn_flags & 0xFF000000u, kShotBaseFlags);
    const float len = std::hypot(float{s.spawn_direction[0]}, float{s.spawn_direction[1]}, float{s.spawn_direction[2]});
    EXPECT_NEAR(len, 1.0f, 1e-6f);
    if (c.which == 0) {
      EXPECT_NEAR(float{s.spawn_direction[0]}, 0.6f, 1e-6f) << "toward the aim point";
      EXPECT_NEAR(float{s.spawn_direction[1]}, 0.8f, 1e-6f);
      EXPECT_EQ(l.auto_refill_timer, -1);
    } else {
      EXPECT_NEAR(float{s.spawn_direction[2]}, 1.0f, 1e-6f) << "forward, unrotated";
      EXPECT_EQ(l.auto_refill_timer, 24);
    }
  }
  *flow::StageFlagTable = saved_flags;
}

TEST_F(LauncherFiringTest, MissilesTurnWithThePlayer) {
  Record(0).rotation[1] = static_cast<float>(M_PI / 2);
  ASSERT_NE(SpawnLauncherShot(Launcher(1), Launcher(1).stock), 0u);
  const actors::ActorSpawnRecord s = Shots()[0];
  // A quarter turn about y swings the forward z direction onto the x axis. The absolute value
  // accepts either sense of rotation.
  EXPECT_NEAR(std::fabs(float{s.spawn_direction[0]}), 1.0f, 1e-6f);
  EXPECT_NEAR(float{s.spawn_direction[2]}, 0.0f, 1e-6f);
}

TEST_F(LauncherFiringTest, AZeroVectorNormalisesToTheBias) {
  GuestStackScratch v(12);
  be_f32* f = v.as<be_f32>();
  f[0] = f[1] = f[2] = 0.0f;
  // Source and destination are the same vector, so this also covers normalising in place.
  NormalizeVector3(GuestPtr<be_f32>(v.address()), GuestPtr<be_f32>(v.address()));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(float{f[i]}, float{(*kNormalizeBias)[static_cast<size_t>(i)]});
  f[0] = 0.0f;
  f[1] = 3.0f;
  f[2] = -4.0f;
  NormalizeVector3(GuestPtr<be_f32>(v.address()), GuestPtr<be_f32>(v.address()));
  // (0, 3, -4) has length 5, giving 0.6 and -0.8; any effect of the bias must stay within the few
  // last-place units that EXPECT_FLOAT_EQ allows.
  EXPECT_FLOAT_EQ(float{f[1]}, 0.6f);
  EXPECT_FLOAT_EQ(float{f[2]}, -0.8f);
}

TEST_F(LauncherFiringTest, AShotThePoolRefusesIsGivenBack) {
  GuestStackScratch record(sizeof(actors::ActorSpawnRecord));
  actors::InitActorNode(record.address());
  // Spawns until the pool returns 0, so that every later launch in this test is refused.
  while (actors::SpawnActor(record.address()) != 0u) {
  }
  nodes::Task7Node& target = nodes::test::PlaceLiveNode(9);
  nodes::test::LockLiveNode(target, 2);
  Press(kTargetButton);
  UpdateSlotLauncher(Launcher(1));
  EXPECT_EQ(Launcher(1).stock.count, 8) << "the shot comes back to the count";
  EXPECT_EQ(target.aimed_shot_count, 0) << "the refused shot is counted and given back";
  // The lock started at 2. The refused shot uses up one of them for good, while the aimed count
  // goes back to 0.
  EXPECT_EQ(target.aimed_shot_limit, 1);
  EXPECT_GT(float{Launcher(1).cooldown}, 0.0f) << "the cooldown stands";
  EXPECT_EQ(Plays(kTargetedFireSound), 1) << "the sound stands";

  // Multi-fire stops at the refused shot instead of retrying its target.
  SetTwinSlotMultiFire(0);
  // The refused shot left its cooldown running, which would otherwise stop the multi-fire before
  // it reached the pool.
  Launcher(1).cooldown = 0.0f;
  UpdateSlotLauncher(Launcher(1));
  EXPECT_EQ(target.aimed_shot_count, 0);
  EXPECT_EQ(target.aimed_shot_limit, 0) << "the refusal closes the lock at the shots aimed so far";

  Hold(kMainButton);
  // The gun normally fires for free, so it gets a cap of 8 here to make its shots cost stock; an
  // unchanged 5 then shows that the refused shot was returned.
  Launcher(0).stock.count = 5;
  (*LauncherKindParams)[1].cap = 8;
  UpdateSlotLauncher(Launcher(0));
  EXPECT_EQ(Launcher(0).stock.count, 5);
}

}  // namespace
}  // namespace korvend::stage::test
