/*
 * Moves the device between the back buffer and frame-buffer records. A bind from the back buffer
 * saves its surfaces, creates the record's surfaces if it has none, sets them on the device and,
 * for a tiled record, opens a tiled pass. Moving to another record or to name 0 first finishes the
 * old one: its surfaces are resolved into the attached textures and its pass is closed. Attaching
 * a texture only edits the bound record and invalidates its surfaces, so the change reaches the
 * device at the next bind. The shared state block's bound reference says which record has to be
 * finished.
 */
#include "game/render/gl/gl_framebuffer_objects.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_framebuffer_names.h"
#include "game/render/gl/gl_framebuffer_resolve.h"
#include "game/render/gl/gl_framebuffer_support.h"
#include "game/render/gl/gl_framebuffer_surfaces.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/render/gl/gl_shader_constants.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/image_constants_framebuffers.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/resource.h"
#include "platform/d3d/shader_constants.h"
#include "platform/d3d/tiled_pass.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::render {
namespace {

constexpr const char* kLog = "render";
constexpr uint32_t kPixelConstants = 1;
constexpr uint32_t kTiledPassFlags = 1;
constexpr uint32_t kNoTiles = 0;
constexpr uint32_t kResolveDepth = 4;
constexpr uint32_t kResolveDepthMultisample = 0x14;

uint32_t GuestAddressOf(const void* field) { return vela::GuestMemory::GuestAddress(field); }

uint32_t SurfaceAddress(GlFramebufferAttachment& group) { return GuestAddressOf(&group.surface_header); }

void SetTileOrigin(float x, float y) {
  uint32_t values = d3d::D3DSetShaderConstantBlock(CurrentDevice(), kPixelConstants, kTileOriginRegister, 1);
  if (values == 0u) return;
  be_f32* v = GuestRecord<be_f32>(values);
  float zero = *kFramebufferZero;
  v[0] = x;
  v[1] = y;
  v[2] = zero;
  v[3] = zero;
}

// The rendered marks are cleared after the resolves, because a resolve skips a group whose mark is
// 0.
void StopRendering(GlFramebufferState& block, GlFramebufferObject& record) {
  FinishFramebuffer(block, &record);
  record.color.rendered = 0;
  record.depth.rendered = 0;
}

// Puts a saved back-buffer surface back and drops the reference held on it.
void RestoreSavedSurface(be_u32& saved, void (*set)(uint32_t device, uint32_t surface)) {
  uint32_t surface = saved;
  set(CurrentDevice(), surface);
  if (surface == 0u) return;
  d3d::D3DResourceRelease(surface);
  saved = 0u;
}

void SetRenderTarget0(uint32_t device, uint32_t surface) { d3d::D3DSetRenderTarget(device, 0, surface); }

void UnbindAll(GlFramebufferState& block) {
  GlFramebufferObject* bound = FramebufferRecordAt(block.bound_framebuffer);
  if (bound == nullptr) return;
  // Finished while the record's surfaces are still set on the device, since a resolve copies from
  // them; only then do the back buffer's return.
  StopRendering(block, *bound);
  RestoreSavedSurface(block.saved_color_surface, &SetRenderTarget0);
  RestoreSavedSurface(block.saved_depth_surface, &d3d::D3DSetDepthStencilSurface);
  block.bound_framebuffer = 0u;
}

// Fills only empty slots, so a reference still held from an earlier save is not overwritten and
// lost.
void SaveBackBufferSurfaces(GlFramebufferState& block) {
  uint32_t device = CurrentDevice();
  if (block.saved_color_surface == 0u) block.saved_color_surface = d3d::D3DGetRenderTarget(device, 0);
  if (block.saved_depth_surface == 0u) block.saved_depth_surface = d3d::D3DGetDepthStencilSurface(device);
}

void SetRecordSurfaces(GlFramebufferObject& record) {
  uint32_t device = CurrentDevice();
  GlFramebufferAttachment& color = record.color;
  GlFramebufferAttachment& depth = record.depth;
  if (color.surface_created != 0) color.rendered = 1;
  d3d::D3DSetRenderTarget(device, 0, color.surface_created != 0 ? SurfaceAddress(color) : 0u);
  if (depth.surface_created != 0) depth.rendered = 1;
  d3d::D3DSetDepthStencilSurface(device, depth.surface_created != 0 ? SurfaceAddress(depth) : 0u);
}

// Bounds the count to the rectangle array: -1 gives 0 and 20 gives 15.
uint32_t TileCount(const GlFramebufferObject& record) {
  int32_t count = record.tile_count;
  return std::min<uint32_t>(count > 0 ? static_cast<uint32_t>(count) : 0u, kGlFramebufferMaxTiles);
}

// The commands up to the record's Finish are replayed per tile; in locked
// mode the pass keeps one more lock level so the device stays with this thread.
void OpenTiledPass(GlFramebufferState& block, GlFramebufferObject& record) {
  record.flags = record.flags | kFramebufferFlagTiledPassOpen;
  // Taken only with a parked device. CloseTiledPass makes the same test, so that value must not
  // change between zero and nonzero while the pass is open, or the lock levels no longer match.
  if (DeviceGlobals().parked_device != 0u) GpuLock();
  ReleaseShaderConstants();
  uint32_t count = TileCount(record);
  d3d::D3DBeginFrameBufferSetup(CurrentDevice(), kTiledPassFlags, count, GuestAddressOf(record.tile_rects),
                                GuestAddressOf(block.clear_color_rgba), block.clear_depth_value,
                                block.clear_stencil_value);
  ClaimShaderConstants();
  for (uint32_t tile = 0; tile < count; ++tile) {
    // Two mask bits per tile: tile 0 selects 0x3, tile 1 0xC and tile 14 0x30000000, so fifteen
    // tiles fit in the word. Each origin is set under its own tile's selection, giving the one
    // register a different value per tile.
    d3d::D3DFlushRenderTargetState(CurrentDevice(), 3u << (2 * tile));
    const GlTileRect& rect = record.tile_rects[tile];
    SetTileOrigin(static_cast<float>(rect.left.get()), static_cast<float>(rect.top.get()));
  }
  d3d::D3DFlushRenderTargetState(CurrentDevice(), kNoTiles);
}

void CloseTiledPass(GlFramebufferObject& record) {
  record.flags = record.flags & ~kFramebufferFlagTiledPassOpen;
  ReleaseShaderConstants();
  d3d::D3DResolveWithState(CurrentDevice(), 0, *kFramebufferZero);
  ClaimShaderConstants();
  if (DeviceGlobals().parked_device != 0u) GpuUnlock();
}

void BindRecord(GlFramebufferState& block, GlFramebufferObject& record) {
  GlFramebufferObject* bound = FramebufferRecordAt(block.bound_framebuffer);
  if (bound == nullptr) {
    SaveBackBufferSurfaces(block);
  } else if (bound != &record) {
    StopRendering(block, *bound);
  }
  // Both flags are 0 for a newly named record and after an attachment change, so this is where
  // surfaces are built again. The colour group's size is the one passed, even if only depth is
  // attached.
  if (record.color.surface_created == 0 && record.depth.surface_created == 0) {
    CreateFramebufferSurfaces(block, record, record.color.attach_width, record.color.attach_height);
  }
  SetRecordSurfaces(record);
  // Binding the bound record again only refreshes its surfaces; going on would open its tiled
  // pass, and take its lock level, a second time.
  if (bound == &record) return;
  block.bound_framebuffer = FramebufferRecordReference(&record);
  if ((record.flags & kFramebufferFlagTiled) == 0u) {
    float zero = *kFramebufferZero;
    SetTileOrigin(zero, zero);
  } else {
    OpenTiledPass(block, record);
  }
}

// All sixteen colour points share one group, so attaching to 0x8CE3 replaces what 0x8CE0 had.
// Depth and stencil share the other.
GlFramebufferAttachment* SelectGroup(GlFramebufferObject& record, uint32_t attachment) {
  if (attachment >= kGlColorAttachment0 && attachment <= kGlColorAttachment15) return &record.color;
  if (attachment == kGlDepthAttachment || attachment == kGlStencilAttachment) return &record.depth;
  return nullptr;
}

// The in-use texture record of a name with storage; null for 0, for a name
// above the table (logged), and for a record without storage.
const GlTextureObject* AttachableTexture(uint32_t name) {
  if (name > kGlTextureCount) {
    VELA_LOG(kLog, spdlog::level::warn, "glFramebufferTexture2DOES: texture name {} is above {}; ignored", name,
             kGlTextureCount);
    return nullptr;
  }
  const GlTextureObject& texture = TextureState().records[name - 1];
  if ((texture.flags & kTextureFlagInUse) == 0u || texture.texture == 0u) return nullptr;
  return &texture;
}

// Size and format are copied as they are now, while the texture is kept by address, so the copies
// stay as they are until the next attach. The caller has checked `level`, which indexes the size
// arrays.
void Attach(GlFramebufferAttachment& group, const GlTextureObject& texture, uint32_t texture_target,
            uint32_t level) {
  group.texture = TextureRecordReference(&texture);
  group.attach_width = texture.level_width[level].get();
  group.attach_height = texture.level_height[level].get();
  group.rt_format = RenderTargetFormat(texture.format_code, 0);
  group.face = CubeFaceIndex(texture_target);
  group.level = level;
  group.attached = 1;
  group.surface_width = 0u;
  group.surface_height = 0u;
}

bool HasStorage(const GlFramebufferAttachment& group) {
  const GlTextureObject* texture = TextureRecordAt(group.texture);
  return texture != nullptr && (texture->flags & kTextureFlagInUse) != 0u && texture->texture != 0u;
}

}  // namespace

