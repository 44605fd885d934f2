/*
 * Packs light-entry indices into the current word in the shared pool, and saves and restores that
 * word through the pool's stack slots. Setting replaces the main light and empties both point
 * bytes, so point lights have to be added after it. A push leaves the current word unchanged, and
 * the matching pop brings it back.
 */
#include "game/flow/light_set_stack.h"

#include "game/flow/ltet_records.h"
#include "platform/runtime/logging.h"

namespace korvend::flow {
namespace {

constexpr uint32_t kByteMask = 0xFF;
constexpr uint32_t kMainShift = 24;
constexpr uint32_t kFirstPointShift = 16;
constexpr uint32_t kSecondPointShift = 8;
constexpr uint32_t kUnusedBits = 0xFF;

bool gDepthWarned = false;

uint32_t PointShift(uint32_t n) { return n == 0 ? kFirstPointShift : kSecondPointShift; }

uint32_t SlotOf(int32_t depth) {
  if (depth >= 0 && depth < kLightSetStackSlots) return static_cast<uint32_t>(depth);
  if (!gDepthWarned) {
    gDepthWarned = true;
    VELA_LOG("flow", spdlog::level::warn, "light-set stack depth {} lies outside 0..{}; slot {} is used", depth,
             kLightSetStackSlots - 1, depth < 0 ? 0 : kLightSetStackSlots - 1);
  }
  return depth < 0 ? 0u : static_cast<uint32_t>(kLightSetStackSlots - 1);
}

}  // namespace

uint32_t LightSetMain(uint32_t light_set) { return light_set >> kMainShift; }

uint32_t LightSetPoint(uint32_t light_set, uint32_t n) { return (light_set >> PointShift(n)) & kByteMask; }

void ResetContextStack() {
  LtetPool& pool = *gLtetPool;
  pool.light_set = kLightSetNoPointLights;
  for (be_u32& slot : pool.stack_slots) slot = 0xFFFFFFFFu;
  pool.stack_depth = 0;
  gDepthWarned = false;
}

void ContextStackSet(uint32_t entry) {
  LtetPool& pool = *gLtetPool;
  // Entry 5 gives 0x05FFFF00 when the low byte was 0.
  pool.light_set = ((entry & kByteMask) << kMainShift) | kLightSetNoPointLights | (pool.light_set & kUnusedBits);
}

uint32_t ContextStackAddSubCode(uint32_t entry) {
  LtetPool& pool = *gLtetPool;
  const uint32_t set = pool.light_set;
  for (uint32_t n = 0; n < 2; ++n) {
    const uint32_t shift = PointShift(n);
    if (((set >> shift) & kByteMask) != kLtetNoEntry) continue;
    // From 0x05FFFF00, adding 0x30 gives 0x0530FF00 and adding 0x31 then gives 0x05303100; a third
    // add returns 0. Adding 255 reports success but leaves the byte free.
    pool.light_set = (set & ~(kByteMask << shift)) | ((entry & kByteMask) << shift);
    return 1;
  }
  return 0;
}

uint32_t ContextStackGet() { return gLtetPool->light_set; }

void ContextStackPush() {
  LtetPool& pool = *gLtetPool;
  const int32_t depth = pool.stack_depth;
  pool.stack_slots[SlotOf(depth)] = pool.light_set.get();
  // The depth is stored unclamped, so surplus pushes are still matched by as many pops, although
  // the sets saved at depth 15 and beyond overwrite each other in slot 15.
  pool.stack_depth = depth + 1;
}

void ContextStackPop() {
  LtetPool& pool = *gLtetPool;
  // A push leaves the depth one past the slot it wrote, so the pop steps back before reading.
  const int32_t depth = pool.stack_depth - 1;
  pool.stack_depth = depth;
  pool.light_set = pool.stack_slots[SlotOf(depth)].get();
}

void ContextStackPushSet(uint32_t entry) {
  ContextStackPush();
  ContextStackSet(entry);
}

}  // namespace korvend::flow
