/*
 * Builds a fixed set of stream buffers and publishes them as the stream system.
 * CreateEngineStreamPool fills the pool record, has MakeBuffer fetch one block per buffer from
 * gEngineMemoryHooks and links the buffer records into the free list. DestroyEngineStreamPool
 * undoes this, with gStreamSystem as the sign that a pool exists. The pool's allocator record
 * leads through its table to the two hook allocator functions, and so to the same hooks record.
 */
#include "soundengine/setup/stream_pool_setup.h"

#include "generated/default/guest_class.h"
#include "platform/runtime/logging.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/setup/memory_hooks.h"
#include "soundengine/stream/stream_buffer_pool.h"
#include "soundengine/stream/stream_pool_texts.h"

#include <array>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kHookAllocatorSlotCount = 4;
// What the memory hooks' blocks are aligned to.
constexpr uint32_t kHookAllocatorAlignment = 128;

using EngineStreamBuffers = std::array<StreamBuffer, kEngineStreamBufferCount>;

// One function fills the three allocating slots because it ignores the kind; the release must stay
// in the fourth.
GuestClassTable<kHookAllocatorSlotCount> kHookAllocatorTable{
    "kHookAllocatorTable",
    {GuestSlot<&AllocFromHookAllocator>(), GuestSlot<&AllocFromHookAllocator>(), GuestSlot<&AllocFromHookAllocator>(),
     GuestSlot<&FreeToHookAllocator>()}};
GuestGlobal<HookAllocator> gStreamPoolAllocator{"gStreamPoolAllocator"};
GuestGlobal<StreamBufferPool> gEngineStreamPool{"gEngineStreamPool"};
GuestGlobal<EngineStreamBuffers> gEngineStreamBuffers{"gEngineStreamBuffers"};

// The hooks gave out the header's address, not the data's, so a release has to step back by the
// header size.
uint32_t BlockOf(const StreamBuffer& buffer) { return buffer.data - kStreamBufferHeaderSize; }

// The buffer's block header with the pool's tag, and its data area; false
// when the hooks give no memory.
bool MakeBuffer(StreamBuffer& buffer) {
  const uint32_t block = AllocEngineWorkMemory(gEngineMemoryHooks.address(),
                                               kStreamBufferHeaderSize + kEngineStreamBufferSize);
  if (block == 0u) return false;
  // Cleared before the tag is written, as the tag takes the header's first four bytes and would be
  // wiped otherwise.
  std::memset(GuestRecord<uint8_t>(block), 0, kStreamBufferHeaderSize);
  std::memcpy(GuestRecord<uint8_t>(block), GuestRecord<uint8_t>(kTagStreamBuffer.address()), 4);
  buffer = StreamBuffer{};
  buffer.file_offset = kFreeBufferOffset;
  buffer.capacity = static_cast<uint32_t>(kEngineStreamBufferSize);
  // A non-zero data word marks the record as owning a block; FreeBuffers goes by it.
  buffer.data = block + kStreamBufferHeaderSize;
  return true;
}

// Works on a half-made set too: a record without a block is passed over, and clearing each record
// keeps a later call from releasing its block twice.
void FreeBuffers() {
  for (StreamBuffer& buffer : *gEngineStreamBuffers) {
    if (buffer.data != 0u) FreeEngineWorkMemory(gEngineMemoryHooks.address(), BlockOf(buffer));
    buffer = StreamBuffer{};
  }
}

}  // namespace

int32_t CreateEngineStreamPool() {
  *gStreamPoolAllocator = HookAllocator{kHookAllocatorTable.address(), gEngineMemoryHooks.address()};
  StreamBufferPool& pool = *gEngineStreamPool;
  pool = StreamBufferPool{};
  pool.allocator = gStreamPoolAllocator.address();
  pool.buffer_count = kEngineStreamBufferCount;
  pool.buffer_size = kEngineStreamBufferSize;
  pool.seconds_per_stream = kEngineSecondsPerStream;
  pool.minimum_seconds = kEngineMinimumStreamSeconds;
  EngineStreamBuffers& buffers = *gEngineStreamBuffers;
  // Counts down because each buffer is pushed at the head: 15 goes in first and 0 last, so the
  // list runs from buffer 0 to buffer 15.
  for (int32_t i = kEngineStreamBufferCount - 1; i >= 0; --i) {
    if (!MakeBuffer(buffers[i])) {
      // If buffer 12 gets no memory, the blocks of 15, 14 and 13 go back here, before
      // gStreamSystem was pointed at the pool.
      FreeBuffers();
      return ReportErrorCode(kTextStreamPoolNoMemory, kEngineErrorMemory);
    }
    buffers[i].next = pool.free_list;
    pool.free_list = gEngineStreamBuffers.address() + static_cast<uint32_t>(i) * sizeof(StreamBuffer);
  }
  *gStreamSystem = gEngineStreamPool.address();
  VELA_LOG("sound", spdlog::level::info, "Stream buffer pool: {} buffers of {} bytes", kEngineStreamBufferCount,
           kEngineStreamBufferSize);
  return 0;
}

void DestroyEngineStreamPool() {
  // A second call in a row ends here and releases nothing.
  if (*gStreamSystem == 0u) return;
  *gStreamSystem = 0u;
  FreeBuffers();
  *gEngineStreamPool = StreamBufferPool{};
}

uint32_t AllocFromHookAllocator(uint32_t allocator, uint32_t size, uint32_t /*name*/, uint32_t alignment,
                                int32_t /*kind*/) {
  // The hooks take a size only, so an alignment cannot be passed on: up to 128 the blocks' own
  // alignment has to serve, while 256 is reported and refused.
  if (alignment > kHookAllocatorAlignment) {
    ReportEngineErrorWithValue(kReportError, kTextHookAllocatorAlignment.address(), alignment);
    return 0u;
  }
  return AllocEngineWorkMemory(GuestRecord<HookAllocator>(allocator)->hooks, size);
}

uint32_t FreeToHookAllocator(uint32_t allocator, uint32_t block) {
  FreeEngineWorkMemory(GuestRecord<HookAllocator>(allocator)->hooks, block);
  return 0u;
}

std::span<const GuestFunctionDef> StreamPoolSetupGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateEngineStreamPool),
      GUEST_FUNCTION(DestroyEngineStreamPool),
      GUEST_FUNCTION(AllocFromHookAllocator),
      GUEST_FUNCTION(FreeToHookAllocator),
  };
  return functions;
}

std::span<GuestGlobalBase* const> StreamPoolSetupGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kHookAllocatorTable, &gStreamPoolAllocator, &gEngineStreamPool,
                                             &gEngineStreamBuffers};
  return globals;
}

}  // namespace korvend::soundengine
