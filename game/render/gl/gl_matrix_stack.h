#pragma once
// The GL matrix stacks: modelview, projection, one texture stack per texture
// unit and eight program-matrix stacks, with the fixed-function matrix calls
// on the current one. Matrices are column-major (translation at 12..14).
// The calls only change matrices and raise the stack's changed flags; the
// state flush copies changed matrices into shader constants later. None
// takes the GPU lock: they run on the rendering thread and touch only the
// matrix group of the device block.

#include "game/render/gl/gl_device_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlModelview = 0x1700;
constexpr uint32_t kGlProjection = 0x1701;
constexpr uint32_t kGlTexture = 0x1702;
constexpr uint32_t kGlMatrix0Arb = 0x88C0;  // .. 0x88C7

constexpr uint32_t kModelviewCapacity = 32;
constexpr uint32_t kProjectionCapacity = 32;
constexpr uint32_t kTextureMatrixCapacity = 10;
constexpr uint32_t kProgramMatrixCapacity = 4;
constexpr uint32_t kGlMatrixBytes = 64;

// Set-up, after the device block was zeroed: the stacks in table order,
// then mode GL_MODELVIEW on the modelview stack. Per stack: storage from the
// graphics allocation hook, every entry the identity, depth and changed flags
// 0. A failed allocation ends the program with a message, since every matrix
// call writes through that storage.
void InitGlMatrixStack(GlMatrixStack& stack, uint32_t capacity);
void InitGlMatrixStacks(GlDeviceState& state);

// A mode outside the table is ignored; GL_TEXTURE takes the stack of the
// texture unit active at the time of the call.
void glMatrixMode(uint32_t mode);
void glPushMatrix();
void glPopMatrix();
void glLoadIdentity();
// A null matrix is ignored by each of these.
void glLoadMatrixf(GuestPtr<const be_f32> m);
void glMultMatrixf(GuestPtr<const be_f32> m);
void glLoadTransposeMatrixf(GuestPtr<const be_f32> m);
void glMultTransposeMatrixf(GuestPtr<const be_f32> m);
// glLoadMatrixf of the transpose of a row-major matrix held on the host
// side, written straight into the current matrix: the same words without a
// staging copy. m lies outside the GL matrix stacks.
void LoadTransposedMatrix(const be_f32* m);
void glScalef(float x, float y, float z);
void glTranslatef(float x, float y, float z);

// The stack the calls act on, and its current matrix.
GlMatrixStack& CurrentMatrixStack();
be_f32* CurrentMatrix();
// The modelview stack's top as stored (column-major), whatever the mode.
const be_f32* ModelviewMatrix();

}  // namespace korvend::render
