// The frame-sprite emitters on the recorder's batch: the queued draws with
// their counts, depths and materials, the frame rows in both coordinate
// sets, the local matrix, the limit, the near fade, a batch that fills, the
// stretched form, and the default view pushed and popped around the call.

#include "game/effects/axial_quad_writers.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_manager_task.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/effect_instance_hooks.h"
#include "game/effects/emitter_frame.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/frame_sprite_emitters.h"
#include "game/effects/image_constants_particles.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_jobs.h"
#include "game/effects/particle_pool.h"
#include "game/effects/image_constants_emitter_effects.h"
#include "game/effects/image_constants_sprite_effects.h"
#include "game/effects/record_updates.h"
#include "generated/default/guest_call.h"
#include "generated/default/title_image.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "generated/default/function_table.h"
#include "tests/game/effects/emitter_fixture.h"
#include "tests/support/hand_made_view.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace korvend::effects::test {
namespace {

using namespace definition;

// Byte offsets of definition words. DrawFrameSprites takes its fade distance from 212 and its
// limit from 216, DrawSortedFrameSprites the same pair from 196 and 204. A fade is a float and
// goes in through SetFloat, a limit is an integer and goes in through SetWord.
constexpr uint32_t kFadeFrames = 212;
constexpr uint32_t kLimitFrames = 216;
constexpr uint32_t kStretch = 236;
constexpr uint32_t kFadeSorted = 196;
constexpr uint32_t kLimitSorted = 204;

// Definition 10 of the shared fixture as a plain sprite with fades and
// limits; view 1 is the default view (identity), view 0 the current one,
// which moves everything 100 behind the eye.
class FrameSpriteEmitterTest : public EmitterFixture {
 protected:
  void SetUp() override {
    EmitterFixture::SetUp();
    SetWord(kFlags, kPlainSprite);
    SetFloat(kFadeFrames, 1.0f);
    SetWord(kLimitFrames, 100);
    SetFloat(kFadeSorted, 1.0f);
    SetWord(kLimitSorted, 100);
    korvend::test::MakeCurrentView(1);
    views::ViewTable& table = *views::gViewTable;
    table.views[0].id = 0;
    table.views[1].id = 1;
    Identity(table.views[1].view_matrix);
    // Element 11 is the z translation: view 0 turns z = -110 into -10, while the default view
    // leaves it at -110. The depth of a queued draw therefore tells which view it was drawn under.
    table.views[0].view_matrix[11] = 100.0f;
    table.current = GuestPtrTo(&table.views[0]);
    table.current_id = 0;
  }
  float Alpha(uint32_t vertex) const { return Colour(vertex, 3); }
};

// Drawing runs from the newest particle back, so the one at -20 fills vertices 0 to 3 and the one
// at -10 vertices 4 to 7. Both share one draw with room for one material, and the quad drawn last
// decides it.
TEST_F(FrameSpriteEmitterTest, PlainSpritesMakeOneDrawWithTheirFrameRowsAndTheLastMaterial) {
  Add(0, 0, -10, 1);
  Add(0, 0, -20, 0);  // newest: drawn first
  const uint8_t view_before = views::gViewTable->current_id;
  EXPECT_EQ(DrawFrameSprites(0), 1);
  EXPECT_EQ(views::gViewTable->current_id, view_before) << "the caller's view is current again";
  EXPECT_EQ(views::gViewTable->stack_count, 0);
  ASSERT_EQ(Queued(), 1);
  const sprites::SpriteRecord& r = Queued(0);
  EXPECT_EQ(r.payload.words[0], materials_[1]) << "the last quad's frame";
  EXPECT_EQ(r.payload.batch.first_vertex, 0u);
  EXPECT_EQ(r.payload.batch.vertex_count, 8);
  EXPECT_EQ(r.depth, -20.0f) << "the most negative view depth";
  EXPECT_EQ(r.bucket, kLayer);
  for (uint32_t v = 0; v < 4; ++v) {
    for (uint32_t i = 0; i < 2; ++i) {
      EXPECT_EQ(TexCoord(0, v, i), static_cast<float>(2 * v + i)) << "frame 0, set 0";
      EXPECT_EQ(TexCoord(1, v, i), static_cast<float>(8 + 2 * v + i)) << "frame 0, set 1";
      EXPECT_EQ(TexCoord(0, 4 + v, i), static_cast<float>(100 + 2 * v + i)) << "frame 1";
    }
    EXPECT_EQ(Position(v, 2), -20.0f) << "under the default view";
    EXPECT_FLOAT_EQ(Alpha(v), 255.0f * *kEmitterAlphaScale);
  }
}

// The emitter writes the quads of the plain and lit writers itself (the
// plain ones four at a time); each must be the writer's own, bit for bit,
// through a full group of four and the two left over.
TEST_F(FrameSpriteEmitterTest, SpritesAreTheirWritersQuadsBitForBit) {
  struct Look {
    float x, y, z, size, rotation;
  };
  // Six particles make one group of four and two left over. They mix turns of both signs, a point
  // barely in front of the eye and one at x = 10000, where float operations done in another order
  // can differ in the last bits.
  const Look looks[6] = {{0.0f, 0.0f, -10.0f, 1.0f, 0.0f},  {3.5f, -2.0f, -7.0f, 0.25f, 0.3f},
                         {-1.0f, 4.0f, -30.0f, 2.0f, -2.9f}, {0.001f, 0.0f, -1e-3f, 1.5f, 0.3f},
                         {1e4f, 1.0f, -2.0f, 0.5f, 6.0f},     {-0.7f, -0.7f, -0.7f, 3.0f, 1.0f}};
  for (const Look& l : looks) {
    Particle& p = Add(l.x, l.y, l.z);
    p.size = l.size;
    p.rotation = l.rotation;
  }
  struct Writer {
    const char* name;
    uint32_t routine;
    SpriteVertexWriter* write;
    uint32_t streams;  // positions only, or normals and attributes too
  };
  const Writer writers[] = {{"plain", GuestAddressOf<&WriteFacingQuadPlain>(), &WriteFacingQuadPlain, 1},
                            {"lit", GuestAddressOf<&WriteFacingQuadLit>(), &WriteFacingQuadLit, 3}};
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    ResetBatch();
    InstanceRecordAt(0).vertex_routine = w.routine;
    const uint32_t drawn = Physical(sizeof(BatchStreams));
    // Reserving zero vertices takes nothing but fills in the stream addresses, which marks where
    // the emitter's first quad will go. It has to come before the draw, since the draw moves the
    // batch on.
    ASSERT_EQ(ReserveBatchVertices(drawn, 0), 0);
    DrawFrameSprites(0);
    ASSERT_EQ(Command().count, 24);
    const BatchStreams& at = *GuestRecord<BatchStreams>(drawn);
    const uint32_t mine = Physical(sizeof(BatchStreams));
    const uint32_t point = Physical(16);
    for (uint32_t k = 0; k < 6; ++k) {
      const Look& l = looks[5 - k];  // newest first
      GuestRecord<be_f32>(point)[0] = l.x;
      GuestRecord<be_f32>(point)[1] = l.y;
      GuestRecord<be_f32>(point)[2] = l.z;
      // The reference quads are reserved behind the 24 drawn vertices, so writing them leaves the
      // quads under comparison alone.
      ASSERT_GE(ReserveBatchVertices(mine, 4), 0);
      const BatchStreams& ref = *GuestRecord<BatchStreams>(mine);
      w.write(mine, point, at.colour + 64u * k, 0, 0, 0, 0, 0, l.size, l.size, l.rotation);
      const struct {
        uint32_t drawn, ref;
      } streams[] = {{at.position, ref.position}, {at.normal, ref.normal}, {at.attribute, ref.attribute}};
      for (uint32_t i = 0; i < w.streams; ++i) {
        // A quad takes 48 bytes in these streams, four vertices of three floats. Comparing bytes
        // also tells 0.0 from -0.0, which a float comparison would let through.
        EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(streams[i].drawn + 48u * k), GuestRecord<uint8_t>(streams[i].ref),
                              48),
                  0)
            << "sprite " << k << ", stream " << i;
      }
    }
  }
}

