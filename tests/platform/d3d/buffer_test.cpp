/*
 * Shows that a vertex or index buffer keeps one guest address across locks, unlocks and the
 * creation of other buffers, and that refused creations and locks give 0. Device and allocator
 * come from the D3DTest fixture.
 */
#include "platform/d3d/buffers.h"

#include "tests/platform/d3d/d3d_test_support.h"

namespace korvend::d3d::test {
namespace {

using BufferTest = D3DTest;

TEST_F(BufferTest, EveryLockGivesTheSameAddressForTheBuffersLife) {
  uint32_t vertices = D3DCreateVertexBuffer(4096, 8, 0);
  uint32_t indices = D3DCreateIndexBuffer(65536, 0, kIndexFormat16, 0);
  ASSERT_NE(vertices, 0u);
  ASSERT_NE(indices, 0u);
  uint32_t vertex_address = D3DVertexBufferLock(vertices, 0, 0, 0x1000);
  uint32_t index_address = D3DIndexBufferLock(indices, 0, 0, 0x1000);
  ASSERT_NE(vertex_address, 0u);
  EXPECT_EQ(vertex_address % 4096, 0u);
  for (int i = 0; i < 3; ++i) {
    D3DVertexBufferUnlock(vertices);
    D3DIndexBufferUnlock(indices);
    // Other creations in between must not move anything.
    ASSERT_NE(D3DCreateVertexBuffer(4096, 0, 0), 0u);
    EXPECT_EQ(D3DVertexBufferLock(vertices, 0, 0, 0), vertex_address);
    EXPECT_EQ(D3DIndexBufferLock(indices, 0, 0, 0), index_address);
  }
  // The offset is added to the unchanged base address.
  EXPECT_EQ(D3DVertexBufferLock(vertices, 64, 0, 0), vertex_address + 64);
}

TEST_F(BufferTest, BadCreationsAndLocksGiveZero) {
  uint32_t buffer = D3DCreateVertexBuffer(128, 0, 0);
  struct Case {
    const char* what;
    uint32_t result;
  };
  // The calls run while the table is built, so `buffer` has to exist first. Its length is 128,
  // which makes 127 the last offset inside it and 128 the first one outside.
  const Case cases[] = {
      {"length 0", D3DCreateVertexBuffer(0, 0, 0)},
      {"32-bit indices", D3DCreateIndexBuffer(64, 0, 6, 0)},
      {"offset at the end", D3DVertexBufferLock(buffer, 128, 0, 0)},
      {"index lock of a vertex buffer", D3DIndexBufferLock(buffer, 0, 0, 0)},
      {"null buffer", D3DVertexBufferLock(0, 0, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, 0u) << c.what;
}

}  // namespace
}  // namespace korvend::d3d::test
