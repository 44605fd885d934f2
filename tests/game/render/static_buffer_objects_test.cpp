// The static buffer objects: creation of both kinds with the data copied and
// the target unbound, and deletion guarded by liveness only.

#include "game/render/static_buffer_objects.h"
#include "tests/game/render/buffer_contents.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <cstring>

namespace korvend::render::test {
namespace {

class StaticBufferObjectsTest : public GlDeviceFixture {
 protected:
  uint32_t Bytes(const std::vector<uint8_t>& bytes) {
    uint32_t address = xapi::XPhysicalAlloc(static_cast<uint32_t>(bytes.size()), 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(address), bytes.data(), bytes.size());
    blocks_.push_back(address);
    return address;
  }
  void TearDown() override {
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
    GlDeviceFixture::TearDown();
  }
  std::vector<uint32_t> blocks_;
};

TEST_F(StaticBufferObjectsTest, EachKindHoldsACopyOfTheDataAndLeavesItsTargetUnbound) {
  std::vector<uint8_t> vertices = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::vector<uint8_t> indices = {0, 1, 0, 2, 0, 3};
  uint32_t vertex_data = Bytes(vertices);
  uint32_t index_data = Bytes(indices);
  glBindBuffer(kGlElementArrayBuffer, 0);

  uint32_t vertex_buffer = CreateVertexBufferObject(12, vertex_data);
  uint32_t index_buffer = CreateIndexBufferObject(6, index_data);
  // The caller may reuse its block at once.
  std::memset(GuestRecord<uint8_t>(vertex_data), 0, vertices.size());

  ASSERT_NE(vertex_buffer, 0u);
  ASSERT_NE(index_buffer, 0u);
  EXPECT_NE(vertex_buffer, index_buffer);
  EXPECT_EQ(BufferState().array_binding, 0u);
  EXPECT_EQ(BufferState().element_array_binding, 0u);
  EXPECT_NE(BufferState().records[vertex_buffer - 1].vertex_buffer, 0u);
  EXPECT_NE(BufferState().records[index_buffer - 1].index_buffer, 0u);
  EXPECT_EQ(ReadBufferObject(kGlArrayBuffer, vertex_buffer), vertices);
  EXPECT_EQ(ReadBufferObject(kGlElementArrayBuffer, index_buffer), indices);
}

TEST_F(StaticBufferObjectsTest, DeletionTestsOnlyLivenessWhateverTheKind) {
  uint32_t data = Bytes(std::vector<uint8_t>(16, 7));
  uint32_t vertex_buffer = CreateVertexBufferObject(16, data);
  uint32_t index_buffer = CreateIndexBufferObject(16, data);
  uint32_t other = CreateVertexBufferObject(16, data);

  DeleteIndexBufferObject(vertex_buffer);
  EXPECT_EQ(glIsBuffer(vertex_buffer), 0u) << "an index delete removes a vertex buffer too";
  DeleteVertexBufferObject(index_buffer);
  EXPECT_EQ(glIsBuffer(index_buffer), 0u);

  // A dead name, 0 and names past the renderer's 5,000 change nothing; the
  // name freed first is handed out again and must survive a stale delete.
  uint32_t reused = CreateVertexBufferObject(16, data);
  EXPECT_EQ(reused, vertex_buffer);
  DeleteVertexBufferObject(0);
  DeleteIndexBufferObject(5001);
  DeleteVertexBufferObject(index_buffer);
  EXPECT_EQ(glIsBuffer(reused), 1u);
  EXPECT_EQ(glIsBuffer(other), 1u);
  EXPECT_EQ(ReadBufferObject(kGlArrayBuffer, other), std::vector<uint8_t>(16, 7));
}

}  // namespace
}  // namespace korvend::render::test
