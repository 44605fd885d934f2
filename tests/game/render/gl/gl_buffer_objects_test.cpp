// Buffer objects: names, bindings, storage of the three kinds, mapping and
// the size query.

#include "game/render/gl/gl_buffer_declarations.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_state_queries.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/log_recorder.h"

#include <fmt/format.h>

#include <array>
#include <cstring>

namespace korvend::render::test {
namespace {

class GlBufferObjectsTest : public GlDeviceFixture {
 protected:
  // The texts recorded during set-up are dropped, since several tests count or search the recorded
  // calls.
  void SetUp() override {
    GlDeviceFixture::SetUp();
    TakeTexts();
  }

  static GlBufferState& block() { return BufferState(); }

  // Guest memory for name arrays and data.
  uint32_t Guest(uint32_t size) {
    // The GL functions here take name arrays and data as 32-bit guest addresses, so the buffers
    // have to lie in guest memory and not in host vectors.
    uint32_t address = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(address), 0, size);
    return address;
  }

  // Generates names through a guest array of big-endian words, four bytes a name, and copies them
  // out so a test can compare them with a plain list.
  std::vector<uint32_t> Gen(int32_t count) {
    uint32_t names = Guest(static_cast<uint32_t>(count) * 4);
    glGenBuffers(count, names);
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(GuestRecord<be_u32>(names)[i]);
    return out;
  }

  // The reverse of Gen: the names are written to a guest array first. They needn't be valid, which
  // lets a test pass 0 or a name past the table.
  void Delete(std::vector<uint32_t> names) {
    uint32_t array = Guest(static_cast<uint32_t>(names.size()) * 4);
    for (size_t i = 0; i < names.size(); ++i) GuestRecord<be_u32>(array)[i] = names[i];
    glDeleteBuffers(static_cast<int32_t>(names.size()), array);
  }

