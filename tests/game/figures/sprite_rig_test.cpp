// Task 45's posed sprite figures over the demo figure data: allocation and
// release with their pose entries, the task's init and exit, the per-frame
// update's requests, root motion and screen test frame by frame, the kind
// lookups and the setters.

#include "game/figures/image_constants_sprite_rigs.h"
#include "game/figures/rig_players/rig_pose_access.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/figures/sprite_rigs/sprite_rig_task.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "tests/game/views/views_fixture.h"
#include "tests/support/demo_sprite_rigs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace korvend::figures {
namespace {

// The demo animations' numbers.
constexpr int32_t kWalk = 1;

using Vec = std::array<float, 3>;
// Converts three stored floats to host floats, so a whole vector can be compared exactly in one
// EXPECT_EQ. The pointer must have three elements behind it.
Vec Read(const be_f32* v) { return {v[0], v[1], v[2]}; }

// Once SetUp is done the task's work area already exists, so the tests allocate figures straight
// away without creating the task. Figures are handled by guest address and read through
// SpriteRigAt; address 0 stands for no figure.
class SpriteRigTest : public views::ViewsTest {
 protected:
  void SetUp() override {
    views::ViewsTest::SetUp();
    core::InitHeapSet();
    math::ConstructMatrixStack();
    rigs_ = std::make_unique<korvend::test::DemoSpriteRigs>();
    // A fatal failure here keeps the test body from running, so no test works on half-loaded demo
    // data; TearDown still runs.
    ASSERT_EQ(rigs_->Error(), "");
  }
  void TearDown() override {
    // The tasks are destroyed while the demo data still exists, so nothing they hold points at
    // released data.
    tasks::DestroyAllTasks();
    rigs_.reset();
  }
  static uint32_t Work() { return SpriteRigWorkArea(); }
  // The figure records lie back to back from the start of the work area, so Slot(0) equals Work()
  // and Slot(7) is seven record sizes further on.
  static uint32_t Slot(uint32_t i) { return Work() + i * static_cast<uint32_t>(sizeof(SpriteRig)); }
  // What a composed pose leaves: player A ready, the entry's root delta and
  // every placed node matrix translated to `at`.
  static void Pose(const SpriteRig& rig, Vec delta, Vec at = {0.0f, 0.0f, -10.0f}) {
    // pose_entry and player_a are indices into their pools, not addresses, hence the two lookups.
    RigPoseEntry& e = RigPoseEntryAt(rig.pose_entry);
    RigAnimPlayer& a = RigAnimPlayerAt(e.player_a);
    a.flags = a.flags | kRigPlayerPoseReady;
    for (int i = 0; i < 3; ++i) e.root_delta[i] = delta[static_cast<size_t>(i)];
    for (auto& m : e.placed_node_matrices) {
      // Indices 0, 5, 10 and 15 are the diagonal, which makes an identity matrix. The translation
      // then goes to 3, 7 and 11, the last column of a row-major matrix.
      for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
      m[3] = at[0];
      m[7] = at[1];
      m[11] = at[2];
    }
  }
  // n zeroed bytes of game memory.
  template <typename T>
  static T* Guest(uint32_t n = sizeof(T)) {
    return GuestRecord<T>(ui::AllocGameMemoryZeroed(static_cast<int32_t>(n), 0));
  }
  static uint32_t Name(const char* text) {
    // The buffer takes 31 characters and the terminator. A longer name would be cut and could no
    // longer test an exact match.
    char* at = Guest<char>(32);
    std::snprintf(at, 32, "%s", text);
    return GuestPtrTo(at).address();
  }
  std::unique_ptr<korvend::test::DemoSpriteRigs> rigs_;
};

TEST_F(SpriteRigTest, TwentyFourFiguresEachWithAPoseEntryAndNoTwentyFifth) {
  ASSERT_NE(Work(), 0u);
  for (uint32_t i = 0; i < kSpriteRigCount; ++i) {
    // Allocation hands out the slots in ascending order from an empty pool, and the pose entries
    // are taken in step with them, so figure i also holds entry i.
    ASSERT_EQ(AllocSpriteRig(), Slot(i));
    const SpriteRig& rig = SpriteRigAt(Slot(i));
    EXPECT_EQ(rig.slot, i);
    EXPECT_EQ(rig.in_use, 1u);
    EXPECT_EQ(rig.flags, kSpriteRigOpenFlags);
    EXPECT_EQ(rig.pose_entry, static_cast<int32_t>(i));
    EXPECT_EQ(rig.sprite_set, 1u);
    EXPECT_EQ(float{rig.opacity}, 1.0f);
    EXPECT_EQ(Read(rig.scale), (Vec{1, 1, 1}));
    EXPECT_EQ(float{rig.placement[0]}, 1.0f);
    EXPECT_EQ(float{rig.placement[15]}, 1.0f);
    EXPECT_EQ(float{rig.placement[1]}, 0.0f);
  }
  // A full pool is reported as address 0. The pose pool has its own failure value, -1, because 0
  // is a valid entry index there.
  EXPECT_EQ(AllocSpriteRig(), 0u);
  EXPECT_EQ(AllocRigPoseEntry(), -1) << "the 25th figure took no entry";

  EXPECT_EQ(ReleaseSpriteRig(0), 0u);
  EXPECT_EQ(ReleaseSpriteRig(Slot(7)), 1u);
  EXPECT_EQ(SpriteRigAt(Slot(7)).in_use, 0u);
  EXPECT_EQ(RigPoseEntryAt(7).flags & kRigPoseInUse, 0u) << "the entry is free again";
  // Slot 7 is the one free slot at this point, so the next allocation has to return it.
  EXPECT_EQ(AllocSpriteRig(), Slot(7));
}

TEST_F(SpriteRigTest, ExitFreesThePoolsAndANewInitAllocatesThemAgain) {
  ASSERT_NE(AllocSpriteRig(), 0u);
  ASSERT_NE(gSpriteRigModule->attachments.get(), 0u);
  // Exit frees the pose pool and the attachments but leaves the work area itself readable: the
  // slot is inspected afterwards, and the same address is passed to the init again.
  ExitSpriteRigTask(Work());
  EXPECT_EQ(RigShared().entry_count, 0);
  EXPECT_EQ(RigShared().entries, 0u);
  EXPECT_EQ(gSpriteRigModule->attachments.get(), 0u);
  EXPECT_EQ(SpriteRigAt(Slot(0)).in_use, 0u);
  InitSpriteRigTask(Work());
  EXPECT_EQ(RigShared().entry_count, kRigPoseEntryCount);
  EXPECT_NE(gSpriteRigModule->attachments.get(), 0u);
  EXPECT_EQ(AllocSpriteRig(), Slot(0));
}

TEST_F(SpriteRigTest, CreatingTheTaskTwiceKeepsTheFirst) {
  const uint32_t figure = AllocSpriteRig();
  // The second call also returns 1, so the result does not tell whether a task was created. The
  // figure still being in use shows that the work area was not initialised again.
  EXPECT_EQ(CreateSpriteRigTask(), 1u);
  EXPECT_EQ(Work(), Slot(0));
  EXPECT_EQ(SpriteRigAt(figure).in_use, 1u);
}

// One frame of a figure in request mode walking "rig_walk" (the root moves
// along z): its requests, then what the update leaves. A frame without a
// step freezes the figure (nothing moves, last flags kept).
TEST_F(SpriteRigTest, RequestModeStepsAndShowsOnlyInRequestedFrames) {
  const uint32_t figure = AllocSpriteRig();
  SpriteRig& rig = SpriteRigAt(figure);
  SetSpriteRigKind(figure, 0);
  // With culling off, the screen test has no say in whether the figure is shown, which leaves the
  // requests as the deciding input.
  SetSpriteRigCulling(figure, 0);
  SetSpriteRigRequestMode(figure, 1);
  SetSpriteRigAnimation(figure, kWalk);
  struct Frame {
    bool step, show;
    bool frozen, shown;
  };
  // Step decides frozen and show decides shown, independently of each other. In the fourth frame
  // the figure is shown without a step, so it appears in its old pose: frozen and shown together.
  const Frame frames[] = {
      {true, false, false, false}, {false, false, true, false}, {true, false, false, false},
      {false, true, true, true},   {true, true, false, true},
  };
  // Frame 0 is a stepped frame, so these starting values are replaced before the first comparison
  // in frame 1. They would matter if a frozen frame came first.
  uint32_t last = rig.last_flags;
  float time = RigAnimPlayerAt(RigPoseEntryAt(rig.pose_entry).player_a).time;
  for (size_t f = 0; f < std::size(frames); ++f) {
    const Frame& fr = frames[f];
    RequestSpriteRigStep(figure, fr.step ? 1u : 0u);
    RequestSpriteRigShow(figure, fr.show ? 1u : 0u);
    UpdateSpriteRigTask(Work());
    const uint32_t flags = rig.flags;
    EXPECT_EQ((flags & kSpriteRigFrozen) != 0u, fr.frozen) << "frame " << f;
    EXPECT_EQ((flags & kSpriteRigShown) != 0u, fr.shown) << "frame " << f;
    // The update consumes both requests, so a caller has to ask again in every frame.
    EXPECT_EQ(flags & (kSpriteRigStepRequest | kSpriteRigShowRequest), 0u) << "frame " << f;
    const float now = RigAnimPlayerAt(RigPoseEntryAt(rig.pose_entry).player_a).time;
    if (fr.frozen) {
      EXPECT_EQ(now, time) << "frame " << f << ": not stepped";
      EXPECT_EQ(rig.last_flags, last) << "frame " << f << ": no last-flags copy";
    } else {
      EXPECT_EQ(IsRigPoseReady(rig.pose_entry), 1u) << "frame " << f;
      EXPECT_EQ(rig.last_flags, flags) << "frame " << f;
    }
    time = now;
    last = rig.last_flags;
  }
}

// Root motion over the walk: the position moves by the root delta's x and z
// times the scale's (one fused step each), never in y; with NoRootMotion it
// stays while the root point still takes its x and z; without root motion
// the root point is the pose's own.
TEST_F(SpriteRigTest, RootMotionAddsScaledXAndZAndNoRootMotionKeepsThePosition) {
  const uint32_t figure = AllocSpriteRig();
  SpriteRig& rig = SpriteRigAt(figure);
  SetSpriteRigKind(figure, 0);
  SetSpriteRigAnimation(figure, kWalk);
  // The two scales differ from each other and from 1, so swapped axes or a forgotten scale would
  // show. A root delta of 2 along z, for example, moves the figure by 6.
  rig.scale[0] = 0.5f;
  rig.scale[2] = 3.0f;
  rig.position[1] = 7.0f;
  bool moved = false;
  for (int frame = 0; frame < 10; ++frame) {
    const Vec before = Read(rig.position);
    UpdateSpriteRig(figure);
    // The comparison is exact, so the expected value must round as the update does: one fused
    // multiply-add, then one conversion to float. A separate multiply and add could differ in the
    // last bit.
    const float x = static_cast<float>(std::fma(double{rig.root_delta[0]}, 0.5, double{before[0]}));
    const float z = static_cast<float>(std::fma(double{rig.root_delta[2]}, 3.0, double{before[2]}));
    ASSERT_EQ(Read(rig.position), (Vec{x, 7.0f, z})) << "frame " << frame;
    EXPECT_EQ(float{rig.root_point[0]}, x);
    EXPECT_EQ(float{rig.root_point[2]}, z);
    EXPECT_EQ(float{rig.ground_point[0]}, x);
    EXPECT_EQ(float{rig.ground_point[2]}, z);
    // Without this check a root delta of zero would satisfy all the equations above and prove
    // nothing.
    moved = moved || float{rig.root_delta[2]} > 0.0f;
  }
  EXPECT_TRUE(moved) << "the walk moves the root forward";

  // This flag stays set for the rest of the test, so the last part checks the pose's root motion
  // switched off on top of it.
  rig.flags = rig.flags | kSpriteRigNoRootMotion;
  const Vec kept = Read(rig.position);
  UpdateSpriteRig(figure);
  EXPECT_EQ(Read(rig.position), kept);
  EXPECT_EQ(float{rig.root_point[2]}, kept[2]) << "the root point still takes the position's z";

  SetSpriteRigRootMotion(figure, 0);
  UpdateSpriteRig(figure);
  EXPECT_EQ(Read(rig.position), kept);
  EXPECT_EQ(float{rig.root_point[2]}, float{RigPoseEntryAt(rig.pose_entry).root_point[2]});
  EXPECT_NE(float{rig.root_point[2]}, kept[2]) << "the pose's root point, away from the position";
  EXPECT_EQ(float{rig.ground_point[2]}, float{rig.root_point[2]});
}

// A player without a rig is not composed: the pose stays not ready and the
// figure keeps its vectors.
TEST_F(SpriteRigTest, AFigureWhosePoseIsNotReadyKeepsItsVectors) {
  const uint32_t figure = AllocSpriteRig();
  SpriteRig& rig = SpriteRigAt(figure);
  SetSpriteRigKind(figure, 0);
  RigAnimPlayer& a = RigAnimPlayerAt(RigPoseEntryAt(rig.pose_entry).player_a);
  // The rig pointer is put back at the end, so the player is whole again when TearDown destroys
  // the tasks.
  const GuestPtr<PoseRig> kept = a.rig;
  a.rig = GuestPtr<PoseRig>(0u);
  rig.ground_point[0] = 3.0f;
  UpdateSpriteRig(figure);
  EXPECT_EQ(IsRigPoseReady(rig.pose_entry), 0u);
  EXPECT_EQ(float{rig.ground_point[0]}, 3.0f);
  // The last flags are copied even though the pose was not ready; a frozen figure, in contrast,
  // skips that copy.
  EXPECT_EQ(rig.last_flags, rig.flags);
  a.rig = kept;
}

TEST_F(SpriteRigTest, TheScreenTestAndCullingDecideTheDraw) {
  const uint32_t figure = AllocSpriteRig();
  SpriteRig& rig = SpriteRigAt(figure);
  SetSpriteRigKind(figure, 0);
  // The view looks along negative z, so the default depth of -10 is in front of it and +10 is
  // behind.
  Pose(rig, {0, 0, 0});
  EXPECT_EQ(TestSpriteRigOnScreen(figure), 1u) << "in front of the view";
  Pose(rig, {0, 0, 0}, {0.0f, 0.0f, 10.0f});
  EXPECT_EQ(TestSpriteRigOnScreen(figure), 0u) << "behind the view";
  EXPECT_EQ(rig.flags & kSpriteRigOnScreen, 0u);
  // At depth 10 an offset of 1000 lies about 89 degrees off the view axis.
  Pose(rig, {0, 0, 0}, {1000.0f, 0.0f, -10.0f});
  EXPECT_EQ(TestSpriteRigOnScreen(figure), 0u) << "far to the side";

  // A list that starts with the end marker finds nothing.
  ScreenTestPoint* empty_list = Guest<ScreenTestPoint>();
  empty_list->node = kScreenTestListEnd;
  be_u32* ref = Guest<be_u32>();
  *ref = GuestPtrTo(empty_list).address();
  // This is the pose that passed the screen test above, so the empty list alone accounts for the
  // 0. The figure reaches its list through two steps: test_list_ref holds the address of a word
  // that holds the list's address.
  Pose(rig, {0, 0, 0});
  rig.test_list_ref = GuestPtrTo(ref).address();
  EXPECT_EQ(TestSpriteRigOnScreen(figure), 0u);
}

TEST_F(SpriteRigTest, KindsClampAndNamesMatchExactly) {
  // The kinds run from 0 to 5. Lower numbers fall to 0 and higher ones to 5, so the lookup returns
  // a record for any number, while the search by name reports -1 for no match.
  EXPECT_EQ(GetSpriteRigKind(-3), GetSpriteRigKind(0));
  EXPECT_EQ(GetSpriteRigKind(9), GetSpriteRigKind(5));
  EXPECT_EQ(GetSpriteRigKind(1) - GetSpriteRigKind(0), sizeof(SpriteRigKind));
  EXPECT_EQ(GetSpriteRigKindWord(-1), static_cast<int32_t>(kDemoRigPackageSlot));
  EXPECT_EQ(FindSpriteRigKind(0), -1);
  EXPECT_EQ(FindSpriteRigKind(Name("rig_demo")), 0);
  EXPECT_EQ(FindSpriteRigKind(Name("rig_demo_c")), 2);
  EXPECT_EQ(FindSpriteRigKind(Name("Rig_Demo")), -1);
  EXPECT_EQ(FindSpriteRigKind(Name("rig_dem")), -1);

  const uint32_t figure = AllocSpriteRig();
  // The setter stores the clamped number, so 9 is kept as 5 and kind and kind_record agree.
  SetSpriteRigKind(figure, 9);
  const SpriteRig& rig = SpriteRigAt(figure);
  EXPECT_EQ(rig.kind, 5u);
  EXPECT_EQ(rig.kind_record, GetSpriteRigKind(5));
  EXPECT_EQ(rig.kind_byte, 5u);
  EXPECT_EQ(rig.test_list_ref, GuestRecord<SpriteRigKind>(GetSpriteRigKind(5))->test_list_ref);
  EXPECT_EQ(float{rig.weight}, 1.0f);
}

TEST_F(SpriteRigTest, SettersKeepTheirRangesAndReachThePoseEntry) {
  const uint32_t figure = AllocSpriteRig();
  SpriteRig& rig = SpriteRigAt(figure);
  const RigPoseEntry& entry = RigPoseEntryAt(rig.pose_entry);
  const RigAnimPlayer& a = RigAnimPlayerAt(entry.player_a);
  const RigAnimPlayer& b = RigAnimPlayerAt(entry.player_b);
  // NaN has to end up as 0. Comparisons with NaN are false, so a clamp written the other way round
  // would let it through. The first element names the pair type for the braced ones after it.
  for (const auto& [value, stored] : {std::pair{-0.5f, 0.0f}, {2.0f, 1.0f}, {0.25f, 0.25f}, {NAN, 0.0f}}) {
    SetSpriteRigOpacity(figure, value);
    EXPECT_EQ(float{rig.opacity}, stored) << value;
  }
  for (int32_t set : {4, -1}) {
    SetSpriteRigSpriteSet(figure, set);
    EXPECT_EQ(rig.sprite_set, 1u) << set;
  }
  SetSpriteRigSpriteSet(figure, 3);
  EXPECT_EQ(rig.sprite_set, 3u);
  // There are two variant places, 0 and 1. Index 2 is ignored and must not spill into a
  // neighbouring place.
  SetSpriteRigVariant(figure, 2, 9);
  SetSpriteRigVariant(figure, 1, 9);
  EXPECT_EQ(rig.variants[0], 0u);
  EXPECT_EQ(rig.variants[1], 9u);

  rig.scale[1] = 4.0f;
  // Choosing an animation resets the scale to 1 on all axes, so a scale has to be set after the
  // animation, as the root motion test does.
  SetSpriteRigAnimation(figure, 1);
  EXPECT_EQ(Read(rig.scale), (Vec{1, 1, 1}));
  // The setters write to both players of the entry. The checks take turns between player A and
  // player B to cover the two.
  EXPECT_EQ(a.flags & kRigPlayerAnimRequested, kRigPlayerAnimRequested);
  EXPECT_EQ(b.requested_anim, 1u);
  SetSpriteRigPlaySpeed(figure, 2.0f);
  SetSpriteRigAnimStart(figure, 5.0f);
  SetSpriteRigAnimEnd(figure, 30.0f);
  EXPECT_EQ(float{b.speed}, 2.0f);
  EXPECT_EQ(float{a.start_mark}, 5.0f);
  EXPECT_EQ(float{b.end_mark}, 30.0f);
  SetSpriteRigRootMotion(figure, 0);
  EXPECT_EQ(IsRigPoseRootMotion(rig.pose_entry), 0u);

  be_f32* m = Guest<be_f32>(64);
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
  // The matrix is copied to the figure and to its pose entry, which must stay equal.
  SetSpriteRigPlacement(figure, GuestPtr<const be_f32>(GuestPtrTo(m).address()));
  EXPECT_EQ(float{rig.placement[7]}, 7.0f);
  EXPECT_EQ(float{entry.placement[7]}, 7.0f);

  // Null figures are ignored.
  for (uint32_t on : {0u, 1u}) {
    SetSpriteRigRequestMode(0, on);
    RequestSpriteRigStep(0, on);
    SetSpriteRigCulling(0, on);
    RequestSpriteRigShow(0, on);
  }
  SetSpriteRigPlacement(0, GuestPtr<const be_f32>(0u));
  SetSpriteRigKind(0, 1);
  // Address 0 must not be taken for slot 0. The figure of this test lives in that slot, and its
  // flags are still those it was opened with.
  EXPECT_EQ(SpriteRigAt(Work()).flags, kSpriteRigOpenFlags);
}

}  // namespace
}  // namespace korvend::figures
