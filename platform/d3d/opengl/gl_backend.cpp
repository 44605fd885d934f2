/*
 * Carries out Direct3D device calls as OpenGL state changes, draws, clears and resolves. A device
 * call that touches GL or the shared state first passes Enter, which checks the calling thread and
 * undoes what a finished command buffer run left behind. Setters then either send GL state at once
 * or only record a handle or value for later use. Draws, clears and resolves also make sure that
 * GL has taken over the device's recorded state. Resource calls are queued instead, and the
 * read-backs need only the context, not a device.
 */
#include "platform/d3d/opengl/gl_backend.h"

#include "platform/d3d/opengl/gl_backend_state.h"
#include "platform/d3d/opengl/gl_buffers.h"
#include "platform/d3d/opengl/gl_command_runs.h"
#include "platform/d3d/opengl/gl_device_entry.h"
#include "platform/d3d/opengl/gl_draw.h"
#include "platform/d3d/opengl/gl_edram_surfaces.h"
#include "platform/d3d/opengl/gl_render_state.h"
#include "platform/d3d/opengl/gl_resolve.h"
#include "platform/d3d/opengl/gl_resource_events.h"
#include "platform/d3d/opengl/gl_targets.h"
#include "platform/d3d/opengl/gl_textures.h"
#include "platform/d3d/opengl/gl_texel_formats.h"
#include "platform/d3d/opengl/gl_tiled_pass.h"
#include "platform/d3d/texture.h"
#include "platform/d3d/vertex_format.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace korvend::d3d::opengl {
namespace {

// Makes the GL objects that live as long as the backend. It needs a current context and runs once,
// from the constructor; the destructor deletes the same objects.
void CreateObjects(GlBackendState& state) {
  glCreateVertexArrays(1, &state.vertex_array);
  // Core GL refuses to draw without a bound vertex array, so this one is bound from the start.
  glBindVertexArray(state.vertex_array);
  glCreateBuffers(1, &state.scratch_indices);
  glCreateFramebuffers(1, &state.framebuffer);
  glCreateFramebuffers(1, &state.read_framebuffer);
  glCreateBuffers(3, state.uniform_buffers.data());
  // This storage can't be resized, and the dynamic flag is what permits later writes from client
  // memory; without it glNamedBufferSubData would fail.
  glNamedBufferStorage(state.uniform_buffers[0], kConstantBlockBytes, nullptr, GL_DYNAMIC_STORAGE_BIT);
  glNamedBufferStorage(state.uniform_buffers[1], kConstantBlockBytes, nullptr, GL_DYNAMIC_STORAGE_BIT);
  glNamedBufferStorage(state.uniform_buffers[2], sizeof(GlAlphaTestBlock), nullptr, GL_DYNAMIC_STORAGE_BIT);
  glBindBufferBase(GL_UNIFORM_BUFFER, kVertexConstantsBinding, state.uniform_buffers[0]);
  glBindBufferBase(GL_UNIFORM_BUFFER, kPixelConstantsBinding, state.uniform_buffers[1]);
  glBindBufferBase(GL_UNIFORM_BUFFER, kAlphaTestBinding, state.uniform_buffers[2]);
  // The new buffers hold undefined contents, so all registers start stale and the zeros in the CPU
  // copy count as not yet sent.
  state.constants_stale[0].Add(0, kConstantRegisterCount);
  state.constants_stale[1].Add(0, kConstantRegisterCount);
  CreateSamplers(state);
}

// Sets the context state that does not follow any device call.
void SetFixedState() {
  // Direct3D's conventions: depth 0..1, rows top-down.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  // The restart index is the highest value of the index type: 0xFFFF for 16-bit indices,
  // 0xFFFFFFFF for 32-bit ones.
  glEnable(GL_PRIMITIVE_RESTART_FIXED_INDEX);
  // Rows are taken as tightly packed. With GL's default of 4, a row of three 2-byte texels would
  // be read as 8 bytes instead of 6 and the rows after it would shift.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// Copies whole four-float registers into the stage's CPU copy and marks them stale; no GL call is
// made here. Spare floats at the end that do not fill a register are dropped. `stage` indexes
// two-element arrays, so callers must pass the vertex or pixel kind.
void SetConstants(GlBackendState& state, uint32_t stage, uint32_t start, std::span<const float> values) {
  // The tiled pass can turn constant writes away; such a write changes neither the copy nor the
  // stale range.
  if (!ConstantWritesRun(state.tiled_pass)) return;
  uint32_t registers = static_cast<uint32_t>(values.size() / 4);
  // Tested before the subtraction below, which would wrap around for a start past the end. With
  // 256 registers, a write of 10 at 250 is cut to 6 and marks 250 to 256 stale.
  if (start >= kConstantRegisterCount) return;
  registers = std::min(registers, kConstantRegisterCount - start);
  std::memcpy(state.constants[stage].data() + start * 4, values.data(), registers * 16);
  state.constants_stale[stage].Add(start, start + registers);
}


// True when the context holds `value` already; otherwise it is noted as
// held, for the caller to send.
bool Held(uint64_t& held, uint32_t value) {
  // `held` is 64 bits wide so that kNotHeld, 1 << 32, differs from every 32-bit value: the first
  // call is sent even when the value is 0.
  if (held == value) return true;
  held = value;
  return false;
}

// Gives null for a unit past the sampler array; the setters that use it then ignore the call.
GlSamplerUnit* Unit(GlBackendState& state, uint32_t unit) {
  return unit < state.samplers.size() ? &state.samplers[unit] : nullptr;
}

// The records keep floats as raw 32-bit words, so the bits are copied, not converted: 0x3F800000
// gives 1.0, where a numeric cast would give 1065353216.
float FloatOfBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

D3DRect RectOf(const D3DRectRecord& r) { return {r.left, r.top, r.right, r.bottom}; }

// A device's records start in a state no call announced (its creation fills
// them) and the backend may be installed after calls were made: before the
// first draw or clear for a device, GL takes the state its records hold.
void AdoptDevice(GlBackend& backend, GlBackendState& state, D3DDevice& device) {
  // Only the last adopted device is remembered, so drawing for a second device sends its whole
  // state, and going back to the first sends that one's again.
  if (state.adopted_device == &device) return;
  state.adopted_device = &device;
  const D3DRenderStateRecord& r = device.render;
  // Replaying goes through the public setters, so the backend's own copies and held values stay in
  // step with GL.
  backend.SetAlphaTestEnable(device, r.alpha_test_enable);
  backend.SetAlphaFunc(device, r.alpha_func);
  backend.SetAlphaRef(device, r.alpha_ref);
  backend.SetBlendState(device, 0, r.blend_state[0]);
  backend.SetBlendFactor(device, r.blend_factor);
  backend.SetColorWriteEnable(device, r.color_write_enable);
  backend.SetZEnable(device, r.z_enable);
  backend.SetZFunc(device, r.z_func);
  backend.SetZWriteEnable(device, r.z_write_enable);
  backend.SetCullMode(device, r.cull_mode);
  backend.SetFillMode(device, r.fill_mode);
  backend.SetSlopeScaleDepthBias(device, FloatOfBits(r.slope_scale_depth_bias));
  backend.SetDepthBias(device, FloatOfBits(r.depth_bias));
  // The limits go before the size, so the final point size is clamped with this device's own
  // range.
  backend.SetPointSizeMin(device, FloatOfBits(r.point_size_min));
  backend.SetPointSizeMax(device, FloatOfBits(r.point_size_max));
  backend.SetPointSize(device, FloatOfBits(r.point_size));
  const D3DViewportRecord& v = r.viewport;
  // The viewport call applies the scissor rectangle with the enable flag known so far; the call
  // after it brings the device's own flag.
  backend.SetViewport(device, {v.x, v.y, v.width, v.height, v.min_z, v.max_z}, RectOf(r.scissor_effective));
  backend.SetScissorTestEnable(device, r.scissor_test_enable, RectOf(r.scissor_effective));
}

// Every device call that reaches GL or the backend's maps starts here: the
// calling thread may draw for the device (gl_device_entry.h), and the state a
// command buffer run set stays for the run's own calls only.
bool Enter(GlBackend& backend, GlBackendState& state, D3DDevice& device, const char* call) {
  // A refused thread stops here, and callers must return at once, since neither GL nor the shared
  // state may be touched.
  if (!EnterDevice(state, device, call)) return false;
  if (IsRunning(device)) {
    if (!state.run_state_held) {
      // Held first: the adoption's own calls come back here.
      state.run_state_held = true;
      // A run starts from the device's state, so the adoption at its first
      // draw cannot undo what the run set before it.
      AdoptDevice(backend, state, device);
    }
  } else if (state.run_state_held) {
    // Dropped together with the restore, so the device's bindings are brought back once, at the
    // first call outside the run, and not at each call after it.
    state.run_state_held = false;
    RestoreDeviceBindings(state, device);
  }
  return true;
}

}  // namespace

uint32_t GlImage::At(uint32_t x, uint32_t y) const {
  if (x >= width || y >= height) return 0;
  // Widened to 64 bits before multiplying, so a large image cannot overflow the offset. Bytes
  // 0x11, 0x22, 0x33, 0x44 give 0x11223344.
  const uint8_t* p = rgba.data() + (uint64_t{y} * width + x) * 4;
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

float GlDepthImage::At(uint32_t x, uint32_t y) const {
  // A stored depth lies in 0..1, so -1 cannot be mistaken for one.
  if (x >= width || y >= height) return -1.0f;
  return depth[uint64_t{y} * width + x];
}

// The context is made current before anything else because the object creation below calls GL. The
// state keeps a reference to the context and a plain pointer to the sink, so both must outlive the
// backend.
GlBackend::GlBackend(GlContext& context, GlPresentSink* sink) {
  context.MakeCurrent();
  state_ = std::make_unique<GlBackendState>(context, sink);
  CreateObjects(*state_);
  SetFixedState();
}

GlBackend::~GlBackend() {
  GlBackendState& state = *state_;
  // Deleting GL objects needs the context that owns them, so it is entered before the first
  // delete.
  EnterContext(state, "~GlBackend");
  while (!state.buffers.empty()) DeleteBuffer(state, state.buffers.begin()->first);
  while (!state.textures.empty()) DeleteTexture(state, state.textures.begin()->first);
  DeleteSurfaces(state);
  for (auto& [texture, front] : state.front_buffers) {
    // A fence still stored here was not handed to the sink, so it is the backend's to delete.
    if (front.fence) glDeleteSync(front.fence);
  }
  for (GlSamplerUnit& unit : state.samplers) glDeleteSamplers(1, &unit.sampler);
  glDeleteBuffers(3, state.uniform_buffers.data());
  glDeleteFramebuffers(1, &state.framebuffer);
  glDeleteFramebuffers(1, &state.read_framebuffer);
  glDeleteBuffers(1, &state.scratch_indices);
  // This buffer is not made with the others and may still be 0.
  if (state.quad_indices != 0) glDeleteBuffers(1, &state.quad_indices);
  glDeleteVertexArrays(1, &state.vertex_array);
  state_.reset();  // the program cache deletes its programs with the context current
}

// Device settings and flags change nothing the host GPU draws.
void GlBackend::StoreDeviceSetting(D3DDevice&, uint32_t) {}
void GlBackend::SetDeviceSettingBits(D3DDevice&, uint32_t) {}
void GlBackend::SetDeviceFlagBit(D3DDevice&, uint32_t) {}
void GlBackend::SetShaderGPRAllocation(D3DDevice&, uint32_t, uint32_t, uint32_t) {}
void GlBackend::SetRasterModeFlag(D3DDevice&, uint32_t) {}

// Guest memory in the range may have changed, so the copies made from it are marked stale; nothing
// is uploaded by this call itself.
void GlBackend::InvalidateGpuCache(D3DDevice& device, uint32_t address, uint32_t size, uint32_t) {
  if (!Enter(*this, *state_, device, __func__)) return;
  MarkGuestRangeStale(*state_, address, size);
}

// The elements are copied out of the map, so the current layout does not depend on the
// declaration's entry staying there. An unknown handle clears them, so no element of the previous
// declaration remains in use.
void GlBackend::SetVertexDeclaration(D3DDevice& device, uint32_t declaration) {
  if (!Enter(*this, *state_, device, __func__)) return;
  auto found = state_->declarations.find(declaration);
  if (found != state_->declarations.end()) {
    state_->elements = found->second;
  } else {
    state_->elements.clear();
  }
}

// Replaces the same element list as SetVertexDeclaration, so whichever call came last decides the
// vertex layout.
void GlBackend::SetFVF(D3DDevice& device, uint32_t fvf) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->elements = ElementsOfFvf(fvf);
}

// Only records the binding by guest handle. A stream number past the 16 slots is ignored.
void GlBackend::SetStreamSource(D3DDevice& device, uint32_t stream, uint32_t buffer, uint32_t offset, uint32_t stride,
                                uint32_t) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (stream < state_->streams.size()) state_->streams[stream] = {buffer, offset, stride};
}