// A sprite counts as in front when its view z is below zero, so z = 0 is out as well. The emitter
// returns 1 even when it draws nothing.
TEST_F(FrameSpriteEmitterTest, ParticlesBehindTheViewerOrPastTheLimitAreNotDrawn) {
  Add(0, 0, 5);
  Add(0, 0, 0);
  EXPECT_EQ(DrawFrameSprites(0), 1);
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(Batch().vertex_count, 0) << "nothing reserved";
  for (float z : {-1.0f, -2.0f, -3.0f}) Add(0, 0, z);
  SetWord(kLimitFrames, 2);
  DrawFrameSprites(0);
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Queued(0).payload.batch.vertex_count, 8) << "the two newest";
  EXPECT_EQ(Queued(0).depth, -3.0f);
}

TEST_F(FrameSpriteEmitterTest, NearSpritesFadeAndAFullBatchKeepsTheEarlierQuads) {
  SetFloat(kFadeFrames, 4.0f);
  Add(0, 0, -2);
  Add(0, 0, -8);
  Add(0, 0, -9);
  // Nine free vertices hold the 8 of two quads but not the 12 of three. The spare one matters: a
  // quad that would fill the batch exactly is refused, as the sorted test with four vertices left
  // finds.
  Batch().vertex_count = Batch().capacity - 9;  // room for two quads
  DrawFrameSprites(0);
  ASSERT_EQ(Queued(), 1);
  const sprites::SpriteRecord& r = Queued(0);
  EXPECT_EQ(r.payload.batch.first_vertex, static_cast<uint32_t>(Batch().capacity - 9));
  EXPECT_EQ(r.payload.batch.vertex_count, 8) << "only the reserved quads";
  EXPECT_EQ(r.depth, -9.0f);
  const uint32_t first = r.payload.batch.first_vertex;
  EXPECT_FLOAT_EQ(Alpha(first), 255.0f * *kEmitterAlphaScale) << "beyond the fade distance";
  Batch().vertex_count = 0;
  sprites::SpriteResetQueue();
  DrawFrameSprites(0);
  // The quads come out in the order -9, -8, -2, so vertex 8 starts the one at z = -2, which the
  // full batch had cut off before. Its 2 / 4 of the fade distance gives half the alpha.
  EXPECT_FLOAT_EQ(Alpha(8), 0.5f * 255.0f * *kEmitterAlphaScale) << "half the fade distance";
}

