/*
 * Spans are kept as position and length pairs in nodes that move between one free list and four
 * queue heads, all linked by guest addresses. Set, optional lock and nodes are carved from a
 * single buffer, so the size calculation and InitSpanQueue must agree on what is carved. Taking a
 * span frees or shrinks the head node, while pushing and appending grow a neighbour in join mode
 * or draw a node from the free list. The span operations check the queue number before they enter
 * the set's lock. TakeSpan, PushSpanFront and AppendSpan are guest-address wrappers around the
 * versions that pass spans directly.
 */
#include "soundengine/stream/span_queue.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/stream/object_block.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kSetAlignment = 8;
// Must match the place of the lock field in SpanQueue, behind two 4-byte words. DestroySpanQueue
// uses this raw offset because it also frees byte rings.
constexpr uint32_t kLockWordOffset = 8;
constexpr uint32_t kSizeWithLock = sizeof(SpanQueue) + 8 + kLockBufferSize;
constexpr uint32_t kSizeWithoutLock = sizeof(SpanQueue) + 8;

SpanQueue& Set(uint32_t set) { return *GuestRecord<SpanQueue>(set); }
SpanNode& Node(uint32_t node) { return *GuestRecord<SpanNode>(node); }
EngineSpan& Span(uint32_t span) { return *GuestRecord<EngineSpan>(span); }

// The number is unsigned, so a negative value passed by a caller is caught here too. Callers test
// this before they index heads.
bool BadQueue(uint32_t queue) {
  if (queue < kSpanQueueCount) return false;
  ReportEngineErrorWithValue(kReportError, kTextSpanQueueBadNumber.address(), queue);
  return true;
}

// The node must already be unlinked from its queue, because its next word is overwritten here.
// Freed nodes go to the front and are reused first.
void FreeNode(SpanQueue& set, uint32_t node) {
  Node(node) = SpanNode{};
  Node(node).next = set.free_list;
  set.free_list = node;
}

// A zeroed node holding the span, or 0 when the pool is empty.
uint32_t TakeNode(SpanQueue& set, const EngineSpan& span) {
  const uint32_t node = set.free_list;
  if (node == 0u) return 0;
  set.free_list = Node(node).next;
  Node(node) = SpanNode{0u, 0u, span.position, span.length};
  return node;
}

uint32_t CountList(uint32_t node) {
  uint32_t count = 0;
  for (; node != 0u; node = Node(node).next) ++count;
  return count;
}

}  // namespace

uint32_t CalcSpanQueueSize(uint32_t config) {
  const SpanQueueConfig& record = *GuestRecord<SpanQueueConfig>(config);
  // With 10 nodes this gives 120 + 160 + 8 = 288 bytes with a lock and 48 + 160 + 8 = 216 without.
  return (record.lock_flag == 1u ? kSizeWithLock : kSizeWithoutLock) + sizeof(SpanNode) * record.node_count + 8u;
}

uint32_t CalcSpanQueueHeapSize(uint32_t join, uint32_t node_count, uint32_t config) {
  GuestStackScratch scratch(sizeof(SpanQueueConfig));
  *GuestRecord<SpanQueueConfig>(scratch.address()) =
      SpanQueueConfig{GuestRecord<SpanQueueConfig>(config)->lock_flag, join, node_count};
  return CalcSpanQueueSize(scratch.address()) + ObjectBlockHeapOverhead();
}

uint32_t CalcPlainSpanQueueHeapSize(uint32_t join, uint32_t node_count) {
  GuestStackScratch scratch(sizeof(SpanQueueConfig));
  *GuestRecord<SpanQueueConfig>(scratch.address()) = SpanQueueConfig{0u, join, node_count};
  return CalcSpanQueueHeapSize(join, node_count, scratch.address());
}