void GlBackend::SetIndices(D3DDevice& device, uint32_t buffer) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->index_buffer = buffer;
}

void GlBackend::DrawVertices(D3DDevice& device, uint32_t primitive, uint32_t start, uint32_t count) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // Does nothing but a pointer comparison once the device is adopted. Inside a run, Enter has
  // already adopted it.
  AdoptDevice(*this, *state_, device);
  DrawArrays(*state_, primitive, start, count);
}

void GlBackend::DrawIndexedVertices(D3DDevice& device, uint32_t primitive, int32_t base_vertex, uint32_t start_index,
                                    uint32_t index_count) {
  if (!Enter(*this, *state_, device, __func__)) return;
  AdoptDevice(*this, *state_, device);
  DrawIndexed(*state_, primitive, base_vertex, start_index, index_count);
}

// The three alpha-test setters change a CPU copy of the uniform block and flag it stale, so
// several changes in a row can share one upload.
void GlBackend::SetAlphaTestEnable(D3DDevice& device, uint32_t enable) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->alpha_test.enable = enable != 0;
  state_->alpha_test_stale = true;
}

void GlBackend::SetAlphaFunc(D3DDevice& device, uint32_t func) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->alpha_test.func = func;
  state_->alpha_test_stale = true;
}

void GlBackend::SetAlphaRef(D3DDevice& device, uint32_t ref) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->alpha_test.ref = static_cast<float>(ref);
  state_->alpha_test_stale = true;
}

