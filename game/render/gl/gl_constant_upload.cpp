/*
 * Sends changed matrices, lights, fog, material and program parameters to the vertex and pixel
 * constant registers. Each source has change bytes, which an upload clears as it sends the values.
 * UploadPendingConstants fills register blocks reserved in the command buffer, while
 * UploadRuntimeConstants passes guest addresses to the device's constant setters. State that both
 * stages read along the first route has one flag per stage, so the stage that runs first does not
 * hide the change from the other.
 */
#include "game/render/gl/gl_constant_upload.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/matrix_multiply.h"
#include "platform/d3d/device.h"
#include "platform/d3d/shader_constants.h"
#include "platform/runtime/guest_memory.h"

#include <algorithm>
#include <cstring>

namespace korvend::render {

GuestGlobal<GlScratchMatrix> gUploadModelview{"gUploadModelview"};
GuestGlobal<GlScratchMatrix> gUploadProjection{"gUploadProjection"};
GuestGlobal<GlScratchMatrix> gUploadModelviewProjection{"gUploadModelviewProjection"};
// Has to be in guest memory, because its address is what the device call receives.
GuestGlobal<GlScratchMatrix> gUploadTextureTranspose{"gUploadTextureTranspose"};

namespace {

constexpr uint32_t kFloatsPerRegister = 4;
constexpr uint32_t kMatrixRegisters = 4;
constexpr uint32_t kMatrixFloats = 16;
// Program matrices 0..4 reach V 80.., matrix 1 also P 24..; textures of units
// 0..3 reach V 100...
constexpr uint32_t kUploadedProgramMatrices = 5;
constexpr uint32_t kFragmentProgramMatrix = 1;
constexpr uint32_t kUploadedTextureUnits = 4;
constexpr uint32_t kUploadedLights = 3;

constexpr uint32_t kVertexEnvBlockGroups = 16;    // V 0..63; group 16 (V 64) goes through the device copy
constexpr uint32_t kFragmentEnvBlockGroups = 3;   // P 0..11; group 3 (P 12..13) likewise
// Change bytes cover four parameters each, so parameter 64 belongs to byte 16, and fragment
// parameter 12 to byte 3.
constexpr uint32_t kRuntimeVertexEnvParam = 64;
constexpr uint32_t kRuntimeFragmentEnvParam = 12;

// Vertex registers.
constexpr uint32_t kVertexLocalRegister = 68;
constexpr uint32_t kModelviewProjectionRegister = 72;
constexpr uint32_t kModelviewRegister = 76;
constexpr uint32_t kProgramMatrixRegister = 80;
constexpr uint32_t kTextureMatrixRegister = 100;
// Three lights of two registers each and one for fog fill 108..114.
constexpr uint32_t kVertexLightFogRegister = 108;
constexpr uint32_t kVertexMaterialRegister = 116;
// Pixel registers.
constexpr uint32_t kFragmentLocalRegister = 16;
constexpr uint32_t kFragmentProgramMatrixRegister = 24;
// Fog and light 0 fill 28..30; the five material registers follow at 32..36.
constexpr uint32_t kPixelFogLightRegister = 28;
constexpr uint32_t kPixelMaterialRegister = 32;
constexpr uint32_t kMaterialRegisters = 5;

// Command-buffer room for `count` registers, null when the device refused it
// (it logs why).
be_f32* ReserveRegisters(uint32_t kind, uint32_t start, uint32_t count) {
  uint32_t block = d3d::D3DSetShaderConstantBlock(CurrentDevice(), kind, start, count);
  return block == 0 ? nullptr : GuestRecord<be_f32>(block);
}

// Writes nothing when the reservation is refused.
void WriteRegisters(uint32_t kind, uint32_t start, const be_f32* values, uint32_t count) {
  be_f32* block = ReserveRegisters(kind, start, count);
  if (block != nullptr) std::copy_n(values, count * kFloatsPerRegister, block);
}

// Puts one register's four floats at register `index` of a reserved block.
void PutRegister(be_f32* block, uint32_t index, const be_f32* values) {
  std::copy_n(values, kFloatsPerRegister, block + index * kFloatsPerRegister);
}

// Read at each upload, because the top address moves as the stack is pushed and popped.
const be_f32* Top(const GlMatrixStack& stack) { return GuestRecord<be_f32>(stack.top.get()); }
uint32_t Address(const void* host) { return vela::GuestMemory::GuestAddress(host); }

// Consumes a change byte: true when it was set.
bool Take(uint8_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

// Whether any of `count` change bytes is set, eight at a time: the flush
// runs before every draw and usually finds nothing.
bool AnySet(const uint8_t* bytes, uint32_t count) {
  uint64_t any = 0;
  uint32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    // Copied rather than read through a cast, since a byte array need not be aligned for 64-bit
    // access.
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    any |= word;
  }
  // Handles what does not fill a whole word. The 16 vertex groups take two words and skip this
  // loop, while the 3 environment and 2 local fragment groups are checked entirely here.
  for (; i < count; ++i) any |= bytes[i];
  return any != 0;
}

// P 0..11 and P 16..23.
void UploadFragmentParameters(GlProgramState& state) {
  // Environment parameters and registers share their numbers: group 2 sends parameters 8..11 to P
  // 8..11.
  for (uint32_t g = 0; g < kFragmentEnvBlockGroups; ++g) {
    if (Take(state.fragment_env_changed[g])) {
      WriteRegisters(d3d::kShaderKindPixel, 4 * g, state.fragment_env_params[4 * g], 4);
    }
  }
  // Local parameters are shifted by 16: half 1 sends parameters 4..7 to P 20..23.
  for (uint32_t h = 0; h < 2; ++h) {
    if (Take(state.fragment_local_changed[h])) {
      WriteRegisters(d3d::kShaderKindPixel, kFragmentLocalRegister + 4 * h, state.fragment_local_params[4 * h], 4);
    }
  }
}

}  // namespace

void UploadMatrixConstants(GlProgramState& /*state*/) {
  GlMatrixStack* stacks = DeviceState().matrix_stacks;
  GlMatrixStack& modelview = stacks[kGlModelviewStack];
  GlMatrixStack& projection = stacks[kGlProjectionStack];
  be_f32* modelview_copy = gUploadModelview->data();
  if (modelview.changed != 0 || projection.changed != 0) {
    // Projection has no registers of its own, so its flag is finished here. The modelview flag
    // must stay set for the test below, which sends V 76..79.
    projection.changed = 0;
    be_f32* projection_copy = gUploadProjection->data();
    be_f32* product = gUploadModelviewProjection->data();
    // Both tops are copied even if one changed, because the product needs both.
    std::copy_n(Top(modelview), kMatrixFloats, modelview_copy);
    std::copy_n(Top(projection), kMatrixFloats, projection_copy);
    // Read column by column, this is projection x modelview: each register
    // holds one GL column.
    MultiplyMatrix4x4(product, modelview_copy, projection_copy);
    WriteRegisters(d3d::kShaderKindVertex, kModelviewProjectionRegister, product, kMatrixRegisters);
  }
  // A projection change alone refreshed the copy above, but V 76..79 already
  // hold the same modelview.
  if (Take(modelview.changed)) {
    // A set flag also led through the block above, so the copy sent here is current.
    WriteRegisters(d3d::kShaderKindVertex, kModelviewRegister, modelview_copy, kMatrixRegisters);
  }
  for (uint32_t k = 0; k < kUploadedProgramMatrices; ++k) {
    GlMatrixStack& matrix = stacks[kGlFirstProgramMatrixStack + k];
    // Matrix 2, for example, goes to V 88..91. Only the vertex flag is consumed; matrix 1 keeps
    // changed_aux for UploadFragmentConstants.
    if (Take(matrix.changed)) {
      WriteRegisters(d3d::kShaderKindVertex, kProgramMatrixRegister + kMatrixRegisters * k, Top(matrix),
                     kMatrixRegisters);
    }
  }
}

void UploadVertexLightFog(GlProgramState& state) {
  GlUploadFlags& upload = state.upload;
  bool changed = upload.fog_a != 0;
  for (uint32_t n = 0; n < kUploadedLights; ++n) changed = changed || upload.light_a[n] != 0;
  if (!changed) return;
  const GlTrackedRenderState& render = RenderState().tracked;
  // One change resends all seven registers, since the reserved block is filled as a whole: light n
  // at 108 + 2n and 109 + 2n, fog at 114.
  be_f32* block = ReserveRegisters(d3d::kShaderKindVertex, kVertexLightFogRegister, 2 * kUploadedLights + 1);
  if (block != nullptr) {
    for (uint32_t n = 0; n < kUploadedLights; ++n) {
      PutRegister(block, 2 * n, render.lighting.lights[n].diffuse);
      PutRegister(block, 2 * n + 1, render.lighting.lights[n].specular);
    }
    // Copies four consecutive floats starting at density, so the fields that follow it in the fog
    // record are part of the register layout.
    PutRegister(block, 2 * kUploadedLights, &render.fog.density);
  }
  // Clears only the vertex-stage flags; fog_b and light_b still tell the pixel stage about the
  // same change.
  upload.fog_a = 0;
  for (uint32_t n = 0; n < kUploadedLights; ++n) upload.light_a[n] = 0;
}

void UploadVertexParameters(GlProgramState& state) {
  // Looks at groups 0 to 15 only. A change to parameter 64 alone returns here with its byte still
  // set for UploadRuntimeConstants.
  if (!AnySet(state.vertex_env_changed, kVertexEnvBlockGroups) && state.vertex_local_changed == 0) return;
  for (uint32_t g = 0; g < kVertexEnvBlockGroups; ++g) {
    if (Take(state.vertex_env_changed[g])) {
      WriteRegisters(d3d::kShaderKindVertex, 4 * g, state.vertex_env_params[4 * g], 4);
    }
  }
  // One byte covers all the local parameters, so any change sends the full set.
  if (Take(state.vertex_local_changed)) {
    WriteRegisters(d3d::kShaderKindVertex, kVertexLocalRegister, state.vertex_local_params[0],
                   kVertexLocalParamCount);
  }
}

void UploadFragmentConstants(GlProgramState& state) {
  if (AnySet(state.fragment_env_changed, kFragmentEnvBlockGroups) || AnySet(state.fragment_local_changed, 2)) {
    UploadFragmentParameters(state);
  }
  GlMatrixStack& matrix = DeviceState().matrix_stacks[kGlFirstProgramMatrixStack + kFragmentProgramMatrix];
  // The pixel stage's own flag for program matrix 1, independent of the one UploadMatrixConstants
  // clears.
  if (Take(matrix.changed_aux)) {
    WriteRegisters(d3d::kShaderKindPixel, kFragmentProgramMatrixRegister, Top(matrix), kMatrixRegisters);
  }
  GlUploadFlags& upload = state.upload;
  // Only light 0 reaches the pixel registers, so changes to lights 1 and 2 are not tested here.
  if (upload.fog_b != 0 || upload.light_b[0] != 0) {
    const GlTrackedRenderState& render = RenderState().tracked;
    be_f32* block = ReserveRegisters(d3d::kShaderKindPixel, kPixelFogLightRegister, 3);
    if (block != nullptr) {
      PutRegister(block, 0, &render.fog.density);
      PutRegister(block, 1, render.lighting.lights[0].diffuse);
      PutRegister(block, 2, render.lighting.lights[0].specular);
    }
    upload.fog_b = 0;
    upload.light_b[0] = 0;
  }
}

// Separate from UploadPendingConstants and not subject to its program-table test. Each byte
// consumed here is one that MarkRuntimeConstantsChanged can raise.
void UploadRuntimeConstants(GlProgramState& state) {
  // A single byte serves both stages, so both calls must stay under this one test. They read 20
  // consecutive floats from the start of the front material.
  if (Take(state.upload.material)) {
    uint32_t material = Address(&RenderState().tracked.lighting.front_material);
    d3d::D3DSetVertexShaderConstantF(CurrentDevice(), kVertexMaterialRegister, material, kMaterialRegisters);
    d3d::D3DSetPixelShaderConstantF(CurrentDevice(), kPixelMaterialRegister, material, kMaterialRegisters);
  }
  if (Take(state.vertex_env_changed[kRuntimeVertexEnvParam / 4])) {
    d3d::D3DSetVertexShaderConstantF(CurrentDevice(), kRuntimeVertexEnvParam,
                                     Address(state.vertex_env_params[kRuntimeVertexEnvParam]), 1);
  }
  // Sends P 12 and P 13, the two parameters the block upload leaves out.
  if (Take(state.fragment_env_changed[kRuntimeFragmentEnvParam / 4])) {
    d3d::D3DSetPixelShaderConstantF(CurrentDevice(), kRuntimeFragmentEnvParam,
                                    Address(state.fragment_env_params[kRuntimeFragmentEnvParam]), 2);
  }
  GlMatrixStack* textures = DeviceState().matrix_stacks + kGlFirstTextureStack;
  for (uint32_t u = 0; u < kUploadedTextureUnits; ++u) {
    if (Take(textures[u].changed)) {
      // Rows 0 and 1 of the transpose are the GL rows that produce s and t.
      be_f32* transposed = gUploadTextureTranspose->data();
      TransposeMatrix4x4(transposed, Top(textures[u]));
      // Two registers per unit, so unit 3 lands in V 106 and V 107.
      d3d::D3DSetVertexShaderConstantF(CurrentDevice(), kTextureMatrixRegister + 2 * u, Address(transposed), 2);
    }
  }
}

// Forces the next UploadRuntimeConstants to send everything it handles, changed or not. The two
// lists must match: a constant added there but not here would be missed by a forced resend.
void MarkRuntimeConstantsChanged(GlProgramState& state) {
  state.upload.material = 1;
  state.vertex_env_changed[kRuntimeVertexEnvParam / 4] = 1;
  state.fragment_env_changed[kRuntimeFragmentEnvParam / 4] = 1;
  GlMatrixStack* textures = DeviceState().matrix_stacks + kGlFirstTextureStack;
  for (uint32_t u = 0; u < kUploadedTextureUnits; ++u) textures[u].changed = 1;
}

void UploadPendingConstants(GlProgramState& state) {
  // Returns before any flag is consumed, so pending changes stay pending until a program table
  // exists.
  if (!state.program_table) return;
  UploadMatrixConstants(state);
  UploadVertexLightFog(state);
  UploadVertexParameters(state);
  UploadFragmentConstants(state);
}

}  // namespace korvend::render
