/*
 * Resolves a capability number to the byte that stores its switch and to the attribute groups it
 * marks. Setter and query share this lookup, so they agree on which capabilities exist. A set
 * writes the byte, marks the groups and then passes the new value to the device, but only the
 * capabilities listed in ApplyCapability have a device call. The rest, such as fog and lighting,
 * are just recorded in the block.
 */
#include "game/render/gl/gl_capabilities.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_texture_state.h"
#include "platform/d3d/render_state.h"

#include <bit>
#include <type_traits>

namespace korvend::render {
namespace {

// Light n is capability 0x4000 + n, so 0x4002 selects lights[2].
constexpr uint32_t kFirstLight = 0x4000;
constexpr uint32_t kColorGroups = kGlColorBufferBit | kGlEnableBit;
constexpr uint32_t kPolygonGroups = kGlPolygonBit | kGlEnableBit;

// The texture targets that carry a per-unit texturing enable.
bool IsEnabledTextureTarget(uint32_t cap) { return cap == 0x9000 || (cap >= 0x9002 && cap <= 0x9004); }

// Result of the lookup. Byte is const when the block is, so IsEnabledCore cannot write through the
// pointer it gets.
template <typename Byte>
struct CapabilitySlot {
  Byte* byte;  // null: the switch ignores the capability
  // Can be 0 beside a valid byte: the texture and program switches are stored without marking a
  // group.
  uint32_t groups;
};

// The enable byte of a capability and the groups it marks; `State` is the
// block with or without const.
template <typename State>
auto FindCapability(State& state, uint32_t cap) {
  using Byte = std::conditional_t<std::is_const_v<State>, const uint8_t, uint8_t>;
  using Slot = CapabilitySlot<Byte>;
  auto& t = state.tracked;
  if (cap >= kFirstLight && cap < kFirstLight + kGlLightCount) {
    return Slot{&t.lighting.lights[cap - kFirstLight].enabled, kGlLightingBit | kGlEnableBit};
  }
  // The accepted targets share one byte per unit. With unit 1 active, enabling 0x9000 and then
  // disabling 0x9002 leaves unit 1 off.
  if (IsEnabledTextureTarget(cap)) {
    // The stored unit is signed. As unsigned, -1 becomes 0xFFFFFFFF, so the one comparison below
    // rejects negative units as well as those that are too large.
    uint32_t unit = static_cast<uint32_t>(int32_t{TextureState().active_unit});
    // A unit word out of range names no enable byte; writing past the table would corrupt the block.
    if (unit >= kGlTextureUnitCount) return Slot{nullptr, 0};
    return Slot{&t.texture_enabled[unit], 0};
  }
  switch (cap) {
    case kGlAlphaTest: return Slot{&t.alpha_test_enabled, kColorGroups};
    case kGlBlend: return Slot{&t.blend_enabled, kColorGroups};
    case kGlColorLogicOp: return Slot{&t.color_logic_op_enabled, kColorGroups};
    case kGlDither: return Slot{&t.dither_enabled, kColorGroups};
    case kGlCullFace: return Slot{&t.cull_face_enabled, kPolygonGroups};
    case kGlPolygonOffsetFill: return Slot{&t.polygon_offset_fill_enabled, kPolygonGroups};
    case kGlDepthTest: return Slot{&t.depth_test_enabled, kGlDepthBufferBit | kGlEnableBit};
    case kGlFog: return Slot{&t.fog.enabled, kGlFogBit | kGlEnableBit};
    case kGlLighting: return Slot{&t.lighting.lighting_enabled, kGlLightingBit | kGlEnableBit};
    case kGlColorMaterial: return Slot{&t.lighting.color_material_enabled, kGlLightingBit | kGlEnableBit};
    case kGlNormalize: return Slot{&t.normalize_enabled, kGlTransformBit | kGlEnableBit};
    case kGlScissorTest: return Slot{&t.scissor_test_enabled, kGlScissorBit | kGlEnableBit};
    case kGlPointSprite: return Slot{&t.point_sprite_enabled, kGlPointBit | kGlEnableBit};
    case kGlVertexProgramArb: return Slot{&state.vertex_program_enabled, 0};
    case kGlFragmentProgramArb: return Slot{&state.fragment_program_enabled, 0};
    default: return Slot{nullptr, 0};
  }
}

// Takes the new value as an argument and reads the related settings (blend factors, face modes,
// offsets) from the block, so a later enable uses whatever was recorded in the meantime.
void ApplyCapability(const GlRenderState& state, uint32_t cap, uint8_t enable) {
  const GlTrackedRenderState& t = state.tracked;
  uint32_t device = CurrentDevice();
  switch (cap) {
    case kGlAlphaTest: d3d::D3DSetAlphaTestEnable(device, enable); break;
    // Off is expressed as a neutral blend control. The tracked word is not overwritten, so
    // enabling again brings the recorded factors back.
    case kGlBlend: d3d::D3DSetBlendState(device, 0, enable != 0 ? uint32_t{t.blend_control} : kGlBlendControlOff); break;
    // Culling has no device switch of its own here: front face, cull face and the enable fold into
    // one mode, so a change to any of them means computing it anew.
    case kGlCullFace: d3d::D3DSetCullMode(device, ComputeCullMode(t.front_face, t.cull_face_mode, enable)); break;
    case kGlPolygonOffsetFill:
      // The calls take floats as raw bits: a factor of 1.0 is sent as 0x3F800000. Off sends 0, the
      // bits of 0.0, and leaves the tracked values alone.
      d3d::D3DSetSlopeScaleDepthBias(device, enable != 0 ? std::bit_cast<uint32_t>(float{t.polygon_offset_factor}) : 0);
      d3d::D3DSetDepthBias(device, enable != 0 ? std::bit_cast<uint32_t>(float{t.polygon_offset_units}) : 0);
      break;
    case kGlDepthTest: d3d::D3DSetZEnable(device, enable); break;
    case kGlScissorTest: d3d::D3DSetScissorTestEnable(device, enable); break;
    case kGlPointSprite: d3d::D3DSetPointSpriteEnable(device, enable); break;
    default: break;
  }
}

}  // namespace

void SetCapabilityCore(GlRenderState& state, uint32_t cap, uint32_t value) {
  auto slot = FindCapability(state, cap);
  if (slot.byte == nullptr) return;
  // A value of 0x100 therefore stores 0 and switches the capability off.
  uint8_t enable = static_cast<uint8_t>(value);
  *slot.byte = enable;
  // Marks the groups even when the byte already had this value.
  state.changed_groups = state.changed_groups | slot.groups;
  ApplyCapability(state, cap, enable);
}

uint32_t IsEnabledCore(const GlRenderState& state, uint32_t cap) {
  auto slot = FindCapability(state, cap);
  return slot.byte == nullptr ? 0 : *slot.byte;
}

void glEnable(uint32_t cap) {
  GlEntryFrame([&] { SetCapabilityCore(RenderState(), cap, 1); });
}

void glDisable(uint32_t cap) {
  GlEntryFrame([&] { SetCapabilityCore(RenderState(), cap, 0); });
}

uint32_t glIsEnabled(uint32_t cap) { return IsEnabledCore(RenderState(), cap); }

}  // namespace korvend::render