void GlBackend::SetBlendState(D3DDevice& device, uint32_t target, uint32_t control) {
  // Blend state is followed for target 0 only. The test comes before Enter, so a call for another
  // target has no effect at all, not even on a run's state.
  if (target != 0) return;
  if (!Enter(*this, *state_, device, __func__)) return;
  if (Held(state_->held_blend_control, control)) return;
  ApplyBlendControl(control);
}

void GlBackend::SetBlendFactor(D3DDevice& device, uint32_t argb) {
  if (!Enter(*this, *state_, device, __func__)) return;
  ApplyBlendColor(argb);
}

void GlBackend::SetColorWriteEnable(D3DDevice& device, uint32_t mask) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // Bits 0 to 3 are red, green, blue and alpha: mask 0x5 writes red and blue only. Higher bits are
  // dropped.
  state_->color_write_mask = mask & 0xF;
  glColorMask(mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1);
}

void GlBackend::SetZEnable(D3DDevice& device, uint32_t enable) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // Compared as 0 or 1, so enable values 1 and 2 count as the same state.
  if (Held(state_->held_z_enable, enable != 0)) return;
  if (enable) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
}

void GlBackend::SetZFunc(D3DDevice& device, uint32_t func) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // The translated GL function is held, not the Direct3D code, so codes that translate alike are
  // not sent twice.
  if (Held(state_->held_z_func, CompareFunc(func))) return;
  glDepthFunc(CompareFunc(func));
}

