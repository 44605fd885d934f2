/*
 * Binds render targets and the depth surface, and passes clears and resolves to the device's
 * backend. Bindings are stored in the device, where the getters read them back; clears and
 * resolves store nothing here and only turn guest records into host values. Handles, indices and
 * counts are checked before any binding changes or the backend is called, so a refused call has no
 * effect beyond its log line.
 */
#include "platform/d3d/render_targets.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/runtime/logging.h"

#include <vector>

namespace korvend::d3d {
namespace {

// More rectangles than this in one clear is a corrupt count, not a request.
constexpr uint32_t kMaxClearRects = 1024;

// A runtime surface or the bare header of a frame buffer's own surface.
bool AcceptsSurface(uint32_t surface, const char* call) {
  // Surface 0 is accepted without a lookup: it is how a title unbinds a target.
  if (surface == 0 || IsSurfaceOrHeader(surface)) return true;
  LogBadHandle(surface, "surface", call);
  return false;
}

D3DRect ReadRect(uint32_t address) {
  const auto* r = GuestRecord<D3DRectRecord>(address);
  return {r->left.get(), r->top.get(), r->right.get(), r->bottom.get()};
}

}  // namespace

void D3DSetRenderTarget(uint32_t handle, uint32_t index, uint32_t surface) {
  D3DDevice* device = CheckDevice(handle, "D3DSetRenderTarget");
  if (device == nullptr || !AcceptsSurface(surface, "D3DSetRenderTarget")) return;
  // The index selects an element of render_targets, so it is checked before the binding is
  // touched.
  if (index >= kRenderTargetCount) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DSetRenderTarget: index {} ignored", index);
    return;
  }
  ReplaceBinding(device->render_targets[index], surface);
  DeviceBackend(*device).SetRenderTarget(*device, index, surface);
}

void D3DSetDepthStencilSurface(uint32_t handle, uint32_t surface) {
  D3DDevice* device = CheckDevice(handle, "D3DSetDepthStencilSurface");
  if (device == nullptr || !AcceptsSurface(surface, "D3DSetDepthStencilSurface")) return;
  ReplaceBinding(device->depth_stencil, surface);
  DeviceBackend(*device).SetDepthStencilSurface(*device, surface);
}

uint32_t D3DGetRenderTarget(uint32_t handle, uint32_t index) {
  D3DDevice* device = CheckDevice(handle, "D3DGetRenderTarget");
  if (device == nullptr || index >= kRenderTargetCount) return 0;
  uint32_t surface = device->render_targets[index].get();
  // As usual for Direct3D getters, the caller receives a reference of its own and has to release
  // it. An index out of range returns 0 before this point and takes none.
  HoldReference(surface);
  return surface;
}

uint32_t D3DGetDepthStencilSurface(uint32_t handle) {
  D3DDevice* device = CheckDevice(handle, "D3DGetDepthStencilSurface");
  if (device == nullptr) return 0;
  uint32_t surface = device->depth_stencil.get();
  HoldReference(surface);
  return surface;
}

void D3DClear(uint32_t handle, uint32_t rect_count, uint32_t rects, uint32_t flags, uint32_t color, float depth,
              uint32_t stencil) {
  D3DDevice* device = CheckDevice(handle, "D3DClear");
  if (device == nullptr) return;
  // A bad request is refused whole rather than cut down to the limit. A count of 0 is valid
  // whatever the address is, and reaches the backend as an empty list.
  if (rect_count > kMaxClearRects || (rect_count != 0 && rects == 0)) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DClear: {} rectangles at 0x{:08X} refused", rect_count, rects);
    return;
  }
  std::vector<D3DRect> host;
  // The records lie back to back, four 32-bit edges each, so rectangle 2 starts 32 bytes after the
  // first.
  for (uint32_t i = 0; i < rect_count; ++i) host.push_back(ReadRect(rects + i * sizeof(D3DRectRecord)));
  // The span points into a local vector, so the backend may use it only during this call and has
  // to copy what it wants to keep.
  DeviceBackend(*device).Clear(*device, std::span<const D3DRect>(host), flags, color, depth, stencil);
}

void D3DResolve(uint32_t handle, uint32_t flags, uint32_t source_rect, uint32_t destination,
                uint32_t destination_point, uint32_t level, uint32_t slice, uint32_t clear_color, float clear_depth,
                uint32_t clear_stencil, uint32_t /*parameters*/) {
  D3DDevice* device = CheckDevice(handle, "D3DResolve");
  if (device == nullptr) return;
  if (!IsTextureOrHeader(destination)) {
    LogBadHandle(destination, "texture", "D3DResolve");
    return;
  }
  // The source rectangle, destination point and clear colour are optional guest addresses, where 0
  // means not given. Each has a flag that is set only when its record was read, so a backend has
  // to test the flag: a point of (0, 0) that was given differs from no point.
  D3DResolveArgs args;
  args.flags = flags;
  args.destination = destination;
  args.level = level;
  args.slice = slice;
  args.clear_depth = clear_depth;
  args.clear_stencil = clear_stencil;
  if (source_rect != 0) {
    args.has_source_rect = 1;
    args.source_rect = ReadRect(source_rect);
  }
  if (destination_point != 0) {
    args.has_destination_point = 1;
    // The point is two signed words, x and then y, at offsets 0 and 4.
    args.destination_x = GuestRecord<be_i32>(destination_point)[0].get();
    args.destination_y = GuestRecord<be_i32>(destination_point)[1].get();
  }
  if (clear_color != 0) {
    args.has_clear_color = 1;
    // The clear colour arrives by address, as four floats at offsets 0, 4, 8 and 12, unlike the
    // packed colour word that D3DClear takes.
    for (int i = 0; i < 4; ++i) args.clear_color[i] = GuestRecord<be_f32>(clear_color)[i].get();
  }
  DeviceBackend(*device).Resolve(*device, args);
}

}  // namespace korvend::d3d
