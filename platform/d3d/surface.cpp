/*
 * Creates render surface records: the graphics utility fills a local header from the arguments,
 * and its surface words are then copied into a new resource record. The assertions keep the two
 * header layouts interchangeable where they overlap.
 */
#include "platform/d3d/surface.h"

#include "platform/d3d/backend.h"
#include "platform/d3d/resource.h"

#include <cstddef>
#include <cstring>

namespace korvend::d3d {

static_assert(xg::kKindSurface == static_cast<uint32_t>(ResourceKind::kSurface));
// A surface record is seen as a D3DResourceHeader by the resource layer.
static_assert(offsetof(xg::SurfaceHeader, reference_count) == offsetof(D3DResourceHeader, reference_count));
static_assert(offsetof(xg::SurfaceHeader, storage_address) == offsetof(D3DResourceHeader, storage_address));
static_assert(offsetof(xg::SurfaceHeader, identifier) == offsetof(D3DResourceHeader, identifier));
// The copy in D3DCreateRenderTarget starts at this boundary: of the 48-byte header, the first 24
// bytes belong to the resource layer and the other 24 are copied.
static_assert(offsetof(xg::SurfaceHeader, width) == sizeof(D3DResourceHeader));

uint32_t D3DCreateRenderTarget(uint32_t width, uint32_t height, uint32_t format, uint32_t multisample,
                               GuestPtr<xg::SurfaceParameters> parameters) {
  const char* call = "D3DCreateRenderTarget";
  xg::SurfaceHeader filled{};
  // Runs before the record is made, so a refused argument leaves nothing to discard.
  if (!xg::FillSurfaceHeader(call, width, height, format, multisample, parameters.get(), filled)) return 0;
  uint32_t address = CreateResourceRecord(ResourceKind::kSurface, sizeof(D3DSurface), call);
  if (address == 0) return 0;
  auto* surface = GuestRecord<D3DSurface>(address);
  // The resource area was filled by the record's creation.
  std::memcpy(&surface->header.width, &filled.width, sizeof(xg::SurfaceHeader) - offsetof(xg::SurfaceHeader, width));
  ResourceBackend().ResourceCreated(static_cast<uint32_t>(ResourceKind::kSurface), address);
  return address;
}

}  // namespace korvend::d3d
