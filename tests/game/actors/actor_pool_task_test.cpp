// Task 22: creation, the init's level entry, the draw and exit handlers, the
// kind table's readers and the accessors.

#include "game/actors/actor_kind_flags.h"
#include "game/actors/actor_motion.h"
#include "game/actors/actor_pool_update.h"
#include "game/settings/settings_block.h"
#include "game/tasks/task_record.h"
#include "game/ui/front_end_mode.h"
#include "tests/game/actors/actor_pool_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/cue_requests.h"

#include <cmath>

namespace korvend::actors::test {
namespace {

using ActorPoolTaskTest = ActorPoolFixture;

// The fixture creates its task with option 0, which leaves it running; option 2 creates one that
// starts held.
TEST_F(ActorPoolTaskTest, TheTaskIsTask22InGroup10WithItsOptions) {
  const tasks::TaskPtr task(task_);
  EXPECT_EQ(task->key2, kActorPoolTaskId);
  EXPECT_EQ(task->group, kActorPoolTaskGroup);
  // The size is a literal, so a change to the work area's size has to be made here as well.
  EXPECT_EQ(task->work_size, 337980);
  EXPECT_EQ(task->flags & tasks::kTaskHeld, 0u);
  const tasks::TaskPtr held(CreateActorPoolTask(2));
  ASSERT_TRUE(held);
  EXPECT_NE(held->flags & tasks::kTaskHeld, 0u);
}

// The level table has five entries, and kind entry 0 has to start right behind them with no
// padding.
TEST_F(ActorPoolTaskTest, TheKindTableFollowsTheLevelTableDirectly) {
  EXPECT_EQ(ActorKindEntryAddress(0), ActorLevelAndKindTable.address() + 5u * sizeof(ActorLevelEntry));
}

TEST_F(ActorPoolTaskTest, TheInitClearsTheAreaAndSelectsTheLevelEntry) {
  struct Case {
    int32_t level;
    int32_t entry;
    bool warned;
  };
  // The level wraps around the five entries: 7 gives 2, 5 gives 0 and 4 stays 4. A negative level
  // such as -3 is not wrapped; it takes entry 0 and logs a line.
  for (const Case& c : {Case{7, 2, false}, Case{5, 0, false}, Case{4, 4, false}, Case{-3, 0, true}}) {
    *ui::gFrontEndMode = 0;
    *settings::GetSettingsRecordA() = static_cast<uint32_t>(c.level);
    // A flag is planted in every round, otherwise the clearing would be proved for the first case
    // only.
    Node(3).node_flags = kActorInUse;
    // A new recorder per case keeps the lines logged by one level from counting for the next.
    korvend::test::LogRecorder log;
    ActorPoolInit(work_);
    const ActorLevelEntry& entry = ActorLevelTableEntry(c.entry);
    EXPECT_EQ(Node(3).node_flags, 0u) << c.level;
    EXPECT_EQ(Header().level_speed_scale, entry.speed_scale) << c.level;
    EXPECT_EQ(Header().level_lateral_scale, entry.lateral_scale) << c.level;
    EXPECT_EQ(Header().level_value_scale, entry.value_scale) << c.level;
    EXPECT_EQ(Header().time_scale_a, ActorTimeScaleAInit->get());
    EXPECT_EQ(Header().time_scale_b, ActorTimeScaleBInit->get());
    EXPECT_EQ(log.Lines().empty(), !c.warned) << c.level;
  }
}

// Three nodes are spawned and the middle one is held, so the log has to show nodes 0 and 2 only.
// The free nodes behind them add nothing.
TEST_F(ActorPoolTaskTest, TheDrawSkipsFreeAndHeldNodesInIndexOrder) {
  RecordingKind(4, false, false, true, false);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(SpawnKind(4), NodeAddr(i));
  Node(1).node_flags = Node(1).node_flags | kActorHeld;
  // The draw has to leave the matrix stack as deep as it found it, or the depth would drift with
  // every frame.
  const uint32_t depth = math::gMatrixStack->depth;
  ActorPoolDraw(work_);
  EXPECT_EQ(gCalls, (std::vector<HandlerCall>{{Call::kDraw, NodeAddr(0)}, {Call::kDraw, NodeAddr(2)}}));
  EXPECT_EQ(math::gMatrixStack->depth, depth);
}

TEST_F(ActorPoolTaskTest, TheExitReleasesBothSoundSlotsOfEveryNodeAndNothingElse) {
  // The release handler is recorded only to show that the exit does not call it.
  RecordingKind(4, false, false, false, true);
  ASSERT_NE(SpawnKind(4), 0u);
  const uint32_t voices[] = {korvend::test::HeldCueVoice(0x10051), korvend::test::HeldCueVoice(0x10052),
                             korvend::test::HeldCueVoice(0x10053)};
  Node(0).spawn.sound_handle = voices[0];
  Node(0).loop_sound_handle = voices[1];
  // Node 7 was never spawned. Its voice is released only if the exit walks the whole node array
  // and not just the active list.
  Node(7).loop_sound_handle = voices[2];
  const uint32_t flags = Node(0).node_flags;
  ActorPoolExit(work_);
  for (const uint32_t voice : voices) EXPECT_TRUE(korvend::test::ReleasedHeldVoice(voice));
  EXPECT_EQ(Node(0).spawn.sound_handle, 0u);
  EXPECT_EQ(Node(0).loop_sound_handle, 0u);
  // The exit drops sounds but does not release nodes: the flags and the active count stay as they
  // were.
  EXPECT_EQ(Node(0).node_flags, flags);
  EXPECT_TRUE(gCalls.empty()) << "no release handler";
  EXPECT_EQ(Header().active_count, 1);
}

// Kinds run from 0 to 14. Each marked entry gets its own value, so the answer shows which entry
// was read: -3 reads entry 0, while 20 and 40 read entry 14.
TEST_F(ActorPoolTaskTest, KindReadsAreClampedToTheTable) {
  ActorKindTableEntry(0).kind_flags = 0x100u;
  ActorKindTableEntry(13).kind_flags = 0x10Du;
  ActorKindTableEntry(14).kind_flags = 0x10Eu;
  ActorKindTableEntry(14).base_value = 77;
  EXPECT_EQ(GetActorKindFlags(-3), 0x100u);
  EXPECT_EQ(GetActorKindFlags(13), 0x10Du);
  EXPECT_EQ(GetActorKindFlags(14), 0x10Eu);
  EXPECT_EQ(GetActorKindFlags(40), 0x10Eu);
  EXPECT_EQ(GetActorKindInfo(20), 77);
  EXPECT_EQ(GetActorKindInfo(0), ActorKindTableEntry(0).base_value);
}

TEST_F(ActorPoolTaskTest, FindFirstActorByMaskStoresTheNewestMatchAndAnswersTheCount) {
  const uint32_t out = Scratch(0);
  *GuestRecord<be_u32>(out) = 0xDEADu;
  // With an empty pool the output is still written: the marker has to be replaced by 0.
  EXPECT_EQ(FindFirstActorByMask(out, 0x10u), 0);
  EXPECT_EQ(*GuestRecord<be_u32>(out), 0u);
  const uint32_t oldest = SpawnKind(3, 0x10u);
  ASSERT_NE(SpawnKind(3, 0x1u), 0u);
  ASSERT_NE(SpawnKind(3, 0x2u), 0u);
  // The answer 3 counts all active nodes, not the matches. Only the first spawn carries 0x10, so
  // the search passes the two newer nodes and stores the oldest.
  EXPECT_EQ(FindFirstActorByMask(out, 0x10u), 3);
  EXPECT_EQ(*GuestRecord<be_u32>(out), oldest);
  // Without an output address the answer is 0, even though three nodes are active.
  EXPECT_EQ(FindFirstActorByMask(0u, 0x10u), 0);
}

// The active list runs from newest to oldest, so c leads to b, b to a, and a to nothing. The start
// node is not tested: a itself matches the mask, yet the search from it answers 0.
TEST_F(ActorPoolTaskTest, FindActorByMaskStartsAfterItsNode) {
  const uint32_t a = SpawnKind(3, 0x1u);
  const uint32_t b = SpawnKind(3, 0x1u);
  const uint32_t c = SpawnKind(3, 0x1u);
  EXPECT_EQ(FindActorByMask(c, 0x1u), b);
  EXPECT_EQ(FindActorByMask(b, 0x1u), a);
  EXPECT_EQ(FindActorByMask(a, 0x1u), 0u);
  EXPECT_EQ(FindActorByMask(c, 0x10u), 0u);
  EXPECT_EQ(FindActorByMask(0u, 0x1u), 0u);
}

TEST_F(ActorPoolTaskTest, InitActorNodeResetsOnlyTheSpawnBlock) {
  ASSERT_NE(SpawnKind(3), 0u);
  ActorNode& n = Node(0);
  n.spawn.kind_index = 9;
  n.spawn.owner_id = 4;
  const uint32_t flags = n.node_flags;
  // The node keeps its kind apart from the spawn block's kind_index, so resetting the block does
  // not change what a live node is.
  const uint32_t kind = n.kind;
  InitActorNode(NodeAddr(0));
  EXPECT_EQ(n.spawn.kind_index, 0);
  EXPECT_EQ(n.spawn.owner_id, -1);
  EXPECT_EQ(n.spawn.player_index, -1);
  EXPECT_EQ(n.spawn.aim_spread, -1);
  EXPECT_EQ(n.spawn.follow_factor, 1.0f);
  EXPECT_EQ(n.spawn.follow_factor_alt, 1.0f);
  EXPECT_EQ(n.node_flags, flags);
  EXPECT_EQ(n.kind, kind);
}

TEST_F(ActorPoolTaskTest, AccessorsAnswerTheirNodeOrTheFixedValues) {
  Spawn().player_index = 1;
  Spawn().owner_id = 6;
  Spawn().aim_weight = 0.25f;
  // Bit B is left out so that a test reading the wrong bit would show. The answers are 0 or 1 and
  // not the masked bit.
  Spawn().spawn_flags = kSpawnBitA | kSpawnBitC;
  const uint32_t node = SpawnKind(5);
  ASSERT_NE(node, 0u);
  SetVec(Node(0).world_position, 1, 2, 3);
  SetVec(Node(0).last_world_position, 4, 5, 6);
  EXPECT_EQ(GetActorPlayerIndex(node), 1);
  // Parameter A is the kind index, B the owner id and C the kind's base value.
  EXPECT_EQ(GetActorParamA(node), 5);
  EXPECT_EQ(GetActorParamB(node), 6);
  EXPECT_EQ(GetActorParamC(node), ActorKindTableEntry(5).base_value);
  EXPECT_EQ(GetActorAimWeight(node), 0.25f);
  EXPECT_EQ(GetActorWorldPosition(node, Floats(1)), 1);
  EXPECT_EQ(Vec(Floats(1).get()), (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(GetActorLastWorldPosition(node, Floats(1)), 1);
  EXPECT_EQ(Vec(Floats(1).get()), (std::array<float, 3>{4, 5, 6}));
  // A null output is allowed: nothing is stored, but the answer still says that the node exists.
  EXPECT_EQ(GetActorWorldPosition(node, GuestPtr<be_f32>()), 1);
  EXPECT_EQ(TestActorSpawnBitA(node), 1u);
  EXPECT_EQ(TestActorSpawnBitB(node), 0u);
  EXPECT_EQ(TestActorSpawnBitC(node), 1u);
  // The bits go to both words. A pass of the update clears event_flags, while sticky_flags keeps
  // them.
  SetActorFlagBits(node, 0x30u);
  EXPECT_EQ(Node(0).event_flags, 0x30u);
  EXPECT_EQ(Node(0).sticky_flags, 0x30u);

  // For node 0 the indices answer -1, because 0 is a valid index; the other accessors answer 0.
  EXPECT_EQ(GetActorPlayerIndex(0), -1);
  EXPECT_EQ(GetActorParamA(0), 0);
  EXPECT_EQ(GetActorParamB(0), -1);
  EXPECT_EQ(GetActorParamC(0), 0);
  EXPECT_EQ(GetActorAimWeight(0), 0.0f);
  EXPECT_EQ(GetActorWorldPosition(0, Floats(1)), 0);
  EXPECT_EQ(GetActorLastWorldPosition(0, Floats(1)), 0);
  EXPECT_EQ(TestActorSpawnBitA(0), 0u);
  // Nothing is compared afterwards; the call only has to return when given no node.
  SetActorFlagBits(0, 0x30u);
}

// Each call stores the float it is given and answers the stored value, GetActorPoolValue included,
// which sets time_scale_b. With a null pointer the scale is only read.
TEST_F(ActorPoolTaskTest, PoolScalesAreStoredAndAnswered) {
  Floats(0)[0] = 0.75f;
  EXPECT_EQ(ActorPoolTimeScaleA(GuestPtr<be_f32>()), ActorTimeScaleAInit->get());
  EXPECT_EQ(ActorPoolTimeScaleA(Floats(0)), 0.75f);
  EXPECT_EQ(Header().time_scale_a, 0.75f);
  EXPECT_EQ(GetActorPoolValue(Floats(0)), 0.75f);
  EXPECT_EQ(Header().time_scale_b, 0.75f);
  EXPECT_EQ(ActorPoolValueScale(Floats(0)), 0.75f);
  EXPECT_EQ(Header().level_value_scale, 0.75f);
}

TEST_F(ActorPoolTaskTest, WithoutTask22TheAccessorsAnswerTheirFixedValues) {
  ASSERT_NE(SpawnKind(3), 0u);
  // From here on work_ belongs to no live task, so the test must not use Pool, Header or Node. The
  // manager is set up again so that lookups run against an empty one.
  tasks::DestroyAllTasks();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  const uint32_t out = Scratch(0);
  *GuestRecord<be_u32>(out) = 0xDEADu;
  EXPECT_EQ(FindFirstActorByMask(out, 0xFFu), 0);
  EXPECT_EQ(*GuestRecord<be_u32>(out), 0u);
  Floats(1)[0] = 0.75f;
  // The answer is 1 and not the 0.75 passed in: without a pool the argument is ignored.
  EXPECT_EQ(ActorPoolTimeScaleA(Floats(1)), 1.0f);
  EXPECT_EQ(GetActorPoolValue(Floats(1)), 1.0f);
  EXPECT_EQ(ActorPoolValueScale(Floats(1)), 1.0f);
  EXPECT_EQ(SpawnActor(Record()), 0u);
  ReleaseAllActors();
}

TEST_F(ActorPoolTaskTest, ReleaseAllActorsReleasesEveryNodeInIndexOrder) {
  RecordingKind(6, false, false, false, true);
  for (int i = 0; i < 3; ++i) ASSERT_NE(SpawnKind(6), 0u);
  ReleaseAllActors();
  // Nodes are released from index 0 upwards, although the active list holds the newest first.
  EXPECT_EQ(gCalls, (std::vector<HandlerCall>{{Call::kRelease, NodeAddr(0)},
                                              {Call::kRelease, NodeAddr(1)},
                                              {Call::kRelease, NodeAddr(2)}}));
  EXPECT_EQ(Header().active_count, 0);
  EXPECT_EQ(Header().active_head, 0u);
}

}  // namespace
}  // namespace korvend::actors::test
