#pragma once
// The device's render-state codes as GL state.

#include "platform/d3d/backend_types.h"
#include "platform/d3d/opengl/gl_includes.h"

#include <cstdint>

namespace korvend::d3d::opengl {

// Compare values 0..7: NEVER, LESS, EQUAL, LEQUAL, GREATER, NOTEQUAL, GEQUAL, ALWAYS.
GLenum CompareFunc(uint32_t value);
GLenum BlendFactor(uint32_t code);
GLenum BlendOperation(uint32_t code);
// The primitive GL draws for a primitive type (quad lists draw as triangles);
// 0 for an unknown type.
GLenum PrimitiveMode(uint32_t primitive);

// Blend control word: colour source factor bits 0-4, operation 5-7,
// destination factor 8-12; alpha the same from bit 16. ONE, ZERO, ADD for
// both is blending off.
void ApplyBlendControl(uint32_t control);
void ApplyBlendColor(uint32_t argb);
// Cull mode: bit 0 culls front faces, bit 1 back faces, bit 2 makes the
// clockwise faces the front ones.
void ApplyCullMode(uint32_t mode);
// 0 solid, 1 points, 0x25 wireframe.
void ApplyFillMode(uint32_t mode);
void ApplyDepthBias(float slope_factor, float units);
void ApplyViewport(const D3DViewport& viewport);
void ApplyScissor(bool enable, const D3DRect& rect);

}  // namespace korvend::d3d::opengl
