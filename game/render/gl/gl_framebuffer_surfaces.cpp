#include "game/render/gl/gl_framebuffer_surfaces.h"

#include "game/render/gl/gl_framebuffer_names.h"
#include "game/render/gl/gl_framebuffer_support.h"
#include "game/render/gl/gl_texture_objects.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/xg/surface_calls.h"

#include <algorithm>

namespace korvend::render {
namespace {

constexpr uint32_t kSurfaceSizeAlign = 8;
constexpr uint32_t kTileCountMask = 0xF;

// The smaller of the attached extent and the asked one rounded up to 8 (in 64
// bits, so no size wraps).
uint32_t SurfaceExtent(uint32_t attached, uint32_t asked) {
  uint64_t rounded = (uint64_t{asked} + kSurfaceSizeAlign - 1) & ~uint64_t{kSurfaceSizeAlign - 1};
  return static_cast<uint32_t>(std::min<uint64_t>(attached, rounded));
}

// Fills the group's header at the EDRAM unit given, the size of the first tile.
void FillGroupSurface(const GlFramebufferObject& record, GlFramebufferAttachment& group, uint32_t edram_base) {
  GuestStackScratch scratch(sizeof(xg::SurfaceParameters));
  auto* parameters = scratch.as<xg::SurfaceParameters>();
  *parameters = xg::SurfaceParameters{};
  parameters->placement[0] = edram_base;
  const GlTileRect& first = record.tile_rects[0];
  GuestPtr<xg::SurfaceHeader> header = GuestPtrTo(&group.surface_header);
  xg::XGSetSurfaceHeader(first.right, first.bottom, group.rt_format, record.multisample,
                         GuestPtr<xg::SurfaceParameters>(scratch.address()), header, GuestPtr<be_u32>());
  xg::XGGetSurfaceEdramSize(header, 0, 0);
  group.surface_created = 1;
}

void SetFlag(GlFramebufferObject& record, uint32_t bit, bool on) {
  uint32_t flags = record.flags;
  record.flags = on ? flags | bit : flags & ~bit;
}

// Options in the order they apply; each pair's first bit wins.
void ApplyOptions(GlFramebufferObject& record, uint32_t options) {
  if (options & kFramebufferOptionVariantOff) {
    SetFlag(record, kFramebufferFlagFormatVariant, false);
  } else if (options & kFramebufferOptionVariantOn) {
    SetFlag(record, kFramebufferFlagFormatVariant, true);
  }
  uint8_t variant = (record.flags & kFramebufferFlagFormatVariant) != 0u ? 1 : 0;
  for (GlFramebufferAttachment* group : {&record.color, &record.depth}) {
    const GlTextureObject* texture = TextureRecordAt(group->texture);
    if (group->attached != 0 && texture != nullptr) {
      group->rt_format = RenderTargetFormat(texture->format_code, variant);
    }
  }
  if (options & kFramebufferOptionSingleSample) {
    record.multisample = 0;
  } else if (options & kFramebufferOptionTwoSamples) {
    record.multisample = 1;
  } else if (options & kFramebufferOptionFourSamples) {
    record.multisample = 2;
  }
  if (options & kFramebufferOptionColorResolveOn) {
    SetFlag(record, kFramebufferFlagColorResolveOff, false);
  } else if (options & kFramebufferOptionColorResolveOff) {
    SetFlag(record, kFramebufferFlagColorResolveOff, true);
  }
  if (options & kFramebufferOptionDepthResolveOn) {
    SetFlag(record, kFramebufferFlagDepthResolveOff, false);
  } else if (options & kFramebufferOptionDepthResolveOff) {
    SetFlag(record, kFramebufferFlagDepthResolveOff, true);
  }
}

void ApplyTiling(GlFramebufferObject& record, uint32_t options) {
  uint32_t count = (options >> kFramebufferOptionTileCountShift) & kTileCountMask;
  if (count >= 2) {
    record.tile_count = static_cast<int32_t>(count);
    SetFlag(record, kFramebufferFlagTiled, true);
    if (options & kFramebufferOptionTilesAlongY) {
      SetFlag(record, kFramebufferFlagTilesAlongX, false);
    } else if (options & kFramebufferOptionTilesAlongX) {
      SetFlag(record, kFramebufferFlagTilesAlongX, true);
    }
    return;
  }
  // No count on a record that has tiles keeps them: storing 0 would leave
  // the record tiled with no tile to resolve.
  if (count == 0 && record.tile_count > 0) return;
  record.tile_count = 1;
  SetFlag(record, kFramebufferFlagTiled | kFramebufferFlagTilesAlongX, false);
}

}  // namespace

void CreateFramebufferSurfaces(GlFramebufferState& /*block*/, GlFramebufferObject& record, uint32_t width,
                               uint32_t height) {
  GlFramebufferAttachment& color = record.color;
  if (color.attached == 0) return;
  color.surface_width = SurfaceExtent(color.attach_width, width);
  color.surface_height = SurfaceExtent(color.attach_height, height);
  ComputeTileRects(record);
  FillGroupSurface(record, color, 0);
  GlFramebufferAttachment& depth = record.depth;
  if (depth.attached == 0) return;
  depth.surface_width = color.surface_width.get();
  depth.surface_height = color.surface_height.get();
  FillGroupSurface(record, depth, color.surface_header.edram_size / xg::kEdramUnitBytes);
}

void ConfigureFramebuffer(GlFramebufferState& block, uint32_t name, int32_t width, int32_t height,
                          uint32_t options) {
  GlFramebufferObject* record = FramebufferRecordOfName(block, name, "ConfigureFramebuffer");
  if (record == nullptr || record->color.rendered != 0 || record->depth.rendered != 0) return;
  ApplyOptions(*record, options);
  ApplyTiling(*record, options);
  uint32_t surface_width = width > 0 ? static_cast<uint32_t>(width) : record->color.attach_width.get();
  uint32_t surface_height = height > 0 ? static_cast<uint32_t>(height) : record->color.attach_height.get();
  CreateFramebufferSurfaces(block, *record, surface_width, surface_height);
}

void glRenderbufferStorageOES(uint32_t name, int32_t width, int32_t height, uint32_t options) {
  ConfigureFramebuffer(FramebufferState(), name, width, height, options);
}

}  // namespace korvend::render
