// The pose-entry and player pools: their sizes, a new entry and its two
// players, the 25th entry refused, a failing player giving back what was
// taken, the release, pools that cannot be had, and the setters and getters
// of an entry.

#include "rig_player_fixture.h"

#include "game/figures/rig_players/rig_pose_access.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"

namespace korvend::figures::test {
namespace {

class RigPosePoolsTest : public RigPlayerFixture {
 protected:
  // This is the largest free block and not the sum of free memory, so a test that expects the old
  // value back also expects the freed blocks to join up again.
  static uint32_t GameHeapFree() { return core::HeapRoomOfSlot(core::kGameHeapSlot).largest_free; }
};

TEST_F(RigPosePoolsTest, TwentyFourEntriesWithFortyEightPlayersAndNoTwentyFifth) {
  EXPECT_EQ(RigShared().player_count, 48);
  const uint32_t entries = RigShared().entries;
  // A second call must neither resize nor move the pools, because entries and players are reached
  // by index in the existing blocks.
  AllocRigPosePools(3);
  EXPECT_EQ(RigShared().entries, entries) << "the pools exist already";
  EXPECT_EQ(RigShared().entry_count, 24);

  for (int32_t i = 0; i < kRigPoseEntryCount; ++i) {
    ASSERT_EQ(AllocRigPoseEntry(), i);
    const RigPoseEntry& e = RigPoseEntryAt(i);
    EXPECT_EQ(e.flags, kRigPoseInUse | kRigPoseRootMotion);
    // Entries filled in order take their players in pairs: entry 5 gets players 10 and 11, and
    // entry 23 gets 46 and 47, which uses up both pools together.
    EXPECT_EQ(e.player_a, 2 * i);
    EXPECT_EQ(e.player_b, 2 * i + 1);
    EXPECT_EQ(ReadMat(e.placement), (Mat{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  }
  EXPECT_EQ(AllocRigPoseEntry(), -1);

  // Player 5 is the second player of entry 2 (2 * 2 + 1), and stands here for the values each new
  // player starts with.
  const RigAnimPlayer& p = RigAnimPlayerAt(5);
  EXPECT_EQ(p.index, 5);
  EXPECT_EQ(p.flags, kRigPlayerInUse | kRigPlayerLoop);
  EXPECT_EQ(p.current_anim, kRigAnimNone);
  for (float unit : {p.speed.get(), p.rate.get(), p.blend_length.get()}) EXPECT_EQ(unit, 1.0f);
  for (float unset : {p.start_mark.get(), p.end_mark.get(), p.stop_mark.get()}) EXPECT_EQ(unset, -1.0f);
  EXPECT_EQ(p.blend_factor, 0.0f);
  EXPECT_EQ(p.yaw_offset, 0.0f);
  EXPECT_EQ(p.solver_flags, 1u);
  ASSERT_TRUE(p.rig);
  EXPECT_EQ(p.rig->node_count, 23) << "built from description 0";
}

TEST_F(RigPosePoolsTest, AFailingSecondPlayerGivesTheFirstBack) {
  for (int32_t i = 0; i < 23; ++i) ASSERT_EQ(AllocRigPoseEntry(), i);
  // The 23 entries hold players 0 to 45 and this lone one takes 46. Entry 23 then gets 47 as its
  // first player and finds none for its second.
  ASSERT_EQ(AllocRigAnimPlayer(), 46);
  const uint32_t free_before = GameHeapFree();
  EXPECT_EQ(AllocRigPoseEntry(), -1) << "only one player is left";
  EXPECT_EQ(RigAnimPlayerAt(47).flags, 0u) << "the first player is given back";
  EXPECT_FALSE(RigAnimPlayerAt(47).rig);
  EXPECT_EQ(RigPoseEntryAt(23).flags, 0u) << "the entry stays free";
  EXPECT_EQ(GameHeapFree(), free_before) << "its rig destroyed";
}

TEST_F(RigPosePoolsTest, NoEntryWhenNoRigCanBeBuilt) {
  // A file without descriptions and no file at all are separate cases, and both must fail before a
  // player is marked in use.
  RigShared().desc_file = DescFile({});
  EXPECT_EQ(AllocRigPoseEntry(), -1);
  RigShared().desc_file = 0;
  EXPECT_EQ(AllocRigPoseEntry(), -1);
  for (int32_t j = 0; j < 2; ++j) EXPECT_EQ(RigAnimPlayerAt(j).flags, 0u) << "no live player holds a null rig";
  EXPECT_EQ(RigPoseEntryAt(0).flags, 0u);
}

TEST_F(RigPosePoolsTest, ReleaseDestroysBothRigsAndFreesTheEntry) {
  const uint32_t free_before = GameHeapFree();
  const int32_t entry = AllocRigPoseEntry();
  ASSERT_EQ(entry, 0);
  EXPECT_LT(GameHeapFree(), free_before);
  ReleaseRigPoseEntry(entry);
  EXPECT_EQ(GameHeapFree(), free_before);
  EXPECT_EQ(RigPoseEntryAt(0).flags, 0u);
  EXPECT_EQ(RigAnimPlayerAt(0).flags, 0u);
  EXPECT_EQ(RigAnimPlayerAt(1).flags, 0u);
  EXPECT_EQ(AllocRigPoseEntry(), 0) << "taken again";
}

TEST_F(RigPosePoolsTest, FreeingThePoolsDestroysTheLiveRigsAndLaterAllocationsAnswerMinusOne) {
  const uint32_t free_before = GameHeapFree();
  ASSERT_EQ(AllocRigPoseEntry(), 0);
  FreeRigPosePools();
  // The starting figure was taken with the pools already allocated, so destroying the rigs alone
  // would only bring it back to equal. A strictly larger block needs the pools' memory as well.
  EXPECT_GT(GameHeapFree(), free_before) << "the rigs and both pools given back";
  EXPECT_EQ(RigShared().entries, 0u);
  EXPECT_EQ(RigShared().players, 0u);
  EXPECT_EQ(RigShared().entry_count, 0);
  EXPECT_EQ(RigShared().player_count, 0);
  EXPECT_EQ(AllocRigPoseEntry(), -1);
  EXPECT_EQ(AllocRigAnimPlayer(), -1);
}

TEST_F(RigPosePoolsTest, APoolThatCannotBeHadLeavesBothCountsZero) {
  FreeRigPosePools();
  // One entry more than the largest free block can hold: the division rounds down, so adding one
  // always passes the block's size.
  const int32_t too_many = static_cast<int32_t>(GameHeapFree() / sizeof(RigPoseEntry)) + 1;
  // The second count, 21474836, fits an int32_t, but its size in bytes does not fit 32 bits, since
  // an entry holds at least 23 matrices of 64 bytes twice over. A wrapped product could look like
  // a small request that succeeds. The third count is negative.
  for (int32_t n : {too_many, 0x7FFFFFFF / 100, -1}) {
    AllocRigPosePools(n);
    EXPECT_EQ(RigShared().entries, 0u) << n;
    EXPECT_EQ(RigShared().entry_count, 0) << n;
    EXPECT_EQ(RigShared().player_count, 0) << n;
    EXPECT_EQ(AllocRigPoseEntry(), -1) << n;
  }
  AllocRigPosePools(kRigPoseEntryCount);
  EXPECT_EQ(RigShared().entry_count, kRigPoseEntryCount) << "a later call can have them";
}

TEST_F(RigPosePoolsTest, TheSettersReachBothPlayersAndTheGettersCopyTheEntrysVectors) {
  const int32_t entry = AllocRigPoseEntry();
  ASSERT_EQ(entry, 0);
  RigAnimPlayer& a = RigAnimPlayerAt(0);
  RigAnimPlayer& b = RigAnimPlayerAt(1);
  SetRigPoseSpeed(entry, 2.5f);
  SetRigPoseAnimStart(entry, 4.0f);
  SetRigPoseAnimEnd(entry, 9.0f);
  for (const RigAnimPlayer* p : {&a, &b}) {
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->start_mark, 4.0f);
    EXPECT_EQ(p->end_mark, 9.0f);
  }
  EXPECT_EQ(SetRigPoseRootMotion(entry, 0), 0u);
  EXPECT_EQ(IsRigPoseRootMotion(entry), 0u);
  // Any nonzero argument turns root motion on, and the setter answers with the flag bit, not the
  // argument. The getter reduces the same bit to 0 or 1.
  EXPECT_EQ(SetRigPoseRootMotion(entry, 7), kRigPoseRootMotion);
  EXPECT_EQ(IsRigPoseRootMotion(entry), 1u);
  EXPECT_EQ(IsRigPoseReady(entry), 0u);
  // Player A's flag alone makes the entry ready; player B is still without it here.
  a.flags = a.flags | kRigPlayerPoseReady;
  EXPECT_EQ(IsRigPoseReady(entry), 1u);

  RigPoseEntry& e = RigPoseEntryAt(entry);
  const uint32_t matrix = Place(64);
  for (uint32_t i = 0; i < 16; ++i) GuestRecord<be_f32>(matrix)[i] = static_cast<float>(i);
  SetRigPosePlacement(entry, GuestPtr<const be_f32>(matrix));
  EXPECT_EQ(ReadMat(e.placement), ReadMat(GuestRecord<be_f32>(matrix)));
  math::MatrixPushIdentity();
  math::MatrixTranslate(1.0f, 2.0f, 3.0f);
  SetRigPosePlacement(entry, GuestPtr<const be_f32>());
  EXPECT_EQ(ReadMat(e.placement), Top()) << "the matrix-stack top for none";
  math::MatrixPop();
  // 22 is the last of the 23 nodes, and the address is that of the placed matrix, not of the node
  // matrix before placement.
  EXPECT_EQ(GetRigPoseNodeMatrix(entry, 22), GuestPtrTo(e.placed_node_matrices[22]).address());

  using Getter = uint32_t (*)(int32_t, GuestPtr<be_f32>);
  const struct {
    Getter get;
    be_f32* vector;
  } getters[] = {{GetRigPoseRootPoint, e.root_point},           {GetRigPoseRootPointWorld, e.placed_root_point},
                 {GetRigPoseRootDelta, e.root_delta},           {GetRigPoseRootDeltaWorld, e.placed_root_delta},
                 {GetRigPoseAnglesWorld, e.placed_root_angles}};
  // The value runs on through all five vectors, (1, 2, 3) for the first up to (13, 14, 15) for the
  // fifth, so a getter that reads a neighbouring vector cannot pass.
  float value = 1.0f;
  for (const auto& g : getters) {
    for (uint32_t i = 0; i < 3; ++i) g.vector[i] = value++;
    const uint32_t out = Place(12);
    // A getter does two things: it copies the vector to the given place and returns the address of
    // the entry's own vector, not of the copy.
    EXPECT_EQ(g.get(entry, GuestPtr<be_f32>(out)), GuestPtrTo(g.vector).address());
    EXPECT_EQ(ReadVec(GuestRecord<be_f32>(out)), ReadVec(g.vector));
    EXPECT_EQ(g.get(entry, GuestPtr<be_f32>()), GuestPtrTo(g.vector).address()) << "no copy for none";
  }
}

}  // namespace
}  // namespace korvend::figures::test
