/*
 * Holds the process-wide choice of backend, which starts as a do-nothing object so that callers
 * can use gD3DBackend without a null test. The empty overrides are generated from the call lists,
 * so a new entry needs no edit here.
 */
#include "platform/d3d/backend.h"

namespace korvend::d3d {
namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
class NullBackend final : public D3DBackend {
 public:
#define KORVEND_D3D_DEFINE(Name, Params, Args) \
  void Name KORVEND_D3D_WITH_DEVICE Params override {}
  KORVEND_D3D_DEVICE_CALLS(KORVEND_D3D_DEFINE)
#undef KORVEND_D3D_DEFINE
#define KORVEND_D3D_DEFINE(Name, Params, Args) \
  void Name Params override {}
  KORVEND_D3D_RESOURCE_CALLS(KORVEND_D3D_DEFINE)
#undef KORVEND_D3D_DEFINE
};
#pragma GCC diagnostic pop

NullBackend gNullBackend;

}  // namespace

D3DBackend* gD3DBackend = &gNullBackend;
// Stays null until D3DBeginCommandBuffer sets it; DeviceBackend calls it only while the device has
// an open command buffer.
D3DBackend* (*gCommandBufferBackend)(D3DDevice& device) = nullptr;

D3DBackend& NullD3DBackend() { return gNullBackend; }

D3DBackend* SetD3DBackend(D3DBackend* backend) {
  D3DBackend* old = gD3DBackend;
  gD3DBackend = backend ? backend : &gNullBackend;
  return old;
}

}  // namespace korvend::d3d
