/*
 * Manages the life of the delay rings behind the engine's delays, combs and all-passes. A record
 * is constructed first, which leaves it without a ring; AllocateDelayBuffer then gives it one and
 * may be called again to resize it. A buffer of 0 means no ring, and both freeing and reallocating
 * test for it. The delete functions are reached through the class tables, and bit 0 of their flags
 * decides whether the record's own memory is freed too.
 */
#include "soundengine/dsp/delay_buffer.h"

#include "game/memory/memory_api.h"
#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/dsp/dsp_constants.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace korvend::soundengine {
namespace {

GuestClassTable<1> kDelayBufferTable{"kDelayBufferTable", {GuestSlot<&DeleteDelayBuffer>()}};
GuestClassTable<1> kReverbCombTable{"kReverbCombTable", {GuestSlot<&DeleteReverbComb>()}};

// The smallest power of two at least delay + 1, computed without wrapping.
uint64_t RingCapacity(uint32_t delay, uint32_t minCapacity) {
  const uint64_t size = uint64_t{delay} + 1u;
  uint64_t capacity = 1;
  if (size >= 2u) {
    capacity = 2;
    while (capacity < size) capacity *= 2u;
  }
  return minCapacity >= capacity ? minCapacity : capacity;
}

}  // namespace

void ConstructDelayBuffer(DelayBuffer& line) {
  line = DelayBuffer{};
  line.table = kDelayBufferTable.address();
  line.minCapacity = 1;
  line.feedbackGain = kZeroFloat;
}

void ConstructReverbComb(ReverbComb& comb) {
  ConstructDelayBuffer(comb.line);
  // Set after the base construction, which clears the line and installs the plain delay table.
  comb.line.table = kReverbCombTable.address();
  comb.filter = FilterCoefficients{};
  comb.filter.table = PlainObjectTable();
}

void ConstructReverbAllpass(ReverbAllpass& allpass) {
  ConstructDelayBuffer(allpass.line);
  allpass.coefficientComplement = kZeroFloat;
}

uint32_t AllocateDelayBuffer(uint32_t line, uint32_t allocator, int32_t kind, uint32_t delay) {
  DelayBuffer& d = *GuestRecord<DelayBuffer>(line);
  // Must come before the new capacity is stored, since the old one gives the size of the block
  // being freed.
  if (d.buffer != 0u) FreeTaggedBlock(d.buffer, d.capacity * 4u);
  d.buffer = 0;
  const uint64_t capacity = RingCapacity(delay, d.minCapacity);
  // Guards the byte sizes below: 2^30 floats would be 2^32 bytes, which wraps to 0 in 32 bits.
  const uint32_t stored = capacity > kMaxDelayCapacity ? 0u : static_cast<uint32_t>(capacity);
  d.capacity = stored;
  d.delay = delay;
  d.mask = stored - 1u;
  const uint32_t ring = stored == 0u ? 0u
                                     : AllocTaggedBlock(stored * 4u, allocator, kind, kTagDelayRing.address(),
                                                        uint32_t{d.minCapacity} * 4u);
  if (ring == 0u) {
    // A failed call leaves an empty line: the old ring is already gone, and only the requested
    // delay stays recorded.
    d.capacity = 0;
    d.mask = 0;
    ReportEngineErrorByCode(kReportError, kTextDelayRingNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  std::memset(GuestRecord<uint8_t>(ring), 0, stored * 4u);
  d.buffer = ring;
  d.position = 0;
  return 1;
}

void ReleaseDelayRing(DelayBuffer& line) {
  line.table = kDelayBufferTable.address();
  if (line.buffer != 0u) FreeTaggedBlock(line.buffer, line.capacity * 4u);
  // Clearing the address makes a second release harmless; the capacity is left as it was.
  line.buffer = 0;
}

uint32_t DeleteDelayBuffer(uint32_t line, uint32_t flags) {
  ReleaseDelayRing(*GuestRecord<DelayBuffer>(line));
  if ((flags & 1u) != 0u) core::OperatorDelete(line);
  return line;
}

uint32_t DeleteReverbComb(uint32_t comb, uint32_t flags) {
  ReverbComb& c = *GuestRecord<ReverbComb>(comb);
  c.filter.table = PlainObjectTable();
  ReleaseDelayRing(c.line);
  if ((flags & 1u) != 0u) core::OperatorDelete(comb);
  return comb;
}

uint32_t SaturatedLow32(float samples) {
  constexpr float kTwoTo63 = 9223372036854775808.0f;
  int64_t whole;
  // Converting a NaN or out-of-range float to an integer is undefined, so those cases are settled
  // before the cast. -2^63 itself fits, hence the strict comparison. After the cut to 32 bits, -1
  // gives 0xFFFFFFFF, 2^32 gives 0 and NaN gives 0.
  if (std::isnan(samples)) {
    whole = std::numeric_limits<int64_t>::min();
  } else if (samples >= kTwoTo63) {
    whole = std::numeric_limits<int64_t>::max();
  } else if (samples < -kTwoTo63) {
    whole = std::numeric_limits<int64_t>::min();
  } else {
    whole = static_cast<int64_t>(samples);
  }
  return static_cast<uint32_t>(static_cast<uint64_t>(whole));
}

std::span<const GuestFunctionDef> DelayBufferGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(AllocateDelayBuffer),
      GUEST_FUNCTION(DeleteDelayBuffer),
      GUEST_FUNCTION(DeleteReverbComb),
  };
  return functions;
}

std::span<GuestGlobalBase* const> DelayBufferGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kDelayBufferTable, &kReverbCombTable};
  return globals;
}

}  // namespace korvend::soundengine
