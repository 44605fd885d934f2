// A curve-set table as a sound bank delivers it: whatever its bytes, the
// set either loads with every curve made or fails with nothing allocated;
// a loaded set evaluates every curve at a few x, reports its range and
// applies itself to a zeroed playback record, then releases everything.

#include "fuzz_guest_memory.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/groups/curve_target.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/params/curves.h"

#include <cstdlib>
#include <cstring>
#include <limits>

using namespace korvend;
using namespace korvend::soundengine;

namespace {

constexpr uint32_t kHeapBytes = 0x80000;
constexpr uint32_t kScratch = 0x1000;
constexpr float kProbes[] = {-1.0f, 0.0f, 0.25f, 1.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()};

uint32_t Heap() {
  static const uint32_t heap = [] {
    // Every refused table is reported; at the fuzzer's pace that would be
    // most of its work.
    vela::SetLogLevel(vela::RegisterLogCategory("sound"), spdlog::level::off);
    LoadTitleImage();
    static GuestThreadContext thread;
    return CreateEngineHeapInBuffer(fuzz::OutputBuffer(kHeapBytes + kScratch), kHeapBytes);
  }();
  return heap;
}

uint32_t Scratch() { return fuzz::OutputBuffer(kScratch); }
int32_t HeapUsed() { return GuestRecord<EngineHeap>(Heap())->used; }

void Exercise(uint32_t set) {
  const ParameterCurveSet& s = *GuestRecord<ParameterCurveSet>(set);
  const be_u32* curves = GuestRecord<be_u32>(s.curves);
  for (uint32_t i = 0; i < s.count; ++i) {
    if (curves[i] == 0u) std::abort();  // a loaded set has every curve
    const uint32_t id = GuestRecord<ParameterCurve>(curves[i])->id;
    for (float x : kProbes) {
      EvaluateCurve(curves[i], x);
      CallVirtual<float>(set, kCurveSetSlotEvaluate, 0u, id, x);
    }
  }
  const uint32_t range = Scratch() + sizeof(CurveSetDescriptor);
  GetCurveSetRange(set, range, range + 4);
  const uint32_t target = Scratch() + kScratch - kCurveTargetBytes;
  std::memset(GuestRecord<uint8_t>(target), 0, kCurveTargetBytes);
  for (float x : kProbes) {
    for (uint32_t enable : {0u, 1u}) CallVirtual<void>(set, kCurveSetSlotApply, target, x, enable);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  Heap();
  const int32_t used = HeapUsed();
  const uint32_t image = fuzz::PlaceInput(data, size);
  const uint32_t descriptor = Scratch();
  CurveSetDescriptor& d = *GuestRecord<CurveSetDescriptor>(descriptor);
  d = CurveSetDescriptor{};
  d.tableData = image;
  d.tableSize = static_cast<uint32_t>(size);
  const uint32_t set = CreateParameterCurveSet(Heap(), descriptor);
  if (set != 0u) {
    Exercise(set);
    CallVirtual<void>(set, kCurveSetSlotDispose);
  }
  if (HeapUsed() != used) std::abort();
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(image), data, size) != 0) std::abort();
  return 0;
}
