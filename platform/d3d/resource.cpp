/*
 * Creates, validates, counts and frees the guest records behind runtime handles. A creator makes a
 * zeroed record with one reference, may attach storage to it, and discards it if a later step
 * fails. Release counts down and, at zero, notifies the backend before freeing storage and record.
 * Lookups go through the live-record bitmap or through per-thread slots of handles already found
 * live, which go stale when a record dies. Headers the title built in its own memory are
 * recognised separately and carry no count.
 */
#include "platform/d3d/resource.h"

#include "generated/default/guest_atomic.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/image_layout.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/live_records.h"
#include "platform/d3d/storage.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/memory_protect.h"
#include "platform/xg/surface_header.h"
#include "platform/xg/texture_header.h"

#include <atomic>
#include <cstring>

namespace korvend::d3d {
namespace {

// Creation numbers start at 1, and the atomic increment gives concurrent creators different ones.
std::atomic<uint32_t> gNextIdentifier{1};

// The storage goes first because its address is read from the record, which must still be
// readable.
void FreeRecordAndStorage(D3DResourceHeader& header, uint32_t resource) {
  bool owns_storage = (header.common.get() & kCommonTexelsNotOwned) == 0;
  if (owns_storage) FreeD3DMemory(header.storage_address.get(), kStorageAttributes);
  // Marked dead before the memory is returned: the allocator may hand the address out again at
  // once, and a late mark could hit the new record.
  MarkRecordDead(resource);
  FreeD3DMemory(resource, kRecordAttributes);
}

}  // namespace

const char* ResourceKindName(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::kNone: return "none";
    case ResourceKind::kDevice: return "device";
    case ResourceKind::kVertexBuffer: return "vertex buffer";
    case ResourceKind::kIndexBuffer: return "index buffer";
    case ResourceKind::kTexture: return "texture";
    case ResourceKind::kCubeTexture: return "cube texture";
    case ResourceKind::kLineTexture: return "line texture";
    case ResourceKind::kSurface: return "surface";
    case ResourceKind::kVertexDeclaration: return "vertex declaration";
    case ResourceKind::kVertexShader: return "vertex shader";
    case ResourceKind::kPixelShader: return "pixel shader";
    case ResourceKind::kCommandBuffer: return "command buffer";
    case ResourceKind::kStateBuffer: return "state buffer";
  }
  // Reached when the low byte of a common word matches no enumerator, for example 0x2A.
  return "unknown kind";
}

uint32_t CreateResourceRecord(ResourceKind kind, uint32_t record_size, const char* call) {
  // Tested before allocating, so an injected failure leaves nothing to undo.
  if (TakeInjectedCreationFailure()) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: creation failed (injected)", call);
    return 0;
  }
  uint32_t address = AllocateD3DMemory(record_size, kRecordAttributes, call);
  if (address == 0) return 0;
  std::memset(GuestRecord<uint8_t>(address), 0, record_size);
  auto* header = GuestRecord<D3DResourceHeader>(address);
  // Writing the bare kind leaves the flags clear, so storage attached later counts as owned and is
  // freed with the record.
  header->common = static_cast<uint32_t>(kind);
  header->reference_count = 1;
  header->identifier = gNextIdentifier.fetch_add(1);
  // Last, so that lookups cannot return the record before its header is filled.
  MarkRecordLive(address);
  return address;
}

// Expects a record without storage, since an earlier address would simply be overwritten. On
// failure the header is unchanged and the caller still has to discard the record.
bool AttachResourceStorage(uint32_t resource, uint32_t storage_size, const char* call) {
  uint32_t storage = AllocateD3DMemory(storage_size, kStorageAttributes, call);
  if (storage == 0) return false;
  auto* header = GuestRecord<D3DResourceHeader>(resource);
  header->storage_address = storage;
  header->storage_size = storage_size;
  return true;
}

// Ignores the reference count and does not check the handle, so `resource` must be a live record
// that nobody else holds.
void DiscardResourceRecord(uint32_t resource) {
  FreeRecordAndStorage(*GuestRecord<D3DResourceHeader>(resource), resource);
}

namespace {

// The sums are 64-bit so a range near the top of the address space cannot wrap: 0xFFFFFFF0 plus
// 0x34 bytes gives 0x100000024, not 0x24.
bool Inside(uint32_t address, uint32_t bytes, uint32_t base, uint64_t size) {
  return address >= base && uint64_t{address} + bytes <= base + size;
}

// Memory the title owns: an allocation, or a committed global of the image
// (a frame buffer keeps its surface headers in the GL context record).
bool IsTitleMemory(uint32_t address, uint32_t bytes) {
  // Both the first and the last byte are queried, because a header may run on into a page with
  // different protection.
  if (xapi::XQueryMemoryProtect(address) != 0 && xapi::XQueryMemoryProtect(address + bytes - 1) != 0) return true;
  bool in_globals =
      Inside(address, bytes, kImageBase, kImageSize) || Inside(address, bytes, kPlacedGlobalsBase, kPlacedGlobalsSize);
  return in_globals && vela::GuestMemory::IsCommitted(address, bytes);
}

// Whether `address` holds a header the title filled over memory of its own
// whose common word names a kind `accepts` takes, `bytes` long. Reads only
// memory the title owns, so a stray address cannot fault.
template <typename Accepts>
bool IsBareHeader(uint32_t address, uint32_t bytes, Accepts accepts) {
  // Live runtime records are turned away here; their callers judge them by their record instead.
  if (address == 0 || address % 4 != 0 || FindResource(address) != nullptr) return false;
  if (!IsTitleMemory(address, bytes)) return false;
  return accepts(GuestRecord<D3DResourceHeader>(address)->kind());
}

}  // namespace

