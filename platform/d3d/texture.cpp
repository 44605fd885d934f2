/*
 * Creates plane, cube and line textures, locks and unlocks their levels, and describes them.
 * Creation lets the graphics utility work out the header and texel size, then joins that header to
 * a resource record with one storage block. The two lock calls check their handle and share
 * LockLevel, which takes pitch and address from the header, so locking copies no texels here. The
 * backend is told of each creation, lock and unlock, and the record carries the lock count and the
 * latest locked subresource between calls.
 */
#include "platform/d3d/texture.h"

#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/runtime/logging.h"
#include "platform/xg/texture_calls.h"

#include <cstddef>
#include <cstring>

namespace korvend::d3d {

// Kinds are cast between ResourceKind and the graphics utility's numbers, in D3DCreateTexture one
// way and in KindOf the other, so the values must match.
static_assert(xg::kKindTexture == static_cast<uint32_t>(ResourceKind::kTexture));
static_assert(xg::kKindCubeTexture == static_cast<uint32_t>(ResourceKind::kCubeTexture));
static_assert(xg::kKindLineTexture == static_cast<uint32_t>(ResourceKind::kLineTexture));
static_assert(xg::kTexelsNotRuntimeOwned == kCommonTexelsNotOwned);
static_assert(xg::kResourceKindMask == kCommonKindMask);
// A texture record is seen as a D3DResourceHeader by the resource layer.
static_assert(offsetof(xg::TextureHeader, reference_count) == offsetof(D3DResourceHeader, reference_count));
static_assert(offsetof(xg::TextureHeader, storage_address) == offsetof(D3DResourceHeader, storage_address));
static_assert(offsetof(xg::TextureHeader, storage_size) == offsetof(D3DResourceHeader, storage_size));
static_assert(offsetof(xg::TextureHeader, lock_count) == offsetof(D3DResourceHeader, lock_count));
static_assert(offsetof(xg::TextureHeader, identifier) == offsetof(D3DResourceHeader, identifier));
// D3DCreateTexture copies from this field to the end of the header, 52 - 24 = 28 bytes. If the
// resource area ended elsewhere, the copy would overwrite its fields or miss some of the
// texture's.
static_assert(offsetof(xg::TextureHeader, base_address) == sizeof(D3DResourceHeader));

namespace {

constexpr uint32_t kCubeFaces = 6;

// What a resource type demands of a creation; for a cube the depth counts its faces.
struct TextureShape {
  ResourceKind kind;
  uint32_t depth;
};

// The kind a resource type creates and the depth it must come with; kind
// none for a type that makes no texture.
TextureShape ShapeOfType(uint32_t resource_type) {
  switch (resource_type) {
    case kResourceTypeTexture: return {ResourceKind::kTexture, 1};
    case kResourceTypeCubeTexture: return {ResourceKind::kCubeTexture, kCubeFaces};
    case kResourceTypeLineTexture: return {ResourceKind::kLineTexture, 1};
    default: return {ResourceKind::kNone, 0};
  }
}

// Logs and refuses at the first rule broken. A cube of 64 x 64 with depth 6 passes, while 64 x 32
// or depth 1 does not; a line texture passes as 256 x 1 with depth 1.
bool CheckCreateArguments(uint32_t width, uint32_t height, uint32_t depth, uint32_t resource_type,
                          const TextureShape& shape) {
  const char* call = "D3DCreateTexture";
  // Tested first because the shape of an unknown type has depth 0, which a caller's depth of 0
  // would match below.
  if (shape.kind == ResourceKind::kNone) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: resource type 0x{:X} makes no texture", call, resource_type);
    return false;
  }
  if (depth != shape.depth) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: depth {} for a {} (needs {})", call, depth,
             ResourceKindName(shape.kind), shape.depth);
    return false;
  }
  if (shape.kind == ResourceKind::kCubeTexture && width != height) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: cube texture {} x {} is not square", call, width, height);
    return false;
  }
  if (shape.kind == ResourceKind::kLineTexture && height != 1) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: line texture of height {}", call, height);
    return false;
  }
  return true;
}

ResourceKind KindOf(const D3DTexture& texture) { return static_cast<ResourceKind>(xg::HeaderKind(texture.header)); }

// The inverse of ShapeOfType for the three texture kinds; any other kind falls to the plane type.
uint32_t TypeOfKind(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::kCubeTexture: return kResourceTypeCubeTexture;
    case ResourceKind::kLineTexture: return kResourceTypeLineTexture;
    default: return kResourceTypeTexture;
  }
}

// Accepts every kind that IsTextureKind does, so callers that take only some kinds must narrow it
// themselves. The cast relies on the layout assertions above.
D3DTexture* CheckTexture(uint32_t handle, const char* call) {
  D3DResourceHeader* header = FindResource(handle);
  if (header != nullptr && IsTextureKind(header->kind())) return reinterpret_cast<D3DTexture*>(header);
  LogBadHandle(handle, "texture", call);
  return nullptr;
}

// The common part of both lock calls. A null texture means the caller has already logged its
// refusal; it is still passed here so that the caller's rect is zeroed before the error returns.
int32_t LockLevel(D3DTexture* texture, uint32_t handle, uint32_t face, uint32_t level, GuestPtr<D3DLockedRect> locked,
                  uint32_t rect, uint32_t flags, const char* call) {
  if (!locked) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: no locked-rect record for 0x{:08X}", call, handle);
    return kD3DErrorInvalidCall;
  }
  *locked = D3DLockedRect{};
  if (texture == nullptr) return kD3DErrorInvalidCall;
  // Levels count from 0, so a texture with 3 levels accepts 0 to 2.
  if (level >= texture->header.levels.get()) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: level {} of 0x{:08X}, which has {}", call, level, handle,
             texture->header.levels.get());
    return kD3DErrorInvalidCall;
  }
  if (rect != 0) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: only whole levels are locked (rectangle 0x{:08X})", call, rect);
    return kD3DErrorInvalidCall;
  }
  locked->pitch = xg::HeaderLevelLayout(texture->header, level).pitch;
  locked->data = xg::HeaderLevelAddress(texture->header, face, level);
  // Face 2, level 3 gives 0x203. D3DTextureUnlock takes no face or level, so it passes this stored
  // value to the backend.
  texture->locked_subresource = face << 8 | level;
  ++texture->header.lock_count;
  // The texels the caller reads must be those the GPU last wrote.
  ResourceBackend().ResourceLocked(handle, face << 8 | level, flags);
  return kD3DOk;
}

}  // namespace

