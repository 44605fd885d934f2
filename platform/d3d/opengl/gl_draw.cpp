/*
 * Turns guest draw calls into GL draws. Both entry points first settle the program, targets,
 * constants and textures, then work out which vertices the draw reads, and have just those bytes
 * converted before binding the vertex input. Bindings and attribute formats are mirrored in the
 * backend state, and GL is called when the mirror differs, so code that changes GL objects behind
 * it must update or forget the mirror. Quad lists are redrawn as triangle pairs, and draws whose
 * input cannot be supplied are shortened or skipped.
 */
#include "platform/d3d/opengl/gl_draw.h"

#include "platform/d3d/opengl/gl_buffers.h"
#include "platform/d3d/opengl/gl_guest_bytes.h"
#include "platform/d3d/opengl/gl_render_state.h"
#include "platform/d3d/opengl/gl_targets.h"
#include "platform/d3d/opengl/gl_texel_formats.h"
#include "platform/d3d/opengl/gl_textures.h"
#include "platform/d3d/vertex_format.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace korvend::d3d::opengl {
namespace {

constexpr uint16_t kRestartIndex = 0xFFFF;

void BindElementBuffer(GlBackendState& state, GLuint buffer) {
  if (state.element_buffer == buffer) return;
  // The element buffer belongs to the vertex array object, so it is set there and holds for later
  // draws until changed.
  glVertexArrayElementBuffer(state.vertex_array, buffer);
  state.element_buffer = buffer;
}

struct VertexRange {
  uint32_t first = 0;  // vertex number, base vertex applied
  uint32_t count = 0;
};

void UploadConstants(GlBackendState& state) {
  for (uint32_t stage = 0; stage < 2; ++stage) {
    StaleRange& stale = state.constants_stale[stage];
    if (stale.Empty()) continue;
    // The stale range counts four-component registers of 16 bytes. Registers 2..5 upload 48 bytes
    // at offset 32, read from array element 8 on.
    glNamedBufferSubData(state.uniform_buffers[stage], stale.lo * 16, (stale.hi - stale.lo) * 16,
                         state.constants[stage].data() + stale.lo * 4);
    stale = {};
  }
  if (state.alpha_test_stale) {
    glNamedBufferSubData(state.uniform_buffers[2], 0, sizeof(GlAlphaTestBlock), &state.alpha_test);
    state.alpha_test_stale = false;
  }
}

bool IsDepthTexture(const GlTextureEntry& entry) {
  const std::optional<GlTexelFormat> format = FindGlTexelFormat(entry.shape.format);
  return format && format->depth;
}

bool IsShadowSampler(GLenum type) {
  return type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_CUBE_SHADOW || type == GL_SAMPLER_2D_ARRAY_SHADOW;
}

// The texture units the program reads through comparison samplers, one bit
// a unit (found once a program).
uint32_t ComparisonUnits(GlBackendState& state, GLuint program) {
  // The mask is inserted as 0 and filled in through the iterator, so a program without comparison
  // samplers is also remembered and not queried again.
  auto [found, added] = state.comparison_units.try_emplace(program, 0u);
  if (!added) return found->second;
  GLint uniforms = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
  for (GLint i = 0; i < uniforms; ++i) {
    GLchar name[128];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
    if (!IsShadowSampler(type)) continue;
    // A sampler uniform's value is the texture unit it reads, so unit 3 sets bit 0x8. The starting
    // -1 fails the range test below if the query writes nothing.
    GLint unit = -1;
    glGetUniformiv(program, glGetUniformLocation(program, name), &unit);
    if (unit >= 0 && unit < static_cast<GLint>(state.samplers.size())) found->second |= 1u << unit;
  }
  return found->second;
}

// A depth texture read through a comparison sampler is compared the
// console's way (lit where the reference lies at or before the stored
// depth); GL compares only when the sampler says so, and a plain sampler
// reading the same texture must not.
void SetDepthComparison(GlSamplerUnit& unit, bool compares) {
  // Without a sampler object there is nothing to set, and the cached flag stays unchanged so that
  // a later call still applies the mode.
  if (unit.sampler == 0 || unit.compares == compares) return;
  glSamplerParameteri(unit.sampler, GL_TEXTURE_COMPARE_MODE, compares ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
  glSamplerParameteri(unit.sampler, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  unit.compares = compares;
}

void BindTextures(GlBackendState& state, GLuint program) {
  const uint32_t comparing = ComparisonUnits(state, program);
  for (uint32_t unit = 0; unit < state.samplers.size(); ++unit) {
    uint32_t texture = state.samplers[unit].texture;
    if (texture == 0) continue;
    GLuint name = PrepareTexture(state, texture);
    if (name != 0) state.textures[texture].sampled = true;
    // The name test comes first so that the map is not indexed for a texture that could not be
    // prepared, which would insert an empty entry.
    const bool compares = name != 0 && (comparing >> unit & 1u) != 0 && IsDepthTexture(state.textures[texture]);
    SetDepthComparison(state.samplers[unit], compares);
    if (state.bound_textures[unit] == name) continue;
    glBindTextureUnit(unit, name);
    state.bound_textures[unit] = name;
  }
}

// A stride-0 element: one value for every vertex, read here.
void SetConstantAttribute(uint32_t location, const ElementFormat& format, const uint8_t* bytes) {
  // Components the format lacks keep these defaults, so a two-component element reads as (x, y, 0,
  // 1). Unorm bytes are used in stored order, 51 becoming 0.2, while floats are big-endian in
  // guest memory and are swapped.
  float v[4] = {0, 0, 0, 1};
  for (uint32_t c = 0; c < format.components; ++c) {
    if (format.component == ComponentType::kUnorm8) {
      v[c] = bytes[c] / 255.0f;
    } else {
      uint32_t bits;
      std::memcpy(&bits, bytes + c * 4, 4);
      bits = __builtin_bswap32(bits);
      std::memcpy(&v[c], &bits, 4);
    }
  }
  glVertexAttrib4fv(location, v);
}

// Gathers what all elements of one stream need, so that the stream is converted once with a layout
// covering them all.
struct StreamUse {
  StreamWordLayout layout;
  uint32_t end = 0;  // bytes of a vertex the elements read
  bool used = false;
};

// Binds every declaration element; false when a stream cannot supply the
// vertices (logged by the buffer).
bool BindVertexInput(GlBackendState& state, const VertexRange& range) {
  // Works in two passes: the elements first, to build the stream layouts, then the streams,
  // because neither the words to swap nor the bytes read per vertex are known until the last
  // element has been seen.
  std::array<StreamUse, 16> uses{};
  uint32_t enabled = 0;
  uint32_t constant = 0;
  for (const D3DVertexElement& element : state.elements) {
    uint32_t location = VertexInputLocation(element.usage, element.usage_index);
    std::optional<ElementFormat> format = FindElementFormat(element.type);
    // The limits match the 32-bit location masks and the 16-entry stream array, so the shifts and
    // indexing below stay in range.
    if (location == kNoVertexInputLocation || location >= 32 || !format || element.stream >= 16) continue;
    const GlStream& stream = state.streams[element.stream];
    // No array is enabled for such an element; the shader reads the location's current attribute
    // value, which is context state and outlasts the draw. That is why constant locations are
    // tracked and reset further down.
    if (stream.buffer == 0 || stream.stride == 0) {
      constant |= 1u << location;
      const uint8_t* bytes = nullptr;
      uint32_t at = stream.offset + element.offset;
      if (stream.buffer != 0 && uint64_t{at} + format->bytes <= BufferLength(stream.buffer)) {
        const auto* header = FindResource(stream.buffer);
        bytes = GuestBytes(header->storage_address.get() + at, format->bytes);
      }
      static constexpr float kNoStream[4] = {0, 0, 0, 1};
      if (bytes) {
        SetConstantAttribute(location, *format, bytes);
      } else {
        glVertexAttrib4fv(location, kNoStream);
      }
      continue;
    }
    StreamUse& use = uses[element.stream];
    use.used = true;
    use.layout.stride = stream.stride;
    // With offset 20 and stride 12 the phase is 8: vertices start at bytes 20, 32 and so on, all
    // leaving 8 when divided by 12. This lets the converter tell a byte's place in its vertex from
    // its buffer offset alone.
    use.layout.phase = stream.offset % stream.stride;
    // The swap table is indexed by word within the vertex: a three-float element at offset 12
    // marks words 3 to 5. Entries added by the resize start as false, so gaps and byte colours are
    // copied unswapped.
    uint32_t words = element.offset / 4;
    if (use.layout.swap_word.size() < words + format->components) use.layout.swap_word.resize(words + format->components);
    if (format->component == ComponentType::kFloat32) {
      for (uint32_t c = 0; c < format->components; ++c) use.layout.swap_word[words + c] = true;
    }
    // The last vertex needs its bytes up to here and not a full stride, so a buffer that ends
    // right after its last element still passes the length check.
    use.end = std::max(use.end, element.offset + format->bytes);
    enabled |= 1u << location;
    GlBackendState::AttributeFormat attribute{
        static_cast<GLint>(format->components),
        static_cast<GLenum>(format->component == ComponentType::kFloat32 ? GL_FLOAT : GL_UNSIGNED_BYTE),
        element.offset, element.stream};
    if (!(state.attribute_formats[location] == attribute)) {
      glVertexArrayAttribFormat(state.vertex_array, location, attribute.components, attribute.type,
                                format->component == ComponentType::kUnorm8, attribute.offset);
      glVertexArrayAttribBinding(state.vertex_array, location, attribute.binding);
      state.attribute_formats[location] = attribute;
    }
  }
  for (uint32_t stream_index = 0; stream_index < uses.size(); ++stream_index) {
    const StreamUse& use = uses[stream_index];
    if (!use.used || range.count == 0) continue;
    const GlStream& stream = state.streams[stream_index];
    uint64_t from = stream.offset + uint64_t{range.first} * stream.stride;
    // With offset 16, stride 24, first vertex 10, count 4 and 16 bytes read per vertex, the range
    // is 256..344: 16 + 10 * 24 up to 16 + 13 * 24 + 16.
    uint64_t to = stream.offset + uint64_t{range.first + range.count - 1} * stream.stride + use.end;
    if (to > 0xFFFFFFFFull || !PrepareVertexBytes(state, stream.buffer, static_cast<uint32_t>(from),
                                                   static_cast<uint32_t>(to), use.layout)) {
      return false;
    }
    // The lookup cannot give null here, since the prepare call above has just found the entry. The
    // binding starts at the stream offset and not at the first vertex read, because the draw call
    // passes absolute vertex numbers.
    GlBackendState::VertexBinding binding{FindBuffer(state, stream.buffer)->name, stream.offset,
                                          static_cast<GLsizei>(stream.stride)};
    if (!(state.vertex_bindings[stream_index] == binding)) {
      glVertexArrayVertexBuffer(state.vertex_array, stream_index, binding.buffer, binding.offset, binding.stride);
      state.vertex_bindings[stream_index] = binding;
    }
  }
  // The exclusive or leaves the locations whose state differs: 0b0111 now against 0b0101 before
  // toggles location 1 alone.
  uint32_t changed = enabled ^ state.enabled_attributes;
  for (uint32_t location = 0; location < 32; ++location) {
    if (!(changed & (1u << location))) continue;
    if (enabled & (1u << location)) {
      glEnableVertexArrayAttrib(state.vertex_array, location);
    } else {
      glDisableVertexArrayAttrib(state.vertex_array, location);
    }
  }
  // Locations that held a constant and no longer do read (0, 0, 0, 1) again.
  for (uint32_t location = 0; location < 32; ++location) {
    if ((state.constant_attributes & ~constant) & (1u << location)) glVertexAttrib4f(location, 0, 0, 0, 1);
  }
  state.enabled_attributes = enabled;
  state.constant_attributes = constant;
  return true;
}

// Everything but the vertex input; false when the draw must be skipped.
bool PrepareDraw(GlBackendState& state) {
  // Whether the alpha test can discard is part of the program choice, so changing the test may
  // switch programs even when both shaders stay the same.
  GLuint program =
      state.programs.ProgramFor(state.vertex_shader, state.pixel_shader, AlphaTestCanDiscard(state.alpha_test));
  if (program == 0) return false;
  if (!BindDrawTargets(state)) return false;
  if (state.current_program != program) {
    glUseProgram(program);
    state.current_program = program;
  }
  UploadConstants(state);
  // Needs the program, because the shader's sampler types decide which depth textures are
  // compared.
  BindTextures(state, program);
  return true;
}

// The largest vertex count every buffer stream can supply from `start`.
uint32_t VerticesThatFit(GlBackendState& state, uint32_t start, uint32_t count) {
  for (const D3DVertexElement& element : state.elements) {
    if (element.stream >= 16) continue;
    const GlStream& stream = state.streams[element.stream];
    std::optional<ElementFormat> format = FindElementFormat(element.type);
    if (stream.buffer == 0 || stream.stride == 0 || !format) continue;
    uint64_t length = BufferLength(stream.buffer);
    // This is the end of the element in the start vertex; each further vertex needs one more
    // stride. For 100 bytes, stride 16 and an element ending at byte 16, (100 - 16) / 16 + 1 = 6
    // vertices fit, the sixth ending at 96. If not even the first fits, the result is 0.
    uint64_t first = stream.offset + uint64_t{start} * stream.stride + element.offset + format->bytes;
    uint64_t fit = first > length ? 0 : (length - first) / stream.stride + 1;
    if (fit < count) {
      GlBufferEntry* entry = FindBuffer(state, stream.buffer);
      if (entry && !entry->fault_logged) {
        entry->fault_logged = true;
        VELA_LOG("gpu", spdlog::level::warn,
                 "GL backend: vertices {}..+{} run past buffer 0x{:08X} ({} bytes); {} drawn", start, count,
                 stream.buffer, length, fit);
      }
      // Lowering the count inside the loop makes later elements compare against the reduced
      // number, so the tightest stream wins.
      count = static_cast<uint32_t>(fit);
    }
  }
  return count;
}

void DrawQuadsAsTriangles(GlBackendState& state, const std::vector<uint32_t>& quad_corners) {
  std::vector<uint32_t> triangles;
  triangles.reserve(quad_corners.size() / 4 * 6);
  for (size_t q = 0; q + 4 <= quad_corners.size(); q += 4) {
    const uint32_t* v = &quad_corners[q];
    // A quad is split along the diagonal from its first to its third corner, which keeps the
    // winding; 8 corners become 12 indices.
    triangles.insert(triangles.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
  }
  if (triangles.empty()) return;
  // Gives the scratch buffer a new data store for this draw, so its size may differ from draw to
  // draw.
  glNamedBufferData(state.scratch_indices, triangles.size() * 4, triangles.data(), GL_STREAM_DRAW);
  BindElementBuffer(state, state.scratch_indices);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangles.size()), GL_UNSIGNED_INT, nullptr);
}

// Non-indexed quad lists share one element buffer of triangle pairs, grown
// to the largest draw.
void DrawQuadList(GlBackendState& state, uint32_t start, uint32_t quads) {
  if (quads == 0) return;
  if (quads > state.quad_capacity) {
    // At least doubling keeps regrowth rare: with room for 64 quads, a draw of 65 grows the buffer
    // to 128.
    uint32_t capacity = std::max(quads, state.quad_capacity * 2);
    std::vector<uint32_t> triangles;
    triangles.reserve(uint64_t{capacity} * 6);
    for (uint32_t q = 0; q < capacity; ++q) {
      uint32_t v = q * 4;
      triangles.insert(triangles.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    if (state.quad_indices != 0) glDeleteBuffers(1, &state.quad_indices);
    // The old storage cannot be resized, so the buffer is replaced. GL may reuse the deleted name,
    // and BindElementBuffer would then take the new buffer for one already bound.
    state.ForgetBoundObjects();
    glCreateBuffers(1, &state.quad_indices);
    glNamedBufferStorage(state.quad_indices, triangles.size() * 4, triangles.data(), 0);
    state.quad_capacity = capacity;
  }
  BindElementBuffer(state, state.quad_indices);
  // The shared indices count from vertex 0; the base vertex moves them to the draw's start, so one
  // buffer serves any start.
  glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr,
                           static_cast<GLint>(start));
}

// The indices of [start_index, start_index + count), host order.
bool ReadIndices(GlBackendState& state, uint32_t start_index, uint32_t count, std::vector<uint16_t>* indices) {
  // An index takes two bytes, so 3 indices from index 6 cover bytes 12..18. They are read on the
  // CPU because the lowest and highest vertex must be known before vertex bytes can be prepared.
  uint64_t from = uint64_t{start_index} * 2;
  uint64_t to = from + uint64_t{count} * 2;
  uint32_t buffer = state.index_buffer;
  GlBufferEntry* entry = FindBuffer(state, buffer);
  if (!entry) return false;
  if (to > entry->length) {
    if (!entry->fault_logged) {
      entry->fault_logged = true;
      VELA_LOG("gpu", spdlog::level::warn, "GL backend: indices {}..+{} run past index buffer 0x{:08X} ({} bytes)",
               start_index, count, buffer, entry->length);
    }
    return false;
  }
  const uint8_t* bytes = GuestBytes(FindResource(buffer)->storage_address.get() + from, to - from);
  if (!bytes) return false;
  indices->resize(count);
  CopySwap16(reinterpret_cast<uint8_t*>(indices->data()), bytes, to - from);
  return true;
}

}  // namespace

void DrawArrays(GlBackendState& state, uint32_t primitive, uint32_t start, uint32_t count) {
  GLenum mode = PrimitiveMode(primitive);
  if (mode == 0 || count == 0 || !PrepareDraw(state)) return;
  // A draw that runs past its buffers is shortened here, whereas DrawIndexed drops it. The check
  // follows PrepareDraw, so targets and textures may already be bound when nothing is drawn.
  count = VerticesThatFit(state, start, count);
  if (count == 0 || !BindVertexInput(state, {start, count})) return;
  if (primitive == kPrimitiveQuadList) {
    // Leftover vertices that do not fill a quad are ignored: 10 vertices give 2 quads.
    DrawQuadList(state, start, count / 4);
    return;
  }
  glDrawArrays(mode, static_cast<GLint>(start), static_cast<GLsizei>(count));
}

void DrawIndexed(GlBackendState& state, uint32_t primitive, int32_t base_vertex, uint32_t start_index,
                 uint32_t index_count) {
  GLenum mode = PrimitiveMode(primitive);
  if (mode == 0 || index_count == 0 || state.index_buffer == 0 || !PrepareDraw(state)) return;
  std::vector<uint16_t> indices;
  if (!ReadIndices(state, start_index, index_count, &indices)) return;
  int64_t lowest = INT64_MAX;
  int64_t highest = -1;
  // Finds the vertex span with the base applied: base 100 with indices 3, 7 and 0xFFFF gives
  // 103..107, so 5 vertices from 103. The restart marker names no vertex and would stretch the
  // span if counted. The 64-bit sums keep a negative base from wrapping.
  for (uint16_t index : indices) {
    if (index == kRestartIndex) continue;
    lowest = std::min<int64_t>(lowest, index + int64_t{base_vertex});
    highest = std::max<int64_t>(highest, index + int64_t{base_vertex});
  }
  // Still -1 when there were just restart markers or when all vertices lie below 0; both end
  // without a log line.
  if (highest < 0) return;
  if (lowest < 0) {
    VELA_LOG("gpu", spdlog::level::warn, "GL backend: indexed draw with base vertex {} reads vertex {}; skipped",
             base_vertex, lowest);
    return;
  }
  uint32_t first = static_cast<uint32_t>(lowest);
  uint32_t count = static_cast<uint32_t>(highest - lowest + 1);
  // Indices may refer to any vertex in the span, so it cannot simply be cut short; a shortfall
  // skips the whole draw.
  if (VerticesThatFit(state, first, count) < count) return;
  if (!BindVertexInput(state, {first, count})) return;
  if (primitive == kPrimitiveQuadList) {
    std::vector<uint32_t> corners;
    corners.reserve(indices.size());
    // The base vertex is added here because DrawQuadsAsTriangles draws without one.
    for (uint16_t index : indices) corners.push_back(static_cast<uint32_t>(index + base_vertex));
    corners.resize(corners.size() - corners.size() % 4);
    DrawQuadsAsTriangles(state, corners);
    return;
  }
  // The GL copy keeps guest offsets, so this byte offset serves both to prepare the range and as
  // the draw's position in the element buffer. The stored indices stay without the base, which GL
  // adds.
  uint32_t from = start_index * 2;
  if (!PrepareIndexBytes(state, state.index_buffer, from, from + index_count * 2)) return;
  BindElementBuffer(state, FindBuffer(state, state.index_buffer)->name);
  glDrawElementsBaseVertex(mode, static_cast<GLsizei>(index_count), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(uintptr_t{from}), base_vertex);
}

}  // namespace korvend::d3d::opengl
