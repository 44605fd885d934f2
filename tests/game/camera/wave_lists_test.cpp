// Wave-list groups over the test pool with EF6's recorded targets: wave 0
// at the start, the timed waves of each list one per frame, the ends of the
// lists, the placements' scatter and draws, and the group's end.

#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/trail_bursts.h"
#include "game/camera/effects/wave_lists.h"
#include "game/math/random_numbers.h"
#include "tests/game/camera/group_fixture.h"

#include <bit>

namespace korvend::camera::test {
namespace {

// Builds small wave lists in guest memory, points the group's parameter record at them and steps
// the group one frame at a time. Play has to come before Start, since the init already throws wave
// 0 of each list and creates the targets. From then on each update may throw one further wave per
// list, and the wave indices in the object tell how far each has come. The results are read from
// the recorded effect calls, which Start empties.
struct WaveSpec {
  float time;
  int32_t count;
  float scale_low = 1.0f, scale_high = 1.0f;
};

// Play swaps the table entry for a new record and leaves the recorded one untouched, so saving and
// restoring a single address is enough here.
class WaveListsTest : public GroupFixture {
 protected:
  void SetUp() override {
    GroupFixture::SetUp();
    saved_record_ = (*EffectGroupParams)[kWaveListParamKind];
    crt::srand(5);
  }
  void TearDown() override {
    (*EffectGroupParams)[kWaveListParamKind] = saved_record_;
    GroupFixture::TearDown();
  }
  // Lays the waves out one after another, as the group steps through them by index. The end is not
  // added: the caller supplies an entry with a negative time. The direction range 0.5 to 2 and the
  // pair range 0.25 to 0.75 are the same for each wave, and the draw test repeats these numbers.
  uint32_t List(const std::vector<WaveSpec>& waves) {
    const uint32_t list = Physical(static_cast<uint32_t>(sizeof(GroupWave) * waves.size()));
    for (size_t i = 0; i < waves.size(); ++i) {
      GroupWave& w = GuestRecord<GroupWave>(list)[i];
      w.time = waves[i].time;
      w.count = waves[i].count;
      w.position_scale = {be_f32{waves[i].scale_low}, be_f32{waves[i].scale_high}};
      w.direction_scale = {be_f32{0.5f}, be_f32{2.0f}};
      w.pair = {be_f32{0.25f}, be_f32{0.75f}};
    }
    return list;
  }
  // Kind 11 playing the two lists.
  void Play(const std::vector<WaveSpec>& a, const std::vector<WaveSpec>& b) {
    const uint32_t record = Physical(sizeof(WaveListParams));
    GuestRecord<WaveListParams>(record)->list_a = List(a);
    GuestRecord<WaveListParams>(record)->list_b = List(b);
    (*EffectGroupParams)[kWaveListParamKind] = record;
  }
  // The three coordinates differ and none is zero, so a factor applied to the wrong axis shows.
  // The direction is (1, 1, 1), which makes each direction component in a call equal to the factor
  // drawn for it.
  uint32_t Start(Vec3 at = {2, 4, 8}) {
    effects::ClearEffectCalls();
    const uint32_t object = GroupObjectOf(kWaveListParamKind, at);
    Write3(ObjectAs<WaveListObject>(object).direction, {1, 1, 1});
    EXPECT_EQ(InitWaveListGroup(object), 1u);
    return object;
  }
  // Counts placements thrown from an existing target. The call that creates the target is of
  // another kind and is not included.
  static int Applied(uint32_t target) {
    int n = 0;
    for (const auto& c : CallsOf(effects::EffectCallKind::kApplyObjectTransform)) n += c.args[0] == target;
    return n;
  }