void BindFramebufferCore(GlFramebufferState& block, uint32_t target, uint32_t name) {
  if (target != kGlFramebufferTarget) return;
  if (name == 0u) {
    UnbindAll(block);
    return;
  }
  GlFramebufferObject* record = FramebufferRecordOfName(block, name, "glBindFramebufferOES");
  if (record != nullptr) BindRecord(block, *record);
}

void FinishFramebuffer(GlFramebufferState& block, GlFramebufferObject* record) {
  if (record == nullptr) return;
  uint32_t flags = record->flags;
  // Depth goes first because the colour resolve carries the recorded clear, whose 0x200 bit covers
  // depth and stencil: in the other order, depth could be cleared before it was copied.
  if ((flags & kFramebufferFlagDepthResolveOff) == 0u) {
    uint32_t depth_flags = record->multisample != 0u ? kResolveDepthMultisample : kResolveDepth;
    ResolveFramebufferTiles(block, depth_flags, record, &record->depth);
  }
  if ((flags & kFramebufferFlagColorResolveOff) == 0u) {
    // Read and zeroed before the resolve, so one recorded clear is used once, even when the
    // resolve returns early.
    uint32_t color_flags = block.clear_flags;
    block.clear_flags = 0u;
    ResolveFramebufferTiles(block, color_flags, record, &record->color);
  }
  if ((record->flags & kFramebufferFlagTiledPassOpen) != 0u) CloseTiledPass(*record);
}

