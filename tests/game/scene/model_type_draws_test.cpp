// The type-specific draws: the type-27 beam and the spinning type 33.

#include "game/math/image_constants_math.h"
#include "game/effects/beam_quads.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance_beam.h"
#include "game/scene/model_update_params.h"
#include "game/scene/spinning_model.h"
#include "tests/game/scene/beam_batch.h"
#include "tests/game/scene/model_draw_fixture.h"

#include <cstring>
#include <optional>

namespace korvend::scene::test {
namespace {

// Elements 0, 5, 10 and 15, where i % 5 is 0, form the diagonal of the 4x4 matrix. `m` must have
// room for sixteen floats.
void SetIdentity(be_f32* m) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// The strips on a live sprite batch and an effect manager whose built-in
// entries 0 and 1 name textured materials: each strip's sixteen pieces are
// queued as textured quads of its entry.
class ModelBeamTest : public ModelDrawFixture {
 protected:
  void SetUp() override {
    ModelDrawFixture::SetUp();
    // Built once the fixture is up. This is why beams_ is an optional: a plain member would be
    // constructed before SetUp runs.
    beams_.emplace();
  }
  void TearDown() override {
    // The reverse of SetUp: the batch goes while the fixture it was built on still stands.
    beams_.reset();
    ModelDrawFixture::TearDown();
  }
  // A beam from (1, 0, 0) to `end`, opacities 0.5 / 0.25, widths 2 / 3.
  ModelInstance& Beam(uint32_t control, const std::array<float, 3>& end) {
    ModelInstance& instance = NewInstance();
    ModelType27Area& area = TypeArea<ModelType27Area>(instance);
    area.capture_flags = control;
    SetIdentity(area.matrix);
    // Element 3 is the X translation, so the identity matrix now puts the start of the beam at (1,
    // 0, 0).
    area.matrix[3] = 1.0f;
    for (int i = 0; i < 3; ++i) area.vector[i] = end[i];
    area.beam[0] = 0.5f;
    area.beam[1] = 0.25f;
    area.beam[2] = 2.0f;
    area.beam[3] = 3.0f;
    return instance;
  }
  static void ExpectNear(const std::array<float, 3>& got, const std::array<float, 3>& want) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "axis " << i;
  }

