// The trail sprite emitters: head, gap and own sprites along a line of
// particles down the view axis (each sprite's depth is its place), the
// neighbour rules of the two forms, the trail weights, the gap rotation,
// the option gate, the draws' depth keys and a zero spacing held to the
// limit.

#include "game/app_modes/app_mode_record.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/image_constants_emitters.h"
#include "game/effects/image_constants_particles.h"
#include "game/effects/trail_sprite_emitters.h"
#include "game/settings/settings_records.h"
#include "game/ui/front_end_mode.h"
#include "tests/game/effects/emitter_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::effects::test {
namespace {

// Byte offsets into the effect definition, used through SetFloat and SetWord. The start and end
// pairs describe the ramp that turns a particle's age into its weight; the others set the sprite
// limit, the gap rotation, the opacity threshold and the fade.
constexpr uint32_t kEndWeight = 108;
constexpr uint32_t kLimit = 112;
constexpr uint32_t kStartAge = 148;
constexpr uint32_t kEndAge = 152;
constexpr uint32_t kStartWeight = 156;
constexpr uint32_t kRotationStep = 288;
constexpr uint32_t kMinimumOpacity = 292;
constexpr uint32_t kFadeDistance = 304;

using Routine = int32_t (*)(int32_t);

// Gives every test a definition whose gates are open: no minimum opacity, a short fade and a limit
// far above the sprites drawn. A test then changes just the fields it is about.
class TrailSpriteEmitterTest : public EmitterFixture {
 protected:
  void SetUp() override {
    EmitterFixture::SetUp();
    // Weight 1 up to age 0, 3 from age 10 on.
    SetFloat(kStartAge, 0.0f);
    SetFloat(kEndAge, 10.0f);
    SetFloat(kStartWeight, 1.0f);
    SetFloat(kEndWeight, 3.0f);
    SetWord(kLimit, 100);
    SetFloat(kMinimumOpacity, 0.0f);
    SetFloat(kFadeDistance, 1.0f);
    SetFloat(kRotationStep, 0.0f);
  }
  // The depth of every reserved sprite's centre, in reservation order.
  std::vector<float> Depths() const {
    std::vector<float> out;
    // Each sprite owns four vertices placed evenly around its centre, so the mean of their z
    // values is the centre's depth, whatever the quad's size or roll.
    for (uint32_t v = 0; v < static_cast<uint32_t>(Batch().vertex_count); v += 4) {
      out.push_back((Position(v, 2) + Position(v + 1, 2) + Position(v + 2, 2) + Position(v + 3, 2)) / 4.0f);
    }
    return out;
  }
};

// The defaults give a living particle of size 1 and weight 1, for which the spacing between gap
// sprites is exactly 1. A case spells out only what differs from that.
struct Body {
  float z;
  float life = 10.0f;
  float size = 1.0f;
  float age = 0.0f;
  bool empty = false;  // its node loses the particle
};

// The bodies are listed oldest first, but the emitters walk from the newest. The expected depths
// therefore start with the head, followed by each older particle's gap sprites and then the
// particle itself.
struct TrailCase {
  const char* name;
  bool batched;
  std::vector<Body> bodies;  // oldest first
  std::vector<float> depths;
};

// A gap belongs to its older end and is filled from the newer neighbour toward it. Its length
// divided by size x weight gives the number of points, spread evenly between the ends. For 6 units
// at weight 2 that is three points 1.5 apart; at weight 7 / 3 it is 2.57, so two points 2 apart. A
// lifeless particle draws neither itself nor its gap, but still serves as an end for the next one.
TEST_F(TrailSpriteEmitterTest, SpritesFollowTheNeighbourRules) {
  const TrailCase cases[] = {
      {"only the newest: the head", true, {{-10}}, {-10}},
      {"two at one place: no gap", true, {{-10}, {-10}}, {-10, -10}},
      {"three spacings: points at 1, 2 and 3 quarters", true, {{-13}, {-10}}, {-10, -10.75f, -11.5f, -12.25f, -13}},
      {"a small newer neighbour: no gap", true, {{-13}, {-10, 10, 0.001f}}, {-10, -13}},
      {"the oldest: the pair weight (3 + 1) / 2", true, {{-16}, {-10, 10, 1, 10}}, {-10, -11.5f, -13, -14.5f, -16}},
      {"a middle one: the triple weight 7 / 3", false, {{-22, 10, 1, 10}, {-16}, {-10, 10, 1, 10}},
       {-10, -12, -14, -16, -22}},
      {"separate: the oldest has no older particle", false, {{-13}, {-10}}, {-10, -13}},
      {"batched: an empty older node counts as none", true, {{-16, 10, 1, 0, true}, {-13}, {-10}},
       {-10, -10.75f, -11.5f, -12.25f, -13}},
      {"separate: an empty older node, no gap", false, {{-16, 10, 1, 0, true}, {-13}, {-10}}, {-10, -13}},
      {"a lifeless particle is still a neighbour", true, {{-16}, {-13, 0}, {-10}},
       {-10, -13.75f, -14.5f, -15.25f, -16}},
      {"the newest run out: gaps toward it", true, {{-13}, {-10, 0}}, {-10.75f, -11.5f, -12.25f, -13}},
      {"batched: an empty newer node, no gap", true, {{-13}, {-10, 10, 1, 0, true}}, {-13}},
  };
  for (const TrailCase& c : cases) {
    SCOPED_TRACE(c.name);
    InitInstanceRecords();
    // The pool's bits are cleared along with the instance records, so particles from the previous
    // case cannot take part in this one.
    for (be_u32& word : gParticlePool->bits) word = 0u;
    InstanceRecord& r = InstanceRecordAt(0);
    r.definition = kDefinition;
    r.factor = 1.0f;
    Identity(r.matrix);
    r.vertex_routine = GuestAddressOf<&WriteFacingQuadPlain>();
    std::vector<uint32_t> empty;
    for (const Body& b : c.bodies) {
      Particle& p = Add(0, 0, b.z);
      p.life = b.life;
      p.size = b.size;
      p.trail_age = b.age;
      if (b.empty) empty.push_back(nodes_.back());
    }
    // The nodes stay linked and lose just their particle. The walk then meets an empty node
    // between neighbours, which is a different case from a shorter line.
    for (uint32_t node : empty) NodeAt(node).particle = 0u;
    ResetBatch();
    // Both forms share one signature, so the case picks the function and the same checks serve
    // both.
    EXPECT_EQ((c.batched ? DrawTrailSpritesBatched : DrawTrailSpritesSeparately)(0), 0);
    const std::vector<float> got = Depths();
    // The sizes must match before the loop indexes both vectors.
    ASSERT_EQ(got.size(), c.depths.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.depths[k], 1e-5f) << k;
  }
}

// Between ages 0 and 10 the weight rises by 0.2 per unit of age: 2.5 gives 1.5 and 5 gives 2. Ages
// outside the range are held at the ends, so -1 gives 1 and 20 gives 3.
TEST_F(TrailSpriteEmitterTest, WeightsFollowTheRampForEveryParticle) {
  const float ages[] = {-1.0f, 0.0f, 2.5f, 10.0f, 20.0f};
  for (float a : ages) Add(0, 0, -10).trail_age = a;
  Add(0, 0, 5).life = 0.0f;  // lifeless and behind the eye: still weighted
  GuestRecord<Particle>(NodeAt(nodes_.back()).particle)->trail_age = 5.0f;
  // With the batch full no sprite can be reserved, which shows that the weights are updated
  // independently of drawing.
  Batch().vertex_count = Batch().capacity;  // nothing fits, the weights still change
  DrawTrailSpritesBatched(0);
  const float expected[] = {1.0f, 1.0f, 1.5f, 3.0f, 3.0f, 2.0f};
  for (size_t k = 0; k < nodes_.size(); ++k) {
    EXPECT_FLOAT_EQ(GuestRecord<Particle>(NodeAt(nodes_[k]).particle)->trail_weight, expected[k]) << k;
  }
}

TEST_F(TrailSpriteEmitterTest, TheBatchedFormQueuesOneDrawAtItsNearestDepthTheSeparateOneEach) {
  // The older particle keeps frame 0 and the newer one uses frame 1, so materials and texture rows
  // reveal which particle a sprite took its frame from.
  Add(0, 0, -13);
  Add(0, 0, -10, 1);
  DrawTrailSpritesBatched(0);
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Queued(0).depth, -13.0f) << "the most negative depth";
  // Five sprites of four vertices: the head, three gap points and the older particle.
  EXPECT_EQ(Queued(0).payload.batch.vertex_count, 20);
  EXPECT_EQ(Queued(0).payload.batch.first_vertex, 0u);
  EXPECT_EQ(Queued(0).payload.words[0], materials_[0]) << "the last sprite's frame";
  EXPECT_EQ(Queued(0).bucket, kLayer);
  EXPECT_EQ(TexCoord(0, 0, 0), 100.0f) << "the head's frame-1 row";
  EXPECT_EQ(TexCoord(1, 4, 1), 9.0f) << "a gap sprite takes the older particle's frame";
  ResetBatch();
  DrawTrailSpritesSeparately(0);
  ASSERT_EQ(Queued(), 2) << "the oldest has no older neighbour: no gap";
  EXPECT_EQ(Queued(0).depth, -10.0f);
  EXPECT_EQ(Queued(0).payload.words[0], materials_[1]);
  EXPECT_EQ(Queued(1).depth, -13.0f);
  // The second draw starts right after the head's four vertices, so the two draws share the batch
  // without overlapping.
  EXPECT_EQ(Queued(1).payload.batch.first_vertex, 4u);
  EXPECT_EQ(Queued(1).payload.batch.vertex_count, 4);
}

