#pragma once
// The copy of a resolve, run at once or deferred. A depth resolve is
// deferred until something reads the texture (a draw sampling it, a
// read-back, a read lock, a later resolve into it) or writes the depth
// surface: most frames copy their depth and never look at it. When the write
// that comes is a clear of the whole surface and the copy took the whole
// surface into the whole of a one-level texture of the same size and format,
// nothing is copied: the texture takes the surface's GL storage, which holds
// what the copy would have written, and the surface the texture's, which the
// clear overwrites. Colour resolves copy at once: front buffers reach the
// window on another thread with no call here in between.

#include "platform/d3d/opengl/gl_backend_state.h"

namespace korvend::d3d::opengl {

// Copies now, marks the texture GPU-written and fences it for the sink.
void RunResolveCopy(GlBackendState& state, const GlResolveCopy& copy);

// Keeps the copy until the texture is read or the surface written. An
// earlier deferred copy into the same texture is run first.
void DeferResolveCopy(GlBackendState& state, const GlResolveCopy& copy);

// Before the texture is read or written by anything but the deferred copy.
void SettleTexture(GlBackendState& state, uint32_t texture);

// The texture's GL storage goes (deleted or made again): its deferred copy
// with it.
void DropDeferredCopy(GlBackendState& state, uint32_t texture);

// Before the surface is written; `whole_cleared` when the write clears all of
// its storage and every plane it has.
void SettleSurface(GlBackendState& state, GlSurfaceEntry* surface, bool whole_cleared);

// Runs every deferred copy (before the surfaces go).
void SettleAllCopies(GlBackendState& state);

}  // namespace korvend::d3d::opengl
