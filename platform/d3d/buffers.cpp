/*
 * Creates, locks and unlocks vertex and index buffers, with one shared helper for each step and
 * thin public functions that add the resource kind and the name used in log lines. A handle is the
 * guest address of a D3DBuffer record, and each lock or unlock first checks it against the
 * expected kind, so a vertex buffer handle is not accepted by the index buffer calls. Locking maps
 * nothing: it counts the lock and returns an address inside the storage attached at creation.
 */
#include "platform/d3d/buffers.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/runtime/logging.h"

namespace korvend::d3d {
namespace {

uint32_t CreateBuffer(ResourceKind kind, uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                      const char* call) {
  if (length == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: length 0 refused", call);
    return 0;
  }
  uint32_t address = CreateResourceRecord(kind, sizeof(D3DBuffer), call);
  if (address == 0) return 0;
  // The record exists before its storage does, so a failed allocation has to discard it again or
  // the record would be left behind with no handle returned.
  if (!AttachResourceStorage(address, length, call)) {
    DiscardResourceRecord(address);
    return 0;
  }
  auto* buffer = GuestRecord<D3DBuffer>(address);
  buffer->length = length;
  buffer->usage = usage;
  buffer->index_format = format;
  buffer->pool = pool;
  // Reported last, so the backend sees a record whose length, usage, format and pool are already
  // filled in.
  ResourceBackend().ResourceCreated(static_cast<uint32_t>(kind), address);
  return address;
}

uint32_t LockBuffer(ResourceKind kind, uint32_t handle, uint32_t offset, const char* call) {
  auto* buffer = CheckRecord<D3DBuffer>(handle, kind, call);
  if (buffer == nullptr) return 0;
  // The last byte can still be locked: with length 0x100, offset 0xFF passes and 0x100 is refused.
  // Creation refuses length 0, so offset 0 fits a new buffer.
  if (offset >= buffer->length.get()) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: offset 0x{:X} past the 0x{:X} bytes of 0x{:08X}", call, offset,
             buffer->length.get(), handle);
    return 0;
  }
  ++buffer->header.lock_count;
  return buffer->header.storage_address.get() + offset;
}

void UnlockBuffer(ResourceKind kind, uint32_t handle, const char* call) {
  auto* buffer = CheckRecord<D3DBuffer>(handle, kind, call);
  if (buffer == nullptr) return;
  // Locks are counted, so two locks take two unlocks. Without this test an extra unlock would wrap
  // the unsigned count from 0 to 0xFFFFFFFF.
  if (buffer->header.lock_count.get() == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: 0x{:08X} is not locked", call, handle);
    return;
  }
  --buffer->header.lock_count;
  ResourceBackend().ResourceUnlocked(handle, 0);
}

}  // namespace

uint32_t D3DCreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t pool) {
  return CreateBuffer(ResourceKind::kVertexBuffer, length, usage, 0, pool, "D3DCreateVertexBuffer");
}

uint32_t D3DCreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool) {
  if (format != kIndexFormat16) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DCreateIndexBuffer: index format {} refused (1: 16-bit)", format);
    return 0;
  }
  return CreateBuffer(ResourceKind::kIndexBuffer, length, usage, format, pool, "D3DCreateIndexBuffer");
}

uint32_t D3DVertexBufferLock(uint32_t buffer, uint32_t offset, uint32_t /*size*/, uint32_t /*flags*/) {
  return LockBuffer(ResourceKind::kVertexBuffer, buffer, offset, "D3DVertexBufferLock");
}

uint32_t D3DIndexBufferLock(uint32_t buffer, uint32_t offset, uint32_t /*size*/, uint32_t /*flags*/) {
  return LockBuffer(ResourceKind::kIndexBuffer, buffer, offset, "D3DIndexBufferLock");
}

void D3DVertexBufferUnlock(uint32_t buffer) { UnlockBuffer(ResourceKind::kVertexBuffer, buffer, "D3DVertexBufferUnlock"); }

void D3DIndexBufferUnlock(uint32_t buffer) { UnlockBuffer(ResourceKind::kIndexBuffer, buffer, "D3DIndexBufferUnlock"); }

}  // namespace korvend::d3d