void GlBackend::SetZWriteEnable(D3DDevice& device, uint32_t enable) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->depth_write = enable != 0;
  glDepthMask(enable ? GL_TRUE : GL_FALSE);
}

void GlBackend::SetCullMode(D3DDevice& device, uint32_t mode) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (Held(state_->held_cull_mode, mode)) return;
  ApplyCullMode(mode);
}

void GlBackend::SetFillMode(D3DDevice& device, uint32_t mode) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (Held(state_->held_fill_mode, mode)) return;
  ApplyFillMode(mode);
}

// Both biases go to GL together, so each setter stores its own value and sends it with the other's
// latest one.
void GlBackend::SetSlopeScaleDepthBias(D3DDevice& device, float factor) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->slope_bias = factor;
  ApplyDepthBias(state_->slope_bias, state_->depth_bias);
}

void GlBackend::SetDepthBias(D3DDevice& device, float units) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->depth_bias = units;
  ApplyDepthBias(state_->slope_bias, state_->depth_bias);
}

void GlBackend::SetScissorTestEnable(D3DDevice& device, uint32_t enable, D3DRect effective) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->scissor_enable = enable != 0;
  state_->scissor_rect = effective;
  ApplyScissor(state_->scissor_enable, effective);
}

// The requested rectangle is ignored; `effective` is the one applied. It is stored even while the
// test is off, as later calls pass it on.
void GlBackend::SetScissorRect(D3DDevice& device, D3DRect, D3DRect effective) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->scissor_rect = effective;
  ApplyScissor(state_->scissor_enable, effective);
}

