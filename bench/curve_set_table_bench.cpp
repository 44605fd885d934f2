// A sound's curve-set table applied to its playback parameters: 8 entries,
// each a set of 6 curves of 8 points read at a randomized variable of the
// sound instance (every read draws a new value around the base).

#include "bench/engine_heap_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/groups/curve_target.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/instance_variables.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/params/randomized_parameter.h"
#include "tools/curve_set_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kHeapBytes = 1u << 20;
constexpr uint32_t kPhysicalFlags = 0x20000404;
// Sets in the table, each with its own variable: the names run from "variable0" to "variable7",
// and the setup loop and the lookup loop must build them alike.
constexpr uint32_t kEntries = 8;
constexpr uint32_t kPoints = 8;
// The curves of every set: the multiplier, two value pairs, a lane, a value
// of the array and the integer level.
constexpr uint8_t kCurveIds[] = {0, 1, 2, 5, 13, 24};
// The target's multiplicative parameter and its lane weights.
constexpr uint32_t kMultiplierOffset = 36;
constexpr uint32_t kLaneWeightsOffset = 208;

// Declared first in the benchmark so that the function table is installed before any engine object
// is created.
struct TitleLoaded {
  TitleLoaded() { InstallGuestFunctionTable(LoadTitleImage().functions); }
};

// Rising points over the unit interval; the multiplier's curve stays near 1.
std::vector<uint8_t> CurveSetBytes() {
  std::vector<tools::CurveRow> rows;
  for (uint8_t id : kCurveIds) {
    std::vector<tools::CurveSample> samples;
    for (uint32_t k = 0; k < kPoints; ++k) {
      // Spreads the points so that the first is 0 and the last exactly 65535: with 8 points, k = 1
      // gives 65535 / 7 = 9362 and k = 7 gives 458745 / 7 = 65535. The product is formed in 32
      // bits before the cast narrows it; y is half of x, so it ends at 32767.
      const auto step = static_cast<uint16_t>(k * 65535u / (kPoints - 1u));
      samples.push_back({step, static_cast<uint16_t>(step / 2u)});
    }
    const float yZero = id == 0 ? 0.99f : 0.0f;
    const float yFull = id == 0 ? 1.01f : 4.0f;
    // The value at full scale goes before the value at zero.
    rows.push_back({id, 1.0f, 0.0f, yFull, yZero, tools::WriteCurvePointTable(samples)});
  }
  return tools::WriteCurveSetTable(rows);
}

// Places the table bytes, the name and a descriptor in the guest heap and creates the set from
// them. Each call places its own copy of the bytes, so no two entries share table data. The caller
// takes a result of 0 as failure.
uint32_t LoadedSet(uint32_t heap, const std::vector<uint8_t>& bytes, const std::string& name) {
  const uint32_t data = GuestBytes(heap, bytes.data(), static_cast<uint32_t>(bytes.size()));
  const uint32_t descriptor = GuestZeroed(heap, sizeof(CurveSetDescriptor));
  CurveSetDescriptor& d = *GuestRecord<CurveSetDescriptor>(descriptor);
  // The extra byte keeps the terminating zero: "variable0" takes 10 bytes.
  d.name = GuestBytes(heap, name.c_str(), static_cast<uint32_t>(name.size()) + 1u);
  d.tableData = data;
  d.tableSize = static_cast<uint32_t>(bytes.size());
  d.level = 0.2f;
  return CreateParameterCurveSet(heap, descriptor);
}

void BM_ApplyCurveSetTable(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  const uint32_t memory = xapi::XPhysicalAlloc(kHeapBytes, 0, 0, kPhysicalFlags);
  const uint32_t heap = CreateEngineHeapInBuffer(memory, kHeapBytes);
  const uint32_t context = GuestZeroed(heap, sizeof(SoundContext));
  GuestRecord<SoundContext>(context)->allocator = heap;
  const uint32_t instance = GuestZeroed(heap, sizeof(SoundInstance));
  GuestRecord<SoundInstance>(instance)->context = context;

  const std::vector<uint8_t> bytes = CurveSetBytes();
  const uint32_t table = CreateCurveSetTable(heap, 2u, kEntries);
  for (uint32_t i = 0; i < kEntries; ++i) {
    const uint32_t set = LoadedSet(heap, bytes, "variable" + std::to_string(i));
    if (set == 0u || SetCurveSetTableEntry(table, set, i, instance) == 0u) {
      // SkipWithError only marks the run as failed, so the return is what keeps the timed loop
      // from being reached.
      bench.SkipWithError("the curve sets were not made");
      return;
    }
  }
  // Comes after every entry is filled and before the lookups by name below.
  AttachCurveSetVariables(table, instance);
  for (uint32_t i = 0; i < kEntries; ++i) {
    const std::string name = "variable" + std::to_string(i);
    const uint32_t text = GuestBytes(heap, name.c_str(), static_cast<uint32_t>(name.size()) + 1u);
    const uint32_t variable = FindInstanceVariable(instance, text);
    SetBaseValue(variable, 0.5f);
    SetVariationMapping(variable, 0.1f, 1.0f);
  }

  // The record starts zeroed, and a product with zero stays zero, so the multiplier and the lane
  // weights are set to 1. The target is not reset between iterations: what one application leaves
  // in it is there for the next.
  const uint32_t target = GuestZeroed(heap, sizeof(CurveTarget));
  CurveTarget& t = *GuestRecord<CurveTarget>(target);
  t.manager = instance;
  *GuestRecord<be_f32>(target + kMultiplierOffset) = 1.0f;
  // The offset counts bytes but the index counts floats: k = 1 writes at 208 + 4 = 212.
  for (uint32_t k = 0; k < kOutputLevelCount; ++k) GuestRecord<be_f32>(target + kLaneWeightsOffset)[k] = 1.0f;
  for (auto _ : bench) {
    ApplyCurveSetTable(table, target);
    benchmark::DoNotOptimize(t);
  }
  // Gives back the block under the heap, so no object made in it may be used after this.
  xapi::XPhysicalFree(memory);
}
BENCHMARK(BM_ApplyCurveSetTable)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvend::soundengine
