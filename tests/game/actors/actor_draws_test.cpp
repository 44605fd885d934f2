// The sprite, tumbling and streak draw handlers, read back from the sprite
// ids they ask for and the model-view they hand to the renderer.

#include "game/actors/actor_pool_update.h"
#include "game/actors/actor_sprite_draws.h"
#include "game/actors/actor_streaks.h"
#include "game/memory/memory_hooks.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/sprites/sprite_queue.h"
#include "platform/crt/random.h"
#include "platform/runtime/logging.h"
#include "tests/game/actors/actor_pool_fixture.h"
#include "tests/support/hand_made_view.h"
#include "tests/support/log_recorder.h"

#include <cmath>
#include <cstdio>

namespace korvend::actors::test {
namespace {

// Checks which sprite each handler asks for, where it places it, and that the matrix stack is left
// balanced. The sprites are not loaded, so a request leaves a debug line in the "sprites" log,
// which Ids parses back; SetUp has to keep that category at debug level for this to work. A
// LogRecorder must exist before the handler runs, and Submitted shows just the latest draw. The
// last test puts the saved tables back and runs the kinds through update and draw until their
// nodes are freed.
constexpr int32_t kKind = 4;
// The three ids differ, so the logged id tells which detail level's slot was read.
constexpr uint32_t kIds[3] = {0x00140000u, 0x00140001u, 0x00140002u};

class ActorDrawsTest : public ActorPoolFixture {
 protected:
  void SetUp() override {
    ActorPoolFixture::SetUp();
    core::InitMemoryHooks();
    // InitGlMatrixStacks works on this same record, so the clearing has to come first or it would
    // undo the setup.
    std::memset(static_cast<void*>(&render::DeviceState()), 0, sizeof(render::GlDeviceState));
    render::InitGlMatrixStacks(render::DeviceState());
    vela::SetLogLevel(vela::RegisterLogCategory("sprites"), spdlog::level::debug);
    ActorVariantRecord& v = *GuestRecord<ActorVariantRecord>(ActorVariantAddress(0, kKind));
    for (int i = 0; i < 3; ++i) v.sprite_id[i] = kIds[i];
    for (be_f32& s : v.scale) s = 1.0f;
  }
  // A handler-less node in mode 0 at (1, 2, 3), unrotated.
  uint32_t Drawn(int32_t level) {
    RecordingKind(kKind, false, false, false, false);
    const uint32_t node = SpawnKind(kKind);
    EXPECT_NE(node, 0u);
    ActorNode& n = NodeAt(node);
    n.detail_level = level;
    n.attach_mode = 0;
    // Indices 0, 5, 10 and 15 are the diagonal, which makes both matrices the identity. The
    // translation then goes into elements 3, 7 and 11 of the local matrix alone.
    for (int i = 0; i < 16; ++i) n.local_matrix[i] = n.frame_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    n.local_matrix[3] = 1.0f;
    n.local_matrix[7] = 2.0f;
    n.local_matrix[11] = 3.0f;
    return node;
  }
  // The sprite ids asked for since `log` began (none of them is loaded).
  static std::vector<uint32_t> Ids(const korvend::test::LogRecorder& log) {
    std::vector<uint32_t> ids;
    for (const std::string& text : log.Texts("sprites", spdlog::level::debug)) {
      unsigned id = 0;
      // sscanf returns 1 only if the fixed text matches and a hex number follows, so other debug
      // lines of the category are skipped.
      if (std::sscanf(text.c_str(), "no sprite element: %X", &id) == 1) ids.push_back(id);
    }
    return ids;
  }
  // The model-view handed to the renderer, back in the stack's row-major
  // layout.
  static std::array<float, 16> Submitted() {
    const be_f32* gl = render::CurrentMatrix();
    std::array<float, 16> m{};
    for (int r = 0; r < 4; ++r) {
      // This transposes the matrix: the x translation sits at gl[12] (c = 3, r = 0) and lands in
      // m[3], where Translation looks for it.
      for (int c = 0; c < 4; ++c) m[static_cast<size_t>(r * 4 + c)] = gl[c * 4 + r];
    }
    return m;
  }
  static std::array<float, 3> Translation(const std::array<float, 16>& m) { return {m[3], m[7], m[11]}; }
  static std::array<float, 3> ZAxis(const std::array<float, 16>& m) { return {m[2], m[6], m[10]}; }
  static std::array<float, 3> XAxis(const std::array<float, 16>& m) { return {m[0], m[4], m[8]}; }
  // Comparing this address before and after a draw reveals a push without its pop, or a pop too
  // many.
  static uint32_t StackTop() { return math::gMatrixStack->top.address(); }
};

TEST_F(ActorDrawsTest, TheSpriteOfTheDetailLevelIsDrawnAndANegativeLevelDrawsNothing) {
  struct Case {
    int32_t level;
    std::vector<uint32_t> ids;
  };
  for (const Case& c : {Case{-1, {}}, Case{0, {kIds[0]}}, Case{1, {kIds[1]}}, Case{2, {kIds[2]}}}) {
    const uint32_t node = Drawn(c.level);
    const uint32_t top = StackTop();
    // A new recorder for each level keeps the ids of earlier cases out of the comparison.
    korvend::test::LogRecorder log;
    DrawHandlerSprite(node);
    EXPECT_EQ(Ids(log), c.ids) << c.level;
    EXPECT_EQ(StackTop(), top) << "one push, one pop";
    ReleaseAllActors();
  }
}

TEST_F(ActorDrawsTest, TheFrameMatrixAppliesOutsideModeZeroOnly) {
  const uint32_t node = Drawn(0);
  ActorNode& n = NodeAt(node);
  // A NaN survives multiplication, even by zero, and addition, and it compares unequal to
  // everything. Any use of this element in the product would therefore fail the check below.
  n.frame_matrix[3] = std::nanf("");  // never read in mode 0
  DrawActorSprite(node);
  EXPECT_EQ(Translation(Submitted()), (std::array<float, 3>{1, 2, 3}));
  n.frame_matrix[3] = 10.0f;
  for (int32_t mode : {1, 3, 5}) {
    n.attach_mode = mode;
    DrawActorSprite(node);
    // The frame's 10 is added to the local x of 1.
    EXPECT_EQ(Translation(Submitted()), (std::array<float, 3>{11, 2, 3})) << mode;
  }
}

TEST_F(ActorDrawsTest, AFinishedNodeIsDrawnOnlyByThePlainHandler) {
  const uint32_t node = Drawn(1);
  const uint32_t flags = NodeAt(node).node_flags | kActorFinished;
  MarkActorFinished(node);
  EXPECT_EQ(NodeAt(node).node_flags, flags) << "only the finished bit is added";
  // One recorder covers both handlers. It must still be empty after the first, so the single id
  // found later can only come from the plain one.
  korvend::test::LogRecorder log;
  DrawHandlerSpriteUnlessFinished(node);
  EXPECT_TRUE(Ids(log).empty());
  DrawHandlerSprite(node);
  EXPECT_EQ(Ids(log), std::vector<uint32_t>{kIds[1]});
  EmptyActorHandler(node);
  EXPECT_EQ(NodeAt(node).node_flags, flags);
}

TEST_F(ActorDrawsTest, TheTumblingTiltStopsOnceTheRateReachesOneWhileTheSpinGoesOn) {
  const uint32_t node = Drawn(0);
  ActorNode& n = NodeAt(node);
  const float full = UnitFloat->get() / ActorRate->get();  // the age at which a reaches 1
  auto draw = [&](float age) {
    n.age = age;
    DrawActorTumblingSprite(node);
    return Submitted();
  };
  // Half, one and one and a half times that age put the value below, at and past the point where
  // the tilt stops. Comparing the first two shows the tilt moving; comparing the last two shows
  // what goes on without it.
  const std::array<float, 16> half = draw(0.5f * full);
  const std::array<float, 16> at_one = draw(full);
  const std::array<float, 16> later = draw(1.5f * full);
  for (size_t i = 0; i < 3; ++i) {
    // The spin turns the sprite about its own z axis and leaves that axis where it is, so the z
    // axis shows the tilt alone and the x axis shows the spin.
    EXPECT_NEAR(ZAxis(at_one)[i], ZAxis(later)[i], 1e-5f) << "the tilt stays";
  }
  EXPECT_GT(std::fabs(ZAxis(half)[1] - ZAxis(at_one)[1]), 0.1f) << "the tilt follows the age before";
  // Adding the x and y differences catches a spin that happens to leave one of the two components
  // nearly unchanged.
  EXPECT_GT(std::fabs(XAxis(at_one)[0] - XAxis(later)[0]) + std::fabs(XAxis(at_one)[1] - XAxis(later)[1]), 0.1f)
      << "the spin goes on";
  EXPECT_EQ(Translation(later), (std::array<float, 3>{1, 2, 3}));
  n.detail_level = -1;
  korvend::test::LogRecorder log;
  DrawActorTumblingSprite(node);
  EXPECT_TRUE(Ids(log).empty());
}

TEST_F(ActorDrawsTest, StreaksDrawTheLevelsSpriteOrTheFirstAndLeaveTheParameterByteAtSixteen) {
  // At level -1 DrawActorStreak asks for nothing, while DrawActorStreakSprite0 ignores the level
  // and takes the first sprite.
  const uint32_t node = Drawn(-1);
  NodeAt(node).streak_length = 2.0f;
  SetVec(NodeAt(node).world_direction, 0, 0, 0);  // a zero direction still draws
  korvend::test::LogRecorder log;
  DrawActorStreak(node);
  EXPECT_TRUE(Ids(log).empty());
  // Any start value other than 16 would do; it proves that the draw writes the byte and that the
  // 16 is not left over.
  sprites::gSpriteQueueState->params.bucket = 5;
  DrawActorStreakSprite0(node);
  EXPECT_EQ(Ids(log), std::vector<uint32_t>{kIds[0]});
  EXPECT_EQ(sprites::gSpriteQueueState->params.bucket, 16u);
  EXPECT_EQ(Translation(Submitted()), (std::array<float, 3>{0, 0, 2})) << "the streak point, mode 0";

  NodeAt(node).detail_level = 2;
  const uint32_t top = StackTop();
  DrawActorStreak(node);
  // The recorder is still the one from above, so the first sprite's id comes before the one for
  // level 2.
  EXPECT_EQ(Ids(log), (std::vector<uint32_t>{kIds[0], kIds[2]}));
  EXPECT_EQ(StackTop(), top);
}

TEST_F(ActorDrawsTest, TheStreakLengthLiesInItsRange) {
  const uint32_t node = Drawn(0);
  const float lo = FlipFloat->get() * ActorStreakLength->get();
  const float hi = UnitFloat->get() * ActorStreakLength->get();
  // A fixed seed gives the same 64 lengths on every run.
  crt::srand(3);
  for (int i = 0; i < 64; ++i) {
    InitActorStreakLength(node);
    // A negative ActorStreakLength would swap the two ends, so they are put in order before
    // comparing.
    EXPECT_GE(NodeAt(node).streak_length, std::min(lo, hi));
    EXPECT_LE(NodeAt(node).streak_length, std::max(lo, hi));
  }
}

TEST_F(ActorDrawsTest, EveryAuthoredKindFliesDrawsAndEnds) {
  *ActorLevelAndKindTable = saved_tables_;
  *ActorVariantTable = saved_variants_;
  korvend::test::MakeCurrentView(0).proj_scale = 1.0f;
  const std::array<float, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  SetView(identity, identity);
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  SetVec(player::PlayerRecordAt(0)->position, 0, 0, 0);
  for (int32_t k = 0; k < kActorKindCount; ++k) {
    // The spawn record is reset for each kind, so nothing set for the previous kind carries over.
    InitActorNode(Record());
    Spawn().kind_values[1] = 40.0f;  // the flight range
    Spawn().kind_values[2] = 6.0f;   // the end radius
    Spawn().spawn_lifetime = 0.0f;
    // The node starts at z = -100 and heads along -z, away from the player at the origin.
    SetVec(Spawn().spawn_position, 0, 0, -100);
    SetVec(Spawn().spawn_direction, 0, 0, -1);
    const uint32_t node = SpawnKind(k);
    ASSERT_NE(node, 0u) << k;
    korvend::test::LogRecorder log;
    int32_t passes = 0;
    // The limit of 2000 passes turns a kind that never ends into a failed check instead of a hang.
    // Reading the flags after the node is freed is fine, because its slot stays in the pool.
    while ((NodeAt(node).node_flags & kActorInUse) != 0u && passes < 2000) {
      UpdateActorNode(work_, node);
      ActorPoolDraw(work_);
      ++passes;
    }
    EXPECT_EQ(NodeAt(node).node_flags & kActorInUse, 0u) << "kind " << k << " never ended";
    // A kind freed by its very first update would also count as ended, so more than one pass is
    // required.
    EXPECT_GT(passes, 1) << "kind " << k << " flew";
    EXPECT_FALSE(Ids(log).empty()) << "kind " << k << " never drew";
  }
  // This fixture has no TearDown of its own, so the test that made the view also takes it away.
  ClearView();
}

}  // namespace
}  // namespace korvend::actors::test