void FramebufferTexture2DCore(GlFramebufferState& block, uint32_t target, uint32_t attachment,
                              uint32_t texture_target, uint32_t name, uint32_t level) {
  GlFramebufferObject* record = FramebufferRecordAt(block.bound_framebuffer);
  if (target != kGlFramebufferTarget || record == nullptr) return;
  const GlTextureObject* texture = nullptr;
  // The checks come before the first write, so a refused call leaves the record as it was. Name 0
  // skips the texture lookup and detaches; its level is not looked at.
  if (name != 0u) {
    if (level >= kGlTextureLevelCount) {
      VELA_LOG(kLog, spdlog::level::warn, "glFramebufferTexture2DOES: level {} is above {}; ignored", level,
               kGlTextureLevelCount - 1);
      return;
    }
    texture = AttachableTexture(name);
    if (texture == nullptr) return;
  }
  GlFramebufferAttachment* group = SelectGroup(*record, attachment);
  if (group == nullptr) return;
  if (texture != nullptr) {
    Attach(*group, *texture, texture_target, level);
  } else {
    group->texture = 0u;
    group->attached = 0;
  }
  // Both flags drop even if one group changed, because BindRecord creates surfaces only when
  // neither group has one. Until that bind, finishing this record resolves nothing.
  record->color.surface_created = 0;
  record->depth.surface_created = 0;
}

void glBindFramebufferOES(uint32_t target, uint32_t name) {
  GlEntryFrame([&] { BindFramebufferCore(FramebufferState(), target, name); });
}

void glFramebufferTexture2DOES(uint32_t target, uint32_t attachment, uint32_t texture_target, uint32_t name,
                               uint32_t level) {
  FramebufferTexture2DCore(FramebufferState(), target, attachment, texture_target, name, level);
}

uint32_t glCheckFramebufferStatusOES(uint32_t target) {
  if (target != kGlFramebufferTarget) return 0;
  const GlFramebufferObject* record = FramebufferRecordAt(FramebufferState().bound_framebuffer);
  if (record == nullptr) return kGlFramebufferComplete;
  // Lost storage in either group is reported before a missing colour attachment: a depth-only
  // record gives 0x8CD6 if its texture lost its storage and 0x8CD7 otherwise.
  for (const GlFramebufferAttachment* group : {&record->color, &record->depth}) {
    if (group->attached != 0 && !HasStorage(*group)) return kGlFramebufferIncompleteAttachment;
  }
  if (record->color.attached == 0) return kGlFramebufferMissingAttachment;
  return kGlFramebufferComplete;
}

void glDeleteRenderbuffersOES(int32_t /*count*/, uint32_t /*names*/) {}

}  // namespace korvend::render