void GlBackend::SetPointSpriteEnable(D3DDevice&, uint32_t) {
  // Core GL always rasterises points as sprites; the shader decides what
  // they show.
}

void GlBackend::SetPointSize(D3DDevice& device, float size) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->point_size = size;
  // The upper limit is applied last and wins if the limits cross. With the initial range of 1 to
  // 256, a size of 0.5 draws as 1 and 300 as 256.
  glPointSize(std::min(std::max(size, state_->point_size_min), state_->point_size_max));
}

void GlBackend::SetPointSizeMin(D3DDevice& device, float size) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // glPointSize rejects sizes of 0 or less, so a limit is raised to at least 1. The requested size
  // is kept unclamped and sent again: 300 drawn as 256 becomes 300 once the maximum is 400.
  state_->point_size_min = std::max(size, 1.0f);
  SetPointSize(device, state_->point_size);
}

void GlBackend::SetPointSizeMax(D3DDevice& device, float size) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->point_size_max = std::max(size, 1.0f);
  SetPointSize(device, state_->point_size);
}

// The effective scissor comes with the viewport and is applied with it, under the enable flag set
// earlier.
void GlBackend::SetViewport(D3DDevice& device, D3DViewport viewport, D3DRect scissor_effective) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->viewport = viewport;
  ApplyViewport(viewport);
  state_->scissor_rect = scissor_effective;
  ApplyScissor(state_->scissor_enable, scissor_effective);
}

void GlBackend::SetTexture(D3DDevice& device, uint32_t unit, uint32_t texture) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // Only the handle is noted; the texture itself is not looked up here.
  if (GlSamplerUnit* u = Unit(*state_, unit)) u->texture = texture;
}

void GlBackend::SetSamplerMinFilter(D3DDevice& device, uint32_t unit, uint32_t code) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (GlSamplerUnit* u = Unit(*state_, unit)) {
    u->min_filter = code;
    ApplySamplerFilters(*u);
  }
}

void GlBackend::SetSamplerMagFilter(D3DDevice& device, uint32_t unit, uint32_t code) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (GlSamplerUnit* u = Unit(*state_, unit)) {
    u->mag_filter = code;
    ApplySamplerFilters(*u);
  }
}

// GL has a single minification setting for both the min and the mip filter, so a change to either
// one is worked out again from the whole unit.
void GlBackend::SetSamplerMipFilter(D3DDevice& device, uint32_t unit, uint32_t code) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (GlSamplerUnit* u = Unit(*state_, unit)) {
    u->mip_filter = code;
    ApplySamplerFilters(*u);
  }
}