// With the plain flag clear, a quad runs from the particle to an end point along its velocity. The
// velocity gives the direction and not the length: 2 with a stretch of 5 puts the end at -1 + 5 =
// 4, not 10 away.
TEST_F(FrameSpriteEmitterTest, StretchedSpritesSpanTheirMotion) {
  SetWord(kFlags, 0);
  SetFloat(kStretch, 5.0f);
  InstanceRecordAt(0).vertex_routine = GuestAddressOf<&QuadWriterB>();
  Particle& p = Add(0, 0, -1);
  p.velocity[2] = 2.0f;  // the end lies 5 behind the start, behind the eye
  DrawFrameSprites(0);
  ASSERT_EQ(Queued(), 1) << "the start is in front";
  EXPECT_EQ(Queued(0).depth, -1.0f) << "the start's depth";
  EXPECT_FLOAT_EQ(Position(0, 2), -1.0f);
  EXPECT_FLOAT_EQ(Position(2, 2), 4.0f);
  sprites::SpriteResetQueue();
  Batch().vertex_count = 0;
  // The owner's scale multiplies the stretch: 5 * 0 brings the end back to -1.
  p.owner_scale[0] = 0.0f;
  DrawFrameSprites(0);
  EXPECT_FLOAT_EQ(Position(2, 2), -1.0f) << "owner scale 0: the end on the start";
  sprites::SpriteResetQueue();
  Batch().vertex_count = 0;
  // The scale goes back to 1 so that the zero velocity alone is on trial: normalising it unguarded
  // would divide 0 by 0 and put NaNs in the quad.
  p.owner_scale[0] = 1.0f;
  for (int32_t k = 0; k < 3; ++k) p.velocity[k] = 0.0f;
  DrawFrameSprites(0);
  ASSERT_EQ(Queued(), 1);
  for (uint32_t v = 0; v < 4; ++v) EXPECT_TRUE(std::isfinite(Position(v, 0))) << "at rest: no stretch";
}

// A full stack makes the emitter's own push fail. It must then skip its pop as well, or it would
// take off an entry of the caller's and leave the count one short.
TEST_F(FrameSpriteEmitterTest, ARefusedPushLeavesTheCallersViewAndStack) {
  views::ViewTable& table = *views::gViewTable;
  for (int32_t k = 0; k < views::kViewStackCapacity; ++k) ASSERT_EQ(views::PushView(0), 1u);
  Add(0, 0, -110);
  DrawFrameSprites(0);
  EXPECT_EQ(table.stack_count, views::kViewStackCapacity);
  EXPECT_EQ(table.current_id, 0);
  ASSERT_EQ(Queued(), 1) << "drawn under the current view";
  EXPECT_EQ(Queued(0).depth, -10.0f);
  table.stack_count = 0;
}

// The definition has rows for frames 0 and 1, so 2 is the first index past them. Reading on would
// take coordinates and a material address from beyond the rows, so such a sprite is dropped before
// vertices are reserved for it.
TEST_F(FrameSpriteEmitterTest, AFramePastTheRowsIsNotDrawn) {
  Add(0, 0, -5, 2);
  Add(0, 0, -5, 7);
  DrawFrameSprites(0);
  DrawSortedFrameSprites(0);
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(Batch().vertex_count, 0);
  EXPECT_EQ(log_.Texts("effects", spdlog::level::warn).size(), 1u) << "logged once for the definition";
}

