#include "game/render/gl/gl_lighting.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/image_constants_gl.h"

#include <bit>
#include <cmath>

namespace korvend::render {
namespace {

float FloatWord(const be_u32& word) { return std::bit_cast<float>(word.get()); }

void CopyFloats(be_f32* to, const be_u32* from, int count) {
  for (int i = 0; i < count; ++i) to[i] = FloatWord(from[i]);
}

const be_f32* ModelviewTop() {
  return GuestRecord<const be_f32>(DeviceState().matrix_stacks[kGlModelviewStack].top);
}

// Sums run left to right with one rounding each; the translation is added
// once, whatever w is.
void StoreEyePosition(GlLightRecord& light, const be_u32* params) {
  CopyFloats(light.position, params, 4);
  float w = light.position[3];
  if (w == float{*kLightingBase}) return;
  const be_f32* m = ModelviewTop();
  float x = light.position[0], y = light.position[1], z = light.position[2];
  light.position[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
  light.position[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
  light.position[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
}

void StoreEyeDirection(GlLightRecord& light, const be_u32* params) {
  const be_f32* m = ModelviewTop();
  float x = FloatWord(params[0]), y = FloatWord(params[1]), z = FloatWord(params[2]);
  light.spot_direction[0] = m[0] * x + m[4] * y + m[8] * z;
  light.spot_direction[1] = m[1] * x + m[5] * y + m[9] * z;
  light.spot_direction[2] = m[2] * x + m[6] * y + m[10] * z;
}

void StoreLightParameter(GlLightRecord& light, uint32_t name, const be_u32* params) {
  switch (name) {
    case kGlAmbient: CopyFloats(light.ambient, params, 4); break;
    case kGlDiffuse: CopyFloats(light.diffuse, params, 4); break;
    case kGlSpecular: CopyFloats(light.specular, params, 4); break;
    case kGlPosition: StoreEyePosition(light, params); break;
    case kGlSpotDirection: StoreEyeDirection(light, params); break;
    case kGlSpotExponent: light.spot_exponent = FloatWord(params[0]); break;
    case kGlSpotCutoff: {
      float radians = FloatWord(params[0]) * float{*kSpotCutoffDegreesToRadians};
      light.spot_cutoff_cos = static_cast<float>(std::cos(static_cast<double>(radians)));
      break;
    }
    case kGlConstantAttenuation: light.constant_attenuation = FloatWord(params[0]); break;
    case kGlLinearAttenuation: light.linear_attenuation = FloatWord(params[0]); break;
    case kGlQuadraticAttenuation: light.quadratic_attenuation = FloatWord(params[0]); break;
    default: break;
  }
}

void StoreMaterialParameter(GlMaterial& material, uint32_t name, const be_u32* params) {
  switch (name) {
    case kGlAmbient: CopyFloats(material.ambient, params, 4); break;
    case kGlDiffuse: CopyFloats(material.diffuse, params, 4); break;
    case kGlSpecular: CopyFloats(material.specular, params, 4); break;
    case kGlEmission: CopyFloats(material.emission, params, 4); break;
    case kGlShininess:
      for (be_f32& slot : material.shininess) slot = FloatWord(params[0]);
      break;
    default: break;
  }
}

// Signed range, so start above end gives a negative scale.
void RecomputeFogScale(GlFogState& fog) {
  float range = fog.end - fog.start;
  float base = *kLightingBase;
  float length = range < base ? -range : range;
  if (length < float{*kFogRangeEpsilon}) {
    fog.scale = base;
  } else {
    fog.scale = static_cast<float>(static_cast<double>(float{*kFogScaleNumerator}) / static_cast<double>(range));
  }
}

void StoreFogParameter(GlFogState& fog, uint32_t name, const be_u32* params) {
  switch (name) {
    case kGlFogIndex: fog.index = static_cast<float>(static_cast<int32_t>(params[0].get())); break;
    case kGlFogDensity: fog.density = FloatWord(params[0]); break;
    case kGlFogStart:
      fog.start = FloatWord(params[0]);
      RecomputeFogScale(fog);
      break;
    case kGlFogEnd:
      fog.end = FloatWord(params[0]);
      RecomputeFogScale(fog);
      break;
    case kGlFogMode: fog.mode = params[0].get(); break;
    case kGlFogColor: CopyFloats(fog.color, params, 4); break;
    default: break;
  }
}

void MarkMaterialChanged(GlRenderState& state) {
  state.changed_groups |= kGlLightingBit;
  ProgramState().upload.material = 1;
}

void MarkFogChanged(GlRenderState& state) {
  state.changed_groups |= kGlFogBit;
  ProgramState().upload.fog_a = 1;
  ProgramState().upload.fog_b = 1;
}

bool IsFourWordMaterialName(uint32_t name) {
  return name == kGlAmbient || name == kGlDiffuse || name == kGlSpecular || name == kGlEmission;
}

const be_u32* Words(GuestPtr<const be_f32> params) { return reinterpret_cast<const be_u32*>(params.get()); }

}  // namespace

void SetLightCore(GlRenderState& state, uint32_t light, uint32_t name, const be_u32* params) {
  uint32_t n = light - kGlLight0;
  if (n >= kGlLightCount || params == nullptr) return;
  state.changed_groups |= kGlLightingBit;
  StoreLightParameter(state.tracked.lighting.lights[n], name, params);
  ProgramState().upload.light_a[n] = 1;
  ProgramState().upload.light_b[n] = 1;
}

void SetMaterialCore(GlRenderState& state, uint32_t face, uint32_t name, const be_u32* params) {
  if (params == nullptr) return;
  MarkMaterialChanged(state);
  if (face == kGlFront || face == kGlFrontAndBack) StoreMaterialParameter(state.tracked.lighting.front_material, name, params);
  if (face == kGlBack || face == kGlFrontAndBack) StoreMaterialParameter(state.tracked.lighting.back_material, name, params);
}

void SetFogCore(GlRenderState& state, uint32_t name, const be_u32* params) {
  if (params == nullptr) return;
  MarkFogChanged(state);
  StoreFogParameter(state.tracked.fog, name, params);
}

void SetLightModelCore(GlRenderState& state, uint32_t name, const be_u32* params) {
  if (params == nullptr) return;
  state.changed_groups |= kGlLightingBit;
  if (name == kGlLightModelAmbient) CopyFloats(state.tracked.lighting.light_model_ambient, params, 4);
}

void glLightfv(uint32_t light, uint32_t name, GuestPtr<const be_f32> params) {
  SetLightCore(RenderState(), light, name, Words(params));
}

void glMaterialfv(uint32_t face, uint32_t name, GuestPtr<const be_f32> params) {
  SetMaterialCore(RenderState(), face, name, Words(params));
}

void glMaterialf(uint32_t face, uint32_t name, float value) {
  if (IsFourWordMaterialName(name)) {
    MarkMaterialChanged(RenderState());
    return;
  }
  be_u32 word = std::bit_cast<uint32_t>(value);
  SetMaterialCore(RenderState(), face, name, &word);
}

void glFogf(uint32_t name, float value) {
  if (name == kGlFogColor) {
    MarkFogChanged(RenderState());
    return;
  }
  be_u32 word = std::bit_cast<uint32_t>(value);
  SetFogCore(RenderState(), name, &word);
}

void glFogi(uint32_t name, int32_t value) {
  if (name == kGlFogColor) {
    MarkFogChanged(RenderState());
    return;
  }
  be_u32 word = static_cast<uint32_t>(value);
  SetFogCore(RenderState(), name, &word);
}

}  // namespace korvend::render
