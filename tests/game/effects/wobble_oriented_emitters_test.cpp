// The wobble sprite emitter (both coordinate sets, the jitter paused and
// running, the colour, the limit) and the oriented sprite emitters (the
// visibility, the four forms' arguments, the sphere cull before any
// reservation, the sorted and the single draw, and the runs' quads,
// matrix stack and scratch vector against their writers called in turn).

#include "game/effects/axial_quad_writers.h"
#include "game/effects/effect_quad_scratch.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/image_constants_emitters.h"
#include "game/effects/image_constants_particles.h"
#include "game/effects/oriented_quad_entries.h"
#include "game/effects/oriented_sprite_emitters.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/wobble_sprite_emitter.h"
#include "game/math/random_numbers.h"
#include "game/player/player_module_bits.h"
#include "game/player/player_records.h"
#include "platform/crt/random.h"
#include "game/math/matrix_stack.h"
#include "tests/game/effects/emitter_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace korvend::effects::test {
namespace {

// These are places in the definition that SetWord and SetFloat write. Each value takes four bytes,
// so the fade at 152 is followed directly by the amplitude at 156.
constexpr uint32_t kWobbleMode = 104;
constexpr uint32_t kWobbleFade = 152;
constexpr uint32_t kAmplitude = 156;
constexpr uint32_t kWobbleLimit = 164;

// By default the mode word is all ones, which makes the emitter take the sines of each particle's
// wobble values. The jitter test sets the mode to 0 instead. The amplitude of 0.5 scales both
// kinds, so it appears as a factor in every expected value of the second coordinate set.
class WobbleEmitterTest : public EmitterFixture {
 protected:
  void SetUp() override {
    EmitterFixture::SetUp();
    SetWord(kWobbleMode, 0xFFFFFFFFu);
    SetFloat(kWobbleFade, 1.0f);
    SetFloat(kAmplitude, 0.5f);
    SetWord(kWobbleLimit, 100);
    // The flags belong to the player module and outlive a test, so they are kept here and put back
    // in TearDown.
    saved_flags_ = player::gPlayerModuleState->flags;
  }
  void TearDown() override {
    player::gPlayerModuleState->flags = saved_flags_;
    EmitterFixture::TearDown();
  }
  // Both branches start from the saved flags, so calls can alternate freely: only the pause bit
  // differs and the other bits stay as SetUp found them.
  void Pause(bool paused) {
    player::gPlayerModuleState->flags = paused ? saved_flags_ | player::kModulePaused
                                               : saved_flags_ & ~player::kModulePaused;
  }
  // Collects the second coordinate set of one quad as eight floats, two to a vertex. For quad 1, i
  // = 5 reads vertex 4 + 2 = 6, component 1.
  std::array<float, 8> Set1(uint32_t quad) const {
    std::array<float, 8> out{};
    for (uint32_t i = 0; i < 8; ++i) out[i] = TexCoord(1, 4 * quad + i / 2, i % 2);
    return out;
  }
  uint32_t saved_flags_ = 0;
};

TEST_F(WobbleEmitterTest, SinesOfTheWobbleVectorsAndTheImageRectangle) {
  Particle& p = Add(0, 0, -10);
  Pause(false);
  EXPECT_EQ(DrawWobbleSprites(0), 1);
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Queued(0).payload.batch.vertex_count, 4);
  for (float v : Set1(0)) EXPECT_EQ(v, 0.0f) << "the sine of zero";
  const float s0 = kRect[0], t0 = kRect[1], s1 = kRect[2], t1 = kRect[3];
  // The vertical coordinate is flipped as 1 - t, so the first two vertices take the rectangle's t1
  // and the last two its t0. The horizontal coordinate passes through unchanged.
  const float set0[4][2] = {{s0, 1 - t1}, {s1, 1 - t1}, {s1, 1 - t0}, {s0, 1 - t0}};
  for (uint32_t v = 0; v < 4; ++v) {
    EXPECT_EQ(TexCoord(0, v, 0), set0[v][0]) << v;
    EXPECT_EQ(TexCoord(0, v, 1), set0[v][1]) << v;
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Colour(v, i), 0.0f) << "no colour of its own";
    EXPECT_FLOAT_EQ(Colour(v, 3), 255.0f * *kEmitterAlphaScale);
  }
  for (int32_t i = 0; i < 8; ++i) p.wobble[i] = 0.25f * static_cast<float>(i + 1);
  // Without the reset the second draw would go behind the first quad, and Set1(0) would read the
  // old zeros.
  ResetBatch();
  DrawWobbleSprites(0);
  const std::array<float, 8> set1 = Set1(0);
  for (int32_t i = 0; i < 8; ++i) {
    // The sine is taken in double, rounded to float and only then scaled. The comparison is exact,
    // so the order of these steps matters. For i = 1 the value is sin(0.5) x 0.5, about 0.2397.
    EXPECT_EQ(set1[i], static_cast<float>(std::sin(0.25 * (i + 1))) * 0.5f) << i;
  }
}