uint32_t InitSpanQueue(uint32_t config, uint32_t buffer, uint32_t size) {
  const SpanQueueConfig settings = *GuestRecord<SpanQueueConfig>(config);
  GuestStackScratch cursor(sizeof(WorkCursor));
  InitWorkCursor(buffer, size, cursor.address());
  const uint32_t set = TakeFromCursor(cursor.address(), sizeof(SpanQueue), kSetAlignment);
  SpanQueue& record = Set(set);
  // Clears the heads and the free list before FreeNode starts linking nodes onto it. The lock also
  // stays 0 unless one is made below, and OptionalLockScope skips a lock of 0.
  record = SpanQueue{};
  record.operations = SpanQueueTable();
  record.name = kTextSpanQueueName.address();
  if (settings.lock_flag == 1u) {
    record.lock = CreateLockFromCursor(cursor.address(), kTextSpanQueueLockNotCreated.address());
    // Answering 0 makes CreateInObjectBlock free the block again.
    if (record.lock == 0u) return 0;
  }
  record.join = settings.join;
  record.nodes = TakeFromCursor(cursor.address(), sizeof(SpanNode) * settings.node_count, kSetAlignment);
  // Each node goes to the front, so the highest one is handed out first: three nodes give the free
  // list 2, 1, 0.
  for (uint32_t index = 0; index < settings.node_count; ++index) FreeNode(record, record.nodes + sizeof(SpanNode) * index);
  return set;
}

uint32_t CreateSpanQueue(uint32_t config, uint32_t allocator, int32_t kind) {
  const uint32_t size = CalcSpanQueueSize(config);
  return CreateInObjectBlock(allocator, kind, size, kTextSpanQueueName.address(), kTextSpanQueueNoMemory.address(),
                             [&](uint32_t memory) { return InitSpanQueue(config, memory, size); });
}

uint32_t CreateSpanQueueWithOptions(uint32_t allocator, uint32_t join, uint32_t node_count, uint32_t options) {
  const SpanQueueOptions chosen = *GuestRecord<SpanQueueOptions>(options);
  GuestStackScratch scratch(sizeof(SpanQueueConfig));
  *GuestRecord<SpanQueueConfig>(scratch.address()) = SpanQueueConfig{chosen.lock_flag, join, node_count};
  return CreateSpanQueue(scratch.address(), allocator, chosen.allocator_kind);
}

uint32_t CreatePlainSpanQueue(uint32_t allocator, uint32_t join, uint32_t node_count) {
  GuestStackScratch scratch(sizeof(SpanQueueOptions));
  *GuestRecord<SpanQueueOptions>(scratch.address()) = SpanQueueOptions{0u, kAllocKindLow};
  return CreateSpanQueueWithOptions(allocator, join, node_count, scratch.address());
}

uint32_t DestroySpanQueue(uint32_t object) {
  be_u32& lock = *GuestRecord<be_u32>(object + kLockWordOffset);
  if (lock != 0u) {
    // The lock of a span queue lies inside the block, so it has to be cleared before the block is
    // freed.
    ClearLock(lock);
    lock = 0u;
  }
  // Only valid for an object built behind an allocator word. A set that InitSpanQueue placed
  // directly in a caller's buffer has no such word in front of it.
  const uint32_t block = object - kObjectBlockLead;
  return FreeThroughAllocator(*GuestRecord<be_u32>(block), block);
}

uint32_t ResetSpanQueue(uint32_t set) {
  SpanQueue& record = Set(set);
  OptionalLockScope lock(record.lock);
  for (be_u32& head : record.heads) {
    while (head != 0u) {
      const uint32_t node = head;
      // The head moves on before FreeNode reuses the next word; in the other order the walk would
      // continue into the free list.
      head = Node(node).next;
      FreeNode(record, node);
    }
  }
  return 0;
}

EngineSpan TakeQueueSpan(uint32_t set, uint32_t queue, uint32_t maximum) {
  if (BadQueue(queue)) return EngineSpan{};
  SpanQueue& record = Set(set);
  OptionalLockScope lock(record.lock);
  be_u32& head = record.heads[queue];
  if (head == 0u) return EngineSpan{};
  SpanNode& node = Node(head);
  // A head that fits is handed out whole, and the next node is not added to it: with a maximum of
  // 100 and a head of 80, the answer is 80 bytes.
  if (node.length <= maximum) {
    // Copied first because FreeNode zeroes the node.
    const EngineSpan taken{node.position, node.length};
    const uint32_t first = head;
    head = node.next;
    FreeNode(record, first);
    return taken;
  }
  // Outside join mode a head that is too long stays queued, and the caller gets the same {0, 0} as
  // from an empty queue.
  if (record.join != 1u) return EngineSpan{};
  // Splitting needs no extra node. A head of 100 bytes at 4096 with a maximum of 40 answers {4096,
  // 40} and leaves {4136, 60}. The rest is never empty, since the length was above the maximum.
  const EngineSpan taken{node.position, maximum};
  node.position = node.position + maximum;
  node.length = node.length - maximum;
  return taken;
}

