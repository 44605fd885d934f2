// Queued beam and entry quads on the recorder's batch: the sprite record
// each one queues, the texture coordinates copied through both cursors, the
// sort key, and what queues nothing (a full set, a zero material, a kind
// outside the built-in entries); the beam strips cut into pieces.

#include "game/effects/beam_quads.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_quad_scratch.h"
#include "game/effects/entry_quads.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "tests/game/effects/sprite_batch_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace korvend::effects::test {
namespace {

// Queues beams and entry quads into a recorded sprite batch and reads back both sides of the
// result: the records in the sprite queue and the vertices in the batch's streams. The fixture
// publishes a hand-made manager work area, in which the built-in entries share one material but
// have texture coordinates of their own, so a copied coordinate tells which entry and which cursor
// it came from. Vertices are appended at the batch's vertex_count, which a test sets to choose the
// starting vertex or to leave too little room.
constexpr uint32_t kLayer = 7;

class EffectQuadQueueTest : public SpriteBatchFixture {
 protected:
  void SetUp() override {
    SpriteBatchFixture::SetUp();
    // The queue is global, so it is constructed and emptied for each test; record numbers then
    // start at 0.
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    work_ = Physical(sizeof(EffectManagerWork));
    EffectManagerWork& work = *GuestRecord<EffectManagerWork>(work_);
    material_ = Physical(sizeof(EffectEntryValue));
    for (int32_t k = 0; k < kBuiltinEffectCount; ++k) {
      work.entry_refs[k] = material_;
      const uint32_t area = work_ + offsetof(EffectManagerWork, uv_areas) + 64 * static_cast<uint32_t>(k);
      // Both cursors point into the entry's own 64-byte area: the first at its start, the second
      // 32 bytes, or 8 floats, further on.
      work.uv_slots[k][0] = area;
      work.uv_slots[k][1] = area + 32;
      // The value encodes its place. Entry 2 has 200 to 207 behind its first cursor and 208 to 215
      // behind its second.
      for (int i = 0; i < 16; ++i) work.uv_areas[k].set[i / 8][i % 8] = static_cast<float>(100 * k + i);
    }
    *gActiveEffectManager = work_;
    colour_ = Floats({1, 0.5f, 0.25f, 1});
  }
  void TearDown() override {
    *gActiveEffectManager = 0;
    SpriteBatchFixture::TearDown();
  }

  // Returns a new guest block per call, for the functions under test that take guest addresses and
  // not host pointers.
  uint32_t Floats(std::initializer_list<float> values) {
    const uint32_t block = Physical(4 * static_cast<uint32_t>(values.size()));
    be_f32* out = GuestRecord<be_f32>(block);
    for (float v : values) *out++ = v;
    return block;
  }
  static sprites::SpriteQueueState& Queue() { return *sprites::gSpriteQueueState; }
  static int32_t Queued() { return Queue().records_used; }
  static const sprites::SpriteRecord& Record(int32_t n) { return Queue().records[n]; }
  // Stream 0 holds positions, streams 1 and 2 the two sets of texture coordinates. The strides are
  // in bytes and are added to the guest address before the component is picked as a float.
  float Stream(uint32_t k, uint32_t vertex, uint32_t component, uint32_t stride) const {
    return GuestRecord<be_f32>(StreamWord(Batch().set, k) + stride * vertex)[component];
  }
  float TexCoord(uint32_t stream, uint32_t vertex, uint32_t i) const {
    return Stream(1 + stream, vertex, i, kTexCoordStride);
  }
  float Position(uint32_t vertex, uint32_t i) const { return Stream(0, vertex, i, kPositionStride); }