// No default view is pushed here, so view 0's offset applies: -120 and -130 become -20 and -30. A
// quad is a draw of its own and so keeps its own frame's material and depth.
TEST_F(FrameSpriteEmitterTest, SortedSpritesQueueAQuadEachUnderTheCurrentView) {
  Add(0, 0, -130, 1);
  Add(0, 0, -120, 0);
  DrawSortedFrameSprites(0);
  ASSERT_EQ(Queued(), 2);
  EXPECT_EQ(Queued(0).payload.words[0], materials_[0]);
  EXPECT_EQ(Queued(0).depth, -20.0f) << "the newest first, under view 0";
  EXPECT_EQ(Queued(0).payload.batch.vertex_count, 4);
  EXPECT_EQ(Queued(1).payload.words[0], materials_[1]);
  EXPECT_EQ(Queued(1).depth, -30.0f);
  EXPECT_EQ(Queued(1).payload.batch.first_vertex, 4u);
}

TEST_F(FrameSpriteEmitterTest, SortedSpritesHonourViewIndependenceTheLimitAndTheRoll) {
  // With this flag set z stays -10; view 0 would have moved it to 90, behind the eye.
  SetWord(kFlags, 0x04);
  for (int32_t k = 0; k < 5; ++k) Add(static_cast<float>(k), 0, -10);
  Add(0, 0, 0);  // z = 0: not in front
  // The particle at z = 0 is the newest, yet it does not use up the limit: the three drawn are
  // those at x = 4, 3 and 2.
  SetWord(kLimitSorted, 3);
  *gEffectViewRoll = 0.5f;
  DrawSortedFrameSprites(0);
  ASSERT_EQ(Queued(), 3) << "the three newest in front";
  EXPECT_EQ(Queued(0).depth, -10.0f) << "the view does not move them";
  // The newest drawn quad is the one at x = 4, turned by the roll.
  const uint32_t streams = Physical(sizeof(BatchStreams));
  const uint32_t point = Physical(16);
  const uint32_t colour = Physical(16);
  GuestRecord<be_f32>(point)[0] = 4.0f;
  GuestRecord<be_f32>(point)[2] = -10.0f;
  // The three drawn quads hold vertices 0 to 11, so this reference quad begins at 12.
  ReserveBatchVertices(streams, 4);
  WriteFacingQuadPlain(streams, point, colour, 0, 0, 0, 0, 0, 1.0f, 1.0f, 0.5f);
  for (uint32_t v = 0; v < 4; ++v) {
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Position(v, i), Position(12 + v, i)) << v << " " << i;
  }
}

TEST_F(FrameSpriteEmitterTest, SortedSpritesWithAFullBatchLeaveTheFirstVertexUnset) {
  Add(0, 0, -110);
  // Exactly four vertices are left and the quad needs four, yet it is refused. View 0 brings the
  // particle to -10, in front of the eye, so it is the batch and not the depth that stops it.
  Batch().vertex_count = Batch().capacity - 4;
  DrawSortedFrameSprites(0);
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(Command().first, -1);
}

TEST_F(FrameSpriteEmitterTest, TheSetUpNamesEachDefinitionsEntryInItsDrawRecord) {
  (*kEffectDefinitionTable)[kDefinition] = saved_table_[kDefinition];
  (*kParticleInitTable)[kDefinition] = saved_init_;
  // The fixture's own definition 10 has just been swapped for the saved one, so the loop below
  // checks the real entry. The heaps and the task manager are set up before the task is created.
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  ASSERT_EQ(CreateEffectManagerTask(0), 1u);  // its init sets the instance system up
  for (int32_t i = 0; i < kEffectDefinitionCount; ++i) {
    const uint32_t record = gBatchDrawRecords.address() + static_cast<uint32_t>(i) * sizeof(BatchDrawRecord);
    ASSERT_EQ((*gDefinitionDrawRecords)[i], record) << i;
    const SpriteBatchCommand& c = *GuestRecord<SpriteBatchCommand>(record);
    ASSERT_NE(c.material, 0u) << i;
    EXPECT_EQ(GuestRecord<EffectEntryValue>(c.material)->flags, DefinitionWord(DefinitionAt(i), kEntryId)) << i;
    EXPECT_EQ(c.vertex_program, 10u) << i << ": the batch's first program pair";
    EXPECT_EQ(c.fragment_program, 20u) << i;
    const uint32_t materials = DefinitionWord(DefinitionAt(i), kFrameMaterials);
    EXPECT_NE(*GuestRecord<be_u32>(materials), 0u) << i << ": frame 0's entry";
  }
  tasks::DestroyAllTasks();
  *gActiveEffectManager = 0;
}

}  // namespace
}  // namespace korvend::effects::test