TEST_F(WobbleEmitterTest, JitterRepeatsWhilePausedAndRunsOnOtherwise) {
  SetWord(kWobbleMode, 0);
  Add(0, 0, -10);
  Add(1, 0, -10);
  *gEffectSeedCounter = 42;
  // The seed counter stays at 42 through both paused draws, so both quads and both frames have to
  // show the same eight values.
  Pause(true);
  DrawWobbleSprites(0);
  const std::array<float, 8> first = Set1(0);
  EXPECT_EQ(Set1(1), first) << "every quad of a paused frame";
  ResetBatch();
  DrawWobbleSprites(0);
  EXPECT_EQ(Set1(0), first) << "and every paused frame";
  // Eight zeros would also pass the two equality checks above, so this rules them out.
  EXPECT_NE(first, (std::array<float, 8>{})) << "jitter, not zero";
  Pause(false);
  // The expected values are drawn first from seed 7, then the generator is seeded with 7 again so
  // that the emitter meets the same sequence. Any other draw between the second seeding and the
  // emitter would shift every value.
  crt::srand(7);
  std::array<float, 16> expected{};
  for (float& v : expected) {
    // This has to use float arithmetic in the emitter's order, since the values are compared
    // exactly. A unit random number is centred, scaled and then multiplied by the amplitude.
    v = 0.5f * ((math::RandomUnitFloat() - *kWobbleJitterCentre) * *kWobbleJitterScale);
  }
  crt::srand(7);
  ResetBatch();
  DrawWobbleSprites(0);
  // Two quads use sixteen numbers in a row: i = 9 is the second value of quad 1. The second quad
  // must continue the sequence and not start it over as in a paused frame.
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(Set1(i / 8)[i % 8], expected[i]) << "the sequence runs on: " << i;
}

TEST_F(WobbleEmitterTest, TheLimitAndAMissingImageHoldTheQuads) {
  for (float z : {-10.0f, -11.0f, -12.0f}) Add(0, 0, z);
  SetWord(kWobbleLimit, 2);
  DrawWobbleSprites(0);
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Queued(0).payload.batch.vertex_count, 8);
  // Only two of the three particles fit the limit. The depth of -12 belongs to the one added last,
  // so the walk cannot have started at the oldest, which would have drawn -10 and -11.
  EXPECT_EQ(Queued(0).depth, -12.0f);
  ResetBatch();
  SetWord(definition::kImageId, 0x00070009);
  DrawWobbleSpritesEntry(0);
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(Batch().vertex_count, 0);
  // The count covers the whole test, so the draw that reached its limit must have logged no
  // warning either.
  EXPECT_EQ(log_.Texts("effects", spdlog::level::warn).size(), 1u);
}

constexpr uint32_t kOrientedFade = 228;
constexpr uint32_t kOrientedLimit = 232;

