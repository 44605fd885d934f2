/*
 * Hands resource notices from their callers to the GL side through a list guarded by a mutex. A
 * producer appends and raises an atomic flag; the consumer tests the flag, swaps the list out and
 * replays it, and each event becomes a delete, a stale mark or a stored declaration. Replay keeps
 * queue order, so a creation at a reused address clears the old object before later events touch
 * the new one.
 */
#include "platform/d3d/opengl/gl_resource_events.h"

#include "platform/d3d/opengl/gl_buffers.h"
#include "platform/d3d/opengl/gl_edram_surfaces.h"
#include "platform/d3d/opengl/gl_textures.h"
#include "platform/d3d/resource.h"

#include <utility>
#include <vector>

namespace korvend::d3d::opengl {
namespace {

void DestroyResource(GlBackendState& state, uint32_t kind, uint32_t resource) {
  switch (static_cast<ResourceKind>(kind)) {
    case ResourceKind::kVertexBuffer:
    case ResourceKind::kIndexBuffer: DeleteBuffer(state, resource); break;
    case ResourceKind::kTexture:
    case ResourceKind::kCubeTexture:
    case ResourceKind::kLineTexture: DeleteTexture(state, resource); break;
    case ResourceKind::kSurface: ForgetSurface(state, resource); break;
    case ResourceKind::kVertexDeclaration: state.declarations.erase(resource); break;
    case ResourceKind::kVertexShader:
    case ResourceKind::kPixelShader:
      state.programs.ForgetShader(resource);
      state.comparison_units.clear();  // a deleted program's name may come back
      state.ForgetBoundObjects();
      break;
    default: break;
  }
}

void ApplyResourceEvent(GlBackendState& state, GlResourceEvent& event) {
  switch (event.kind) {
    // A new record at an address an old one used: nothing of the old one stays.
    case GlResourceEvent::Kind::kCreated:
    case GlResourceEvent::Kind::kDestroyed: DestroyResource(state, event.resource_kind, event.resource); break;
    case GlResourceEvent::Kind::kUnlocked:
      // The event's resource kind is not consulted here, so the address is offered to both the
      // buffer and the texture side.
      MarkBufferStale(state, event.resource);
      MarkTextureStale(state, event.resource);
      break;
    case GlResourceEvent::Kind::kDeclaration: state.declarations[event.resource] = std::move(event.elements); break;
  }
}

}  // namespace

void QueueResourceEvent(GlBackendState& state, GlResourceEvent event) {
  std::lock_guard lock(state.resource_event_mutex);
  state.resource_events.push_back(std::move(event));
  // Set under the same lock that guards the clear, so a clear cannot wipe out the flag of an event
  // still in the list.
  state.has_resource_events.store(true, std::memory_order_release);
}

void TakeResourceEvents(GlBackendState& state) {
  if (!state.has_resource_events.load(std::memory_order_acquire)) return;
  std::vector<GlResourceEvent> events;
  {
    std::lock_guard lock(state.resource_event_mutex);
    // Swapping empties the shared list at once and lets the GL work run outside the lock, so
    // producers do not wait for it.
    events.swap(state.resource_events);
    state.has_resource_events.store(false, std::memory_order_relaxed);
  }
  for (GlResourceEvent& event : events) ApplyResourceEvent(state, event);
}

}  // namespace korvend::d3d::opengl
