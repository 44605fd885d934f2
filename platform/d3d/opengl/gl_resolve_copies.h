#pragma once
// The copy of a resolve, run at once or deferred until something reads the
// texture (a read lock, an unlock, a later resolve into it) or writes the
// surface: a depth copy always (most frames copy their depth and never look
// at it), a colour copy into a texture that draws have sampled and that was
// never presented (front buffers reach the window on the blank thread with no
// call here in between, so their copies run at once). Where the copy took
// the whole surface into the whole of a one-level texture of the same size
// and format, nothing need be copied: a draw or read-back samples the
// surface's storage while the surface is unchanged, and a clear of the whole
// surface makes the texture take the surface's storage, which holds what the
// copy would have written, and the surface the texture's, which the clear
// overwrites.

#include "platform/d3d/opengl/gl_backend_state.h"

namespace korvend::d3d::opengl {

// Copies now, marks the texture GPU-written and fences it for the sink.
void RunResolveCopy(GlBackendState& state, const GlResolveCopy& copy);

// Keeps the copy until the texture is read or the surface written. An
// earlier deferred copy into the same texture is run first.
void DeferResolveCopy(GlBackendState& state, const GlResolveCopy& copy);

// Before the texture is read or written by anything but the deferred copy.
void SettleTexture(GlBackendState& state, uint32_t texture);

// For sampling or reading back the texture: the surface's GL texture when it
// holds what the texture's deferred copy would write, in the texture's
// channel order; otherwise the copy runs. 0 when nothing is deferred.
GLuint ReadableDeferredSource(GlBackendState& state, uint32_t texture);

// Whether a resolve into the texture may wait (above).
bool MayDeferColorCopy(GlBackendState& state, uint32_t texture, const GlTextureEntry& entry);

// The texture's GL storage goes (deleted or made again): its deferred copy
// with it.
void DropDeferredCopy(GlBackendState& state, uint32_t texture);

// Before the surface is written; `whole_cleared` when the write clears all of
// its storage and every plane it has.
void SettleSurface(GlBackendState& state, GlSurfaceEntry* surface, bool whole_cleared);

// Runs every deferred copy (before the surfaces go).
void SettleAllCopies(GlBackendState& state);

}  // namespace korvend::d3d::opengl