// The head behind the eye (z = 1) and the older particle 4.5 ahead: four
// gap points 0.9 apart, the first (z = 0.1) behind the eye and skipped;
// the drawn points turn by the step, wrapped once past the limit.
TEST_F(TrailSpriteEmitterTest, TheGapRotationStartsAtZeroAndAdvancesOnlyOnDrawnSprites) {
  // Each drawn gap point turns by 2 more than the one before. The skipped point must not use up a
  // step, so the first visible one still has roll 0.
  SetFloat(kRotationStep, 2.0f);
  Add(0, 0, -3.5f);
  Add(0, 0, 1);
  DrawTrailSpritesBatched(0);
  const std::vector<float> depths = Depths();
  const float expected[] = {-0.8f, -1.7f, -2.6f, -3.5f};
  ASSERT_EQ(depths.size(), 4u);
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(depths[k], expected[k], 1e-5f) << k;
  // The limit and the wrap amount are read from the program's own constants. The expected third
  // roll thus follows the same rule: add the step, then subtract once if the sum is above the
  // limit.
  const float step = 2.0f, limit = *kTrailRotationWrapLimit, wrap = *kTrailRotationWrapStep;
  float third = step + step;
  if (third > limit) third -= wrap;
  const float rolls[] = {0.0f, step, third};
  const uint32_t streams = Physical(sizeof(BatchStreams));
  const uint32_t point = Physical(16);
  const uint32_t colour = Physical(16);
  // Three reference quads are written at the same depths with the expected rolls and compared
  // corner by corner. They are reserved after the depths were collected, so they do not disturb
  // that list. The fourth sprite is the older particle itself and is left out.
  for (uint32_t k = 0; k < 3; ++k) {
    GuestRecord<be_f32>(point)[2] = Position(4 * k, 2);
    const uint32_t n = static_cast<uint32_t>(ReserveBatchVertices(streams, 4));
    const float size = 1.0f;  // the size of both particles and so of every gap point
    WriteFacingQuadPlain(streams, point, colour, 0, 0, 0, 0, 0, size, size, rolls[k]);
    for (uint32_t v = 0; v < 4; ++v) {
      EXPECT_NEAR(Position(4 * k + v, 0), Position(n + v, 0), 1e-6f) << k << " " << v;
      EXPECT_NEAR(Position(4 * k + v, 1), Position(n + v, 1), 1e-6f) << k << " " << v;
    }
  }
}

