/*
 * Hands out objects from a fixed array, each keeping a write and a read position over one range of
 * guest memory. No bytes are copied here: writing and reading only advance the positions. The read
 * position never passes the write position, nor that the size, which keeps the unsigned
 * subtractions from wrapping.
 */
#include "streamplayer/buffer_targets.h"

#include "generated/default/guest_atomic.h"
#include "generated/default/guest_class.h"
#include "platform/runtime/guest_memory.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_records.h"

#include <algorithm>

namespace korvend::streamplayer {
namespace {

// Only the indexes with a function can be called; they have to stay in step with the kTarget
// constants, such as release at index 3.
GuestClassTable<13> gTargetClass{"BufferTargetClass",
                                 {nullptr, nullptr, nullptr, GuestSlot<&ReleaseBufferTarget>(), nullptr,
                                  GuestSlot<&ResetBufferTarget>(), nullptr, nullptr, nullptr,
                                  GuestSlot<&GetBufferTargetPosition>(), GuestSlot<&GetBufferTargetFillWord>(),
                                  GuestSlot<&WriteBufferTarget>(), GuestSlot<&ReadBufferTarget>()}};

BufferTarget& TargetAt(uint32_t target) { return *GuestRecord<BufferTarget>(target); }

}  // namespace

// Counts its users and clears the array only for the first, so a later start leaves live targets
// alone.
void StartBufferTargetPool() {
  be_u32& uses = BufferTargetPoolUses();
  const uint32_t before = uses;
  uses = before + 1;
  if (before == 0u) gBufferTargets->fill(BufferTarget{});
}

// The last stop drops targets still in use. With the count at 0 it returns early, since a
// decrement would wrap.
void StopBufferTargetPool() {
  be_u32& uses = BufferTargetPoolUses();
  if (uses == 0u) return;
  uses = uses - 1;
  if (uses == 0u) gBufferTargets->fill(BufferTarget{});
}

uint32_t CreateBufferTarget(uint32_t memory, uint32_t size, uint32_t extra) {
  // An empty target (size 0) is valid: a player's read buffer may round down to nothing.
  if (memory == 0u || (size != 0u && !vela::GuestMemory::IsCommitted(memory, size))) return 0;
  // The first free element is taken, so the address of a released target can soon name a new one;
  // holders must forget it on release.
  for (BufferTarget& target : *gBufferTargets) {
    if (target.in_use != 0u) continue;
    target = BufferTarget{};
    target.class_table = gTargetClass.address();
    target.in_use = 1;
    target.memory = memory;
    target.size = size;
    target.extra = extra;
    return vela::GuestMemory::GuestAddress(&target);
  }
  return 0;
}

// Clearing the record also clears in_use, which is what makes the element free again.
void ReleaseBufferTarget(uint32_t target) {
  if (target != 0u) TargetAt(target) = BufferTarget{};
}

void ResetBufferTarget(uint32_t target) {
  BufferTarget& t = TargetAt(target);
  t.write_position = 0;
  t.read_position = 0;
}

uint32_t GetBufferTargetPosition(uint32_t target, uint32_t which) {
  const BufferTarget& t = TargetAt(target);
  return which == 1u ? uint32_t{t.read_position} : uint32_t{t.write_position};
}

// Any value but 0 selects the size, just as any value but 1 selects the write position in
// GetBufferTargetPosition.
uint32_t GetBufferTargetFillWord(uint32_t target, uint32_t which) {
  const BufferTarget& t = TargetAt(target);
  return which == 0u ? uint32_t{t.memory} : uint32_t{t.size};
}

// With size 100 and the write position at 90, a write of 25 bytes adds only the 10 that fit and
// returns 100.
uint32_t WriteBufferTarget(uint32_t target, uint32_t bytes) {
  BufferTarget& t = TargetAt(target);
  t.write_position = t.write_position + std::min<uint32_t>(bytes, t.size - t.write_position);
  return t.write_position;
}

// With 40 bytes written and 30 read, a read of 20 adds the remaining 10 and returns 40.
uint32_t ReadBufferTarget(uint32_t target, uint32_t bytes) {
  BufferTarget& t = TargetAt(target);
  t.read_position = t.read_position + std::min<uint32_t>(bytes, t.write_position - t.read_position);
  return t.read_position;
}

uint32_t BufferTargetsInUse() {
  return static_cast<uint32_t>(std::count_if(gBufferTargets->begin(), gBufferTargets->end(),
                                             [](const BufferTarget& t) { return t.in_use != 0u; }));
}

uint32_t BufferTargetClassTable() { return gTargetClass.address(); }

std::span<GuestGlobalBase* const> BufferTargetGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gTargetClass};
  return globals;
}

}  // namespace korvend::streamplayer