bool IsBareTextureHeader(uint32_t address) {
  return IsBareHeader(address, sizeof(xg::TextureHeader), IsTextureKind);
}

bool IsBareSurfaceHeader(uint32_t address) {
  return IsBareHeader(address, sizeof(xg::SurfaceHeader),
                      [](ResourceKind kind) { return kind == ResourceKind::kSurface; });
}

bool IsTextureOrHeader(uint32_t address) {
  // A live record is settled by its own kind; only addresses that are not live records go on to
  // the bare-header test.
  if (D3DResourceHeader* header = FindRememberedResource(address)) return IsTextureKind(header->kind());
  return IsBareTextureHeader(address);
}

bool IsSurfaceOrHeader(uint32_t address) {
  if (D3DResourceHeader* header = FindResource(address)) return header->kind() == ResourceKind::kSurface;
  return IsBareSurfaceHeader(address);
}

void LogBadHandle(uint32_t handle, const char* expected, const char* call) {
  if (handle == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: null {} ignored", call, expected);
    return;
  }
  D3DResourceHeader* header = FindResource(handle);
  if (header == nullptr) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: unknown {} 0x{:08X} ignored", call, expected, handle);
  } else {
    VELA_LOG("d3d", spdlog::level::warn, "{}: 0x{:08X} is a {}, not a {}; ignored", call, handle,
             ResourceKindName(header->kind()), expected);
  }
}

// A zeroed slot never matches, since lookups refuse handle 0. Handles that hash to the same slot
// overwrite each other, which costs only another bitmap read.
thread_local constinit CheckedHandle tCheckedHandles[kCheckedHandles] = {};
thread_local constinit CheckedHandle tCheckedDevice = {};

D3DResourceHeader* CheckResourceFully(uint32_t handle, ResourceKind kind, const char* call) {
  // Read before the bitmap. If a record dies in between, say the count goes from 7 to 8, the slot
  // keeps 7 and the next check looks again; reading it afterwards could remember a dead handle as
  // live.
  uint64_t deaths = RecordDeaths();
  D3DResourceHeader* header = FindResource(handle);
  // Stored even when the kind is wrong, because a slot vouches only for liveness.
  if (header != nullptr) CheckedSlot(handle, kind) = {handle, deaths};
  if (header != nullptr && header->kind() == kind) return header;
  LogBadHandle(handle, ResourceKindName(kind), call);
  return nullptr;
}

namespace {

// The empty loop retries with the count the failed exchange left in `count`, so no concurrent
// change is lost.
uint32_t AddRefRecord(D3DResourceHeader& header) {
  uint32_t count = AtomicLoad(header.reference_count);
  while (!AtomicCompareExchange(header.reference_count, count, count + 1)) {
  }
  return count + 1;
}

// Only the thread that swaps 1 for 0 tears the record down. With two references and two releasing
// threads, one swaps 2 for 1 and returns 1; the other swaps 1 for 0 and goes on.
uint32_t ReleaseRecord(D3DResourceHeader* header, uint32_t resource) {
  uint32_t count = AtomicLoad(header->reference_count);
  while (!AtomicCompareExchange(header->reference_count, count, count - 1)) {
  }
  if (count != 1) return count - 1;
  ResourceKind kind = header->kind();
  // Bindings and backend are dealt with while the record is intact and its address cannot yet be
  // reused.
  if (kind == ResourceKind::kDevice) ReleaseDeviceBindings(*reinterpret_cast<D3DDevice*>(header));
  ResourceBackend().ResourceDestroyed(static_cast<uint32_t>(kind), resource);
  FreeRecordAndStorage(*header, resource);
  return 0;
}

// Bare headers have no count and are ignored silently; anything else not
// live is logged.
void LogUncounted(uint32_t resource, const char* call) {
  if (!IsBareTextureHeader(resource) && !IsBareSurfaceHeader(resource)) LogBadHandle(resource, "resource", call);
}

}  // namespace

uint32_t D3DResourceAddRef(uint32_t resource) {
  D3DResourceHeader* header = FindResource(resource);
  if (header == nullptr) {
    LogUncounted(resource, "D3DResourceAddRef");
    return 0;
  }
  return AddRefRecord(*header);
}

uint32_t D3DResourceRelease(uint32_t resource) {
  D3DResourceHeader* header = FindResource(resource);
  if (header == nullptr) {
    LogUncounted(resource, "D3DResourceRelease");
    return 0;
  }
  return ReleaseRecord(header, resource);
}

void HoldReference(uint32_t resource) {
  if (D3DResourceHeader* header = FindRememberedResource(resource)) AddRefRecord(*header);
}

// May free the record and its storage if the binding held the last reference. A slot holding 0 or
// a bare header finds no record and nothing happens.
void DropReference(uint32_t resource) {
  if (D3DResourceHeader* header = FindRememberedResource(resource)) ReleaseRecord(header, resource);
}

}  // namespace korvend::d3d
