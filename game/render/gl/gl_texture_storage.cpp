/*
 * Creates, replaces, locks and frees the memory behind a texture record. Storage takes one of
 * three forms: a Direct3D runtime texture, a renderer-built header over a heap block the record
 * owns, or a renderer-built header over a caller's buffer. Two record flags tell them apart, and
 * locking, unlocking and release all branch on them, so code that sets up storage must set the
 * flags to match. CreateTextureStorage chooses between the first two forms; MakeBufferView
 * replaces whatever the record had with the third, keeping it off the active unit meanwhile.
 */
#include "game/render/gl/gl_texture_storage.h"

#include "game/memory/memory_api.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/image_constants_textures.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/d3d/resource.h"
#include "platform/d3d/texture.h"
#include "platform/xg/texture_calls.h"

#include <cstring>

namespace korvend::render {
namespace {

constexpr uint32_t kTextureHeaderBytes = sizeof(xg::TextureHeader);
// Texel blocks are allocated from this heap and must be freed to the same one.
constexpr uint32_t kTexelHeap = 0;
constexpr uint32_t kTexelBlockAlignment = 4096;
// Mipmapped render textures whose smallest level is no larger than this get
// renderer-allocated texels.
constexpr uint32_t kSmallestRuntimeLevel = 16;
// Keeps the 4,096-byte-aligned part of an address word: 0x12345A86 becomes 0x12345000.
constexpr uint32_t kAlternateBaseMask = ~uint32_t{0xFFF};

// Either flag means record.texture came from NewHeader, so it must never reach the Direct3D lock,
// unlock or release calls.
bool RendererBuiltHeader(const GlTextureObject& record) {
  return (record.flags & (kTextureFlagBufferView | kTextureFlagOwnsDataBlock)) != 0;
}

uint32_t NewHeader() { return core::OperatorNew(kTextureHeaderBytes); }

// Reads level 0's size and max_level from the record, so both must be set before storage is
// requested.
bool WantsRuntimeTexture(const GlTextureObject& record, const TextureStorageRequest& request) {
  uint32_t max_level = record.max_level;
  if (request.has_pixels || max_level == 0) return true;
  // A shift by 32 or more is undefined for a 32-bit value, so such a level count is settled before
  // the shifts.
  if (max_level >= 32) return false;
  // Both edges of the smallest level must exceed 16. A 256 x 256 texture with max_level 3 ends at
  // 32 and gets a runtime texture; with max_level 4 it ends at 16 and gets renderer-allocated
  // texels.
  return (record.level_width[0] >> max_level) > kSmallestRuntimeLevel &&
         (record.level_height[0] >> max_level) > kSmallestRuntimeLevel;
}

// A plane header over a game-heap block of its own.
bool CreateRendererAllocatedTexture(GlTextureObject& record, const TextureStorageRequest& request) {
  // The record is written only after header and block both exist, so a failure leaves it
  // unchanged.
  uint32_t header = NewHeader();
  if (header == 0) return false;
  uint32_t size = xg::XGSetTextureHeaderFlags(request.width, request.height, request.levels, 0, request.format_code,
                                              0, xg::kLayoutSeparateLevels, 0, xg::kContiguousMipOffset, 0,
                                              GuestPtr<xg::TextureHeader>(header));
  // Filling the header also yields the byte size for the block; size 0 skips the allocation and
  // takes the same failure path as a failed one.
  uint32_t block = size == 0 ? 0u
                             : core::AllocFromHeap(kTexelHeap, size, kTextureOwnerTag.address(),
                                                   kTexelBlockAlignment);
  if (block == 0) {
    core::OperatorDelete(header);
    return false;
  }
  // The header was laid out without an address, because the block could not be allocated before
  // its size was known.
  xg::XGSetResourceAddress(GuestPtr<xg::TextureHeader>(header), block);
  xg::TextureHeader& filled = *GuestRecord<xg::TextureHeader>(header);
  filled.common = filled.common | xg::kTexelsNotRuntimeOwned;
  record.texture = header;
  record.data_block = block;
  // From here on release deletes the header and frees the block, where a runtime texture would be
  // released by reference.
  record.flags = record.flags | kTextureFlagOwnsDataBlock;
  return true;
}

// GL_RGBA16F's point-filtering view: the same texels under another code.
void CreateAlternateView(GlTextureObject& record, const TextureStorageRequest& request) {
  // Both failures here are silent: the primary texture is already in place and stays usable
  // without an alternate view.
  uint32_t header = NewHeader();
  if (header == 0) return;
  uint32_t size = xg::XGSetTextureHeader(request.width, request.height, request.levels, 0,
                                         kRgba16fAlternateFormatCode, 0, 0, 0, 0,
                                         GuestPtr<xg::TextureHeader>(header));
  if (size == 0) {
    core::OperatorDelete(header);
    return;
  }
  // The view borrows the primary's texels and owns only its header, so it must not outlive the
  // primary storage.
  uint32_t base = StorageHeader(record).base_address;
  xg::XGSetTextureAddresses(GuestPtr<xg::TextureHeader>(header), base & kAlternateBaseMask, 0);
  record.alternate_view = header;
}

uint32_t ResourceTypeOf(TextureShape shape) {
  switch (shape) {
    case TextureShape::kCubeFace: return d3d::kResourceTypeCubeTexture;
    case TextureShape::kLine: return d3d::kResourceTypeLineTexture;
    default: return d3d::kResourceTypeTexture;
  }
}

// Cube and line headers take only a width, so request.height matters for planes alone.
uint32_t FillViewHeader(uint32_t header, const TextureStorageRequest& request) {
  GuestPtr<xg::TextureHeader> out(header);
  switch (request.shape) {
    case TextureShape::kCubeFace:
      return xg::XGSetCubeTextureHeader(request.width, request.levels, 0, request.format_code, 0, 0,
                                        xg::kContiguousMipOffset, out);
    case TextureShape::kLine:
      return xg::XGSetLineTextureHeader(request.width, request.levels, 0, request.format_code, 0, 0,
                                        xg::kContiguousMipOffset, out);
    default:
      return xg::XGSetTextureHeader(request.width, request.height, request.levels, 0, request.format_code, 0, 0,
                                    xg::kContiguousMipOffset, 0, out);
  }
}

}  // namespace

std::optional<TextureShape> ShapeOfTarget(uint32_t target) {
  if (target == kTextureTarget2D || target == kTextureTarget2DSingleLevel) return TextureShape::kPlane;
  if (target == kTextureTarget1D) return TextureShape::kLine;
  // This target is known but has no image, which differs from the empty result for a target that
  // cannot name an image at all, such as the whole cube map rather than one of its faces.
  if (target == kTextureTargetAux) return TextureShape::kNone;
  if (target >= kTextureTargetCubeFace0 && target <= kTextureTargetCubeFace5) return TextureShape::kCubeFace;
  return std::nullopt;
}

// Overwrites record.texture without releasing it, so earlier storage must be gone before the call.
bool CreateTextureStorage(GlTextureObject& record, const TextureStorageRequest& request) {
  if (request.shape == TextureShape::kPlane && !WantsRuntimeTexture(record, request)) {
    return CreateRendererAllocatedTexture(record, request);
  }
  // Cube faces are square and a line is one texel high, whatever height was requested: a cube
  // request of width 128 creates 128 x 128 with six faces.
  uint32_t edge_height = request.shape == TextureShape::kCubeFace ? request.width
                         : request.shape == TextureShape::kLine   ? 1u
                                                                  : request.height;
  uint32_t depth = request.shape == TextureShape::kCubeFace ? 6u : 1u;
  uint32_t texture = d3d::D3DCreateTexture(request.width, edge_height, depth, request.levels, 0,
                                           request.format_code, 0, ResourceTypeOf(request.shape));
  if (texture == 0) return false;
  record.texture = texture;
  if (request.shape == TextureShape::kPlane && request.format_code == kRgba16fFormatCode) {
    CreateAlternateView(record, request);
  }
  return true;
}

void MakeBufferView(GlTextureState& block, GlTextureObject& record, const TextureStorageRequest& request,
                    uint32_t address) {
  uint32_t unit = static_cast<uint32_t>(block.active_unit.get());
  bool cleared = false;
  // Only storage that is not already a view is released. The unbind comes first, so that the unit
  // does not refer to freed memory.
  if (record.texture != 0 && !(record.flags & kTextureFlagBufferView)) {
    cleared = UnbindTextureFromUnit(block, unit, &record);
    ReleaseTextureStorage(record);
    // The cached level addresses went with the storage.
    std::memset(static_cast<void*>(record.level_data), 0, sizeof(record.level_data));
    std::memset(static_cast<void*>(record.level_pitch), 0, sizeof(record.level_pitch));
  }
  // An existing view keeps its header, which is rewritten in place once it is off the unit. After
  // a release the texture is 0, so the other branch runs and cleared keeps its earlier value.
  if (record.texture != 0) {
    cleared = UnbindTextureFromUnit(block, unit, &record);
  } else {
    record.texture = NewHeader();
    if (record.texture == 0) return;
  }
  FillViewHeader(record.texture, request);
  // The flag makes a later release delete this header. The buffer itself stays the caller's, since
  // the owns-data-block flag is not set.
  record.flags = record.flags | kTextureFlagBufferView;
  xg::XGSetResourceAddress(GuestPtr<xg::TextureHeader>(record.texture), address);
  if (cleared) ApplyTextureToUnit(block, unit, record);
}

// Address fields are zeroed as they are freed, so a second call does nothing. The cached level
// addresses are left alone; MakeBufferView clears them itself.
void ReleaseTextureStorage(GlTextureObject& record) {
  if (record.texture != 0) {
    // Headers the renderer built have no reference count: they are its memory.
    if (RendererBuiltHeader(record)) {
      core::OperatorDelete(record.texture);
    } else {
      d3d::D3DResourceRelease(record.texture);
    }
    record.texture = 0u;
  }
  if (record.alternate_view != 0) {
    core::OperatorDelete(record.alternate_view);
    record.alternate_view = 0u;
  }
  if (record.flags & kTextureFlagOwnsDataBlock) {
    core::FreeToHeap(kTexelHeap, record.data_block);
    record.data_block = 0u;
  }
  // Cleared last, because the choice of how to free the header and whether to free the block both
  // depend on these flags.
  record.flags = record.flags & ~(kTextureFlagOwnsDataBlock | kTextureFlagBufferView);
}

// Runtime textures and renderer-built headers are read through the same layout. The record must
// have a texture.
const xg::TextureHeader& StorageHeader(const GlTextureObject& record) {
  return *GuestRecord<xg::TextureHeader>(record.texture);
}

TextureLevelAccess LockTextureLevel(const GlTextureObject& record, uint32_t face, uint32_t level, uint32_t flags) {
  const xg::TextureHeader& header = StorageHeader(record);
  // No runtime lock exists for these headers, so address and pitch are computed from the header
  // and the lock flags are ignored. A level beyond the header's count, or an unknown format, gives
  // address 0, which callers must test.
  if (RendererBuiltHeader(record)) {
    if (level >= header.levels || !xg::HeaderTexelFormat(header)) return {0, 0};
    return {xg::HeaderLevelAddress(header, face, level), xg::HeaderLevelLayout(header, level).pitch};
  }
  GuestStackScratch scratch(sizeof(d3d::D3DLockedRect));
  GuestPtr<d3d::D3DLockedRect> locked(scratch.address());
  // The header's own kind selects the call; only the cube lock takes a face.
  if (xg::HeaderKind(header) == xg::kKindCubeTexture) {
    d3d::D3DCubeTextureLockLevel(record.texture, face, level, locked, 0, flags);
  } else {
    d3d::D3DTextureLockLevel(record.texture, level, locked, 0, flags);
  }
  return {locked->data, locked->pitch};
}

void UnlockTextureLevel(const GlTextureObject& record) {
  // Mirrors LockTextureLevel, which takes a runtime lock only for textures the renderer did not
  // build.
  if (!RendererBuiltHeader(record)) d3d::D3DTextureUnlock(record.texture);
}

}  // namespace korvend::render
