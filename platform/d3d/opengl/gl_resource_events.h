#pragma once
// Resource calls (creations, unlocks, releases, declarations) come on any
// thread, but GL objects are made and deleted only where the backend's
// context is current: the calls are queued and taken, in order, at the
// drawing thread's next call.

#include "platform/d3d/opengl/gl_backend_state.h"

namespace korvend::d3d::opengl {

// Any thread.
void QueueResourceEvent(GlBackendState& state, GlResourceEvent event);

// The drawing thread: applies what was queued since the last call.
void TakeResourceEvents(GlBackendState& state);

}  // namespace korvend::d3d::opengl