void GlBackend::SetSamplerMaxAnisotropy(D3DDevice& device, uint32_t unit, uint32_t level) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (GlSamplerUnit* u = Unit(*state_, unit)) {
    u->anisotropy = level;
    ApplySamplerFilters(*u);
  }
}

// The maximum is the most detailed level and so the lower number: a maximum of 2 with a minimum of
// 5 allows levels 2 to 5.
void GlBackend::SetSamplerMaxMipLevel(D3DDevice& device, uint32_t unit, uint32_t level) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (GlSamplerUnit* u = Unit(*state_, unit)) {
    u->max_mip_level = level;
    ApplySamplerFilters(*u);
  }
}

void GlBackend::SetSamplerMinMipLevel(D3DDevice& device, uint32_t unit, uint32_t level) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (GlSamplerUnit* u = Unit(*state_, unit)) {
    u->min_mip_level = level;
    ApplySamplerFilters(*u);
  }
}

void GlBackend::SetSamplerMipLodBias(D3DDevice& device, uint32_t unit, float bias) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // The bias stands alone, so it skips ApplySamplerFilters and is sent as its own parameter.
  if (GlSamplerUnit* u = Unit(*state_, unit)) SendSamplerParameter(*u, SamplerParameter::kLodBias, GL_TEXTURE_LOD_BIAS, bias);
}

void GlBackend::SetSamplerAddressU(D3DDevice& device, uint32_t unit, uint32_t code) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (GlSamplerUnit* u = Unit(*state_, unit)) {
    SendSamplerParameter(*u, SamplerParameter::kWrapS, GL_TEXTURE_WRAP_S, AddressMode(code));
  }
}

void GlBackend::SetSamplerAddressV(D3DDevice& device, uint32_t unit, uint32_t code) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (GlSamplerUnit* u = Unit(*state_, unit)) {
    SendSamplerParameter(*u, SamplerParameter::kWrapT, GL_TEXTURE_WRAP_T, AddressMode(code));
  }
}

void GlBackend::SetSamplerAddressW(D3DDevice& device, uint32_t unit, uint32_t code) {
  if (!Enter(*this, *state_, device, __func__)) return;
  if (GlSamplerUnit* u = Unit(*state_, unit)) {
    SendSamplerParameter(*u, SamplerParameter::kWrapR, GL_TEXTURE_WRAP_R, AddressMode(code));
  }
}

void GlBackend::SetSamplerBorderSelect(D3DDevice& device, uint32_t unit, uint32_t code) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // 0 transparent black, otherwise opaque white.
  static constexpr float kBlack[4] = {0, 0, 0, 0};
  static constexpr float kWhite[4] = {1, 1, 1, 1};
  GlSamplerUnit* u = Unit(*state_, unit);
  if (u == nullptr) return;
  uint64_t& held = u->held[static_cast<size_t>(SamplerParameter::kBorder)];
  // The colour is four floats but a held slot stores one value, so the slot keeps 0 for black or 1
  // for white. Every nonzero code is white, and kNotHeld matches neither, so the first call is
  // sent.
  const uint64_t white = code != 0 ? 1 : 0;
  if (held == white) return;
  held = white;
  glSamplerParameterfv(u->sampler, GL_TEXTURE_BORDER_COLOR, white ? kWhite : kBlack);
}

// The fixed fetch bits select console texture-cache behaviour; nothing on the host follows them.
void GlBackend::SetSamplerFixedBits(D3DDevice&, uint32_t, uint32_t) {}

void GlBackend::SetVertexShader(D3DDevice& device, uint32_t shader) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->vertex_shader = shader;
}

void GlBackend::SetPixelShader(D3DDevice& device, uint32_t shader) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->pixel_shader = shader;
}

void GlBackend::SetVertexShaderConstantF(D3DDevice& device, uint32_t start, std::span<const float> values) {
  if (!Enter(*this, *state_, device, __func__)) return;
  SetConstants(*state_, kShaderKindVertex, start, values);
}

