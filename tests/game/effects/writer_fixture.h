/*
 * Zeroed guest memory holds what a writer reads and writes, and every block is listed so that
 * TearDown can free it. SetUp first makes the stream record and then the six arrays it points to.
 * The readers find the arrays through that record, so they accept vertices 0 to 3 only. A test
 * builds its arguments with the float helpers, passes their addresses to a writer and checks the
 * streams afterwards.
 */
#pragma once
// What the vertex-writer tests share: the title image, a guest thread, four
// reserved vertices' streams in guest memory (their BatchStreams too), a
// colour, and readers of what the writers put there.

#include "game/effects/sprite_batch_records.h"
#include "game/effects/vector_normalise.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace korvend::effects::test {

class WriterFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    streams_ = Block(sizeof(BatchStreams));
    BatchStreams& s = *GuestRecord<BatchStreams>(streams_);
    // Room for four vertices: 12 bytes hold three floats, 16 hold four and 8 hold two.
    s.position = Block(4 * 12);
    s.colour = Block(4 * 16);
    s.texcoord0 = Block(4 * 8);
    s.texcoord1 = Block(4 * 8);
    s.normal = Block(4 * 12);
    s.attribute = Block(4 * 12);
    colour_ = Floats({0.25f, 0.5f, 0.75f, 1.0f});
  }
  void TearDown() override {
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
  }

  // The size is in bytes. Clearing the block makes a stream that the writer never touched read as
  // zeros, which the coordinate check in ExpectColours relies on.
  uint32_t Block(uint32_t size) {
    const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(block), 0, size);
    blocks_.push_back(block);
    return block;
  }
  // Stores through be_f32, so the values lie in the guest's byte order and not the host's.
  uint32_t Floats(std::initializer_list<float> values) {
    const uint32_t block = Block(4 * static_cast<uint32_t>(values.size()));
    be_f32* out = GuestRecord<be_f32>(block);
    for (float v : values) *out++ = v;
    return block;
  }
  uint32_t Vector(Vec3 v) { return Floats({v.x, v.y, v.z}); }
  uint32_t Matrix(std::initializer_list<float> rows) { return Floats(rows); }

  static Vec3 Read(uint32_t address) { return LoadVec3(GuestRecord<be_f32>(address)); }
  Vec3 Position(uint32_t v) const { return Read(GuestRecord<BatchStreams>(streams_)->position + 12 * v); }
  Vec3 Normal(uint32_t v) const { return Read(GuestRecord<BatchStreams>(streams_)->normal + 12 * v); }
  Vec3 Attribute(uint32_t v) const { return Read(GuestRecord<BatchStreams>(streams_)->attribute + 12 * v); }
  // The average of the four corners, which does not depend on the order in which a writer emits
  // them.
  Vec3 Midpoint() const {
    Vec3 sum{0, 0, 0};
    for (uint32_t v = 0; v < 4; ++v) sum = sum + Position(v);
    return 0.25f * sum;
  }

  static void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
  }
  // Checks the first and last component of each colour against the one made in SetUp. The first
  // coordinate set must still hold the zeros from Block.
  void ExpectColours(uint32_t vertices) const {
    const be_f32* colours = GuestRecord<be_f32>(GuestRecord<BatchStreams>(streams_)->colour);
    for (uint32_t v = 0; v < vertices; ++v) {
      EXPECT_EQ(colours[4 * v].get(), 0.25f);
      EXPECT_EQ(colours[4 * v + 3].get(), 1.0f);
    }
    const be_f32* coords = GuestRecord<be_f32>(GuestRecord<BatchStreams>(streams_)->texcoord0);
    for (uint32_t i = 0; i < 2 * vertices; ++i) EXPECT_EQ(coords[i].get(), 0.0f) << "coordinates are the caller's";
  }
  void ExpectAllFinite(uint32_t vertices) const {
    for (uint32_t v = 0; v < vertices; ++v) {
      for (const Vec3& p : {Position(v), Normal(v), Attribute(v)}) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "vertex " << v;
      }
    }
  }

  GuestThreadContext thread_;
  uint32_t streams_ = 0;
  uint32_t colour_ = 0;
  std::vector<uint32_t> blocks_;
};

}  // namespace korvend::effects::test
