/*
 * Copies a rendered EDRAM surface into its texture level, in one call or tile by tile. The entry
 * function first drops the cases with nothing to copy, then picks the path by the record's tiled
 * flag. The tiled path hands the runtime the clear colour, depth and stencil recorded in the state
 * block, while the caller's flags decide whether that clear is asked for.
 */
#include "game/render/gl/gl_framebuffer_resolve.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/image_constants_framebuffers.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/guest_memory.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/tiled_pass.h"

#include <algorithm>

namespace korvend::render {
namespace {

constexpr uint32_t kNoTiles = 0;

uint32_t TileMask(uint32_t tile) { return 3u << (2 * tile); }

uint32_t GuestAddressOf(const void* field) { return vela::GuestMemory::GuestAddress(field); }

// Tile rectangle 0 bounds the whole copy. No destination point or clear colour is passed, so the
// block's recorded clear values are not used here.
void ResolveUntiled(const GlFramebufferObject& record, const GlFramebufferAttachment& attachment, uint32_t flags,
                    uint32_t texture) {
  d3d::D3DResolve(CurrentDevice(), flags, GuestAddressOf(&record.tile_rects[0]), texture, 0, attachment.level,
                  attachment.face, 0, *kFramebufferZero, 0, 0);
}

void ResolveTiles(GlFramebufferState& block, const GlFramebufferObject& record,
                  const GlFramebufferAttachment& attachment, uint32_t flags, uint32_t texture) {
  uint32_t device = CurrentDevice();
  int32_t signed_count = record.tile_count;
  uint32_t count = std::min<uint32_t>(signed_count > 0 ? static_cast<uint32_t>(signed_count) : 0u,
                                      kGlFramebufferMaxTiles);
  GuestStackScratch point(2 * sizeof(be_i32));
  be_i32* xy = point.as<be_i32>();
  for (uint32_t tile = 0; tile < count; ++tile) {
    const GlTileRect& rect = record.tile_rects[tile];
    d3d::D3DFlushRenderTargetState(device, TileMask(tile));
    // The destination is the tile's own corner, so each strip lands at its place in the full
    // texture.
    xy[0] = static_cast<int32_t>(rect.left.get());
    xy[1] = static_cast<int32_t>(rect.top.get());
    // No tile follows the last one, so its clear is left out: with three tiles and flags 0x300,
    // tiles 0 and 1 pass 0x300 and tile 2 passes 0.
    uint32_t tile_flags = tile + 1 == count ? flags & ~kResolveRecordedClear : flags;
    d3d::D3DResolve(device, tile_flags, GuestAddressOf(&rect), texture, point.address(), attachment.level,
                    attachment.face, GuestAddressOf(block.clear_color_rgba), block.clear_depth_value,
                    block.clear_stencil_value, 0);
  }
  d3d::D3DFlushRenderTargetState(device, kNoTiles);
}

}  // namespace

void ResolveFramebufferTiles(GlFramebufferState& block, uint32_t flags, const GlFramebufferObject* record,
                             const GlFramebufferAttachment* attachment) {
  if (record == nullptr || attachment == nullptr) return;
  // An attachment change during a bind sets surface_created to 0 while rendered is still 1, so
  // both are tested.
  if (attachment->surface_created == 0 || attachment->rendered == 0) return;
  const GlTextureObject* texture = TextureRecordAt(attachment->texture);
  // A texture deleted since it was attached has no storage to copy into.
  if (texture == nullptr || texture->texture == 0u) return;
  if ((record->flags & kFramebufferFlagTiled) == 0u) {
    ResolveUntiled(*record, *attachment, flags, texture->texture);
  } else {
    ResolveTiles(block, *record, *attachment, flags, texture->texture);
  }
}

}  // namespace korvend::render