uint32_t D3DCreateTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage,
                          uint32_t format, uint32_t pool, uint32_t resource_type) {
  const char* call = "D3DCreateTexture";
  TextureShape shape = ShapeOfType(resource_type);
  if (!CheckCreateArguments(width, height, depth, resource_type, shape)) return 0;
  xg::TextureHeader filled{};
  xg::TextureDescription description{static_cast<uint32_t>(shape.kind), width, height, levels,
                                     format, 0, xg::kContiguousMipOffset, 0};
  // The result is the number of texel bytes to allocate, with 0 for a refusal. Asking before the
  // record exists means a bad format or size has nothing to undo.
  uint32_t size = xg::FillTextureHeader(call, description, filled);
  if (size == 0) return 0;

  uint32_t address = CreateResourceRecord(shape.kind, sizeof(D3DTexture), call);
  if (address == 0) return 0;
  if (!AttachResourceStorage(address, size, call)) {
    // Without texel storage the record is of no use, so it is given back before the call fails.
    DiscardResourceRecord(address);
    return 0;
  }
  auto* texture = GuestRecord<D3DTexture>(address);
  // The resource area was filled by the record's creation; the rest comes
  // from the header the graphics utility made.
  std::memcpy(&texture->header.base_address, &filled.base_address,
              sizeof(xg::TextureHeader) - offsetof(xg::TextureHeader, base_address));
  // The header was filled before any storage existed, so the copied address is replaced with that
  // of the real block. This has to follow the copy, which would otherwise overwrite it.
  texture->header.base_address = texture->header.storage_address.get();
  texture->usage = usage;
  texture->pool = pool;
  // Comes last, when the header, usage and pool are complete for a backend that looks at them.
  ResourceBackend().ResourceCreated(static_cast<uint32_t>(shape.kind), address);
  return address;
}

int32_t D3DTextureLockLevel(uint32_t texture, uint32_t level, GuestPtr<D3DLockedRect> locked, uint32_t rect,
                            uint32_t flags) {
  const char* call = "D3DTextureLockLevel";
  D3DTexture* record = CheckTexture(texture, call);
  if (record != nullptr && KindOf(*record) == ResourceKind::kCubeTexture) {
    LogBadHandle(texture, "plane or line texture", call);
    // Cleared instead of returning at once, so that LockLevel still zeroes the rect. Cubes are
    // turned away because this call has no face argument and passes face 0.
    record = nullptr;
  }
  return LockLevel(record, texture, 0, level, locked, rect, flags, call);
}

int32_t D3DCubeTextureLockLevel(uint32_t texture, uint32_t face, uint32_t level, GuestPtr<D3DLockedRect> locked,
                                uint32_t rect, uint32_t flags) {
  const char* call = "D3DCubeTextureLockLevel";
  auto* record = CheckRecord<D3DTexture>(texture, ResourceKind::kCubeTexture, call);
  // Faces run from 0 to 5; a larger one would select texels outside the cube's six faces.
  if (record != nullptr && face >= kCubeFaces) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: face {} of 0x{:08X}", call, face, texture);
    record = nullptr;
  }
  return LockLevel(record, texture, face, level, locked, rect, flags, call);
}

void D3DTextureUnlock(uint32_t texture) {
  const char* call = "D3DTextureUnlock";
  D3DTexture* record = CheckTexture(texture, call);
  if (record == nullptr) return;
  // Tested before the decrement, since an unsigned count of 0 would wrap to 0xFFFFFFFF and the
  // texture would look locked.
  if (record->header.lock_count.get() == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: 0x{:08X} is not locked", call, texture);
    return;
  }
  --record->header.lock_count;
  // The backend hears of every successful unlock, even when the count is still above 0.
  ResourceBackend().ResourceUnlocked(texture, record->locked_subresource.get());
}

int32_t D3DTextureGetLevelDesc(uint32_t texture, uint32_t level, GuestPtr<D3DSurfaceDesc> description) {
  const char* call = "D3DTextureGetLevelDesc";
  D3DTexture* record = CheckTexture(texture, call);
  if (record == nullptr) return kD3DErrorInvalidCall;
  if (level >= record->header.levels.get() || !description) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: level {} of 0x{:08X}, which has {} (description 0x{:08X})", call, level,
             texture, record->header.levels.get(), description.address());
    return kD3DErrorInvalidCall;
  }
  xg::LevelLayout layout = xg::HeaderLevelLayout(record->header, level);
  D3DSurfaceDesc& out = *description;
  // Clears the whole record first, which leaves the two multisample fields at 0, as nothing below
  // sets them.
  out = D3DSurfaceDesc{};
  out.format = record->header.format.get();
  out.type = TypeOfKind(KindOf(*record));
  out.usage = record->usage.get();
  out.pool = record->pool.get();
  // These are the sizes of the requested level, taken from its layout, not those of the whole
  // texture.
  out.width = layout.width;
  out.height = layout.height;
  return kD3DOk;
}

}  // namespace korvend::d3d
