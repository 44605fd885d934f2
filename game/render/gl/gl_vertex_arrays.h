#pragma once
// Client vertex arrays: the pointer and enable calls, the client active
// texture unit, the constant-vector buffer and the choice of an array
// buffer's prebuilt declaration. An array whose data lies in a bound array
// buffer is bound to its stream at once; arrays in game memory are copied
// into the vertex ring by the draw.

#include "game/render/gl/gl_vertex_array_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlByte = 0x1400;
constexpr uint32_t kGlUnsignedByte = 0x1401;
constexpr uint32_t kGlShort = 0x1402;
constexpr uint32_t kGlFloat = 0x1406;
constexpr uint32_t kGlHalfFloat = 0x140B;
constexpr uint32_t kGlFixed = 0x140C;
// A four-byte type of this API's own.
constexpr uint32_t kGlPackedType = 0x6020;

constexpr uint32_t kGlVertexArray = 0x8074;
constexpr uint32_t kGlNormalArray = 0x8075;
constexpr uint32_t kGlColorArray = 0x8076;
constexpr uint32_t kGlTextureCoordArray = 0x8078;
constexpr uint32_t kGlPrimitiveRestartNv = 0x8558;

// Bytes of one component of `type`, or 0 for a type arrays do not take.
uint32_t ArrayElementSize(uint32_t type);

// Stores the slot's effective stride, size, type and pointer (not its enabled
// byte). With an array buffer bound, a packed array binds stream = slot to
// the buffer at offset 0; an interleaved one binds only slots 0 and 1, the
// buffer's declaration describing the rest. An unknown type changes nothing.
void SetArrayPointerCore(GlVertexArrayState& block, int32_t size, uint32_t type, uint32_t stride, uint32_t pointer,
                         uint32_t slot);
void ClientStateCore(GlVertexArrayState& block, uint32_t capability, uint8_t value);
// GL_TEXTURE0 + unit; a unit outside 0..7 is ignored, since texture
// coordinates have only the slots 8..15.
void SetClientActiveTextureCore(GlVertexArrayState& block, uint32_t texture);
// Creates the twelve constant vectors (n, n, n, n) into `constant_vectors`.
void InitVertexArrayState(GlVertexArrayState& block);
// 0: no declaration current. Else, with an array buffer bound, makes current
// the buffer's declaration that routes its coordinate sets as slots 8..10
// point at them (the extra declaration when slot 1 is on or no routing one
// fits); a declaration that was not built leaves the current one.
void SelectBufferDeclaration(GlVertexArrayState& block, uint8_t enable);

void glVertexPointer(int32_t size, uint32_t type, uint32_t stride, uint32_t pointer);
void glNormalPointer(uint32_t type, uint32_t stride, uint32_t pointer);
void glColorPointer(int32_t size, uint32_t type, uint32_t stride, uint32_t pointer);
void glTexCoordPointer(int32_t size, uint32_t type, uint32_t stride, uint32_t pointer);
// `normalized` is not used; indices past the 16 slots change nothing.
void glVertexAttribPointerARB(uint32_t index, int32_t size, uint32_t type, uint8_t normalized, uint32_t stride,
                              uint32_t pointer);
void glEnableClientState(uint32_t capability);
void glDisableClientState(uint32_t capability);
void glEnableVertexAttribArrayARB(uint32_t index);
void glDisableVertexAttribArrayARB(uint32_t index);
// No lock frame: nothing reaches the device.
void glClientActiveTexture(uint32_t texture);
// Also known as SetArrayBufferMode and ApplyClientArrayState.
void glSelectBufferDeclaration(uint8_t enable);

}  // namespace korvend::render