TEST_F(TrailSpriteEmitterTest, AZeroSpacingDrawsUpToTheLimit) {
  // Weights of 0 make the spacing 0, so the gap length gives no usable number of points and the
  // limit has to end the loop. It counts the head too: 5 sprites are 20 vertices, and the older
  // particle's own sprite no longer fits.
  SetFloat(kStartWeight, 0.0f);
  SetFloat(kEndWeight, 0.0f);
  SetWord(kLimit, 5);
  Add(0, 0, -13);
  Add(0, 0, -10);
  DrawTrailSpritesBatched(0);
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Queued(0).payload.batch.vertex_count, 20) << "the head and four gap points";
}

TEST_F(TrailSpriteEmitterTest, OpacityFactorSphereAndFadeGateTheSprites) {
  SetFloat(kMinimumOpacity, 100.0f);
  // Opacity runs from 250 at the head to 150 at the older end. Times 0.5, the head has 125 and the
  // first gap point 112.5, and both pass. The second comes to exactly 100 and is refused, so the
  // value must be above the minimum; the rest are lower still.
  Add(0, 0, -13).alpha = 150.0f;
  Add(0, 0, -10).alpha = 250.0f;
  InstanceRecordAt(0).factor = 0.5f;
  DrawTrailSpritesBatched(0);
  EXPECT_EQ(Depths(), (std::vector<float>{-10, -10.75f})) << "opacity x factor above 100: the head and one point";
  ResetBatch();
  // At factor 1 all opacities are above 100 again, so whatever disappears in this part is due to
  // the side plane.
  InstanceRecordAt(0).factor = 1.0f;
  views::gViewTable->views[0].side_planes[0] = 1.0f;  // culls x below -radius
  GuestRecord<Particle>(NodeAt(nodes_[0]).particle)->position[0] = -4.0f;
  GuestRecord<Particle>(NodeAt(nodes_[1]).particle)->position[0] = -4.0f;
  DrawTrailSpritesBatched(0);
  EXPECT_EQ(Depths(), (std::vector<float>{-10})) << "only the head skips the sphere test";
  ResetBatch();
  // Without a routine the vertices are reserved but not written, so the count is checked rather
  // than the depths. Four vertices mean the head alone, as before.
  InstanceRecordAt(0).vertex_routine = 0u;  // no quad written here: the test reads its centre from the locals
  DrawTrailSpritesBatched(0);
  EXPECT_EQ(Batch().vertex_count, 4) << "the same sprites culled";
  InstanceRecordAt(0).vertex_routine = GuestAddressOf<&WriteFacingQuadPlain>();
  views::gViewTable->views[0].side_planes[0] = 0.0f;
  ResetBatch();
  // The head is 10 ahead of the eye, and 10 / 20 gives the factor 0.5 in the expected alpha.
  SetFloat(kFadeDistance, 20.0f);
  SetFloat(kMinimumOpacity, 0.0f);
  DrawTrailSpritesSeparately(0);
  EXPECT_FLOAT_EQ(Colour(0, 3), 250.0f * 0.5f * *kEmitterAlphaScale) << "half the fade distance";
}