  std::optional<BeamBatch> beams_;
};

TEST_F(ModelBeamTest, StripsPerPassAndTheirEnds) {
  MakeView(1.0f, {0, 0, 0});
  const int32_t depth = StackDepth();
  // kCaptureSecond alone queues nothing: it adds passes to an enabled draw but does not start one.
  DrawModelInstanceBeam(Beam(kCaptureSecond, {1, 0, 5}));
  EXPECT_TRUE(beams_->Strips().empty()) << "bit 31 clear";
  EXPECT_EQ(StackDepth(), depth);

  DrawModelInstanceBeam(Beam(kCaptureEnabled, {1, 0, 5}));
  ASSERT_EQ(beams_->Strips().size(), 2u);
  // Without the reset the two strips of the draw above would be counted again, giving 8 instead of
  // 6.
  ResetQueue();
  DrawModelInstanceBeam(Beam(kCaptureEnabled | kCaptureSecond, {1, 0, 5}));
  const std::vector<QueuedStrip> strips = beams_->Strips();
  ASSERT_EQ(strips.size(), 6u);
  EXPECT_EQ(StackDepth(), depth);

  const float u = *kBeamOverhang;
  // Strip 0 has opacity 0.5, so dividing its queued alpha by 0.5 recovers the factor the draw
  // applied. The test does not steer which of the two factors comes up, so it accepts either and
  // then holds the other strips to the same one: an alpha of 0.5 here means factor 1 and demands
  // 0.25 on strip 1.
  const float flicker = strips[0].colour[3] / 0.5f;
  EXPECT_TRUE(flicker == float{*kBeamFlicker} || flicker == 1.0f) << flicker;
  for (size_t n = 0; n < strips.size(); ++n) {
    SCOPED_TRACE(n);
    const QueuedStrip& c = strips[n];
    // The strips of a pass are queued together, so the six run 0, 1, 0, 1, 0, 1.
    const int32_t strip = static_cast<int32_t>(n % 2);
    EXPECT_EQ(c.kind, strip);
    EXPECT_EQ(c.pieces, 16);
    EXPECT_NEAR(c.width, strip == 0 ? 2.0f : 3.0f, 1e-5f);
    EXPECT_EQ(c.colour[0], 1.0f);
    EXPECT_EQ(c.colour[3], flicker * (strip == 0 ? 0.5f : 0.25f)) << "one flicker for the whole draw";
    // Strip 1 reaches past both ends along the beam. This beam runs from z = 0 to z = 5, so strip
    // 1 spans -u to 5 + u while strip 0 stops at the ends.
    const float over = strip == 0 ? 0.0f : u;
    ExpectNear(c.from, {1, 0, -over});
    ExpectNear(c.to, {1, 0, 5 + over});
  }
}

// A beam of zero length has no direction to extend along, so strip 1 must stay on the point as
// well. The exact comparisons also fail on a NaN, which normalising a zero vector could produce.
TEST_F(ModelBeamTest, CoincidentEndsHaveNoOverhang) {
  MakeView(1.0f, {0, 0, 0});
  DrawModelInstanceBeam(Beam(kCaptureEnabled, {1, 0, 0}));
  const std::vector<QueuedStrip> strips = beams_->Strips();
  ASSERT_EQ(strips.size(), 2u);
  for (const QueuedStrip& c : strips) {
    EXPECT_EQ(c.from, (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(c.to, (std::array<float, 3>{1, 0, 0}));
  }
}

TEST_F(ModelBeamTest, AType27InstanceDrawsItsTwoStripsAsTexturedQuads) {
  MakeView(1.0f, {0, 0, 0});
  DrawModelInstanceBeam(Beam(kCaptureEnabled, {1, 0, 5}));
  const sprites::SpriteQueueState& queue = *sprites::gSpriteQueueState;
  // One pass of two strips, sixteen pieces each.
  ASSERT_EQ(queue.records_used, 32);
  for (int32_t n = 0; n < queue.records_used; ++n) {
    const sprites::SpriteRecord& r = queue.records[n];
    SCOPED_TRACE(n);
    EXPECT_EQ(r.kind, sprites::kSpriteKindVertexBatch);
    EXPECT_EQ(r.bucket, effects::kBeamSegmentLayer);
    EXPECT_EQ(r.payload.words[0], beams_->material(n / 16)) << "strip 0, then strip 1";
    EXPECT_NE(GuestRecord<effects::EffectEntryValue>(r.payload.words[0])->texture_slots[0], 0u);
    // The pieces share one run of vertices, four to a piece: record 17 starts at vertex 68, and 32
    // records end at vertex 128.
    EXPECT_EQ(r.payload.batch.first_vertex, 4u * static_cast<uint32_t>(n));
    EXPECT_EQ(r.payload.batch.vertex_count, 4);
  }
  const effects::SpriteBatchRecord& batch = beams_->batch();
  EXPECT_EQ(batch.vertex_count, 128);
  const be_f32* coords = GuestRecord<be_f32>(batch.streams.texcoord[batch.set][0]);
  EXPECT_EQ(coords[2], 1.0f) << "the entry's coordinates on every piece";
  // Two floats a vertex make 8 floats a piece, so this is the same coordinate as coords[2], read
  // in piece 17, the second piece of strip 1.
  EXPECT_EQ(coords[8 * 17 + 2], 1.0f);
}

class SpinningModelTest : public ModelDrawFixture {
 protected:
  // gSpinningModelOffset is global and outlives a test. Resetting it makes the first Update of
  // each test fill the offset and set the guard bit again.
  void SetUp() override {
    ModelDrawFixture::SetUp();
    // The bytes start as zero, so kParamsVisible is off until a test sets it.
    params_ = GuestRecord<ModelUpdateParams>(Guest(std::vector<uint8_t>(sizeof(ModelUpdateParams))));
    SetIdentity(params_->matrix);
    (*gSpinningModelOffset) = SpinningModelOffset{};
  }
  void Update(ModelInstance& instance) { UpdateSpinningModel(GuestPtrTo(&instance), GuestPtrTo(params_)); }

  ModelUpdateParams* params_ = nullptr;
};

TEST_F(SpinningModelTest, AngleAdvancesAndWrapsToExactlyZero) {
  ModelInstance& instance = NewInstance();
  ModelType33Area& area = TypeArea<ModelType33Area>(instance);
  Update(instance);
  EXPECT_EQ(area.spin_angle, float{*kSpinSpeed});
  EXPECT_EQ(uint32_t{gSpinningModelOffset->guard} & 1u, 1u);
  EXPECT_EQ(gSpinningModelOffset->offset[1], float{*kSpinOffsetY});
  // Element 7 is the Y translation. The params matrix is the identity, so the offset arrives there
  // unchanged.
  EXPECT_NEAR(area.body_matrix[7], float{*kSpinOffsetY}, 1e-6f) << "the body sits at the offset";

  // Half a step below the limit, so the next update overshoots it by half a step. Carrying the
  // remainder over would leave kSpinSpeed / 2; the wrap must give 0 instead.
  area.spin_angle = static_cast<float>(double{*kSpinLimit}) - float{*kSpinSpeed} / 2;
  Update(instance);
  EXPECT_EQ(area.spin_angle, 0.0f);
}

TEST_F(SpinningModelTest, VisibilityGatesTheDrawButNotTheUpdate) {
  ModelInstance& instance = NewInstance();
  ModelType33Area& area = TypeArea<ModelType33Area>(instance);
  params_->flags = 0;
  Update(instance);
  EXPECT_EQ(area.visibility, 0.0f);
  // The cosine is taken of the angle after the update, so this also shows that the spin advances
  // while the model is hidden.
  EXPECT_EQ(area.body_matrix[0], std::cos(float{area.spin_angle})) << "matrices still updated";
  DrawSpinningModel(GuestPtrTo(&instance));
  EXPECT_TRUE(Drawn().empty());

  params_->flags = kParamsVisible;
  Update(instance);
  const int32_t depth = StackDepth();
  DrawSpinningModel(GuestPtrTo(&instance));
  EXPECT_EQ(StackDepth(), depth);
  const std::vector<DrawnSprite> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 5u);
  // The queue order matters here, not just the set of elements; 0x29 is drawn twice before the
  // others.
  const uint32_t order[] = {0x29, 0x29, 0x28, 0x2A, 0x2B};
  for (size_t n = 0; n < drawn.size(); ++n) {
    EXPECT_EQ(drawn[n].element, order[n]) << n;
    EXPECT_EQ(drawn[n].alpha, float{*math::kOne}) << n;
  }
}

TEST_F(SpinningModelTest, SingularBodyAndBalancedViewCalls) {
  // Taken before the update, since view calls made inside it must leave both the stack count and
  // the current view as they were.
  const int8_t saved = views::gViewTable->stack_count;
  const int32_t current_id = views::gViewTable->current_id;
  ModelInstance& instance = NewInstance();
  ModelType33Area& area = TypeArea<ModelType33Area>(instance);
  for (be_f32& e : params_->matrix) e = 0.0f;  // every matrix of the body is singular
  params_->flags = kParamsVisible;
  Update(instance);
  EXPECT_EQ(views::gViewTable->stack_count, saved);
  EXPECT_EQ(views::gViewTable->current_id, current_id);
  // A zero matrix has no inverse, so the update has to cope without one: body and facing come out
  // as all zeros, while the tilt is still a full identity.
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(area.body_matrix[i], 0.0f) << i;
    EXPECT_EQ(area.facing_matrix[i], 0.0f) << i;
    // The tilt starts from the cleared rotation; P and V coincide: no turn.
    EXPECT_EQ(area.tilt_matrix[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
  }
}

}  // namespace
}  // namespace korvend::scene::test
