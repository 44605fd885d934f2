#pragma once
// Reads a buffer object's stored bytes back through a map of its target,
// leaving the target unbound.

#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_buffer_state.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>
#include <vector>

namespace korvend::render::test {

inline uint32_t BufferObjectSize(uint32_t name) { return BufferState().records[name - 1].size; }

inline std::vector<uint8_t> ReadBufferObject(uint32_t target, uint32_t name) {
  glBindBuffer(target, name);
  uint32_t mapped = glMapBuffer(target, 0);
  std::vector<uint8_t> bytes;
  if (mapped != 0) {
    const uint8_t* host = GuestRecord<uint8_t>(mapped);
    bytes.assign(host, host + BufferObjectSize(name));
    glUnmapBuffer(target);
  }
  glBindBuffer(target, 0);
  return bytes;
}

}  // namespace korvend::render::test
