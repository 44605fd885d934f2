/*
 * Answers state queries by copying stored values to the caller. Each entry point fetches the
 * render state and turns the guest pointer into a host one, then a Core function chooses the
 * source by name. Matrices come from the tops of the device state's stacks and the buffer binding
 * from the buffer state; the other values come from the render state passed in.
 */
#include "game/render/gl/gl_state_queries.h"

#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_texture_state.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace korvend::render {
namespace {

const be_f32* StackTop(uint32_t stack) { return GuestRecord<const be_f32>(DeviceState().matrix_stacks[stack].top); }

// Each texture unit has its own stack, so the answer follows the active unit: unit 2 reads stack
// kGlFirstTextureStack + 2.
const be_f32* TextureTop() { return StackTop(kGlFirstTextureStack + TextureState().active_unit); }

// The current stack is kept as the guest address of its record, not as an index, so two addresses
// are resolved: the record, then its top.
const be_f32* CurrentTop() {
  return GuestRecord<const be_f32>(GuestRecord<const GlMatrixStack>(DeviceState().current_stack)->top);
}

void CopyFloats(be_f32* to, const be_f32* from, int count) {
  for (int i = 0; i < count; ++i) to[i] = from[i];
}

// Copied first, then swapped in place: element 4i + j takes stored 4j + i.
// Apart from the matrix that is one pass of the words as they are stored; a
// destination on or over the matrix keeps the two steps.
void CopyTransposed(be_f32* to, const be_f32* matrix) {
  // A matrix is 16 floats of 4 bytes, hence 64. The ranges are half open: a destination exactly 64
  // bytes past the matrix does not overlap, one 60 bytes past it does.
  const uintptr_t a = reinterpret_cast<uintptr_t>(to), b = reinterpret_cast<uintptr_t>(matrix);
  const bool overlaps = a < b + 64 && b < a + 64;
  if (overlaps) [[unlikely]] {
    // The single pass below would read words it had already replaced. With both pointers equal,
    // element 1 takes stored 4, and element 4 would then read that new value instead of the old
    // element 1.
    CopyFloats(to, matrix, 16);
    for (int i = 0; i < 4; ++i) {
      // Starting j at i + 1 swaps each pair once; a full inner loop would swap it back.
      for (int j = i + 1; j < 4; ++j) std::swap(to[4 * i + j], to[4 * j + i]);
    }
    return;
  }
  // Word by word, stored as they are: no conversion, and no wide access
  // over words just written one at a time.
  const auto* from = reinterpret_cast<const uint8_t*>(matrix);
  auto* into = reinterpret_cast<uint8_t*>(to);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) std::memcpy(into + 4 * (4 * i + j), from + 4 * (4 * j + i), 4);
  }
}

// Another face value, a combined front and back one included, gives null, and GetMaterialCore then
// writes nothing.
const GlMaterial* MaterialOfFace(GlRenderState& state, uint32_t face) {
  if (face == kGlFront) return &state.tracked.lighting.front_material;
  if (face == kGlBack) return &state.tracked.lighting.back_material;
  return nullptr;
}

// The caller copies four floats from whichever field is returned, so each field, shininess too,
// must hold four.
const be_f32* MaterialField(const GlMaterial& material, uint32_t name) {
  switch (name) {
    case kGlAmbient: return material.ambient;
    case kGlDiffuse: return material.diffuse;
    case kGlSpecular: return material.specular;
    case kGlEmission: return material.emission;
    case kGlShininess: return material.shininess;
    default: return nullptr;
  }
}

}  // namespace

// The destination needs room for what the name writes: 16 floats for a matrix, 4 for the clear
// colour, 1 for a polygon offset value.
void GetFloatStateCore(GlRenderState& state, uint32_t name, be_f32* values) {
  if (values == nullptr) return;
  switch (name) {
    case kGlModelviewMatrix: CopyFloats(values, StackTop(kGlModelviewStack), 16); break;
    case kGlProjectionMatrix: CopyFloats(values, StackTop(kGlProjectionStack), 16); break;
    case kGlTextureMatrix: CopyFloats(values, TextureTop(), 16); break;
    case kGlColorClearValue: CopyFloats(values, state.tracked.clear_color, 4); break;
    case kGlPolygonOffsetUnits: values[0] = state.tracked.polygon_offset_units; break;
    case kGlPolygonOffsetFactor: values[0] = state.tracked.polygon_offset_factor; break;
    case kGlTransposeModelviewMatrix: CopyTransposed(values, StackTop(kGlModelviewStack)); break;
    case kGlTransposeProjectionMatrix: CopyTransposed(values, StackTop(kGlProjectionStack)); break;
    case kGlTransposeTextureMatrix: CopyTransposed(values, TextureTop()); break;
    // Follows whichever stack is current, unlike the names above, which are tied to a fixed stack
    // or to the active texture unit.
    case kGlCurrentMatrixArb: CopyFloats(values, CurrentTop(), 16); break;
    default: break;
  }
}

void GetIntegerStateCore(GlRenderState& state, uint32_t name, be_i32* values) {
  if (values == nullptr) return;
  const GlTrackedRenderState& tracked = state.tracked;
  switch (name) {
    case kGlViewport:
      for (int i = 0; i < 4; ++i) values[i] = tracked.viewport[i];
      break;
    // Only the RGB factors are reported here and in the next case.
    case kGlBlendDst: values[0] = static_cast<int32_t>(tracked.blend_dst_rgb.get()); break;
    case kGlBlendSrc: values[0] = static_cast<int32_t>(tracked.blend_src_rgb.get()); break;
    case kGlColorWritemask:
      for (int i = 0; i < 4; ++i) values[i] = tracked.color_mask[i];
      break;
    case kGlArrayBufferBinding:
      values[0] = static_cast<int32_t>(GetBoundBufferName(BufferState(), kGlArrayBuffer));
      break;
    default: break;
  }
}

void GetMaterialCore(GlRenderState& state, uint32_t face, uint32_t name, be_f32* values) {
  if (values == nullptr) return;
  const GlMaterial* material = MaterialOfFace(state, face);
  if (material == nullptr) return;
  const be_f32* field = MaterialField(*material, name);
  if (field != nullptr) CopyFloats(values, field, 4);
}

void glGetFloatv(uint32_t name, GuestPtr<be_f32> values) { GetFloatStateCore(RenderState(), name, values.get()); }

void glGetIntegerv(uint32_t name, GuestPtr<be_i32> values) { GetIntegerStateCore(RenderState(), name, values.get()); }

void glGetMaterialfv(uint32_t face, uint32_t name, GuestPtr<be_f32> values) {
  GetMaterialCore(RenderState(), face, name, values.get());
}

}  // namespace korvend::render
