#pragma once
// The header every runtime object begins with, and the object lifetime rules.
//
// Devices, buffers, textures, surfaces, declarations, shaders, command and
// state buffers are guest records this layer owns; a handle is the record's
// guest address. Each record starts with D3DResourceHeader, so one check
// (the handle is a live record of the expected kind) serves every call.
// A texture's record begins with the 52-byte texture header whose first 24
// bytes are this header, which is why a bare header filled by the graphics
// utility library can be put on a sampler too.
//
// Storage (buffer contents, texture levels, shader code, command streams) is
// one physical block per resource that never moves while the resource lives:
// a lock hands out the same address every time. The block goes with the last
// reference; a resource bound to a device holds one reference for the device.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "platform/d3d/live_records.h"

#include <cstdint>

namespace korvend::d3d {

enum class ResourceKind : uint32_t {
  kNone = 0,
  kDevice = 1,
  kVertexBuffer = 2,
  kIndexBuffer = 3,
  kTexture = 4,
  kCubeTexture = 5,
  kLineTexture = 6,
  kSurface = 7,
  kVertexDeclaration = 8,
  kVertexShader = 9,
  kPixelShader = 10,
  kCommandBuffer = 11,
  kStateBuffer = 12,
};

const char* ResourceKindName(ResourceKind kind);
inline bool IsTextureKind(ResourceKind kind) {
  return kind == ResourceKind::kTexture || kind == ResourceKind::kCubeTexture || kind == ResourceKind::kLineTexture;
}

// The common word: the kind in the low byte, flags above it.
constexpr uint32_t kCommonKindMask = 0xFF;
// Set by the renderer on headers whose texels it placed itself: releasing the
// texture must not free them.
constexpr uint32_t kCommonTexelsNotOwned = 0x00100000;

struct D3DResourceHeader {
  be_u32 common;           // kind | flags
  be_u32 reference_count;  // 1 at creation; the record goes at 0
  be_u32 storage_address;  // 0: none
  be_u32 storage_size;     // bytes
  be_u32 lock_count;       // locks not yet unlocked
  be_u32 identifier;       // creation number, for the logs