namespace korvend::effects::test {
namespace {

// The authored definitions as the emitters and the emission read them.
TEST(AuthoredSpriteEffectsTest, EveryDefinitionNamesRoutinesRowsAndLimitsItsEmitterCanUse) {
  LoadTitleImage();
  const uint32_t frames = GuestAddressOf<&DrawFrameSprites>();
  const uint32_t sorted = GuestAddressOf<&DrawSortedFrameSprites>();
  const uint32_t plain_writer = GuestAddressOf<&WriteFacingQuadPlain>();
  for (int32_t i = 0; i < kEffectDefinitionCount; ++i) {
    // Walked by the emitter effects' own test, with the ribbon puff and the
    // wobbling mist.
    const int32_t sprite = SpriteEffectAt(i);
    if (EmitterEffectAt(i) >= 0 || sprite == kPuffEffect || sprite == kMistEffect) continue;
    const EffectDefinition& d = DefinitionAt(i);
    const EffectRoutineRecord& e = (*kEffectRoutineTable)[i];
    const uint32_t flags = DefinitionWord(d, kFlags);
    const uint32_t draw = (flags & kFirstDrawRoutine) != 0u ? e.draw_first : e.draw_second;
    // An ASSERT, because the branch on draw below takes whatever is not DrawFrameSprites for the
    // sorted emitter and checks that one's words.
    ASSERT_TRUE(draw == frames || draw == sorted) << i;
    EXPECT_NE(ResolveIndirectFunction(e.object_init), nullptr) << i;
    EXPECT_NE(ResolveIndirectFunction(e.update), nullptr) << i;
    EXPECT_NE(ResolveIndirectFunction((*kParticleInitTable)[i]), nullptr) << i;
    const int32_t count = DefinitionInt(d, kFrameCount);
    EXPECT_GE(count, 1) << i;
    EXPECT_LE(count, kMaxEffectFrames) << i;
    EXPECT_NE(DefinitionWord(d, kFrameTexCoords), 0u) << i;
    EXPECT_NE(DefinitionWord(d, kFrameMaterials), 0u) << i;
    EXPECT_NE(DefinitionWord(d, kFrameImagesA), 0u) << i;
    // The plain writer of row 0, column 0 or (a trail record) 5; the frame
    // sprites draw it only in their plain form.
    EXPECT_EQ(DefinitionWord(d, kEntryId) & 0x80000000u, 0u) << i;
    // Column 5 needs both the type-4 update and the trail flag. Otherwise bits 9 and 10 of the
    // flags pick the column: 0x400 would give column 2.
    const bool trail = e.update == GuestAddressOf<&UpdateRecordType4>() && (flags & kTrail) != 0u;
    EXPECT_NE(e.update, GuestAddressOf<&UpdateRecordType2>()) << i << ": the ribbon column";
    EXPECT_EQ((*kVertexRoutineTable)[trail ? 5 : static_cast<int32_t>((flags >> 9) & 3u)], plain_writer) << i;
    if (draw == frames) {
      // Without this flag the emitter draws the stretched form, which takes a start and an end
      // point instead of a centre.
      EXPECT_NE(flags & kPlainSprite, 0u) << i;
      EXPECT_GT(DefinitionInt(d, 216), 0) << i;
      EXPECT_GT(DefinitionFloat(d, 212), 0.0f) << i;
    } else {
      EXPECT_GT(DefinitionInt(d, 204), 0) << i;
      EXPECT_GT(DefinitionFloat(d, 196), 0.0f) << i;
    }
    // Types 3, 4 and 5 keep their limits in different words. Type 2 is ruled out above and type 1
    // has no such word checked here, so an offset of 0 means there is nothing to test.
    const uint32_t limit = e.update == GuestAddressOf<&UpdateRecordType3>()   ? kLimitType3
                           : e.update == GuestAddressOf<&UpdateRecordType4>() ? kLimitType4
                           : e.update == GuestAddressOf<&UpdateRecordType5>() ? kLimitType5
                                                                               : 0u;
    if (limit != 0u) {
      EXPECT_GT(DefinitionInt(d, limit), 0) << i;
    }
  }
}

}  // namespace
}  // namespace korvend::effects::test