void GlBackend::SetPixelShaderConstantF(D3DDevice& device, uint32_t start, std::span<const float> values) {
  if (!Enter(*this, *state_, device, __func__)) return;
  SetConstants(*state_, kShaderKindPixel, start, values);
}

void GlBackend::SetShaderConstantBlock(D3DDevice& device, uint32_t kind, uint32_t start, std::span<const float> values) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // The kind becomes an array index in SetConstants, so other kinds are dropped here.
  if (kind == kShaderKindVertex || kind == kShaderKindPixel) SetConstants(*state_, kind, start, values);
}

void GlBackend::SetRenderTarget(D3DDevice& device, uint32_t index, uint32_t surface) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // Checked before the index reaches the device's own target array in the next statement.
  if (index >= state_->render_targets.size()) return;
  state_->render_targets[index] = SurfaceForCall(device, surface, device.render_targets[index].get());
  // The framebuffer is only marked here, so several target changes before a draw need not rebuild
  // it each time.
  state_->framebuffer_dirty = true;
}

void GlBackend::SetDepthStencilSurface(D3DDevice& device, uint32_t surface) {
  if (!Enter(*this, *state_, device, __func__)) return;
  state_->depth_surface = SurfaceForCall(device, surface, device.depth_stencil.get());
  state_->framebuffer_dirty = true;
}

void GlBackend::Clear(D3DDevice& device, std::span<const D3DRect> rects, uint32_t flags, uint32_t color, float depth,
                      uint32_t stencil) {
  if (!Enter(*this, *state_, device, __func__)) return;
  AdoptDevice(*this, *state_, device);
  ClearTargets(*state_, rects, flags, color, depth, stencil);
}

void GlBackend::Resolve(D3DDevice& device, D3DResolveArgs args) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // A resolve may be the first GL work for a device, so it adopts the recorded state as a draw or
  // clear does.
  AdoptDevice(*this, *state_, device);
  ResolveTarget(*state_, args);
}

// Called on the blank thread: no GL here.
void GlBackend::Present(D3DDevice&, uint32_t texture) { PresentTexture(*state_, texture); }

// Opens the pass that the next two calls work on; SetConstants consults the same pass before it
// accepts a write.
void GlBackend::BeginFrameBufferSetup(D3DDevice& device, D3DTiledPassArgs, std::span<const D3DRect> tiles) {
  if (!Enter(*this, *state_, device, __func__)) return;
  BeginTiledPass(state_->tiled_pass, tiles);
}

void GlBackend::FlushRenderTargetState(D3DDevice& device, uint32_t tile_mask) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // Each tile has two bits in the mask: 0x3 selects tile 0 and 0xC selects tile 1.
  SelectTiles(state_->tiled_pass, tile_mask);
}

// Serves only as the end of the tiled pass; its other arguments are not used and nothing is copied
// by this call.
void GlBackend::ResolveWithState(D3DDevice& device, uint32_t, float) {
  if (!Enter(*this, *state_, device, __func__)) return;
  EndTiledPass(state_->tiled_pass);
}

// The surface clear state tunes the console's EDRAM; the host's clears come
// through their own calls.
void GlBackend::SetSurfaceClearState(D3DDevice&, uint32_t) {}

// The colour-mask variants of a display list: the mask the variant played
// writes, as the colour write enable does.
void GlBackend::WriteColorMask(D3DDevice& device, uint32_t mask) {
  if (!Enter(*this, *state_, device, __func__)) return;
  // Shares its record with SetColorWriteEnable, so the later of the two calls decides the mask.
  state_->color_write_mask = mask & 0xF;
  glColorMask(mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1);
}

// The context follows the device's owner.
void GlBackend::ThreadOwnershipAcquired(uint32_t device) { FollowOwnerIn(*state_, device); }
void GlBackend::ThreadOwnershipReleased(uint32_t device) { FollowOwnerOut(*state_, device); }

// Resource calls come on any thread: they are queued for the drawing thread.
void GlBackend::ResourceCreated(uint32_t kind, uint32_t resource) {
  QueueResourceEvent(*state_, {GlResourceEvent::Kind::kCreated, kind, resource, {}});
}

