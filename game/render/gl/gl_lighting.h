#pragma once
// Fixed-function lights, light model, materials and fog. The setters only
// store values and mark them changed: in the upload flags the constant
// uploads read, and in the changed-group word the attribute stack reads.
// Nothing here reaches the device, so no entry takes the GPU lock.
//
// Parameter words are read by name: a float, an integer or four floats.
// A null parameter pointer is ignored.

#include "game/render/gl/gl_render_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlLight0 = 0x4000;
constexpr uint32_t kGlAmbient = 0x1200;
constexpr uint32_t kGlDiffuse = 0x1201;
constexpr uint32_t kGlSpecular = 0x1202;
constexpr uint32_t kGlPosition = 0x1203;
constexpr uint32_t kGlSpotDirection = 0x1204;
constexpr uint32_t kGlSpotExponent = 0x1205;
constexpr uint32_t kGlSpotCutoff = 0x1206;
constexpr uint32_t kGlConstantAttenuation = 0x1207;
constexpr uint32_t kGlLinearAttenuation = 0x1208;
constexpr uint32_t kGlQuadraticAttenuation = 0x1209;
constexpr uint32_t kGlEmission = 0x1600;
constexpr uint32_t kGlShininess = 0x1601;
constexpr uint32_t kGlAmbientAndDiffuse = 0x1602;
constexpr uint32_t kGlFront = 0x0404;
constexpr uint32_t kGlBack = 0x0405;
constexpr uint32_t kGlFrontAndBack = 0x0408;
constexpr uint32_t kGlLightModelAmbient = 0x0B53;
constexpr uint32_t kGlFogIndex = 0x0B61;
constexpr uint32_t kGlFogDensity = 0x0B62;
constexpr uint32_t kGlFogStart = 0x0B63;
constexpr uint32_t kGlFogEnd = 0x0B64;
constexpr uint32_t kGlFogMode = 0x0B65;
constexpr uint32_t kGlFogColor = 0x0B66;

// A light outside GL_LIGHT0..GL_LIGHT7 changes nothing at all. Positions
// (unless w is the lighting base, a directional light) and spot directions go
// to eye space through the modelview top of the time of the call; the
// cut-off is stored as its cosine.
void SetLightCore(GlRenderState& state, uint32_t light, uint32_t name, const be_u32* params);
// GL_FRONT, GL_BACK or GL_FRONT_AND_BACK; the material flag is set whatever
// the face and name.
void SetMaterialCore(GlRenderState& state, uint32_t face, uint32_t name, const be_u32* params);
// Start or end recomputes the fog scale; both fog flags are set whatever the
// name.
void SetFogCore(GlRenderState& state, uint32_t name, const be_u32* params);
// Only GL_LIGHT_MODEL_AMBIENT stores; no upload flag.
void SetLightModelCore(GlRenderState& state, uint32_t name, const be_u32* params);

void glLightfv(uint32_t light, uint32_t name, GuestPtr<const be_f32> params);
void glMaterialfv(uint32_t face, uint32_t name, GuestPtr<const be_f32> params);
// The single-value entries store nothing for a four-word name (there is only
// one word to read) but mark the change as for a name the core ignores.
void glMaterialf(uint32_t face, uint32_t name, float value);
void glFogf(uint32_t name, float value);
void glFogi(uint32_t name, int32_t value);

}  // namespace korvend::render
