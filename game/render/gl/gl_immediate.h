#pragma once
// Immediate mode and constant attributes. Between glBegin and glEnd each
// attribute call appends to its slot's immediate buffer; outside, an
// attribute whose array is disabled becomes a constant: a copy in the vertex
// ring bound to the slot's stream with stride 0.

#include "game/render/gl/gl_vertex_array_state.h"

#include <cstdint>

namespace korvend::render {

// Appends inside glBegin/glEnd (dropped once the slot's 6,144 floats are
// full); outside, binds the constant unless the slot's array is enabled or
// the ring is full. Slots past the 16 change nothing.
void EmitAttribute(GlVertexArrayState& block, uint32_t slot, const float* values, uint32_t count);

// No lock frame: records the mode (not checked) and empties the 16 buffers.
void glBegin(uint32_t mode);
void glVertex3f(float x, float y, float z);
void glNormal3f(float x, float y, float z);
void glColor4f(float red, float green, float blue, float alpha);
// Each byte times the image's byte-to-float scale.
void glColor4ub(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
void glColor4ubv(uint32_t bytes);
// Always texture unit 0.
void glTexCoord2f(float s, float t);
void glTexCoord2fv(uint32_t values);
// Targets outside GL_TEXTURE0..7 do nothing.
void glMultiTexCoord2f(uint32_t target, float s, float t);
void glMultiTexCoord2fv(uint32_t target, uint32_t values);
// 0..11 binds constant vector `value`; any other value is emitted as one
// float. Also known as SetVertexAttribConstant.
void glVertexAttrib1sARB(uint32_t index, int16_t value);

}  // namespace korvend::render