// The expected quads are not worked out by hand. After a draw, a test reserves four more vertices
// in the same batch, calls the writer itself with the arguments the form should pass, and compares
// the two quads.
class OrientedEmitterTest : public EmitterFixture {
 protected:
  void SetUp() override {
    EmitterFixture::SetUp();
    math::MatrixStackInit(*math::gCurrentMatrixStack);  // the oriented writers build on it
    SetFloat(kOrientedFade, 1.0f);
    SetWord(kOrientedLimit, 100);
    // The writers take guest addresses, so their arguments need blocks in guest memory.
    // ReserveBatchVertices fills the streams block and returns the index of the first vertex
    // reserved.
    streams_ = Physical(sizeof(BatchStreams));
    colour_ = Physical(16);
    point_ = Physical(16);
    point2_ = Physical(16);
    matrix_ = Physical(64);
  }
  // Replaces the whole flag word, so no other flag is set. The form decides which arguments are
  // passed and the routine is the writer that receives them, so the two must belong together.
  void Form(uint32_t form, uint32_t routine) {
    SetWord(definition::kFlags, form << kOrientedFormShift);
    InstanceRecordAt(0).vertex_routine = routine;
  }
  // Returns the address it was given, so a call can stand directly in an argument list. A second
  // call on the same block overwrites the first point, which is why the writer that takes two
  // points also needs point2_.
  uint32_t Point(uint32_t at, float x, float y, float z) const {
    be_f32* p = GuestRecord<be_f32>(at);
    p[0] = x;
    p[1] = y;
    p[2] = z;
    return at;
  }
  // The quad at vertex `first` against the one just written at `n`.
  void ExpectQuad(uint32_t first, int32_t n) const {
    for (uint32_t v = 0; v < 4; ++v) {
      for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(Position(first + v, i), Position(static_cast<uint32_t>(n) + v, i), 1e-5f) << v << " " << i;
      }
    }
  }
  views::ViewRecord& View() const { return views::gViewTable->views[0]; }
  uint32_t streams_ = 0, colour_ = 0, point_ = 0, point2_ = 0, matrix_ = 0;
};

TEST_F(OrientedEmitterTest, VisibilityIsTheRecordFactorTimesAlpha) {
  Form(0, GuestAddressOf<&WriteFacingQuadPlain>());
  Add(0, 0, -10);
  InstanceRecordAt(0).factor = 0.0f;
  DrawOrientedSprites(0);
  // A factor of 0 makes the sprite invisible, and it is dropped before any vertex is reserved.
  EXPECT_EQ(Batch().vertex_count, 0);
  InstanceRecordAt(0).factor = 0.5f;
  // The particle is 10 away, so a fade of 20 gives the first 0.5 of the product below. The
  // record's factor gives the second.
  SetFloat(kOrientedFade, 20.0f);
  DrawOrientedSprites(0);
  ASSERT_EQ(Queued(), 1);
  EXPECT_FLOAT_EQ(Colour(0, 3), 0.5f * 0.5f * 255.0f * *kEmitterAlphaScale) << "fade x factor x alpha";
}

TEST_F(OrientedEmitterTest, FormZeroScalesTheQuadByTheRecordsAxes) {
  Form(0, GuestAddressOf<&WriteFacingQuadPlain>());
  be_f32* m = InstanceRecordAt(0).matrix;
  // The matrix keeps its translation in the fourth column: entries 0 and 5 scale x and y, and
  // entry 11 moves the particle from the origin to z = -10.
  m[0] = 2.0f;
  m[5] = 3.0f;
  m[11] = -10.0f;
  Particle& p = Add(0, 0, 0);
  p.size = 1.5f;
  p.height = 0.5f;
  p.rotation = 0.25f;
  *gEffectViewRoll = 0.5f;
  DrawSortedOrientedSprites(0);
  ASSERT_EQ(Queued(), 1);
  const int32_t n = ReserveBatchVertices(streams_, 4);
  // The width is 1.5 x 2 = 3, the height 0.5 x 3 = 1.5, and the rotation the particle's 0.25 plus
  // the view roll of 0.5.
  WriteFacingQuadPlain(streams_, Point(point_, 0, 0, -10), colour_, 0, 0, 0, 0, 0, 3.0f, 1.5f, 0.75f);
  ExpectQuad(0, n);
}