void PushQueueSpanFront(uint32_t set, uint32_t queue, const EngineSpan& given) {
  // Empty spans are ignored, so the {0, 0} of a failed take can be put back without effect.
  if (given.length == 0u || given.position == 0u || BadQueue(queue)) return;
  SpanQueue& record = Set(set);
  OptionalLockScope lock(record.lock);
  be_u32& head = record.heads[queue];
  // A span {4096, 64} in front of a head {4160, 32} turns that head into {4096, 96} and uses no
  // node.
  if (record.join == 1u && head != 0u && given.position + given.length == Node(head).position) {
    Node(head).position = given.position;
    Node(head).length = Node(head).length + given.length;
    return;
  }
  const uint32_t node = TakeNode(record, given);
  if (node == 0u) return;
  Node(node).next = head;
  head = node;
}

void AppendQueueSpan(uint32_t set, uint32_t queue, const EngineSpan& given) {
  if (given.length == 0u || given.position == 0u || BadQueue(queue)) return;
  SpanQueue& record = Set(set);
  OptionalLockScope lock(record.lock);
  // Points at the word that will receive a new node: the queue head when the queue is empty,
  // otherwise the next word of the last node. The walk visits the whole queue, as no tail is
  // stored.
  be_u32* link = &record.heads[queue];
  uint32_t tail = 0;
  while (*link != 0u) {
    tail = *link;
    link = &Node(tail).next;
  }
  if (record.join == 1u && tail != 0u && Node(tail).position + Node(tail).length == given.position) {
    Node(tail).length = Node(tail).length + given.length;
    return;
  }
  const uint32_t node = TakeNode(record, given);
  if (node != 0u) *link = node;
}

uint32_t TakeSpan(uint32_t set, uint32_t queue, uint32_t maximum, uint32_t span_out) {
  Span(span_out) = TakeQueueSpan(set, queue, maximum);
  return 0;
}

uint32_t PushSpanFront(uint32_t set, uint32_t queue, uint32_t span) {
  PushQueueSpanFront(set, queue, Span(span));
  return 0;
}

uint32_t AppendSpan(uint32_t set, uint32_t queue, uint32_t span) {
  AppendQueueSpan(set, queue, Span(span));
  return 0;
}

uint32_t GetQueuedLength(uint32_t set, uint32_t queue) {
  if (BadQueue(queue)) return 0;
  SpanQueue& record = Set(set);
  OptionalLockScope lock(record.lock);
  uint32_t total = 0;
  for (uint32_t node = record.heads[queue]; node != 0u; node = Node(node).next) total += Node(node).length;
  return total;
}

uint32_t CountFreeSpanNodes(uint32_t set) {
  SpanQueue& record = Set(set);
  OptionalLockScope lock(record.lock);
  return CountList(record.free_list);
}

// The versions that pass an EngineSpan directly are left out of this table; guest code reaches
// them through TakeSpan, PushSpanFront and AppendSpan.
std::span<const GuestFunctionDef> SpanQueueGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CalcSpanQueueSize),       GUEST_FUNCTION(CalcSpanQueueHeapSize),
      GUEST_FUNCTION(CalcPlainSpanQueueHeapSize), GUEST_FUNCTION(InitSpanQueue),
      GUEST_FUNCTION(CreateSpanQueue),         GUEST_FUNCTION(CreateSpanQueueWithOptions),
      GUEST_FUNCTION(CreatePlainSpanQueue),    GUEST_FUNCTION(DestroySpanQueue),
      GUEST_FUNCTION(ResetSpanQueue),          GUEST_FUNCTION(TakeSpan),
      GUEST_FUNCTION(PushSpanFront),           GUEST_FUNCTION(AppendSpan),
      GUEST_FUNCTION(GetQueuedLength),         GUEST_FUNCTION(CountFreeSpanNodes),
  };
  return functions;
}

}  // namespace korvend::soundengine