  // Bindings hold the guest address of a record, not its name. The name must be at least 1, as it
  // is lowered by one to index the table.
  static uint32_t RecordAddress(uint32_t name) { return GuestPtrTo(&block().records[name - 1]).address(); }
};

TEST_F(GlBufferObjectsTest, NamesComeFromTheSearchStartAndDeletingLowersIt) {
  EXPECT_EQ(Gen(3), (std::vector<uint32_t>{1, 2, 3}));
  // The search start is a record index, one less than a name: index 3 means that name 4 is tried
  // next.
  EXPECT_EQ(block().search_start, 3u);
  EXPECT_EQ(glIsBuffer(2), 1u);
  Delete({2});
  // Deleting name 2 lowers the start to its index, 1. The next request gets 2 back, and the one
  // after skips the used name 3 and gets 4.
  EXPECT_EQ(block().search_start, 1u);
  EXPECT_EQ(glIsBuffer(2), 0u);
  EXPECT_EQ(Gen(1), (std::vector<uint32_t>{2}));
  EXPECT_EQ(Gen(1), (std::vector<uint32_t>{4}));
  // Bad names and counts change nothing.
  Delete({0, 5001});
  glGenBuffers(0, Guest(4));
  // A null array is refused before any name is taken, which the 5 below confirms.
  glGenBuffers(2, 0);
  EXPECT_EQ(glIsBuffer(0) + glIsBuffer(5001), 0u);
  EXPECT_EQ(Gen(1), (std::vector<uint32_t>{5}));
}

TEST_F(GlBufferObjectsTest, AskingForMoreNamesThanAreFreeGivesOnlyZerosAndChangesNothing) {
  // Marks a record below the search start as in use, with a size to recognise it by. Undoing the
  // failed request must not clear it.
  block().records[10].flags = kGlBufferInUse;
  block().records[10].size = 77u;
  // Fewer than eleven free records remain from index 4990, so the request below can't be met.
  block().search_start = 4990u;
  EXPECT_EQ(Gen(11), std::vector<uint32_t>(11, 0));
  // No record from the old start to the table's end may stay marked, or a failed request would use
  // up names for good.
  for (uint32_t i = 4990; i < kGlBufferCount; ++i) EXPECT_EQ(block().records[i].flags, 0u) << i;
  EXPECT_EQ(block().records[10].size, 77u) << "a record in use before is untouched";
  // The start returns to 0, so free records below 4990 can be found by the next call.
  EXPECT_EQ(block().search_start, 0u);
  // From 0 the whole table is searched again.
  EXPECT_EQ(Gen(2), (std::vector<uint32_t>{1, 2}));
}

TEST_F(GlBufferObjectsTest, BindingFollowsTheTargetAndRefusesNamesPastTheTable) {
  glBindBuffer(kGlArrayBuffer, 7);
  // One bind sets two words, the target's own binding and the record last bound.
  EXPECT_EQ(block().array_binding, RecordAddress(7));
  EXPECT_EQ(block().last_bound, RecordAddress(7));
  EXPECT_EQ(GetBoundBufferName(block(), kGlArrayBuffer), 7u);
  // The name lies past the table, so the call is dropped and buffer 7 stays bound instead of being
  // unbound.
  glBindBuffer(kGlArrayBuffer, 5001);
  EXPECT_EQ(GetBoundBufferName(block(), kGlArrayBuffer), 7u);
  glBindBuffer(0x1234, 3);
  EXPECT_EQ(block().last_bound, RecordAddress(7)) << "an unknown target changes nothing";
  glBindBuffer(kGlPixelUnpackBuffer, 9);
  EXPECT_EQ(GetBoundBufferName(block(), kGlPixelUnpackBuffer), 9u);
  // Name 0 is valid and means no buffer; it clears the target's binding and the last-bound word as
  // well.
  glBindBuffer(kGlArrayBuffer, 0);
  EXPECT_EQ(block().array_binding, 0u);
  EXPECT_EQ(block().last_bound, 0u);
  EXPECT_EQ(GetBoundBufferName(block(), kGlArrayBuffer), 0u);
  EXPECT_EQ(GetBoundBuffer(block(), 0x1234), nullptr);
}

TEST_F(GlBufferObjectsTest, TheArrayBufferBindingQueryReadsTheNameLastBound) {
  // Starts at a value that is no buffer name, so the first check shows that the query really wrote
  // its answer.
  be_i32 binding[1] = {-1};
  glBindBuffer(kGlArrayBuffer, 7);
  GetIntegerStateCore(RenderState(), kGlArrayBufferBinding, binding);
  EXPECT_EQ(binding[0].get(), 7);
  // This makes buffer 9 the latest bind, on another target. The query must still answer 7.
  glBindBuffer(kGlPixelUnpackBuffer, 9);
  GetIntegerStateCore(RenderState(), kGlArrayBufferBinding, binding);
  EXPECT_EQ(binding[0].get(), 7) << "only GL_ARRAY_BUFFER answers";
  glBindBuffer(kGlArrayBuffer, 0);
  GetIntegerStateCore(RenderState(), kGlArrayBufferBinding, binding);
  EXPECT_EQ(binding[0].get(), 0);
}

TEST_F(GlBufferObjectsTest, StorageOfEachKindIsMadeOnceAndFilled) {
  uint32_t data = Guest(16);
  for (uint32_t i = 0; i < 16; ++i) GuestRecord<uint8_t>(data)[i] = static_cast<uint8_t>(0xA0 + i);
  // Each target stands for one kind of storage: a vertex buffer, an index buffer and plain heap
  // memory.
  const uint32_t targets[] = {kGlArrayBuffer, kGlElementArrayBuffer, kGlPixelPackBuffer};
  uint32_t name = 1;
  for (uint32_t target : targets) {
    SCOPED_TRACE(target);
    glBindBuffer(target, name);
    glBufferData(target, 16, data, 0x88E4);
    GlBufferObject& record = block().records[name - 1];
    EXPECT_EQ(record.flags & kGlBufferStorage, kGlBufferStorage);
    EXPECT_EQ(record.size, 16u);
    // The three checks together prove that exactly one storage field is filled, the one that
    // belongs to the target.
    EXPECT_EQ(record.vertex_buffer != 0, target == kGlArrayBuffer);
    EXPECT_EQ(record.index_buffer != 0, target == kGlElementArrayBuffer);
    EXPECT_EQ(record.heap_storage != 0, target == kGlPixelPackBuffer);
    if (target == kGlPixelPackBuffer) {
      EXPECT_EQ(record.heap_storage % 4, 0u);
    }
    uint32_t mapped = glMapBuffer(target, 35000);
    ASSERT_NE(mapped, 0u);
    // The mapped address must lead to the bytes that glBufferData copied in, so this checks both
    // the copy and the mapping.
    EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(mapped), GuestRecord<uint8_t>(data), 16), 0);
    EXPECT_EQ(glUnmapBuffer(target), 1u);
    ++name;
  }
  std::vector<std::string> invalidations;
  for (const std::string& text : TakeTexts()) {
    if (text.starts_with("InvalidateGpuCache")) invalidations.push_back(text);
  }
  // Three buffers were filled and mapped, and only the fills may invalidate the cache.
  EXPECT_EQ(invalidations.size(), 3u) << "each copy is made visible to the GPU";
}

