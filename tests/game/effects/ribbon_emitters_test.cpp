// The ribbon emitters: the pairs' previous, current and next points, the
// closing pair, the texture position and mirror, the segment and indexed
// draws, a ribbon behind the eye, a batch that fills, the index room and
// a missing image.

#include "game/effects/ribbon_emitters.h"
#include "game/effects/ribbon_pair_writer.h"
#include "game/effects/sprite_batch_reserve.h"
#include "tests/game/effects/emitter_fixture.h"

#include <gtest/gtest.h>

#include <bit>

namespace korvend::effects::test {
namespace {

// The tests place particles with Add, draw record 0 as segments or as one indexed ribbon, and
// check the batch's vertices and the queued draws. The ribbon runs from the newest particle to the
// oldest with two vertices for each one drawn, and a closing pair repeats the last, so three
// particles fill 3 x 2 + 2 = 8 vertices. Expected positions come from RibbonPairWriter itself, so
// what is tested is the emitters' choice of neighbours and sizes, not the writer's geometry.
constexpr uint32_t kFadeDistance = 196;
constexpr uint32_t kTextureStart = 200;
constexpr uint32_t kLimit = 204;

class RibbonEmitterTest : public EmitterFixture {
 protected:
  void SetUp() override {
    EmitterFixture::SetUp();
    SetFloat(kFadeDistance, 1.0f);
    SetFloat(kTextureStart, 0.0f);
    SetWord(kLimit, 100);
    // The same routine that ExpectPair calls for its expected values; the bit comparison relies on
    // the two being the same.
    InstanceRecordAt(0).vertex_routine = GuestAddressOf<&RibbonPairWriter>();
    scratch_ = Physical(sizeof(BatchStreams));
    points_ = Physical(64);
    colour_ = Physical(16);
  }
  // Pair k's positions against the writer's, bit for bit, for (previous,
  // current, next) given as points (null: none), written behind everything
  // reserved.
  void ExpectPair(uint32_t k, const float* previous, const float* current, const float* next,
                  float half_width = 1.0f) {
    // A null point becomes address 0, which tells the writer that there is no such neighbour; the
    // others get slots 16 bytes apart.
    const auto put = [&](uint32_t slot, const float* p) -> uint32_t {
      if (p == nullptr) return 0u;
      for (uint32_t i = 0; i < 3; ++i) GuestRecord<be_f32>(points_)[4 * slot + i] = p[i];
      return points_ + 16 * slot;
    };
    const uint32_t a = put(0, previous), b = put(1, current), c = put(2, next);
    // This takes two more vertices from the batch, so a test must check its vertex count before
    // the first ExpectPair.
    const uint32_t n = static_cast<uint32_t>(ReserveBatchVertices(scratch_, 2));
    // Every second pair is mirrored, hence the parity of k.
    RibbonPairWriter(scratch_, a, b, c, colour_, 0, 0, k % 2, half_width);
    for (uint32_t v = 0; v < 2; ++v) {
      for (uint32_t i = 0; i < 3; ++i) {
        // Compared as bits, so 0 and -0 differ and the emitter may not reorder the writer's
        // arithmetic.
        EXPECT_EQ(std::bit_cast<uint32_t>(Position(2 * k + v, i)), std::bit_cast<uint32_t>(Position(n + v, i)))
            << "pair " << k << " vertex " << v << " " << i;
      }
    }
  }
  uint32_t scratch_ = 0, points_ = 0, colour_ = 0;
};

TEST_F(RibbonEmitterTest, OneParticleMakesOnePairAClosingPairAndAFlatSegment) {
  Add(2, 0, -10);
  EXPECT_EQ(DrawRibbonSegments(0), 1);
  ASSERT_EQ(Batch().vertex_count, 4) << "the pair and the closing pair";
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Queued(0).payload.batch.first_vertex, 0u);
  EXPECT_EQ(Queued(0).payload.batch.vertex_count, 4);
  EXPECT_EQ(Queued(0).depth, -10.0f);
  EXPECT_EQ(Queued(0).bucket, kLayer);
  EXPECT_EQ(Command().first, 2) << "left at the closing pair";
  // The closing pair equals the first in position, texture and colour, so the segment between them
  // has no area.
  for (uint32_t v = 0; v < 2; ++v) {
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Position(2 + v, i), Position(v, i));
    for (uint32_t i = 0; i < 2; ++i) EXPECT_EQ(TexCoord(0, 2 + v, i), TexCoord(0, v, i));
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(Colour(2 + v, i), Colour(v, i));
  }
  const float p[3] = {2, 0, -10};
  // The only point has no previous one and serves as its own next point.
  ExpectPair(0, nullptr, p, p);
}