TEST_F(OrientedEmitterTest, TheWorldFormsTakeTheParticleThroughTheRecordMatrixOnly) {
  // Moves the particle's x from 1 to 6, which gives the point (6, 2, -10) handed to both writers
  // below.
  InstanceRecordAt(0).matrix[3] = 5.0f;
  View().view_matrix[11] = -3.0f;  // the view moves the cull point, not W
  View().position[0] = 1.0f;
  View().position[1] = 4.0f;
  View().position[2] = 2.0f;
  Particle& p = Add(1, 2, -10);
  p.velocity[0] = 0.0f;
  p.velocity[1] = 1.0f;
  p.velocity[2] = 0.0f;
  p.size = 2.0f;
  p.height = 3.0f;
  const uint32_t view_position = GuestPtrTo(&View().position[0]).address();
  const uint32_t view_matrix = GuestPtrTo(&View().view_matrix[0]).address();
  const uint32_t velocity = GuestPtrTo(&p.velocity[0]).address();
  Form(1, GuestAddressOf<&WriteOrientedBeamQuadEntry>());
  DrawOrientedSprites(0);
  ASSERT_EQ(Queued(), 1);
  // -10 from the particle and -3 from the view. The quad itself is still built at -10, as the
  // point passed to the writer shows.
  EXPECT_EQ(Queued(0).depth, -13.0f) << "the cull point through the view";
  int32_t n = ReserveBatchVertices(streams_, 4);
  WriteOrientedBeamQuadEntry(streams_, Point(point_, 6, 2, -10), colour_, 0, 0, view_position, velocity, view_matrix,
                             2.0f, 3.0f, 0.0f);
  ExpectQuad(0, n);
  ResetBatch();
  Form(2, GuestAddressOf<&AxialQuadWriter>());
  DrawOrientedSprites(0);
  n = ReserveBatchVertices(streams_, 4);
  // Form 2 passes neither velocity nor rotation, only the view's position and matrix with the two
  // sizes.
  AxialQuadWriter(streams_, Point(point_, 6, 2, -10), colour_, 0, 0, view_position, view_matrix, 2.0f, 3.0f);
  ExpectQuad(0, n);
}

TEST_F(OrientedEmitterTest, TheLocalFormSpansPositionToPositionPlusVelocity) {
  Form(3, GuestAddressOf<&WriteOrientedSpriteQuadEntry>());
  Particle& p = Add(1, 2, -10);
  p.velocity[2] = -1.0f;
  p.rotation = 0.5f;
  DrawOrientedSprites(0);
  ASSERT_EQ(Queued(), 1);
  // Entries 0, 5, 10 and 15 are the diagonal, so this is the identity. The view and the record
  // leave the particle where it is in this test.
  for (int32_t i = 0; i < 16; ++i) GuestRecord<be_f32>(matrix_)[i] = i % 5 == 0 ? 1.0f : 0.0f;
  int32_t n = ReserveBatchVertices(streams_, 4);
  // The second point is the position plus the velocity: -10 - 1 = -11 in z.
  WriteOrientedSpriteQuadEntry(streams_, Point(point_, 1, 2, -10), colour_, 0, 0, 0, Point(point2_, 1, 2, -11),
                               matrix_, 1.0f, 1.0f, 0.5f);
  ExpectQuad(0, n);
  ResetBatch();
  // With no velocity both ends of the sprite coincide. The quad is still reserved and queued, but
  // its corners all fall on one point.
  p.velocity[2] = 0.0f;
  DrawOrientedSprites(0);
  ASSERT_EQ(Queued(), 1);
  for (uint32_t v = 1; v < 4; ++v) {
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Position(v, i), Position(0, i)) << "zero velocity: one point";
  }
}

