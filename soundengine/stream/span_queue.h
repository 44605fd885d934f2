#pragma once
// A span queue keeps four FIFO queues of spans over a fixed pool of nodes,
// optionally under its own lock. In join mode a span that continues a
// queue's tail (or precedes its head) grows that node, and a take of fewer
// bytes than the head holds splits it; otherwise spans go in and out whole.
// A full pool drops a span silently: callers size the pool.
//
// Operation slots: 0 DestroySpanQueue, 1 ResetSpanQueue, 2 TakeSpan, 3
// PushSpanFront, 4 AppendSpan, 5 GetQueuedLength, 6 CountFreeSpanNodes.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "soundengine/core/dispatch.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kSpanQueueCount = 4;

struct SpanQueueConfig {
  be_u32 lock_flag;  // 1: the set gets its own lock
  be_u32 join;       // 1: join mode
  be_u32 node_count;
};
KORVEND_RECORD_SIZE(SpanQueueConfig, 12);

struct SpanQueueOptions {
  be_u32 lock_flag;
  be_i32 allocator_kind;
};
KORVEND_RECORD_SIZE(SpanQueueOptions, 8);

struct SpanNode {
  be_u32 next;
  be_u32 unused;
  be_u32 position;
  be_u32 length;
};
KORVEND_RECORD_SIZE(SpanNode, 16);

struct SpanQueue {
  be_u32 operations;
  be_u32 name;
  be_u32 lock;
  be_u32 join;
  std::array<be_u32, kSpanQueueCount> heads;
  be_u32 nodes;
  be_u32 free_list;
};
KORVEND_RECORD_SIZE(SpanQueue, 40);
KORVEND_FIELD_AT(SpanQueue, free_list, 36);

// (120 with a lock, else 48) + 16 x nodes + 8.
uint32_t CalcSpanQueueSize(uint32_t config);
// CalcSpanQueueSize of {the config's lock flag, join, nodes} + 88.
uint32_t CalcSpanQueueHeapSize(uint32_t join, uint32_t node_count, uint32_t config);
uint32_t CalcPlainSpanQueueHeapSize(uint32_t join, uint32_t node_count);
// The set in the buffer, or 0 when its lock cannot be made (reported).
uint32_t InitSpanQueue(uint32_t config, uint32_t buffer, uint32_t size);
// The set in a block of the allocator, or 0 (no memory: code -3).
uint32_t CreateSpanQueue(uint32_t config, uint32_t allocator, int32_t kind);
uint32_t CreateSpanQueueWithOptions(uint32_t allocator, uint32_t join, uint32_t node_count, uint32_t options);
// No lock, allocator kind 1.
uint32_t CreatePlainSpanQueue(uint32_t allocator, uint32_t join, uint32_t node_count);
// Frees a span queue or a byte ring made in an allocator block: clears its
// lock, then frees the block through the allocator stored in front of it.
uint32_t DestroySpanQueue(uint32_t object);

uint32_t ResetSpanQueue(uint32_t set);
// A queue number above 3 is reported: the take answers {0, 0}, the others
// change nothing.
uint32_t TakeSpan(uint32_t set, uint32_t queue, uint32_t maximum, uint32_t span_out);
uint32_t PushSpanFront(uint32_t set, uint32_t queue, uint32_t span);
uint32_t AppendSpan(uint32_t set, uint32_t queue, uint32_t span);
uint32_t GetQueuedLength(uint32_t set, uint32_t queue);
uint32_t CountFreeSpanNodes(uint32_t set);
// The take, put-back and hand-over on spans the caller holds.
EngineSpan TakeQueueSpan(uint32_t set, uint32_t queue, uint32_t maximum);
void PushQueueSpanFront(uint32_t set, uint32_t queue, const EngineSpan& span);
void AppendQueueSpan(uint32_t set, uint32_t queue, const EngineSpan& span);

uint32_t SpanQueueTable();

std::span<const GuestFunctionDef> SpanQueueGuestFunctions();

}  // namespace korvend::soundengine