TEST_F(RibbonEmitterTest, PairsTakeThePreviousCurrentAndNextPoints) {
  const float c[3] = {1, 1, -10}, b[3] = {1, 0, -10}, a[3] = {0, 0, -10};
  Add(c[0], c[1], c[2]);
  Add(b[0], b[1], b[2]);
  Add(a[0], a[1], a[2]);  // the newest
  DrawRibbonSegments(0);
  ASSERT_EQ(Batch().vertex_count, 8);
  ASSERT_EQ(Queued(), 3) << "each pair's segment once its successor is reserved";
  // A segment covers its own pair and the next, so the starts are two vertices apart although each
  // segment spans four.
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(Queued(k).payload.batch.first_vertex, 2u * k);
  ExpectPair(0, nullptr, a, b);
  ExpectPair(1, a, b, c);
  ExpectPair(2, b, c, c);
}

// Six pairs: four written side by side and two more before the closing
// pair copies the last.
TEST_F(RibbonEmitterTest, EveryPairIsTheWritersBitForBit) {
  const float points[6][3] = {{0.3f, -1.7f, -12.1f}, {1.1f, 0.2f, -9.3f},  {2.9f, 0.9f, -14.7f},
                              {3.3f, 2.6f, -8.2f},   {5.7f, 1.3f, -11.9f}, {6.1f, -0.4f, -10.6f}};
  const float sizes[6] = {0.7f, 1.3f, 0.45f, 2.2f, 0.9f, 1.65f};
  // Added from last to first, so that points[0] is the newest and pair k belongs to points[k].
  for (int32_t k = 5; k >= 0; --k) Add(points[k][0], points[k][1], points[k][2]).size = sizes[k];
  DrawRibbonSegments(0);
  ASSERT_EQ(Batch().vertex_count, 14);
  for (uint32_t k = 0; k < 6; ++k) {
    ExpectPair(k, k == 0 ? nullptr : points[k - 1], points[k], points[k == 5 ? 5 : k + 1], sizes[k]);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(Colour(2 * k + 1, i), Colour(2 * k, i)) << k;
    EXPECT_EQ(Colour(2 * k, 0), 0.5f) << k;
  }
  for (uint32_t v = 0; v < 2; ++v) {
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Position(12 + v, i), Position(10 + v, i)) << "the closing pair";
  }
}

// A lifeless newest particle: the first live one is the head; an older
// node without a particle: the point stands in as its own next point.
TEST_F(RibbonEmitterTest, AMissingNeighbourLeavesThePointItsOwnNeighbour) {
  const float c[3] = {0, 2, -10}, b[3] = {1, 0, -10};
  Add(c[0], c[1], c[2]);
  Add(0, 1, -10);
  const uint32_t empty = nodes_.back();
  Add(b[0], b[1], b[2]);
  // From the newest on, the nodes are this lifeless one, B, the emptied one and C. The lifeless
  // one does not even count as B's previous point, so pair 0 still starts without one.
  Add(0, 0, -10).life = 0.0f;
  NodeAt(empty).particle = 0u;
  DrawRibbonSegments(0);
  ASSERT_EQ(Batch().vertex_count, 6) << "pairs at B and C and the closing pair";
  ExpectPair(0, nullptr, b, b);
  // The gap works one way only: B does not see C past the empty node and uses itself as next, but
  // C still gets B as its previous point.
  ExpectPair(1, b, b, c);
}

TEST_F(RibbonEmitterTest, TheTextureRunsAlongAndMirrorsFromPairToPair) {
  SetFloat(kTextureStart, 0.5f);
  Add(0, 3, -10);
  Add(0, 2, -10);
  const uint32_t empty = nodes_.back();
  Add(0, 1, -10).life = 0.0f;  // lifeless: no pair, still a step
  Add(0, 0, -10);
  NodeAt(empty).particle = 0u;  // no particle: no step
  // The position starts at 0.5 and grows by 0.25. The lifeless particle moves it to 0.75 without a
  // pair and the emptied node adds nothing, so the oldest lands on 1.0.
  InstanceRecordAt(0).live_count = 4;  // steps of a quarter
  DrawRibbonIndexed(0);
  ASSERT_EQ(Batch().vertex_count, 6) << "two pairs and the closing pair";
  const float s0 = kRect[0], t0 = kRect[1], s1 = kRect[2], t1 = kRect[3];
  const float w[2] = {0.5f, 1.0f};
  for (uint32_t k = 0; k < 2; ++k) {
    // The coordinate runs from 1 - t0 at position 0 to 1 - t1 at position 1 and is held there
    // beyond it.
    const float t = std::max((1.0f - t0) + w[k] * (t0 - t1), 1.0f - t1);
    for (uint32_t v = 0; v < 2; ++v) EXPECT_FLOAT_EQ(TexCoord(0, 2 * k + v, 1), t) << k;
    // The mirror follows the pairs drawn, not the nodes walked, so the two skipped nodes do not
    // disturb the alternation.
    EXPECT_EQ(TexCoord(0, 2 * k, 0), k == 0 ? s1 : s0) << k;
    EXPECT_EQ(TexCoord(0, 2 * k + 1, 0), k == 0 ? s0 : s1) << k;
  }
  SetFloat(kTextureStart, 3.0f);
  ResetBatch();
  DrawRibbonIndexed(0);
  EXPECT_FLOAT_EQ(TexCoord(0, 0, 1), 1.0f - t1) << "past the image: held at its edge";
}

