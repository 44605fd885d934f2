/*
 * Gates backend calls by thread. EnterDevice first compares the device's owner with the calling
 * thread when the device is in locked mode, then takes the GL context; EnterContext goes straight
 * to the context. Success also drains the queued resource events, so the caller works on current
 * resources. FollowOwnerIn and FollowOwnerOut move the context along with ownership and leave that
 * queue alone.
 */
#include "platform/d3d/opengl/gl_device_entry.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/opengl/gl_resource_events.h"
#include "platform/d3d/thread_ownership.h"
#include "platform/runtime/logging.h"

namespace korvend::d3d::opengl {
namespace {

uint32_t HandleOf(const D3DDevice& device) { return GuestPtrTo(&device).address(); }

bool InLockedMode(const D3DDevice& device) { return (device.behaviour_flags.get() & kBehaviourNoThreadOwnership) == 0; }

// True the first time this thread is refused, so a thread that keeps calling
// does not flood the log.
bool FirstRefusal(GlBackendState& state, uint32_t thread) {
  // One set serves both refusal reasons and all devices, so a thread refused for ownership is not
  // logged again when the context is refused. The mutex is needed because refused threads arrive
  // here without holding the context.
  std::lock_guard lock(state.refusal_mutex);
  return state.refused_threads.insert(thread).second;
}

bool TakeContext(GlBackendState& state, const char* call, uint32_t device) {
  if (state.context.MakeCurrent()) {
    // Runs after MakeCurrent has succeeded, so the events are taken on the thread that holds the
    // context.
    TakeResourceEvents(state);
    return true;
  }
  uint32_t self = CurrentOwnershipToken();
  if (FirstRefusal(state, self)) {
    VELA_LOG("d3d", spdlog::level::warn,
             "GL backend: {} for device 0x{:08X} refused on thread {}: the GL context is current on another thread",
             call, device, self);
  }
  return false;
}

}  // namespace

bool EnterDevice(GlBackendState& state, const D3DDevice& device, const char* call) {
  if (InLockedMode(device)) {
    uint32_t self = CurrentOwnershipToken();
    uint32_t owner = device.owner_thread.get();
    // Checked before the context is touched, so a thread that is not the owner cannot pull the
    // context over to itself.
    if (owner != self) {
      if (FirstRefusal(state, self)) {
        VELA_LOG("d3d", spdlog::level::warn,
                 "GL backend: {} for device 0x{:08X} refused on thread {}: in locked mode the device is owned by "
                 "thread {}",
                 call, HandleOf(device), self, owner);
      }
      return false;
    }
  }
  return TakeContext(state, call, HandleOf(device));
}

bool EnterContext(GlBackendState& state, const char* call) { return TakeContext(state, call, 0); }

void FollowOwnerIn(GlBackendState& state, uint32_t device) {
  if (state.context.MakeCurrent()) return;
  uint32_t self = CurrentOwnershipToken();
  if (FirstRefusal(state, self)) {
    VELA_LOG("d3d", spdlog::level::warn,
             "GL backend: thread {} owns device 0x{:08X} but the GL context is current on another thread", self,
             device);
  }
}

void FollowOwnerOut(GlBackendState& state, uint32_t /*device*/) { state.context.ReleaseCurrent(); }

}  // namespace korvend::d3d::opengl
