#pragma once
// Who may make GL calls. The backend's context is current on one thread at a
// time: it follows the device's owner (taken at an acquire, given up at a
// release), and a device in locked mode (behaviour flag 0x4 clear) is drawn
// with only by the thread that owns it. A call that may not draw makes no GL
// call and is logged once per thread.

#include "platform/d3d/device.h"
#include "platform/d3d/opengl/gl_backend_state.h"

#include <cstdint>

namespace korvend::d3d::opengl {

// True when the calling thread may draw for `device` (`call` names the
// backend call for the log): then the context is current here and the
// resource calls queued so far are taken.
bool EnterDevice(GlBackendState& state, const D3DDevice& device, const char* call);

// The same for work not tied to a device (read-backs, tear-down): only the
// context must be current here.
bool EnterContext(GlBackendState& state, const char* call);

// The calling thread took `device`: the context becomes current here.
void FollowOwnerIn(GlBackendState& state, uint32_t device);
// The calling thread gave `device` up: the context is released from it.
void FollowOwnerOut(GlBackendState& state, uint32_t device);

}  // namespace korvend::d3d::opengl
