#pragma once
// Textures: a GL texture per texture header (runtime texture or bare header),
// made at first use and made again when the header describes other texels.
// Texels are uploaded after a creation or unlock, and again when the guest
// memory changed since the upload: checked at most once per texture per
// frame, since the title writes through cached level addresses without
// telling anyone. A write watch over the texels (guest_write_watch.h) tells
// whether anything wrote them since they were last hashed; only then are they
// hashed again, so texels the GPU made or nobody touches are not read.

#include "platform/d3d/opengl/gl_backend_state.h"

#include <cstdint>

namespace korvend::d3d::opengl {

// The GL texture for `texture` with current texels; 0 (logged once) when the
// header cannot be shown or its texels lie outside committed memory.
GLuint PrepareTexture(GlBackendState& state, uint32_t texture);

// The texture's entry, made (without texels) when needed; null for a header
// that cannot be shown. For writing into the texture on the GPU.
GlTextureEntry* TextureForWriting(GlBackendState& state, uint32_t texture);

// After the GPU wrote the texture: its GL copy is now newer than the guest
// memory, so the next check records the hash instead of uploading.
void MarkWrittenByGpu(GlTextureEntry& entry);

// Unlocked: uploaded again at the next use, or after a read-only lock
// uploaded only when the guest bytes changed.
void MarkTextureStale(GlBackendState& state, uint32_t texture);

// Locked read-only: when the GPU wrote the texture since its texels last
// came from guest memory, every level and face is written back there in the
// texture's guest format and byte order.
void WriteBackTexture(GlBackendState& state, uint32_t texture);
void DeleteTexture(GlBackendState& state, uint32_t texture);

// Samplers: the eleven sampler states on each unit's GL sampler object.
void CreateSamplers(GlBackendState& state);
void ApplySamplerFilters(GlSamplerUnit& unit);
GLint AddressMode(uint32_t code);
// Sets a parameter of the unit's sampler object unless it holds the value.
void SendSamplerParameter(GlSamplerUnit& unit, SamplerParameter which, GLenum name, GLint value);
void SendSamplerParameter(GlSamplerUnit& unit, SamplerParameter which, GLenum name, float value);

}  // namespace korvend::d3d::opengl
