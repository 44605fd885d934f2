#pragma once
// What the vertex-input tests share: a set-up device, the texts of the
// stream, declaration and raster calls, and a buffer record bound to
// GL_ARRAY_BUFFER without going through the buffer entries.
//
// One program per test file: every test sets the device up afresh, and the
// physical memory holds only so many set-ups.

#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_vertex_array_state.h"
#include "game/render/image_constants_gl.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/buffers.h"
#include "platform/d3d/vertex_declaration.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <fmt/format.h>

#include <string>

namespace korvend::render::test {

inline std::string StreamText(uint32_t stream, uint32_t buffer, uint32_t offset, uint32_t stride) {
  std::string handle = buffer < 0x10000 ? fmt::format("{}", buffer) : fmt::format("0x{:X}", buffer);
  return fmt::format("SetStreamSource(stream={}, buffer={}, offset={}, stride={}, dirty_mask={})", stream, handle,
                     offset, stride, 1u << (stream / 3));
}

class GlVertexArrayFixture : public GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    TakeTexts();
  }
  void TearDown() override {
    BufferState().array_binding = 0u;
    GlDeviceFixture::TearDown();
  }

  static GlVertexArrayState& block() { return VertexArrayState(); }

  // Record 0 as the array buffer, holding `vertex_buffer`, or without one a
  // vertex buffer of its own (the device drops stream calls for handles it
  // does not know).
  static GlBufferObject& BindArrayBufferRecord(uint32_t vertex_buffer = 0) {
    GlBufferState& buffers = BufferState();
    GlBufferObject& record = buffers.records[0];
    if (vertex_buffer != 0) {
      record.vertex_buffer = vertex_buffer;
    } else if (record.vertex_buffer == 0u) {
      record.vertex_buffer = d3d::D3DCreateVertexBuffer(256, 8, 0);
    }
    record.flags = kGlBufferInUse | kGlBufferStorage;
    buffers.array_binding = GuestPtrTo(&record).address();
    return record;
  }
  static uint32_t NewDeclaration() { return d3d::D3DCreateVertexDeclaration(kSetupVertexElements.address()); }

  // The ring entry constant attributes come from.
  static GlRingRecord& Ring() { return state().vertex_ring[state().frame_index]; }
};

}  // namespace korvend::render::test