// Forms 1 to 3 write their quads as a run (forms 1 and 3 when the stack
// allows it); the vertices, the whole stack and the writers' scratch vector
// must end as the writer called quad by quad leaves them, at a free depth,
// one below full (the run stores into the last slot) and full (quad by
// quad).
TEST_F(OrientedEmitterTest, TheRunsLeaveTheStackAndScratchAsTheirWritersCalledInTurn) {
  View().position[0] = 3.0f;
  View().position[1] = -2.0f;
  View().position[2] = 4.0f;
  // An entry off the diagonal makes the view differ from the identity and from its transpose, so
  // leaving it out or turning it round would change the quads.
  View().view_matrix[1] = 0.25f;
  const uint32_t view_position = GuestPtrTo(&View().position[0]).address();
  const uint32_t view_matrix = GuestPtrTo(&View().view_matrix[0]).address();
  // Gives every slot numbers of its own, such as 32 for the first entry of slot 2, so a stray
  // store into any slot shows up. The pushes come last, and both passes start from the same stack.
  const auto set_stack = [](int32_t depth) {
    math::MatrixStackInit(*math::gCurrentMatrixStack);
    math::MatrixStack& s = *math::gMatrixStack;
    for (int32_t d = 0; d < math::kMatrixStackCapacity; ++d) {
      for (int32_t i = 0; i < 16; ++i) s.matrices[d][i] = static_cast<float>(d * 16 + i);
    }
    for (int32_t d = 0; d < depth; ++d) math::MatrixPush();
  };
  Particle* particles[2] = {&Add(1, 2, -10), &Add(-2, 1, -12)};
  particles[0]->velocity[0] = 1.0f;
  particles[0]->velocity[1] = 0.5f;
  particles[0]->rotation = 0.5f;
  particles[1]->velocity[2] = -2.0f;
  particles[1]->rotation = -1.25f;
  for (const uint32_t form : {1u, 2u, 3u}) {
    // The depth counts pushes after the initialisation, so capacity - 1 leaves the top in the last
    // slot with no room for another push.
    for (const int32_t depth : {2, math::kMatrixStackCapacity - 2, math::kMatrixStackCapacity - 1}) {
      SCOPED_TRACE(testing::Message() << "form " << form << " depth " << depth);
      const uint32_t writers[3] = {GuestAddressOf<&WriteOrientedBeamQuadLitEntry>(),
                                   GuestAddressOf<&AxialQuadWriter>(),
                                   GuestAddressOf<&WriteOrientedSpriteQuadLitEntry>()};
      Form(form, writers[form - 1]);
      ResetBatch();
      set_stack(depth);
      // A known start value keeps what an earlier pass left in the scratch vector from hiding a
      // store that is missing now.
      StoreVec3(gEffectQuadScratch->writer_vector, {7.0f, 7.0f, 7.0f});
      DrawOrientedSprites(0);
      ASSERT_EQ(Batch().vertex_count, 8);
      // Copied by value, because the reference pass below overwrites both the stack and the
      // scratch.
      const math::MatrixStack drawn = *math::gMatrixStack;
      const EffectQuadScratch scratch = *gEffectQuadScratch;
      set_stack(depth);
      StoreVec3(gEffectQuadScratch->writer_vector, {7.0f, 7.0f, 7.0f});
      // The order decides what the scratch vector holds at the end, so it must be the emitter's
      // own.
      for (int32_t k = 1; k >= 0; --k) {  // newest first
        const Particle& p = *particles[k];
        const int32_t n = ReserveBatchVertices(streams_, 4);
        const uint32_t centre = Point(point_, p.position[0], p.position[1], p.position[2]);
        if (form == 2) {
          AxialQuadWriter(streams_, centre, colour_, 0, 0, view_position, view_matrix, p.size, p.height);
        } else if (form == 1) {
          WriteOrientedBeamQuadLitEntry(streams_, centre, colour_, 0, 0, view_position,
                                        GuestPtrTo(&p.velocity[0]).address(), view_matrix, p.size, p.height, 0.0f);
        } else {
          // The local matrix: the view's through the record's identity.
          std::memcpy(GuestRecord<be_f32>(matrix_), &View().view_matrix[0], 64);
          const uint32_t tip = Point(point2_, p.position[0] + p.velocity[0], p.position[1] + p.velocity[1],
                                     p.position[2] + p.velocity[2]);
          WriteOrientedSpriteQuadLitEntry(streams_, centre, colour_, 0, 0, 0, tip, matrix_, p.size, p.height,
                                          p.rotation);
        }
        for (uint32_t v = 0; v < 4; ++v) {
          for (uint32_t i = 0; i < 3; ++i) {
            // Exact, unlike ExpectQuad. Particle 1 is drawn first into vertices 0 to 3, and
            // particle 0 follows in 4 to 7.
            EXPECT_EQ(Position(4 * (1 - k) + v, i), Position(static_cast<uint32_t>(n) + v, i)) << k << " " << v;
          }
        }
      }
      // Compares the bytes of the whole stack, including slots above the current depth, where a
      // push and pop leave their traces.
      EXPECT_EQ(std::memcmp(&drawn, math::gMatrixStack.get(), sizeof(drawn)), 0);
      EXPECT_EQ(std::memcmp(&scratch, gEffectQuadScratch.get(), sizeof(scratch)), 0);
    }
  }
}

