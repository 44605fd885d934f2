/*
 * Uploads blocks of geometry into new GL buffers and deletes them again. The two creation calls
 * differ only in the binding target they hand to a shared helper, and both deletions go through
 * the same liveness check.
 */
#include "game/render/static_buffer_objects.h"

#include "game/render/gl/gl_buffer_objects.h"
#include "generated/default/be.h"
#include "generated/default/guest_thread.h"

namespace korvend::render {
namespace {

constexpr uint32_t kGlStaticDraw = 0x88E4;

uint32_t CreateStaticBuffer(uint32_t target, int32_t size, uint32_t data) {
  // glGenBuffers writes through a guest address, so the name needs a word on the guest stack; it
  // starts at 0, which is returned if nothing is stored.
  GuestStackScratch name(sizeof(be_u32));
  *name.as<be_u32>() = 0u;
  glGenBuffers(1, name.address());
  uint32_t buffer = *name.as<be_u32>();
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<uint32_t>(size), data, kGlStaticDraw);
  glBindBuffer(target, 0);
  return buffer;
}

void DeleteLiveBuffer(uint32_t name) {
  if (glIsBuffer(name) == 0) return;
  GuestStackScratch names(sizeof(be_u32));
  *names.as<be_u32>() = name;
  glDeleteBuffers(1, names.address());
}

}  // namespace

uint32_t CreateVertexBufferObject(int32_t size, uint32_t data) { return CreateStaticBuffer(kGlArrayBuffer, size, data); }

uint32_t CreateIndexBufferObject(int32_t size, uint32_t data) {
  return CreateStaticBuffer(kGlElementArrayBuffer, size, data);
}

void DeleteVertexBufferObject(uint32_t name) { DeleteLiveBuffer(name); }

void DeleteIndexBufferObject(uint32_t name) { DeleteLiveBuffer(name); }

}  // namespace korvend::render
