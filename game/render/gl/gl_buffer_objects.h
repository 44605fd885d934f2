#pragma once
// Buffer objects: up to 5,000 names holding vertex, index or pixel data,
// bound to one of four targets. Vertex and index data live in Direct3D
// buffers, pixel data in a game-heap block. A target outside the four makes
// every call that takes it do nothing.

#include "game/render/gl/gl_buffer_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlArrayBuffer = 0x8892;
constexpr uint32_t kGlElementArrayBuffer = 0x8893;
constexpr uint32_t kGlPixelPackBuffer = 0x88EB;
constexpr uint32_t kGlPixelUnpackBuffer = 0x88EC;
constexpr uint32_t kGlBufferSize = 0x8764;

// The record bound to the target, or null (also for an unknown target).
GlBufferObject* GetBoundBuffer(GlBufferState& block, uint32_t target);
// The bound record's name, or 0.
uint32_t GetBoundBufferName(GlBufferState& block, uint32_t target);

// Hands out `count` free names into `names`, or, when fewer are free, none:
// then all `count` entries read 0.
void GenBuffersCore(GlBufferState& block, int32_t count, uint32_t names);
// Frees the names (last entry first) with everything their records hold.
// Bindings that still refer to a deleted record are left as they are.
void DeleteBuffersCore(GlBufferState& block, int32_t count, uint32_t names);
// Name 0 unbinds; a name above 5,000 changes nothing.
void BindBufferCore(GlBufferState& block, uint32_t target, uint32_t name);
// The first call on a buffer creates its storage of `size` bytes; later ones
// keep it and copy at most its size. Storage is recorded only once made.
void BufferDataCore(GlBufferState& block, uint32_t target, uint32_t size, uint32_t data);
// Copies `size` bytes of `data` (when not 0) to `offset` of the bound
// buffer's storage and makes them visible to the GPU.
void BufferSubDataCore(GlBufferState& block, uint32_t target, uint32_t offset, uint32_t size, uint32_t data);
// The storage's address, or 0 when nothing is bound, it has no storage or it
// is mapped already.
uint32_t MapBufferCore(GlBufferState& block, uint32_t target);
uint32_t UnmapBufferCore(GlBufferState& block, uint32_t target);

void glGenBuffers(int32_t count, uint32_t names);
void glDeleteBuffers(int32_t count, uint32_t names);
void glBindBuffer(uint32_t target, uint32_t name);
void glBufferData(uint32_t target, uint32_t size, uint32_t data, uint32_t usage);
uint32_t glMapBuffer(uint32_t target, uint32_t access);
uint32_t glUnmapBuffer(uint32_t target);
uint32_t glIsBuffer(uint32_t name);
// Only GL_BUFFER_SIZE of a bound buffer writes the integer.
void glGetBufferParameteriv(uint32_t target, uint32_t pname, uint32_t out);

}  // namespace korvend::render
