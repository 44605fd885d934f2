#pragma once
// Culling, winding, polygon mode and polygon offset. Each setter marks
// GL_POLYGON_BIT and sends the device state it changes at once.

#include "game/render/gl/gl_render_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlCw = 0x0900;
constexpr uint32_t kGlCcw = 0x0901;
constexpr uint32_t kGlPoint = 0x1B00;
constexpr uint32_t kGlLine = 0x1B01;
constexpr uint32_t kGlFill = 0x1B02;
// Device fill modes.
constexpr uint32_t kD3DFillSolid = 0;
constexpr uint32_t kD3DFillPoint = 1;
constexpr uint32_t kD3DFillWireframe = 0x25;

// The device cull mode 0..6: bit 2 when the front face is not GL_CCW, bit 0
// culls front faces (GL_FRONT), bit 1 back faces (GL_BACK); any other cull
// face, GL_FRONT_AND_BACK included, culls nothing.
uint32_t ComputeCullMode(uint32_t front_face, uint32_t cull_face, uint32_t enabled);

void SetCullFaceCore(GlRenderState& state, uint32_t mode);
void SetFrontFaceCore(GlRenderState& state, uint32_t mode);
// The face chooses which fields store the mode; the device fill mode follows
// the last mode given, for both faces.
void SetPolygonModeCore(GlRenderState& state, uint32_t face, uint32_t mode);
// The device biases change only while GL_POLYGON_OFFSET_FILL is on.
void SetPolygonOffsetCore(GlRenderState& state, float factor, float units);

void glCullFace(uint32_t mode);
void glFrontFace(uint32_t mode);
void glPolygonMode(uint32_t face, uint32_t mode);
void glPolygonOffset(float factor, float units);

}  // namespace korvend::render