  uint32_t saved_record_ = 0;
};

// The times -1, 5 and 0 all play, although a negative time ends a list later on and 5 is not yet
// due. Each list creates one target however many placements the wave has, so counts 12 and 3 give
// two create calls. A count of 0 creates none.
TEST_F(WaveListsTest, TheStartPlaysWaveZeroOfBothListsWhateverItsTime) {
  struct Case {
    int32_t count_a, count_b;
    float time;
    size_t created;
  };
  const Case cases[] = {{1, 1, -1.0f, 2}, {12, 3, 5.0f, 2}, {0, 2, 0.0f, 1}, {20, 0, 0.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count_a);
    Play({{c.time, c.count_a}, {-1, 0}}, {{c.time, c.count_b}, {-1, 0}});
    const uint32_t object = Start();
    const WaveListObject& o = ObjectAs<WaveListObject>(object);
    const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
    ASSERT_EQ(made.size(), c.created);
    EXPECT_EQ(o.target_a != 0u, c.count_a > 0) << "no placements, no target";
    EXPECT_EQ(o.target_b != 0u, c.count_b > 0);
    if (c.count_a > 0) {
      // List A is handled first, so its target is the first call, and list B's is the last. With
      // one list empty, front and back are the same call.
      EXPECT_EQ(made[0].args[0], 70u);
      // The second source address tells whether a direction was passed; 0 means none.
      EXPECT_NE(made[0].source[1], 0u) << "list A carries a direction";
    }
    if (c.count_b > 0) {
      EXPECT_EQ(made.back().args[0], 66u);
      EXPECT_EQ(made.back().source[1], 0u) << "list B none";
    }
    EXPECT_EQ(o.frame.type, kTrailBurstObjectType);
    EXPECT_NE(o.frame.flags & effects::kEffectAutoRemove, 0u);
    // The index moves past wave 0 even in a list whose count was 0.
    EXPECT_EQ(o.wave_a, 1);
    EXPECT_EQ(o.wave_b, 1);
  }
}

// Low and high are both 1 by default, so each drawn factor is 1 and the position comes through
// exactly.
TEST_F(WaveListsTest, UnitFactorsPlaceEveryParticleOnThePosition) {
  Play({{0, 3}, {-1, 0}}, {{0, 2}, {-1, 0}});
  Start();
  const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(made.size(), 2u);
  for (const auto& c : made) EXPECT_EQ(c.position, (Vec3{2, 4, 8}));
}

// Replayed from the seed: per list-A placement x, y, z factors, three
// direction factors and the pair's two values (stored swapped); per list-B
// placement the position's three and the pair's two.
TEST_F(WaveListsTest, APlacementDrawsThreeThreeAndTwoInListAAndThreeAndTwoInListB) {
  // Wave 0 keeps the unit range and is over before the seed is set; wave 1 with two placements and
  // the range 0.5 to 1.5 is the one replayed.
  Play({{0, 1}, {1, 2, 0.5f, 1.5f}, {-1, 0}}, {{0, 1}, {1, 2, 0.5f, 1.5f}, {-1, 0}});
  const uint32_t object = Start();
  const WaveListObject& o = ObjectAs<WaveListObject>(object);
  UpdateWaveListGroup(object);  // clock 0: nothing due
  // Set immediately before the update under test, so the first draw after it belongs to the first
  // placement of list A.
  crt::srand(21);
  effects::ClearEffectCalls();
  UpdateWaveListGroup(object);  // clock 1: the second wave of both lists
  const auto applied = CallsOf(effects::EffectCallKind::kApplyObjectTransform);
  ASSERT_EQ(applied.size(), 4u);
  // From here the test draws the same sequence itself. The calls must be walked in their recorded
  // order, both of list A and then both of list B, and each check must draw exactly as many
  // numbers as the group did.
  crt::srand(21);
  const Vec3 at{2, 4, 8};
  for (size_t i = 0; i < applied.size(); ++i) {
    SCOPED_TRACE(i);
    const bool list_a = i < 2;
    EXPECT_EQ(applied[i].args[0], list_a ? o.target_a : o.target_b);
    for (size_t a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(applied[i].position[a], at[a] * math::RandomFloatRange(0.5f, 1.5f));
    if (list_a) {
      for (size_t a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(applied[i].second[a], math::RandomFloatRange(0.5f, 2.0f));
    } else {
      EXPECT_EQ(applied[i].source[1], 0u);
    }
    // Two separate statements fix the order of the draws. The first value drawn lands in the
    // second word of the block and the second in the first.
    const float first = math::RandomFloatRange(0.25f, 0.75f);
    const float second = math::RandomFloatRange(0.25f, 0.75f);
    // The block holds raw words, so the floats are compared bit for bit.
    EXPECT_EQ(applied[i].block[0], std::bit_cast<uint32_t>(second));
    EXPECT_EQ(applied[i].block[1], std::bit_cast<uint32_t>(first));
  }
}

// A wave is due once the clock has reached its time, but a list plays at most one per update. In
// list A the waves of 2 and 3 placements are both due at clock 0 and come on clocks 0 and 1.
TEST_F(WaveListsTest, ListsPlayOneDueWavePerFrameUntilANegativeTime) {
  // A: 0 (start), 0, 0, 2 (count 0), -1, 5 never; B: 0 (start), 1, -1.
  Play({{0, 1}, {0, 2}, {0, 3}, {2, 0}, {-1, 0}, {5, 4}}, {{0, 1}, {1, 2}, {-1, 0}});
  const uint32_t object = Start();
  WaveListObject& o = ObjectAs<WaveListObject>(object);
  std::vector<int> a_counts, b_counts;
  std::vector<int32_t> a_index;
  // Eight updates run at clocks 0 to 7, well past 5. The wave behind the negative entry is thus
  // due by its time and still must not play.
  for (int f = 0; f < 8; ++f) {
    effects::ClearEffectCalls();
    UpdateWaveListGroup(object);
    a_counts.push_back(Applied(o.target_a));
    b_counts.push_back(Applied(o.target_b));
    a_index.push_back(o.wave_a);
  }
  EXPECT_EQ(a_counts, (std::vector<int>{2, 3, 0, 0, 0, 0, 0, 0})) << "equal times on successive frames";
  EXPECT_EQ(a_index, (std::vector<int32_t>{2, 3, 4, 4, 4, 4, 4, 4}))
      << "count 0 advances at time 2 (frame 3: the clock is 2)";
  EXPECT_EQ(b_counts, (std::vector<int>{0, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(o.wave_b, 2) << "the end entry holds the list";
}

// The reference point is moved after the start, so what follows is the updates' doing. At rate 2
// the targets are given 3 / 2 = 1.5 on x, while the group's own position moves by the full 3.
TEST_F(WaveListsTest, TheTargetsFollowTheReferenceAndThePositionFromTheSecondFrame) {
  Play({{0, 1}, {-1, 0}}, {{0, 1}, {-1, 0}});
  const uint32_t object = Start({0, 0, 0});
  WaveListObject& o = ObjectAs<WaveListObject>(object);
  (*figures::gBrmvPointTable)[kReferencePoint].position[0] = 3.0f;
  tasks::gGameClock->rate = 2.0f;
  effects::ClearEffectCalls();
  UpdateWaveListGroup(object);
  EXPECT_EQ(Read3(o.frame.position), (Vec3{0, 0, 0})) << "the first update does not move it";
  const auto carried = CallsOf(effects::EffectCallKind::kSetInstancePosition);
  // One call per target.
  ASSERT_EQ(carried.size(), 2u);
  EXPECT_EQ(carried[0].position, (Vec3{1.5f, 0, 0})) << "R per rate";
  UpdateWaveListGroup(object);
  EXPECT_EQ(Read3(o.frame.position), (Vec3{3, 0, 0}));
  // Two updates at rate 2; the clock runs on the first one too, although the position does not.
  EXPECT_FLOAT_EQ(o.clock, 4.0f);
}

// One finished target is not enough. The flags are set by hand, so the outcome does not depend on
// how long the particles live.
TEST_F(WaveListsTest, TheGroupFinishesOnceBothTargetsHave) {
  Play({{0, 1}, {-1, 0}}, {{0, 1}, {-1, 0}});
  const uint32_t object = Start();
  WaveListObject& o = ObjectAs<WaveListObject>(object);
  UpdateWaveListGroup(object);
  EXPECT_EQ(o.frame.flags & effects::kEffectFinished, 0u);
  Frame(o.target_a).flags = Frame(o.target_a).flags | effects::kEffectFinished;
  UpdateWaveListGroup(object);
  EXPECT_EQ(o.frame.flags & effects::kEffectFinished, 0u);
  Frame(o.target_b).flags = Frame(o.target_b).flags | effects::kEffectFinished;
  // Read before the last update; an unchanged clock shows that the update returned as soon as it
  // had set the flag.
  const float clock = o.clock;
  UpdateWaveListGroup(object);
  EXPECT_NE(o.frame.flags & effects::kEffectFinished, 0u);
  EXPECT_EQ(float{o.clock}, clock) << "and does nothing else that frame";
}

// List B exceeds the limit at the start with 40 and list A on the first update with 30. The
// applications are counted on that update, where the target exists already, so all 12 placements
// show as applications.
TEST_F(WaveListsTest, CountsAboveTwelvePlayTwelveAndAreLoggedOnce) {
  Play({{0, 1}, {0, 30}, {-1, 0}}, {{0, 40}, {-1, 0}});
  const uint32_t object = Start();
  const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(made.size(), 2u);
  effects::ClearEffectCalls();
  UpdateWaveListGroup(object);
  EXPECT_EQ(Applied(ObjectAs<WaveListObject>(object).target_a), kWavePlacements);
  EXPECT_EQ(log_.Texts("camera", spdlog::level::warn).size(), 2u) << "one per wave";
}

}  // namespace
}  // namespace korvend::camera::test
