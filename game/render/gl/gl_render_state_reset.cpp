/*
 * Puts the tracked render state back to its defaults and passes them through the ordinary setters.
 * Most group functions write their fields into the tracked record and then hand that same record
 * to the matching Restore function, the one a saved group also goes through. ResetRenderState
 * clears the block first, runs the groups, and clears the changed-group word last. Viewport and
 * scissor take their size from the device's back buffer.
 */
#include "game/render/gl/gl_render_state_reset.h"

#include "game/render/gl/gl_attrib_restore.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_primitive_state.h"
#include "game/render/gl/gl_viewport_state.h"
#include "game/render/image_constants_gl.h"

#include <cstring>

namespace korvend::render {
namespace {

constexpr uint32_t kGlExp = 0x0800;
constexpr uint32_t kGlModelview = 0x1700;

void Fill(be_f32* to, float a, float b, float c, float d) {
  to[0] = a;
  to[1] = b;
  to[2] = c;
  to[3] = d;
}

// Coordinate replacement is not written here; its bytes are 0 because ResetRenderState clears the
// tracked record beforehand.
void ResetPointGroup(GlRenderState& state) {
  GlTrackedRenderState& t = state.tracked;
  float z = *kGlStateZero, o = *kGlStateOne;
  t.point_size = o;
  t.point_distance_attenuation[0] = o;
  t.point_distance_attenuation[1] = z;
  t.point_distance_attenuation[2] = z;
  t.point_size_min = o;
  t.point_size_max = *kGlDefaultMaxPointSize;
  t.point_fade_threshold = o;
  t.point_sprite_enabled = 1;
  t.point_sprite_r_mode = 0u;
  t.point_sprite_coord_origin = kGlUpperLeft;
  // Source and destination are the same record here, so the fields must hold their defaults before
  // this call. The other groups follow the same pattern.
  RestorePointGroup(state, t);
}

void ResetPolygonGroup(GlRenderState& state) {
  GlTrackedRenderState& t = state.tracked;
  t.polygon_offset_factor = *kGlStateZero;
  t.polygon_offset_units = *kGlStateZero;
  t.front_face = kGlCcw;
  t.polygon_mode_front = kGlFill;
  t.polygon_mode_back = kGlFill;
  t.cull_face_enabled = 0;
  // Culling starts off, yet the face is set, so enabling it later without choosing a face culls
  // back faces.
  t.cull_face_mode = kGlBack;
  t.polygon_offset_fill_enabled = 0;
  RestorePolygonGroup(state, t);
}

void ResetMaterial(GlMaterial& material) {
  float z = *kGlStateZero, o = *kGlStateOne, l = *kGlDefaultAmbient, f = *kGlDefaultDiffuse;
  Fill(material.ambient, l, l, l, o);
  Fill(material.diffuse, f, f, f, o);
  Fill(material.specular, z, z, z, o);
  Fill(material.emission, z, z, z, o);
  // Shininess is kept as four floats like the colours, but here the fourth is zero as well, not
  // one.
  Fill(material.shininess, z, z, z, z);
}

// The position, spot direction and cut-off angle written here are handed to
// SetLightCore, which stores them converted.
void ResetLightingGroup(GlRenderState& state) {
  GlLightingState& lighting = state.tracked.lighting;
  float z = *kGlStateZero, o = *kGlStateOne, l = *kGlDefaultAmbient;
  for (uint32_t n = 0; n < kGlLightCount; ++n) {
    GlLightRecord& light = lighting.lights[n];
    // Light 0 starts with the one constant in its diffuse and specular colours, the other lights
    // with zero. The same value fills alpha, so lights 1 and up have zero alpha there too.
    float a = n == 0 ? o : z;
    light.enabled = 0;
    Fill(light.ambient, z, z, z, o);
    Fill(light.diffuse, a, a, a, a);
    Fill(light.specular, a, a, a, a);
    // A zero w makes this a directional light in GL's terms, shining from +z.
    Fill(light.position, z, z, o, z);
    light.constant_attenuation = o;
    light.linear_attenuation = z;
    light.quadratic_attenuation = z;
    light.spot_exponent = z;
    light.spot_direction[0] = z;
    light.spot_direction[1] = z;
    light.spot_direction[2] = *kGlDefaultSpotDirectionZ;
    light.spot_cutoff_cos = *kGlDefaultSpotCutoff;
  }
  Fill(lighting.light_model_ambient, l, l, l, o);
  ResetMaterial(lighting.front_material);
  ResetMaterial(lighting.back_material);
  lighting.lighting_enabled = 0;
  lighting.shade_model = kGlSmooth;
  lighting.color_material_enabled = 0;
  lighting.color_material_face = kGlFrontAndBack;
  lighting.color_material_mode = kGlAmbientAndDiffuse;
  // kConvert, because the loop above left raw values in fields that normally hold converted ones,
  // such as an angle in spot_cutoff_cos.
  RestoreLightingGroup(state, state.tracked, LightRestore::kConvert);
}

void ResetFogGroup(GlRenderState& state) {
  GlFogState& fog = state.tracked.fog;
  float z = *kGlStateZero;
  Fill(fog.color, z, z, z, z);
  fog.enabled = 0;
  fog.mode = kGlExp;
  fog.density = *kGlStateOne;
  fog.start = z;
  fog.end = *kGlStateOne;
  fog.index = z;
  RestoreFogGroup(state, state.tracked);
}

void ResetDepthGroup(GlRenderState& state) {
  GlTrackedRenderState& t = state.tracked;
  t.clear_depth = *kGlStateOne;
  t.depth_test_enabled = 0;
  t.depth_func = kGlLess;
  t.depth_write_enabled = 1;
  t.depth_reserve_flag = 1;
  RestoreDepthGroup(state, t);
}

void ResetViewportGroup(GlRenderState& state, int32_t width, int32_t height) {
  GlTrackedRenderState& t = state.tracked;
  t.viewport[0] = 0;
  t.viewport[1] = 0;
  t.viewport[2] = width;
  t.viewport[3] = height;
  t.depth_range_near = *kGlStateZero;
  t.depth_range_far = *kGlStateOne;
  RestoreViewportGroup(state, t);
}

// Goes straight to the capability setter for normalize instead of a Restore function. The matrix
// mode is just recorded.
void ResetTransformGroup(GlRenderState& state) {
  state.tracked.normalize_enabled = 0;
  state.tracked.transform_matrix_mode = kGlModelview;
  SetCapabilityCore(state, kGlNormalize, 0);
}

void ResetColorGroup(GlRenderState& state) {
  GlTrackedRenderState& t = state.tracked;
  float z = *kGlStateZero;
  Fill(t.clear_color, z, z, z, z);
  for (uint8_t& channel : t.color_mask) channel = 1;
  Fill(t.blend_color, z, z, z, z);
  t.alpha_ref = z;
  t.alpha_test_enabled = 0;
  t.alpha_func = kGlAlways;
  t.logic_op = kGlCopy;
  t.color_logic_op_enabled = 0;
  t.dither_enabled = 1;
  t.color_reserve_flag = 1;
  t.blend_enabled = 0;
  // One and zero with an add give source * 1 + destination * 0, so enabling blending alone still
  // leaves the source colour unchanged.
  t.blend_src_rgb = kGlOne;
  t.blend_dst_rgb = kGlZero;
  t.blend_src_alpha = kGlOne;
  t.blend_dst_alpha = kGlZero;
  t.blend_equation_rgb = kGlFuncAdd;
  t.blend_equation_alpha = kGlFuncAdd;
  // Set to match blend_enabled = 0, since this word is what describes blending to the device.
  t.blend_control = kGlBlendControlOff;
  RestoreColorGroup(state, t);
}

void ResetScissorGroup(GlRenderState& state, int32_t width, int32_t height) {
  GlTrackedRenderState& t = state.tracked;
  t.scissor_test_enabled = 0;
  t.scissor_box[0] = 0;
  t.scissor_box[1] = 0;
  t.scissor_box[2] = width;
  t.scissor_box[3] = height;
  SetCapabilityCore(state, kGlScissorTest, 0);
  SetScissorCore(state, 0, 0, width, height);
}

}  // namespace

// Needs the present parameters filled in beforehand, as the back buffer size is read from them.
// The program bindings and the state saved by glNewList are left alone.
void ResetRenderState(GlRenderState& state) {
  const d3d::D3DPresentParameters& params = DeviceGlobals().present_params;
  int32_t width = static_cast<int32_t>(params.back_buffer_width.get());
  int32_t height = static_cast<int32_t>(params.back_buffer_height.get());
  // Fields that no group function assigns, such as texture_enabled, get their default of 0 from
  // this clear, so it has to come before the groups.
  std::memset(static_cast<void*>(&state.tracked), 0, sizeof(state.tracked));
  state.vertex_program_enabled = 0;
  state.fragment_program_enabled = 0;
  std::memset(static_cast<void*>(state.attrib_stack), 0, sizeof(state.attrib_stack));
  // Any pushed attributes are dropped, so a pop matching an earlier push finds an empty stack.
  state.attrib_stack_depth = 0;
  ResetPointGroup(state);
  SetLineWidthCore(state, *kGlStateOne);
  ResetPolygonGroup(state);
  ResetLightingGroup(state);
  ResetFogGroup(state);
  ResetDepthGroup(state);
  // Set separately because ResetDepthGroup covers clear_depth but not the stencil clear value.
  SetClearStencilCore(state, 0);
  ResetViewportGroup(state, width, height);
  ResetTransformGroup(state);
  ResetColorGroup(state);
  ResetScissorGroup(state, width, height);
  // Has to stay last: the setters used above mark their groups as changed, and clearing earlier
  // would leave the defaults recorded as changes since the last push.
  state.changed_groups = 0u;
}

}  // namespace korvend::render