TEST_F(GlBufferObjectsTest, ALargerSecondBufferDataKeepsTheStorageAndCopiesOnlyWhatFits) {
  korvend::test::LogRecorder log;
  uint32_t data = Guest(64);
  for (uint32_t i = 0; i < 64; ++i) GuestRecord<uint8_t>(data)[i] = static_cast<uint8_t>(i + 1);
  glBindBuffer(kGlPixelPackBuffer, 1);
  // The first call makes 16 bytes of storage without data, and that size is then fixed for the
  // record.
  glBufferData(kGlPixelPackBuffer, 16, 0, 0);
  GlBufferObject& record = block().records[0];
  uint32_t storage = record.heap_storage;
  // The byte after the storage must survive the second call.
  glBufferData(kGlPixelPackBuffer, 64, data, 0);
  // The second call asks for 64 bytes but may neither reallocate nor raise the recorded size, so
  // just the first 16 bytes are copied and the cut is logged.
  EXPECT_EQ(record.heap_storage, storage);
  EXPECT_EQ(record.size, 16u);
  EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(storage), GuestRecord<uint8_t>(data), 16), 0);
  bool logged = false;
  for (const auto& line : log.Lines()) logged |= line.text.find("64 bytes cut to the buffer's 16") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(GlBufferObjectsTest, FailedStorageIsNotRecordedAndALaterCallTriesAgain) {
  glBindBuffer(kGlArrayBuffer, 1);
  GlBufferObject& record = block().records[0];
  // Makes exactly one creation fail, so the first glBufferData below gets no vertex buffer and the
  // second one succeeds.
  d3d::FailNextD3DCreations(1);
  glBufferData(kGlArrayBuffer, 32, 0, 0);
  // The storage flag must stay clear after the failure, because a set flag would make the later
  // call keep storage that doesn't exist.
  EXPECT_EQ(record.flags & kGlBufferStorage, 0u);
  EXPECT_EQ(record.size, 0u);
  EXPECT_EQ(glMapBuffer(kGlArrayBuffer, 0), 0u) << "nothing to map";
  // A map that fails must not mark the buffer as mapped, or later maps would be refused.
  EXPECT_EQ(record.flags & kGlBufferMapped, 0u);
  glBufferData(kGlArrayBuffer, 32, 0, 0);
  EXPECT_EQ(record.flags & kGlBufferStorage, kGlBufferStorage);
  EXPECT_EQ(record.size, 32u);
  EXPECT_NE(record.vertex_buffer, 0u);
}