  uint32_t work_ = 0;
  uint32_t material_ = 0;
  uint32_t colour_ = 0;
};

TEST_F(EffectQuadQueueTest, ABeamQueuesOneRecordWithItsEntrysCoordinates) {
  // Starting at 8 and not 0 shows that the quad is appended: it takes vertices 8 to 11 and leaves
  // the count at 12.
  Batch().vertex_count = 8;
  QueueEffectBeam(2, Floats({0, 0, -4}), Floats({0, 10, -9}), colour_, 0, kLayer, 1.0f);
  ASSERT_EQ(Queued(), 1);
  const sprites::SpriteRecord& r = Record(0);
  EXPECT_EQ(r.payload.words[0], material_);
  EXPECT_EQ(r.payload.batch.first_vertex, 8u);
  EXPECT_EQ(r.payload.batch.vertex_count, 4);
  EXPECT_EQ(r.depth, -9.0f) << "the nearer z is the sort key";
  EXPECT_EQ(r.bucket, kLayer);
  EXPECT_EQ(Batch().vertex_count, 12);
  for (uint32_t v = 0; v < 4; ++v) {
    // Two floats per vertex, so for v = 3 the first set gives 200 + 6 = 206 here and the second
    // gives 200 + 8 + 6 + 1 = 215 below.
    EXPECT_EQ(TexCoord(0, 8 + v, 0), static_cast<float>(200 + 2 * v));
    EXPECT_EQ(TexCoord(1, 8 + v, 1), static_cast<float>(200 + 8 + 2 * v + 1));
  }
  // The first vertex lies at the beam's start and the third at its end, hence z -4 and then -9.
  EXPECT_EQ(Position(8, 2), -4.0f);
  EXPECT_EQ(Position(10, 2), -9.0f);
}

TEST_F(EffectQuadQueueTest, AFullSetAZeroMaterialOrAnUnknownEntryQueueNothing) {
  // Room for two vertices is not enough for a quad of four, and the quad is refused whole, not cut
  // short.
  Batch().vertex_count = kSpriteBatchCapacity - 2;
  QueueEffectBeam(0, Floats({0, 0, -4}), Floats({0, 1, -4}), colour_, 0, kLayer, 1.0f);
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(TexCoord(0, kSpriteBatchCapacity - 2, 0), 0.0f) << "no coordinates written";
  // Room is made again, so the refusals below come from the zero material of entry 1 and from the
  // indices 8 and -1, not from a full set.
  Batch().vertex_count = 0;
  GuestRecord<EffectManagerWork>(work_)->entry_refs[1] = 0;
  QueueEffectBeam(1, Floats({0, 0, -4}), Floats({0, 1, -4}), colour_, 0, kLayer, 1.0f);
  QueueEffectVertexPair(1, Floats({0, 0, -4}), colour_, Floats({1, 1}), 0, kLayer, 0.0f);
  QueueEffectBeam(8, Floats({0, 0, -4}), Floats({0, 1, -4}), colour_, 0, kLayer, 1.0f);
  QueueEffectBeam(-1, Floats({0, 0, -4}), Floats({0, 1, -4}), colour_, 0, kLayer, 1.0f);
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(Batch().vertex_count, 0) << "nothing reserved";
}

TEST_F(EffectQuadQueueTest, AnEntryQuadCopiesBothCursorsAndSortsByItsCentre) {
  QueueEffectVertexPair(3, Floats({0, 0, -5}), colour_, Floats({2, 4}), 0, kLayer, 0.0f);
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Record(0).depth, -5.0f);
  EXPECT_EQ(Record(0).payload.words[0], material_);
  for (uint32_t v = 0; v < 4; ++v) {
    EXPECT_EQ(TexCoord(0, v, 1), static_cast<float>(300 + 2 * v + 1));
    EXPECT_EQ(TexCoord(1, v, 0), static_cast<float>(308 + 2 * v));
  }
  // A 2 by 4 quad centred on the origin in x and y reaches half its size each way, so its first
  // corner is at x -1, y 2.
  EXPECT_EQ(Position(0, 0), -1.0f) << "the facing quad's worked example";
  EXPECT_EQ(Position(0, 1), 2.0f);
}