TEST_F(OrientedEmitterTest, ASphereOutsideTheViewReservesNothingAndDoesNotCount) {
  Form(0, GuestAddressOf<&WriteFacingQuadPlain>());
  // With room for just one sprite, a culled particle that still counted would leave nothing for
  // the older one.
  SetWord(kOrientedLimit, 1);
  View().side_planes[0] = 1.0f;  // culls x below -radius
  Add(0, 0, -11);
  Particle& outside = Add(-2, 0, -10);  // the newest
  // At x = -2 the radius of 1.5 reaches only -0.5, still outside the plane. A radius of 3 reaches
  // 1, so the sprite is kept and, being the newest, takes the one place.
  outside.size = 1.0f;
  outside.height = 2.0f;  // radius 0.75 x 2 = 1.5
  DrawOrientedSprites(0);
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Queued(0).depth, -11.0f) << "the older one takes the one place";
  EXPECT_EQ(Batch().vertex_count, 4);
  ResetBatch();
  outside.height = 4.0f;  // radius 3: inside
  DrawOrientedSprites(0);
  EXPECT_EQ(Queued(0).depth, -10.0f);
}

TEST_F(OrientedEmitterTest, OneDrawTakesTheLastMaterialSortedDrawsGoNewestFirst) {
  Form(0, GuestAddressOf<&WriteFacingQuadPlain>());
  Add(0, 0, -12, 0);
  Add(0, 0, -11, 1);
  Add(0, 0, -10, 0);
  // The frames from oldest to newest are now 1, 1 and 0, so the material tells whether the newest
  // or the oldest particle set it.
  GuestRecord<Particle>(NodeAt(nodes_[0]).particle)->frame = 1;
  DrawOrientedSprites(0);
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Queued(0).payload.words[0], materials_[1]) << "the oldest, drawn last";
  EXPECT_EQ(Queued(0).payload.batch.vertex_count, 12);
  EXPECT_EQ(Queued(0).depth, -12.0f);
  // Vertex 4 starts the second quad, that of the middle particle with frame 1.
  EXPECT_EQ(TexCoord(0, 4, 0), 100.0f) << "the row as it is, no flip";
  EXPECT_EQ(TexCoord(1, 4, 1), 109.0f);
  ResetBatch();
  DrawSortedOrientedSprites(0);
  ASSERT_EQ(Queued(), 3);
  // A sorted draw queues each particle on its own, with its own depth and material, where the
  // single draw kept one of each for all twelve vertices.
  const float depths[3] = {-10, -11, -12};
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(Queued(k).depth, depths[k]);
    EXPECT_EQ(Queued(k).payload.batch.vertex_count, 4);
    EXPECT_EQ(Queued(k).payload.words[0], materials_[k == 0 ? 0 : 1]);
  }
}

}  // namespace
}  // namespace korvend::effects::test