// A read-only lock comes on the drawing thread (the title reads under the
// GPU lock) and waits for the texels the GPU wrote; other locks only write.
void GlBackend::ResourceLocked(uint32_t resource, uint32_t, uint32_t flags) {
  // Locks that may write leave before the context is entered, so they make no GL call.
  if ((flags & kLockReadOnly) == 0) return;
  // No device comes with this call, so it enters the context alone and leaves a command buffer
  // run's state as it is.
  if (!EnterContext(*state_, __func__)) return;
  WriteBackTexture(*state_, resource);
}

void GlBackend::ResourceUnlocked(uint32_t resource, uint32_t) {
  // The call does not tell the resource's kind, so the event carries 0 there.
  QueueResourceEvent(*state_, {GlResourceEvent::Kind::kUnlocked, 0, resource, {}});
}

void GlBackend::ResourceDestroyed(uint32_t kind, uint32_t resource) {
  QueueResourceEvent(*state_, {GlResourceEvent::Kind::kDestroyed, kind, resource, {}});
}

void GlBackend::CreateVertexDeclaration(uint32_t declaration, std::span<const D3DVertexElement> elements) {
  // The elements are copied into the event because the caller's span may be gone by the time the
  // drawing thread takes it.
  QueueResourceEvent(*state_, {GlResourceEvent::Kind::kDeclaration, 0, declaration, {elements.begin(), elements.end()}});
}

GlImage GlBackend::ReadBackSurface(uint32_t surface) {
  if (!EnterContext(*state_, __func__)) return {};
  GlSurfaceView view = PrepareSurface(*state_, surface);
  // A depth surface gives an empty image, as GlImage holds colour bytes only.
  if (!view || view.entry->depth) return {};
  // The view's size is used, not the entry's: the entry only grows and may be larger than this
  // surface.
  return ReadBackGlTexture(view.entry->name, 0, view.width, view.height);
}

GlImage GlBackend::ReadBackTexture(uint32_t texture, uint32_t level) {
  if (!EnterContext(*state_, __func__)) return {};
  GLuint name = PrepareTexture(*state_, texture);
  auto found = state_->textures.find(texture);
  // The name is tested first, so the map entry is not read when the texture could not be prepared.
  // A level count of 0 is treated as 1.
  if (name == 0 || level >= std::max(1u, found->second.shape.levels)) return {};
  // Each level halves the size but never goes below 1: level 7 of a 256 by 64 texture is 2 by 1.
  uint32_t width = std::max(1u, found->second.shape.width >> level);
  uint32_t height = std::max(1u, found->second.shape.height >> level);
  return ReadBackGlTexture(name, static_cast<GLint>(level), width, height);
}

// Follows the same steps as ReadBackTexture, then accepts only formats marked as depth.
GlDepthImage GlBackend::ReadBackDepthTexture(uint32_t texture, uint32_t level) {
  if (!EnterContext(*state_, __func__)) return {};
  GLuint name = PrepareTexture(*state_, texture);
  auto found = state_->textures.find(texture);
  if (name == 0 || level >= std::max(1u, found->second.shape.levels)) return {};
  std::optional<GlTexelFormat> format = FindGlTexelFormat(found->second.shape.format);
  if (!format || !format->depth) return {};
  GlDepthImage image;
  image.width = std::max(1u, found->second.shape.width >> level);
  image.height = std::max(1u, found->second.shape.height >> level);
  // Must be sized before the read, as GL writes straight into this memory.
  image.depth.resize(uint64_t{image.width} * image.height);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // Reads a single slice, starting at 0. GL is told the buffer's size in bytes and refuses the
  // read if the data would not fit.
  glGetTextureSubImage(name, static_cast<GLint>(level), 0, 0, 0, image.width, image.height, 1, GL_DEPTH_COMPONENT,
                       GL_FLOAT, static_cast<GLsizei>(image.depth.size() * sizeof(float)), image.depth.data());
  return image;
}

}  // namespace korvend::d3d::opengl
