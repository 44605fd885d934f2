/*
 * Puts saved attribute values back by calling the same setters that GL entry points use, so
 * tracked fields, changed-group marks and device state move together. The lighting group goes
 * through two local helpers, one per light and one per material face; the other groups call their
 * setters directly. Setters that take a parameter name want a pointer to big-endian words, which
 * the Words overloads supply without converting anything. Some switches belong to two groups, for
 * example the depth test to both the enable and the depth group, and are then simply issued twice
 * with the same saved value.
 */
#include "game/render/gl/gl_attrib_restore.h"

#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_primitive_state.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_viewport_state.h"

namespace korvend::render {
namespace {

// Passes floats on as their raw bit patterns: the setter gets the same storage seen as 32-bit
// words, so no value is rounded or byte-swapped on the way. The other overload gives the address
// of a single integer word, such as a fog mode, so both kinds fit one parameter type.
const be_u32* Words(const be_f32* values) { return reinterpret_cast<const be_u32*>(values); }
const be_u32* Words(const be_u32& value) { return &value; }

// Re-issues one light's parameters, addressed as GL_LIGHT0 + n. Colours, attenuation and spot
// exponent are stored as GL takes them and can go through the setter in either form. Position,
// spot direction and cut-off can't, because SetLightCore converts them on the way in.
void RestoreLight(GlRenderState& state, uint32_t n, const GlLightRecord& saved, LightRestore form) {
  uint32_t light = kGlLight0 + n;
  SetLightCore(state, light, kGlAmbient, Words(saved.ambient));
  SetLightCore(state, light, kGlDiffuse, Words(saved.diffuse));
  SetLightCore(state, light, kGlSpecular, Words(saved.specular));
  SetLightCore(state, light, kGlConstantAttenuation, Words(&saved.constant_attenuation));
  SetLightCore(state, light, kGlLinearAttenuation, Words(&saved.linear_attenuation));
  SetLightCore(state, light, kGlQuadraticAttenuation, Words(&saved.quadratic_attenuation));
  SetLightCore(state, light, kGlSpotExponent, Words(&saved.spot_exponent));
  // The saved values are still as a caller would give them, so the setter has to convert them.
  // Using this branch for values already in eye space would transform them a second time, and
  // would take the cosine of a cosine.
  if (form == LightRestore::kConvert) {
    SetLightCore(state, light, kGlPosition, Words(saved.position));
    SetLightCore(state, light, kGlSpotDirection, Words(saved.spot_direction));
    SetLightCore(state, light, kGlSpotCutoff, Words(&saved.spot_cutoff_cos));
    return;
  }
  // Already in eye space and cosine form: copied back, marked as SetLightCore
  // marks them (the calls above already did).
  GlLightRecord& record = state.tracked.lighting.lights[n];
  for (int i = 0; i < 4; ++i) record.position[i] = saved.position[i];
  for (int i = 0; i < 3; ++i) record.spot_direction[i] = saved.spot_direction[i];
  record.spot_cutoff_cos = saved.spot_cutoff_cos;
}

// Writes one face only. Front and back are kept as separate materials and may differ, so the
// lighting group calls this once for each rather than once for both.
void RestoreMaterial(GlRenderState& state, uint32_t face, const GlMaterial& saved) {
  SetMaterialCore(state, face, kGlAmbient, Words(saved.ambient));
  SetMaterialCore(state, face, kGlDiffuse, Words(saved.diffuse));
  SetMaterialCore(state, face, kGlSpecular, Words(saved.specular));
  SetMaterialCore(state, face, kGlEmission, Words(saved.emission));
  SetMaterialCore(state, face, kGlShininess, Words(saved.shininess));
}

}  // namespace

// The switches here are the same ones that CopyEnables stores in a stack entry. A switch added to
// this list must be added there too, or a pop of the enable group alone would issue whatever bytes
// the entry happened to hold.
void RestoreEnableGroup(GlRenderState& state, const GlTrackedRenderState& saved) {
  SetCapabilityCore(state, kGlAlphaTest, saved.alpha_test_enabled);
  SetCapabilityCore(state, kGlBlend, saved.blend_enabled);
  SetCapabilityCore(state, kGlDither, saved.dither_enabled);
  SetCapabilityCore(state, kGlColorLogicOp, saved.color_logic_op_enabled);
  SetCapabilityCore(state, kGlDepthTest, saved.depth_test_enabled);
  SetCapabilityCore(state, kGlCullFace, saved.cull_face_enabled);
  SetCapabilityCore(state, kGlPolygonOffsetFill, saved.polygon_offset_fill_enabled);
  for (uint32_t n = 0; n < kGlLightCount; ++n) {
    SetCapabilityCore(state, kGlLight0 + n, saved.lighting.lights[n].enabled);
  }
  SetCapabilityCore(state, kGlLighting, saved.lighting.lighting_enabled);
  SetCapabilityCore(state, kGlColorMaterial, saved.lighting.color_material_enabled);
  SetCapabilityCore(state, kGlPointSprite, saved.point_sprite_enabled);
  SetCapabilityCore(state, kGlScissorTest, saved.scissor_test_enabled);
  SetCapabilityCore(state, kGlNormalize, saved.normalize_enabled);
  SetCapabilityCore(state, kGlFog, saved.fog.enabled);
}

// The two sprite parameters at the end are integer words and the others are floats; the Words
// overload chosen by the field's type keeps both as raw bits.
void RestorePointGroup(GlRenderState& state, const GlTrackedRenderState& saved) {
  SetCapabilityCore(state, kGlPointSprite, saved.point_sprite_enabled);
  SetPointSizeCore(state, saved.point_size);
  SetPointParameterCore(state, kGlPointDistanceAttenuation, Words(saved.point_distance_attenuation));
  SetPointParameterCore(state, kGlPointSizeMin, Words(&saved.point_size_min));
  SetPointParameterCore(state, kGlPointSizeMax, Words(&saved.point_size_max));
  SetPointParameterCore(state, kGlPointFadeThresholdSize, Words(&saved.point_fade_threshold));
  SetPointParameterCore(state, kGlPointSpriteRMode, Words(saved.point_sprite_r_mode));
  SetPointParameterCore(state, kGlPointSpriteCoordOrigin, Words(saved.point_sprite_coord_origin));
}

// The front and back modes are tracked in two fields, so each face gets its own call; one call for
// both faces would lose a saved pair such as filled fronts with line backs.
void RestorePolygonGroup(GlRenderState& state, const GlTrackedRenderState& saved) {
  SetCapabilityCore(state, kGlCullFace, saved.cull_face_enabled);
  SetCapabilityCore(state, kGlPolygonOffsetFill, saved.polygon_offset_fill_enabled);
  SetFrontFaceCore(state, saved.front_face);
  SetCullFaceCore(state, saved.cull_face_mode);
  SetPolygonModeCore(state, kGlFront, saved.polygon_mode_front);
  SetPolygonModeCore(state, kGlBack, saved.polygon_mode_back);
  SetPolygonOffsetCore(state, saved.polygon_offset_factor, saved.polygon_offset_units);
}

// The form applies only to the lights' position, spot direction and cut-off. A pop passes
// kStoredForm because its entry is a byte copy of converted values.
void RestoreLightingGroup(GlRenderState& state, const GlTrackedRenderState& saved, LightRestore form) {
  const GlLightingState& lighting = saved.lighting;
  for (uint32_t n = 0; n < kGlLightCount; ++n) {
    SetCapabilityCore(state, kGlLight0 + n, lighting.lights[n].enabled);
    RestoreLight(state, n, lighting.lights[n], form);
  }
  SetCapabilityCore(state, kGlLighting, lighting.lighting_enabled);
  SetCapabilityCore(state, kGlColorMaterial, lighting.color_material_enabled);
  SetShadeModelCore(state, lighting.shade_model);
  SetLightModelCore(state, kGlLightModelAmbient, Words(lighting.light_model_ambient));
  RestoreMaterial(state, kGlFront, lighting.front_material);
  RestoreMaterial(state, kGlBack, lighting.back_material);
}

// Mode is an integer word, while density, start, end and colour are floats handed over as bits.
// The index bypasses the setter, so a change to how SetFogCore stores it has to be matched here.
void RestoreFogGroup(GlRenderState& state, const GlTrackedRenderState& saved) {
  const GlFogState& fog = saved.fog;
  SetCapabilityCore(state, kGlFog, fog.enabled);
  SetFogCore(state, kGlFogMode, Words(fog.mode));
  SetFogCore(state, kGlFogDensity, Words(&fog.density));
  SetFogCore(state, kGlFogStart, Words(&fog.start));
  SetFogCore(state, kGlFogEnd, Words(&fog.end));
  // Stored as a float already; SetFogCore would read it as an integer.
  state.tracked.fog.index = fog.index;
  SetFogCore(state, kGlFogColor, Words(fog.color));
}

void RestoreDepthGroup(GlRenderState& state, const GlTrackedRenderState& saved) {
  SetCapabilityCore(state, kGlDepthTest, saved.depth_test_enabled);
  SetClearDepthCore(state, saved.clear_depth);
  SetDepthFuncCore(state, saved.depth_func);
  SetDepthMaskCore(state, saved.depth_write_enabled);
}

void RestoreViewportGroup(GlRenderState& state, const GlTrackedRenderState& saved) {
  SetDepthRangeCore(state, saved.depth_range_near, saved.depth_range_far, 0);
  SetViewportCore(state, saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
}

void RestoreColorGroup(GlRenderState& state, const GlTrackedRenderState& saved) {
  SetCapabilityCore(state, kGlAlphaTest, saved.alpha_test_enabled);
  SetCapabilityCore(state, kGlDither, saved.dither_enabled);
  SetCapabilityCore(state, kGlColorLogicOp, saved.color_logic_op_enabled);
  SetClearColorCore(state, saved.clear_color[0], saved.clear_color[1], saved.clear_color[2], saved.clear_color[3]);
  SetColorMaskCore(state, saved.color_mask[0], saved.color_mask[1], saved.color_mask[2], saved.color_mask[3]);
  SetLogicOpCore(state, saved.logic_op);
  SetAlphaFuncCore(state, saved.alpha_func, saved.alpha_ref);
  // The blend switch goes before the factors and equations because their setters send
  // blend_control only while blend_enabled is set. When a pop turns blending back on, they then
  // reach the device as they are restored. With a saved value of off they only update the tracked
  // word.
  SetCapabilityCore(state, kGlBlend, saved.blend_enabled);
  SetBlendColorCore(state, saved.blend_color[0], saved.blend_color[1], saved.blend_color[2], saved.blend_color[3]);
  // The packed blend_control is rebuilt instead of being taken from the saved fields: this call
  // rewrites the four factor fields and the next one the two operation fields, which together
  // cover all 32 bits.
  SetBlendFuncCore(state, saved.blend_src_rgb, saved.blend_dst_rgb, saved.blend_src_alpha, saved.blend_dst_alpha);
  SetBlendEquationCore(state, saved.blend_equation_rgb, saved.blend_equation_alpha);
}

void RestoreScissorGroup(GlRenderState& state, const GlTrackedRenderState& saved) {
  SetCapabilityCore(state, kGlScissorTest, saved.scissor_test_enabled);
  SetScissorCore(state, saved.scissor_box[0], saved.scissor_box[1], saved.scissor_box[2], saved.scissor_box[3]);
}

}  // namespace korvend::render
