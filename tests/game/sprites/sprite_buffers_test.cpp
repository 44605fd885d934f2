// The element buffers of a converted model: vertex sizes, the interleave of
// a part's streams, the joined 16-bit index buffer, the two tables built at
// once and in clock-bounded steps, and their release.

#include "game/memory/heap_set.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_buffer_state.h"
#include "game/sprites/sprite_vertex_format.h"
#include "game/tasks/frame_timer.h"
#include "tests/game/render/buffer_contents.h"
#include "tests/game/sprites/sprite_slot_fixture.h"

#include <gmock/gmock.h>

#include <bit>

namespace korvend::sprites::test {
namespace {

using render::kGlArrayBuffer;
using render::kGlElementArrayBuffer;
using render::test::ReadBufferObject;
using tools::MakeSpritePart;
using tools::SpriteElementSpec;
using tools::SpriteGroupSpec;
using tools::SpriteModelSpec;

std::vector<uint8_t> BigEndianFloats(const std::vector<float>& values) {
  std::vector<uint8_t> bytes;
  for (float value : values) {
    uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
  }
  return bytes;
}

std::vector<uint8_t> BigEndianShorts(const std::vector<uint32_t>& values) {
  std::vector<uint8_t> bytes;
  for (uint32_t value : values) {
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
  }
  return bytes;
}

SpriteModelSpec OneElement(std::vector<tools::SpritePartSpec> parts) {
  SpriteModelSpec spec;
  SpriteElementSpec element;
  element.name = "e0";
  element.parts = std::move(parts);
  spec.elements.push_back(element);
  return spec;
}

uint32_t UsedGameHeapBlocks() {
  uint32_t stats = core::InlineHeapStats(core::gHeapSlots->at(core::kGameHeapSlot));
  return GuestRecord<core::HeapStats>(stats)->used_blocks;
}

using SpriteBuffersTest = SpriteSlotFixture;

TEST(SpriteVertexFormatTest, EachKindAddsItsComponentsAndOtherBitsNothing) {
  struct Case {
    uint32_t format;
    uint32_t size;
  };
  const Case cases[] = {{0x1 | 0x2 | 0x10, 32}, {0x4, 16},        {0x8, 12},      {0xF0, 32},
                        {0x1F00, 80},           {0x1FFF, 164},    {0xFFFFE000, 0}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetVertexFormatSize(c.format), c.size) << std::hex << c.format;
}

// Kinds 0, 1 and 4 sit at bytes 0, 12 and 24 of a 32-byte vertex; kinds 0
// and 4 alone make 20-byte vertices; the buffer carries the part's format.
TEST_F(SpriteBuffersTest, StreamsAreInterleavedInKindOrderWithTheFormatsStride) {
  uint32_t model = InstallModel(OneElement({MakeSpritePart(2, {4, 1, 0}), MakeSpritePart(3, {0, 4}, 100.0f)}));
  uint32_t element = ElementOf(model, 0);

  uint32_t full = CreatePartVertexBuffer(PartOf(element, 0));
  ASSERT_NE(full, 0u);
  // The writer fills the streams in the order given, counting up: kind 4
  // holds 0..3, kind 1 4..9, kind 0 10..15; the vertex takes them by kind.
  EXPECT_EQ(ReadBufferObject(kGlArrayBuffer, full),
            BigEndianFloats({10, 11, 12, 4, 5, 6, 0, 1, 13, 14, 15, 7, 8, 9, 2, 3}));
  EXPECT_EQ(render::BufferState().records[full - 1].flags & render::kGlBufferVertexFormat,
            render::kGlBufferVertexFormat);
  EXPECT_EQ(render::BufferState().array_binding, 0u);

  uint32_t two_kinds = CreatePartVertexBuffer(PartOf(element, 1));
  std::vector<uint8_t> bytes = ReadBufferObject(kGlArrayBuffer, two_kinds);
  ASSERT_EQ(bytes.size(), 60u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 20, bytes.begin() + 40),
            BigEndianFloats({103, 104, 105, 111, 112}));
}

// A stream whose format bit is clear stays out of the vertex (it used to be
// copied past the block); a format bit without its stream reads zeros. Both
// are named in the log.
TEST_F(SpriteBuffersTest, OnlyKindsOfTheFormatAreCopied) {
  uint32_t model = InstallModel(OneElement({MakeSpritePart(2, {0, 4, 8}), MakeSpritePart(2, {0, 4})}));
  uint32_t element = ElementOf(model, 0);
  SpritePart& extra_stream = Part(PartOf(element, 0));
  extra_stream.vertex_format = 0x1 | 0x10;
  extra_stream.vertex_size = 20u;
  SpritePart& missing_stream = Part(PartOf(element, 1));
  missing_stream.vertex_format = 0x1 | 0x2 | 0x10;
  missing_stream.vertex_size = 32u;

  uint32_t first = CreatePartVertexBuffer(PartOf(element, 0));
  EXPECT_EQ(ReadBufferObject(kGlArrayBuffer, first), BigEndianFloats({0, 1, 2, 6, 7, 3, 4, 5, 8, 9}));
  uint32_t second = CreatePartVertexBuffer(PartOf(element, 1));
  EXPECT_EQ(ReadBufferObject(kGlArrayBuffer, second),
            BigEndianFloats({0, 1, 2, 0, 0, 0, 6, 7, 3, 4, 5, 0, 0, 0, 8, 9}));
  EXPECT_THAT(log_.Texts("sprites", spdlog::level::warn),
              testing::ElementsAre(testing::HasSubstr("format 0x11 but streams 0x111"),
                                   testing::HasSubstr("format 0x13 but streams 0x11")));
}

// A vertex count whose block would pass 2 GiB is refused before anything is
// allocated or copied, rather than wrapping to a small block.
TEST_F(SpriteBuffersTest, AVertexBlockPastTwoGigabytesIsRefused) {
  uint32_t model = InstallModel(OneElement({MakeSpritePart(2, {0})}));
  SpritePart& part = Part(PartOf(ElementOf(model, 0), 0));
  part.vertex_format = 0x1FFFu;
  part.vertex_count = 0x1A000000u;  // x 164 bytes: 71.5 GB, 0xA8000000 once wrapped
  EXPECT_EQ(CreatePartVertexBuffer(PartOf(ElementOf(model, 0), 0)), 0u);
  EXPECT_THAT(log_.Texts("sprites", spdlog::level::err), testing::ElementsAre(testing::HasSubstr("do not fit a buffer")));
}

TEST_F(SpriteBuffersTest, SixteenBitGroupsAreJoinedAndThirtyTwoBitGroupsLeftOut) {
  tools::SpritePartSpec mixed = MakeSpritePart(16, {0});
  mixed.groups = {SpriteGroupSpec{1, {0, 1, 2, 3, 4, 5}}, SpriteGroupSpec{2, {0, 1, 2}},
                  SpriteGroupSpec{1, {6, 7, 8, 9, 10, 11, 12, 13, 14}}};
  tools::SpritePartSpec wide = MakeSpritePart(3, {0});
  wide.groups = {SpriteGroupSpec{2, {0, 1, 2}}};
  uint32_t model = InstallModel(OneElement({mixed, wide}));
  uint32_t element = ElementOf(model, 0);
  uint32_t names = Guest(std::vector<uint8_t>(8, 0xEE));
  Group(GroupOf(PartOf(element, 0), 1)).index_offset = 0xDEADu;
  Group(GroupOf(PartOf(element, 1), 0)).index_offset = 0xDEADu;

  EXPECT_EQ(BuildMeshIndexBuffer(names, PartOf(element, 0)), 1u);
  EXPECT_EQ(BuildMeshIndexBuffer(names + 4, PartOf(element, 1)), 1u);

  uint32_t joined = GuestRecord<be_u32>(names)[0];
  ASSERT_NE(joined, 0u);
  EXPECT_EQ(ReadBufferObject(kGlElementArrayBuffer, joined),
            BigEndianShorts({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(Group(GroupOf(PartOf(element, 0), 0)).index_offset, 0u);
  EXPECT_EQ(Group(GroupOf(PartOf(element, 0), 1)).index_offset, 0xDEADu);
  EXPECT_EQ(Group(GroupOf(PartOf(element, 0), 2)).index_offset, 12u);
  EXPECT_EQ(GuestRecord<be_u32>(names)[1], 0u) << "only 32-bit indices: no buffer";
  EXPECT_EQ(Group(GroupOf(PartOf(element, 1), 0)).index_offset, 0xDEADu);
  EXPECT_EQ(render::BufferState().element_array_binding, 0u);
}

// Both tables at once: an entry per element (one without parts), a name
// per part (0 for a part without vertices or 16-bit indices); the release
// deletes every buffer and gives back every block.
TEST_F(SpriteBuffersTest, TablesNameEveryPartAndTheReleaseGivesEverythingBack) {
  SpriteModelSpec spec;
  tools::SpritePartSpec quad = MakeSpritePart(4, {0, 4});
  quad.groups = {SpriteGroupSpec{1, {0, 1, 2, 0, 2, 3}}};
  tools::SpritePartSpec empty;
  spec.elements = {{"a", {}, {quad, empty}}, {"b", {}, {}, 0}, {"c", {}, {quad}}};
  uint32_t blocks_before = UsedGameHeapBlocks();
  InstallModel(spec);
  uint32_t slot = SlotAddress();

  ASSERT_EQ(BuildSpriteRecordTable(slot), 1u);
  ASSERT_EQ(BuildSpriteMeshTable(slot), 1u);
  SpritePackageSlot& record = Record();
  ASSERT_EQ(record.vertex_buffer_count, 3u);
  ASSERT_EQ(record.index_buffer_count, 3u);
  std::vector<uint32_t> names;
  for (uint32_t table : {uint32_t{record.vertex_buffers}, uint32_t{record.index_buffers}}) {
    EXPECT_EQ(Entry(table, 0).part_count, 2u);
    EXPECT_EQ(Entry(table, 1).part_count, 0u);
    EXPECT_EQ(Entry(table, 2).part_count, 1u);
    EXPECT_NE(NameOf(table, 0, 0), 0u);
    EXPECT_EQ(NameOf(table, 0, 1), 0u);
    EXPECT_NE(NameOf(table, 2, 0), 0u);
    names.push_back(NameOf(table, 0, 0));
    names.push_back(NameOf(table, 2, 0));
  }
  for (uint32_t name : names) EXPECT_EQ(render::glIsBuffer(name), 1u) << name;

  ReleaseElementVertexBuffers(slot);
  ReleaseElementIndexBuffers(slot);
  for (uint32_t name : names) EXPECT_EQ(render::glIsBuffer(name), 0u) << name;
  EXPECT_EQ(record.vertex_buffers, 0u);
  EXPECT_EQ(record.vertex_buffer_count, 0u);
  EXPECT_EQ(record.index_buffers, 0u);
  EXPECT_EQ(record.index_buffer_count, 0u);
  EXPECT_EQ(UsedGameHeapBlocks(), blocks_before);

  // Releasing tables that were never built only clears the counts.
  record.vertex_buffer_count = 7u;
  record.index_buffer_count = 7u;
  ReleaseElementVertexBuffers(slot);
  ReleaseElementIndexBuffers(slot);
  EXPECT_EQ(record.vertex_buffer_count, 0u);
  EXPECT_EQ(record.index_buffer_count, 0u);
}

TEST_F(SpriteBuffersTest, WithoutAModelNothingIsBuilt) {
  uint32_t slot = SlotAddress();
  EXPECT_EQ(BuildSpriteRecordTable(slot), 0u);
  EXPECT_EQ(BuildSpriteRecordTableStep(slot, 3000), 0u);
  EXPECT_EQ(BuildSpriteMeshTable(slot), 0u);
  tools::BuiltSpriteModel refused = tools::BuildSpriteModel(OneElement({MakeSpritePart(3, {0})}));
  tools::PutWord(refused.bytes, 0, 13);
  uint32_t data = Guest(refused.bytes);
  EXPECT_EQ(FixupSpriteLayout(data, static_cast<uint32_t>(refused.bytes.size()), GuestPtrTo(Record().model_name).address()),
            0u);
  Record().model = data;
  EXPECT_EQ(BuildSpriteRecordTable(slot), 0u);
  EXPECT_EQ(BuildSpriteMeshTable(slot), 0u);
  EXPECT_EQ(Record().vertex_buffers, 0u);
  EXPECT_EQ(Record().index_buffers, 0u);
}

// A clock that moves 1,000 units at every reading.
int64_t gFakeNow = 0;
int64_t SteppingClock() { return gFakeNow += 1000; }

class SpriteBufferStepsTest : public SpriteSlotFixture {
 protected:
  void SetUp() override {
    SpriteSlotFixture::SetUp();
    gFakeNow = 0;
    tasks::SetFrameTimeSource(&SteppingClock);
  }
  void TearDown() override {
    tasks::SetFrameTimeSource(nullptr);
    SpriteSlotFixture::TearDown();
  }
};

// With a budget of 3,000 a call builds its first element unread, then reads
// the clock 1,000 and 2,000 units after its stamp (two more elements) and
// stops at 3,000: a call overruns by one element at most, and a budget of 0
// still builds one element a call.
TEST_F(SpriteBufferStepsTest, EachCallBuildsUntilItsBudgetIsSpent) {
  SpriteModelSpec spec;
  for (int i = 0; i < 5; ++i) spec.elements.push_back({"e" + std::to_string(i), {}, {MakeSpritePart(3, {0})}});
  InstallModel(spec);
  uint32_t slot = SlotAddress();

  std::vector<int32_t> counters;
  std::vector<uint32_t> results;
  do {
    results.push_back(BuildSpriteRecordTableStep(slot, 3000));
    counters.push_back(Record().step_counter);
  } while (results.back() == 1 && results.size() < 10);
  EXPECT_EQ(results, (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(counters, (std::vector<int32_t>{3, 5}));
  for (uint32_t i = 0; i < 5; ++i) EXPECT_NE(NameOf(Record().vertex_buffers, i, 0), 0u) << i;

  ReleaseElementVertexBuffers(slot);
  Record().step_counter = 0;
  EXPECT_EQ(BuildSpriteRecordTableStep(slot, 0), 1u);
  EXPECT_EQ(Record().step_counter, 1);
  ReleaseElementVertexBuffers(slot);
}

}  // namespace
}  // namespace korvend::sprites::test