TEST_F(TrailSpriteEmitterTest, TheOptionGateLeavesTheLowDefinitionsUntouched) {
  // The test's definition is entered under index 3 as well, because the gate depends on the
  // definition's index. The table entries, modes and option byte changed here are shared, so they
  // are saved first and restored at the end.
  constexpr int32_t kGated = 3;
  const uint32_t saved_record = (*gDefinitionDrawRecords)[kGated];
  (*kEffectDefinitionTable)[kGated] = definition_;
  (*gDefinitionDrawRecords)[kGated] = gBatchDrawRecords.address();
  const int32_t saved_mode = app_modes::gAppModeRecord->current_mode;
  const int32_t saved_front = *ui::gFrontEndMode;
  const uint8_t saved_byte = settings::gSettingsBlockA->options.bytes[10];
  app_modes::gAppModeRecord->current_mode = 7;
  *ui::gFrontEndMode = 0;
  // Values 1 and 3 close the gate for this definition and 2 leaves it open. The open case comes
  // last and shows that the same set-up does draw.
  for (uint8_t byte : {uint8_t{1}, uint8_t{3}, uint8_t{2}}) {
    SCOPED_TRACE(byte);
    settings::gSettingsBlockA->options.bytes[10] = byte;
    InitInstanceRecords();
    for (be_u32& word : gParticlePool->bits) word = 0u;
    Identity(InstanceRecordAt(0).matrix);
    InstanceRecordAt(0).factor = 1.0f;
    InstanceRecordAt(0).vertex_routine = GuestAddressOf<&WriteFacingQuadPlain>();
    nodes_.clear();
    Particle& p = Add(0, 0, -10);
    // A marker weight: age 0 would give 1, so a 7 that survives proves the gate returns before the
    // weights are updated.
    p.trail_weight = 7.0f;
    InstanceRecordAt(0).definition = kGated;
    ResetBatch();
    DrawTrailSpritesBatched(0);
    const bool gated = byte != 2;
    EXPECT_EQ(Queued(), gated ? 0 : 1);
    EXPECT_EQ(float{p.trail_weight}, gated ? 7.0f : 1.0f);
  }
  settings::gSettingsBlockA->options.bytes[10] = saved_byte;
  app_modes::gAppModeRecord->current_mode = saved_mode;
  *ui::gFrontEndMode = saved_front;
  (*kEffectDefinitionTable)[kGated] = saved_table_[kGated];
  (*gDefinitionDrawRecords)[kGated] = saved_record;
}

TEST_F(TrailSpriteEmitterTest, AFullBatchDrawsOnlyTheSpritesReservedBefore) {
  Add(0, 0, -13);
  Add(0, 0, -10);
  // A range must end below the capacity. With 128,000 the first sprite ends at 127,995 and the
  // second at 127,999; a third would end at 128,003 and is refused. Starting 8 below the capacity
  // would let just one through.
  Batch().vertex_count = Batch().capacity - 9;  // two sprites fit
  DrawTrailSpritesBatched(0);
  ASSERT_EQ(Queued(), 1);
  // The draw covers the head and the first gap point that were reserved before the refusal, so a
  // full batch shortens the trail instead of dropping it.
  EXPECT_EQ(Queued(0).payload.batch.vertex_count, 8);
  EXPECT_EQ(Queued(0).payload.batch.first_vertex, static_cast<uint32_t>(Batch().capacity - 9));
  EXPECT_EQ(Command().first, Batch().capacity - 9) << "the finish names the first";
}

}  // namespace
}  // namespace korvend::effects::test