TEST_F(GlBufferObjectsTest, MapAndUnmapEachWorkOnce) {
  glBindBuffer(kGlPixelPackBuffer, 1);
  glBufferData(kGlPixelPackBuffer, 4096, 0, 0x88E5);
  EXPECT_NE(glMapBuffer(kGlPixelPackBuffer, 35000), 0u);
  // A buffer already mapped answers 0 until it is unmapped; in the same way the second unmap below
  // answers 0.
  EXPECT_EQ(glMapBuffer(kGlPixelPackBuffer, 35000), 0u);
  EXPECT_EQ(glUnmapBuffer(kGlPixelPackBuffer), 1u);
  EXPECT_EQ(glUnmapBuffer(kGlPixelPackBuffer), 0u);
  EXPECT_EQ(glMapBuffer(0x1234, 0), 0u);
  EXPECT_EQ(glUnmapBuffer(0x1234), 0u);
}

TEST_F(GlBufferObjectsTest, SizeQueryWritesOnlyForABoundBufferAndItsSize) {
  uint32_t out = Guest(4);
  // A marker in the output word shows whether the query wrote to it. It must survive both the call
  // with nothing bound and the call with an unknown parameter.
  GuestRecord<be_u32>(out)[0] = 0xDEADu;
  glGetBufferParameteriv(kGlArrayBuffer, kGlBufferSize, out);
  EXPECT_EQ(GuestRecord<be_u32>(out)[0], 0xDEADu);
  glBindBuffer(kGlArrayBuffer, 1);
  glBufferData(kGlArrayBuffer, 48, 0, 0);
  glGetBufferParameteriv(kGlArrayBuffer, 0x8765, out);
  EXPECT_EQ(GuestRecord<be_u32>(out)[0], 0xDEADu);
  glGetBufferParameteriv(kGlArrayBuffer, kGlBufferSize, out);
  EXPECT_EQ(GuestRecord<be_u32>(out)[0], 48u);
}

TEST_F(GlBufferObjectsTest, DeletionReleasesStorageAndDeclarations) {
  EXPECT_EQ(Gen(2), (std::vector<uint32_t>{1, 2}));
  glBindBuffer(kGlArrayBuffer, 1);
  glBufferData(kGlArrayBuffer, 64, 0, 0);
  // With one coordinate set this buffer owns a routing and an extra declaration beside its vertex
  // buffer, so there are three handles to release.
  SetBufferVertexFormat(kFormatPosition | kFormatTexCoord0);
  // Buffer 2 gets declarations but never storage.
  glBindBuffer(kGlArrayBuffer, 2);
  SetBufferVertexFormat(kFormatPosition);
  GlBufferObject& first = block().records[0];
  // The handles are copied out now because deletion clears the records they come from.
  uint32_t vertex_buffer = first.vertex_buffer;
  uint32_t routing = first.routing_declarations[0];
  uint32_t extra = first.extra_declaration;
  uint32_t second_extra = block().records[1].extra_declaration;
  ASSERT_NE(routing, 0u);
  ASSERT_NE(second_extra, 0u);
  // Drops the texts of creation and formatting, so the list below holds only what the deletion
  // caused.
  TakeTexts();
  Delete({1, 2});
  std::vector<std::string> released;
  for (const std::string& text : TakeTexts()) {
    if (text.starts_with("ResourceDestroyed")) released.push_back(text);
  }
  // The second buffer's declaration is included to show that release doesn't depend on the buffer
  // having storage.
  for (uint32_t handle : {second_extra, vertex_buffer, routing, extra}) {
    bool found = false;
    for (const std::string& text : released) found |= text.find(fmt::format("0x{:X}", handle)) != std::string::npos;
    EXPECT_TRUE(found) << fmt::format("0x{:X} not released", handle);
  }
  EXPECT_EQ(first.flags, 0u);
  EXPECT_EQ(block().records[1].flags, 0u);
  // Both names are free again, so the search start is back at the index of name 1.
  EXPECT_EQ(block().search_start, 0u);
}

}  // namespace
}  // namespace korvend::render::test
