/*
 * Implements GL buffer objects on a fixed table of records, where a name is the record's index
 * plus one. Generating a name only claims a record; the first data call creates storage whose kind
 * depends on the target, and deletion releases it and zeroes the record. Bindings hold the guest
 * address of a record, or 0, and the data, map and query calls find their buffer through them.
 * Vertex and index buffers must be locked around CPU access, while pixel buffers are plain heap
 * memory addressed directly.
 */
#include "game/render/gl/gl_buffer_objects.h"

#include "game/memory/memory_api.h"
#include "game/render/gl/gl_buffer_declarations.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/image_constants_gl.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/memory_functions.h"
#include "platform/d3d/buffers.h"
#include "platform/d3d/resource.h"
#include "platform/d3d/vertex_input.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>

namespace korvend::render {
namespace {

constexpr uint32_t kPixelBufferHeap = 0;
constexpr uint32_t kPixelBufferAlignment = 4;
constexpr uint32_t kBufferUsage = 8;
constexpr uint32_t kLockWholeBuffer = 0x1000;

// Returns the place of the binding and not its value, so the same lookup serves both reading and
// BindBufferCore's write. An unknown target gives null, which callers treat as nothing to do.
be_u32* BindingOf(GlBufferState& block, uint32_t target) {
  switch (target) {
    case kGlArrayBuffer: return &block.array_binding;
    case kGlElementArrayBuffer: return &block.element_array_binding;
    case kGlPixelPackBuffer: return &block.pixel_pack_binding;
    case kGlPixelUnpackBuffer: return &block.pixel_unpack_binding;
    default: return nullptr;
  }
}

bool IsPixelTarget(uint32_t target) { return target == kGlPixelPackBuffer || target == kGlPixelUnpackBuffer; }

// Zeroing also drops the in-use flag, so this is what makes a record free again.
void ClearRecord(GlBufferObject& record) { std::memset(static_cast<void*>(&record), 0, sizeof(record)); }

// The CPU address of a vertex or index buffer's whole storage, locked.
uint32_t LockStorage(const GlBufferObject& record, uint32_t target) {
  if (target == kGlElementArrayBuffer) return d3d::D3DIndexBufferLock(record.index_buffer, 0, 0, kLockWholeBuffer);
  return d3d::D3DVertexBufferLock(record.vertex_buffer, 0, 0, kLockWholeBuffer);
}

void UnlockStorage(const GlBufferObject& record, uint32_t target) {
  if (target == kGlElementArrayBuffer) {
    d3d::D3DIndexBufferUnlock(record.index_buffer);
  } else {
    d3d::D3DVertexBufferUnlock(record.vertex_buffer);
  }
}

// The storage of the target's kind, or 0 when it could not be made.
uint32_t CreateStorage(GlBufferObject& record, uint32_t target, uint32_t size) {
  // The handle goes into the field for its kind, and a failed creation leaves 0 there. The caller
  // sets the storage flag only on success, so a later data call can try again.
  if (target == kGlElementArrayBuffer) {
    record.index_buffer = d3d::D3DCreateIndexBuffer(size, kBufferUsage, d3d::kIndexFormat16, 0);
    return record.index_buffer;
  }
  if (target == kGlArrayBuffer) {
    record.vertex_buffer = d3d::D3DCreateVertexBuffer(size, kBufferUsage, 0);
    return record.vertex_buffer;
  }
  record.heap_storage = core::AllocFromHeap(kPixelBufferHeap, size, kPixelBufferOwnerTag.address(),
                                            kPixelBufferAlignment);
  return record.heap_storage;
}

// Looks at the handles rather than at a target, because the record doesn't note which target its
// storage was made for.
void ReleaseStorage(GlBufferObject& record) {
  if (record.vertex_buffer != 0) d3d::D3DResourceRelease(record.vertex_buffer);
  if (record.index_buffer != 0) d3d::D3DResourceRelease(record.index_buffer);
  if (record.heap_storage != 0) core::FreeToHeap(kPixelBufferHeap, record.heap_storage);
}

}  // namespace

GlBufferObject* GetBoundBuffer(GlBufferState& block, uint32_t target) {
  be_u32* binding = BindingOf(block, target);
  if (binding == nullptr || *binding == 0) return nullptr;
  return GuestRecord<GlBufferObject>(*binding);
}

uint32_t GetBoundBufferName(GlBufferState& block, uint32_t target) {
  GlBufferObject* record = GetBoundBuffer(block, target);
  if (record == nullptr) return 0;
  // Undoes the name mapping: the record at index 4 has name 5, which leaves 0 free to mean no
  // buffer.
  return static_cast<uint32_t>(record - block.records) + 1;
}

// Hands out the lowest free names. The scan can begin at search_start because no free record lies
// below it: this function moves it to the next free record, and a deletion lowers it.
void GenBuffersCore(GlBufferState& block, int32_t count, uint32_t names) {
  if (count <= 0 || names == 0) return;
  GuestPtr<be_u32> out(names);
  uint32_t wanted = static_cast<uint32_t>(count);
  uint32_t start = block.search_start;
  block.search_start = 0u;
  uint32_t given = 0;
  for (uint32_t index = start; index < kGlBufferCount; ++index) {
    GlBufferObject& record = block.records[index];
    if (record.flags & kGlBufferInUse) continue;
    // The scan runs on past the last claimed record to find the next free one. If there is none,
    // search_start keeps the 0 set above and the next call scans the whole table.
    if (given == wanted) {
      block.search_start = index;
      return;
    }
    ClearRecord(record);
    record.flags = kGlBufferInUse;
    out[given++] = index + 1;
  }
  if (given == wanted) return;
  // Too few free names: give back the ones claimed here.
  for (uint32_t i = 0; i < given; ++i) ClearRecord(block.records[out[i] - 1]);
  // All requested entries become 0, including those never filled, so the caller sees either a full
  // set of names or none.
  for (uint32_t i = 0; i < wanted; ++i) out[i] = 0u;
}

// Names out of range or not in use are skipped. A name listed twice is handled once, since the
// first pass clears its in-use flag.
void DeleteBuffersCore(GlBufferState& block, int32_t count, uint32_t names) {
  if (count <= 0 || names == 0) return;
  GuestPtr<be_u32> in(names);
  for (int32_t i = count - 1; i >= 0; --i) {
    uint32_t name = in[static_cast<uint32_t>(i)];
    if (name < 1 || name > kGlBufferCount) continue;
    GlBufferObject& record = block.records[name - 1];
    if (!(record.flags & kGlBufferInUse)) continue;
    if (record.flags & kGlBufferStorage) ReleaseStorage(record);
    // Declarations go whether or not storage was ever made.
    ReleaseBufferDeclarations(record);
    block.search_start = std::min<uint32_t>(block.search_start, name - 1);
    ClearRecord(record);
  }
}

// Name 0 unbinds, and last_bound then becomes 0 as well. An unknown target or a name beyond the
// table changes neither.
void BindBufferCore(GlBufferState& block, uint32_t target, uint32_t name) {
  be_u32* binding = BindingOf(block, target);
  if (binding == nullptr || name > kGlBufferCount) return;
  uint32_t record = name == 0 ? 0u : GuestPtrTo(&block.records[name - 1]).address();
  *binding = record;
  block.last_bound = record;
}

// Storage is created once, at the size of the first successful call, and is not resized later.
// After a first call with 1024 bytes, a call with 4096 copies 1024 and logs a warning. Null data
// only reserves the storage.
void BufferDataCore(GlBufferState& block, uint32_t target, uint32_t size, uint32_t data) {
  GlBufferObject* record = GetBoundBuffer(block, target);
  if (record == nullptr) return;
  if (!(record->flags & kGlBufferStorage)) {
    if (CreateStorage(*record, target, size) == 0) return;
    record->size = size;
    record->flags = record->flags | kGlBufferStorage;
  }
  if (data == 0) return;
  uint32_t copied = std::min<uint32_t>(size, record->size);
  if (copied < size) {
    VELA_LOG("render", spdlog::level::warn, "glBufferData: {} bytes cut to the buffer's {} bytes", size, copied);
  }
  BufferSubDataCore(block, target, 0, copied, data);
}

// Locks, copies, invalidates and unlocks in that order; BufferDataCore passes a size already cut
// to the storage.
void BufferSubDataCore(GlBufferState& block, uint32_t target, uint32_t offset, uint32_t size, uint32_t data) {
  GlBufferObject* record = GetBoundBuffer(block, target);
  if (record == nullptr) return;
  bool pixel = IsPixelTarget(target);
  uint32_t base = pixel ? uint32_t{record->heap_storage} : LockStorage(*record, target);
  if (base == 0) return;
  uint32_t destination = base + offset;
  if (data != 0) crt::memcpy(destination, data, size);
  // The GPU may hold older contents of this range in its cache, so the range is invalidated after
  // the CPU has written it.
  d3d::D3DInvalidateGpuCache(CurrentDevice(), destination, size, 0);
  if (!pixel) UnlockStorage(*record, target);
}

// Vertex and index storage stays locked from here until UnmapBufferCore. The mapped flag makes a
// second map return 0 instead of locking again.
uint32_t MapBufferCore(GlBufferState& block, uint32_t target) {
  GlBufferObject* record = GetBoundBuffer(block, target);
  if (record == nullptr || (record->flags & kGlBufferMapped)) return 0;
  if (!(record->flags & kGlBufferStorage)) return 0;
  uint32_t address = IsPixelTarget(target) ? uint32_t{record->heap_storage} : LockStorage(*record, target);
  if (address == 0) return 0;
  record->flags = record->flags | kGlBufferMapped;
  return address;
}

// Returns 1 only when a mapping really ended; pixel buffers just lose the flag, as they were never
// locked.
uint32_t UnmapBufferCore(GlBufferState& block, uint32_t target) {
  GlBufferObject* record = GetBoundBuffer(block, target);
  if (record == nullptr || !(record->flags & kGlBufferMapped)) return 0;
  record->flags = record->flags & ~kGlBufferMapped;
  if (!IsPixelTarget(target)) UnlockStorage(*record, target);
  return 1;
}

void glGenBuffers(int32_t count, uint32_t names) { GenBuffersCore(BufferState(), count, names); }

void glDeleteBuffers(int32_t count, uint32_t names) {
  GlEntryFrame([&] { DeleteBuffersCore(BufferState(), count, names); });
}

void glBindBuffer(uint32_t target, uint32_t name) { BindBufferCore(BufferState(), target, name); }

void glBufferData(uint32_t target, uint32_t size, uint32_t data, uint32_t /*usage*/) {
  GlEntryFrame([&] { BufferDataCore(BufferState(), target, size, data); });
}

uint32_t glMapBuffer(uint32_t target, uint32_t /*access*/) { return MapBufferCore(BufferState(), target); }

uint32_t glUnmapBuffer(uint32_t target) { return UnmapBufferCore(BufferState(), target); }

// Tests the in-use flag alone, so a name counts as a buffer from its generation on, even before it
// has storage.
uint32_t glIsBuffer(uint32_t name) {
  if (name < 1 || name > kGlBufferCount) return 0;
  return (BufferState().records[name - 1].flags & kGlBufferInUse) ? 1 : 0;
}

// The result address is left unwritten when nothing is bound or another parameter is asked for.
void glGetBufferParameteriv(uint32_t target, uint32_t pname, uint32_t out) {
  GlBufferObject* record = GetBoundBuffer(BufferState(), target);
  if (record == nullptr || pname != kGlBufferSize || out == 0) return;
  *GuestRecord<be_u32>(out) = record->size;
}

}  // namespace korvend::render