TEST_F(RibbonEmitterTest, TheIndexedFormQueuesFourIndicesAPair) {
  // Starting counts other than zero show that the indices are offset by the first vertex, 10, and
  // are appended after the 6 already there.
  Batch().vertex_count = 10;
  Batch().index_count = 6;
  const uint32_t cursor = GetBatchCursor();
  Add(0, 2, -10);
  Add(0, 1, -10);
  Add(0, 0, -20);
  DrawRibbonIndexed(0);
  ASSERT_EQ(Queued(), 1);
  // In this form the field holds the number of indices, 3 x 4 = 12, while the ribbon itself takes
  // 8 vertices.
  EXPECT_EQ(Queued(0).payload.batch.vertex_count, 12);
  EXPECT_EQ(Queued(0).depth, -20.0f) << "the newest's depth";
  EXPECT_EQ(Command().indices, cursor);
  EXPECT_EQ(Command().first, 10);
  const be_u16* indices = GuestRecord<be_u16>(cursor);
  // Each group of four joins a pair to the one after it, so neighbouring groups share two
  // vertices. The last group ends on the closing pair, 16 and 17.
  const uint16_t expected[12] = {10, 11, 12, 13, 12, 13, 14, 15, 14, 15, 16, 17};
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(indices[i], expected[i]) << i;
  EXPECT_EQ(Batch().index_count, 18);
}

TEST_F(RibbonEmitterTest, ARibbonBehindTheEyeIsStillDrawn) {
  Add(0, 1, 5);
  Add(0, 0, 5);
  DrawRibbonSegments(0);
  ASSERT_EQ(Queued(), 2);
  // The segment form passes the depth on as it is, even above zero.
  EXPECT_EQ(Queued(0).depth, 5.0f);
  ResetBatch();
  DrawRibbonIndexed(0);
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Queued(0).depth, 0.0f) << "the indexed key is never above zero";
}

TEST_F(RibbonEmitterTest, AFullBatchQueuesNoSegmentOverUnreservedVertices) {
  for (float y : {2.0f, 1.0f, 0.0f}) Add(0, y, -10);
  // With five vertices left, two pairs take four and the third finds only one. A segment needs
  // both of its pairs, so the second pair gets none.
  Batch().vertex_count = Batch().capacity - 5;  // two pairs fit
  DrawRibbonSegments(0);
  ASSERT_EQ(Queued(), 1) << "only the segment between the two reserved pairs";
  EXPECT_EQ(Queued(0).payload.batch.first_vertex, static_cast<uint32_t>(Batch().capacity - 5));
  EXPECT_EQ(Command().first, -1);
}

TEST_F(RibbonEmitterTest, TheLimitTheIndexRoomAndAMissingImageHoldTheDraws) {
  for (float y : {2.0f, 1.0f, 0.0f}) Add(0, y, -10);
  // The limit is tested after the newest particle is drawn, so even zero leaves its pair and the
  // closing one.
  SetWord(kLimit, 0);
  DrawRibbonSegments(0);
  EXPECT_EQ(Batch().vertex_count, 4) << "the newest's pair and the closing pair";
  SetWord(kLimit, 100);
  ResetBatch();
  Batch().index_count = static_cast<int32_t>(kSpriteBatchSetIndices) - 8;
  DrawRibbonIndexed(0);
  // Drawn twice to show that the second refusal adds no warning and that neither leaves indices
  // behind.
  DrawRibbonIndexed(0);
  EXPECT_EQ(Queued(), 0) << "twelve indices do not fit the eight left";
  EXPECT_EQ(Batch().index_count, static_cast<int32_t>(kSpriteBatchSetIndices) - 8);
  EXPECT_EQ(log_.Texts("effects", spdlog::level::warn).size(), 1u) << "logged once a frame";
  ResetBatch();
  SetWord(definition::kImageId, 0x00070005);
  DrawRibbonSegments(0);
  DrawRibbonIndexed(0);
  EXPECT_EQ(Batch().vertex_count, 0);
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(log_.Texts("effects", spdlog::level::warn).size(), 2u) << "the image logged once for the definition";
  // The image is put back so that the live count of zero is all that can stop the next draw.
  SetWord(definition::kImageId, kImage);
  InstanceRecordAt(0).live_count = 0;
  DrawRibbonIndexed(0);
  EXPECT_EQ(Queued(), 0) << "no live particle: nothing";
}

}  // namespace
}  // namespace korvend::effects::test