  ResourceKind kind() const { return static_cast<ResourceKind>(common.get() & kCommonKindMask); }
};
KORVEND_RECORD_SIZE(D3DResourceHeader, 24);
KORVEND_FIELD_AT(D3DResourceHeader, common, 0);
KORVEND_FIELD_AT(D3DResourceHeader, reference_count, 4);
KORVEND_FIELD_AT(D3DResourceHeader, storage_address, 8);
KORVEND_FIELD_AT(D3DResourceHeader, storage_size, 12);
KORVEND_FIELD_AT(D3DResourceHeader, lock_count, 16);
KORVEND_FIELD_AT(D3DResourceHeader, identifier, 20);

// A new zeroed record of `record_size` bytes with its header filled in
// (kind, one reference) and registered as live; 0 when the allocator or the
// failure knob refuses, logged with `call`.
uint32_t CreateResourceRecord(ResourceKind kind, uint32_t record_size, const char* call);

// Gives the record `storage_size` bytes of storage (4,096-aligned); false,
// logged with `call`, when the allocator refuses. The storage is freed with
// the record unless the common word says the texels are not owned.
bool AttachResourceStorage(uint32_t resource, uint32_t storage_size, const char* call);

// Frees a record whose creation failed half-way (storage too, if attached),
// without any of the release's notifications.
void DiscardResourceRecord(uint32_t resource);

// The live record at `address`, or null when no live record starts there.
inline D3DResourceHeader* FindResource(uint32_t address) {
  if (address == 0 || !IsRecordLive(address)) return nullptr;
  return GuestRecord<D3DResourceHeader>(address);
}

// Handles this thread's checks found live, each with the record deaths
// counted when it was found: while no record has died since, it is live
// still and the bitmap need not be read again. The kind is read from the
// record every time. Devices have a slot of their own, since every device
// call checks one while the handles a draw binds come and go around it.
struct CheckedHandle {
  uint32_t handle;
  uint64_t deaths;
};
constexpr uint32_t kCheckedHandles = 64;  // the hash below yields 6 bits
// constinit: zero-filled, so no thread needs an initialiser run on first use.
extern thread_local constinit CheckedHandle tCheckedHandles[kCheckedHandles];
extern thread_local constinit CheckedHandle tCheckedDevice;

// Records sit 32 or more bytes apart, so the slot comes from a hash of the
// whole address rather than its low bits.
inline CheckedHandle& CheckedSlot(uint32_t handle) { return tCheckedHandles[(handle * 0x9E3779B1u) >> 26]; }
inline CheckedHandle& CheckedSlot(uint32_t handle, ResourceKind kind) {
  return kind == ResourceKind::kDevice ? tCheckedDevice : CheckedSlot(handle);
}

// The full check behind CheckResource: the bitmap, then the kind, logging a
// refusal; a live record is remembered in the slot of `kind`.
D3DResourceHeader* CheckResourceFully(uint32_t handle, ResourceKind kind, const char* call);

// The live record at `handle` if it has `kind`; otherwise null, with a
// warning naming `call` and the handle (null, unknown or of another kind).
// Inline: every device call checks its device, nearly always one remembered.
[[gnu::always_inline]] inline D3DResourceHeader* CheckResource(uint32_t handle, ResourceKind kind, const char* call) {
  const CheckedHandle& checked = CheckedSlot(handle, kind);
  if (checked.handle == handle && handle != 0 && checked.deaths == RecordDeaths()) [[likely]] {
    auto* header = GuestRecord<D3DResourceHeader>(handle);
    if (header->kind() == kind) [[likely]] return header;
  }
  return CheckResourceFully(handle, kind, call);
}

// FindResource through this thread's remembered handles: binding and
// unbinding look up the same few textures and buffers again and again.
inline D3DResourceHeader* FindRememberedResource(uint32_t handle) {
  CheckedHandle& checked = CheckedSlot(handle);
  const uint64_t deaths = RecordDeaths();
  if (checked.handle == handle && handle != 0 && checked.deaths == deaths) [[likely]] {
    return GuestRecord<D3DResourceHeader>(handle);
  }
  D3DResourceHeader* header = FindResource(handle);
  if (header != nullptr) checked = {handle, deaths};
  return header;
}

template <typename Record>
[[gnu::always_inline]] inline Record* CheckRecord(uint32_t handle, ResourceKind kind, const char* call) {
  return reinterpret_cast<Record*>(CheckResource(handle, kind, call));
}

// A texture or surface header the title filled over memory of its own (not a
// runtime record): allocated memory whose common word names a texture kind,
// or the surface kind. Reads only memory that someone allocated, so a stray
// address cannot fault.
bool IsBareTextureHeader(uint32_t address);
bool IsBareSurfaceHeader(uint32_t address);

// A runtime texture or surface, or a bare header of the same kind.
bool IsTextureOrHeader(uint32_t address);
bool IsSurfaceOrHeader(uint32_t address);

// Logs a refused handle; for checks that accept more than one kind.
void LogBadHandle(uint32_t handle, const char* expected, const char* call);

// Reference counting. A null or unknown handle is logged and ignored; a bare
// header has no count and is ignored silently, since callers treat whatever
// D3DGetTexture or D3DGetRenderTarget gave them alike. D3DResourceRelease returns the
// references left (0 when the record went).
uint32_t D3DResourceAddRef(uint32_t resource);
uint32_t D3DResourceRelease(uint32_t resource);

// A binding's reference: taken and dropped only for live records, so a bare
// texture header on a sampler is held without one.
void HoldReference(uint32_t resource);
void DropReference(uint32_t resource);

// Rebinds a slot: the new resource gains its reference before the old one
// loses its own, so rebinding the same resource never frees it.
inline void ReplaceBinding(be_u32& slot, uint32_t resource) {
  uint32_t old = slot.get();
  if (old == resource) return;
  HoldReference(resource);
  slot = resource;
  DropReference(old);
}

}  // namespace korvend::d3d