// A run queues each quad's own command into its own list, and leaves in the
// quad scratch what its quads last wrote: a refused last quad's first
// vertex of -1 over the depth and stream pointers of the quad before it.
TEST_F(EffectQuadQueueTest, ARunLeavesWhatItsLastQuadsWroteInTheScratch) {
  // Nine free vertices take two quads of four and leave one, so the third quad is the one refused.
  const int32_t start = kSpriteBatchCapacity - 9;
  Batch().vertex_count = start;
  const be_f32* colour = GuestRecord<be_f32>(colour_);
  const uint32_t size = Floats({2, 4});
  // Positions and colour go to a run as host pointers, while the size stays a guest address.
  const float near[3] = {0, 0, -5};
  const float far[3] = {0, 0, -7};
  EntryQuadRun run = StartEntryQuads();
  QueueEntryQuad(run, 3, near, colour, size, kLayer, 0.0f);
  QueueEntryQuad(run, 5, far, colour, size, kLayer + 1, 0.0f);
  QueueEntryQuad(run, 5, near, colour, size, kLayer, 0.0f);  // the set is full
  FinishEntryQuads(run);
  ASSERT_EQ(Queued(), 2);
  EXPECT_EQ(Record(0).depth, -5.0f);
  EXPECT_EQ(Record(0).bucket, kLayer);
  EXPECT_EQ(Record(0).payload.batch.first_vertex, static_cast<uint32_t>(start));
  EXPECT_EQ(Record(1).depth, -7.0f);
  EXPECT_EQ(Record(1).bucket, kLayer + 1);
  EXPECT_EQ(Record(1).payload.batch.first_vertex, static_cast<uint32_t>(start + 4));
  // The layer selects the list: the two accepted quads were given kLayer and kLayer + 1, so each
  // list holds one.
  EXPECT_EQ(Queue().primary_lists[kLayer].count, 1);
  EXPECT_EQ(Queue().primary_lists[kLayer + 1].count, 1);
  EXPECT_EQ(Position(start, 0), -1.0f) << "both quads' positions written once the run finished";
  EXPECT_EQ(Position(start + 4, 2), -7.0f);
  const EffectQuadScratch& scratch = *gEffectQuadScratch;
  EXPECT_EQ(scratch.command.first, -1);
  EXPECT_EQ(scratch.command.material, material_);
  // Still the second quad's key. The refused third quad was at z -5 and replaced just the first
  // vertex, so material, depth and count are left from the quad before it.
  EXPECT_EQ(scratch.command.depth_key, -7.0f);
  EXPECT_EQ(scratch.command.count, 4);
  EXPECT_EQ(scratch.streams.position, StreamWord(Batch().set, 0) + kPositionStride * static_cast<uint32_t>(start + 4));
  // The last quad written is centred at (0, 0, -7), and -7 divided by its length 7 gives -1.
  EXPECT_EQ(scratch.view[2], -1.0f) << "the direction towards the last quad written";
}

TEST_F(EffectQuadQueueTest, ABeamSegmentIsCutIntoEqualPiecesOfHalfTheWidth) {
  const uint32_t from = Floats({0, 0, -10});
  const uint32_t to = Floats({0, 16, -10});
  DrawBeamSegment(0, GuestPtr<be_f32>(from), GuestPtr<be_f32>(to), GuestPtr<be_f32>(colour_), 1, 4.0f);
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Record(0).bucket, kBeamSegmentLayer);
  EXPECT_EQ(Position(0, 0), -2.0f) << "half of the width either side";
  EXPECT_EQ(Position(2, 1), 16.0f);

  sprites::SpriteResetQueue();
  // The vertex count is zeroed along with the queue, so that piece p starts at vertex 4 * p in the
  // checks below.
  Batch().vertex_count = 0;
  DrawBeamSegment(1, GuestPtr<be_f32>(from), GuestPtr<be_f32>(to), GuestPtr<be_f32>(colour_), 16, 4.0f);
  ASSERT_EQ(Queued(), 16);
  for (uint32_t piece = 0; piece < 16; ++piece) {
    // The beam is 16 long and cut in 16, so a piece has length 1: piece 5 uses vertices 20 to 23
    // and runs from y 5 to y 6.
    EXPECT_EQ(Position(4 * piece, 1), static_cast<float>(piece)) << piece;
    EXPECT_EQ(Position(4 * piece + 2, 1), static_cast<float>(piece + 1)) << piece;
  }

  sprites::SpriteResetQueue();
  korvend::test::LogRecorder log;
  DrawBeamSegment(8, GuestPtr<be_f32>(from), GuestPtr<be_f32>(to), GuestPtr<be_f32>(colour_), 4, 4.0f);
  EXPECT_EQ(Queued(), 0);
  // Four pieces were asked for but there is one warning, so the entry is checked once per segment
  // and not per piece.
  EXPECT_EQ(log.LinesAt(spdlog::level::warn).size(), 1u);
  DrawBeamSegment(0, GuestPtr<be_f32>(from), GuestPtr<be_f32>(to), GuestPtr<be_f32>(colour_), 0, 4.0f);
  EXPECT_EQ(Queued(), 1) << "at least one piece";
}

}  // namespace
}  // namespace korvend::effects::test
