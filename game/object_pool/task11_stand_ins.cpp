/*
 * Answers point lookups from a map of scripted results keyed by hint and counts the calls, so a
 * test sets its answers first and reads the counters afterwards.
 */
#include "game/object_pool/task11_stand_ins.h"

#include <map>

namespace korvend::object_pool {
namespace {

constexpr int32_t kNoTask = -1;

struct ScriptedPoint {
  int32_t result;
  float point[3];
};
std::map<int32_t, ScriptedPoint> gScript;
uint32_t gLookups = 0;
uint32_t gAdvances = 0;

}  // namespace

int32_t ComputeTask11Vector(GuestPtr<be_f32> /*point*/, int32_t hint, GuestPtr<be_f32> out) {
  ++gLookups;
  const auto it = gScript.find(hint);
  if (it == gScript.end()) return kNoTask;
  const ScriptedPoint& s = it->second;
  // A negative scripted result is returned with `out` untouched, even though its entry holds a
  // point.
  if (s.result >= 0 && out) {
    for (int i = 0; i < 3; ++i) out[i] = s.point[i];
  }
  return s.result;
}

void AdvancePoolByPlayer() { ++gAdvances; }

void ScriptTask11Vector(int32_t hint, int32_t result, float x, float y, float z) {
  gScript[hint] = ScriptedPoint{result, {x, y, z}};
}

// Zeroes both counters along with the script, so counts taken before the call are lost.
void ClearTask11Script() {
  gScript.clear();
  gLookups = 0;
  gAdvances = 0;
}

uint32_t Task11LookupCount() { return gLookups; }
uint32_t PoolAdvanceCount() { return gAdvances; }

}  // namespace korvend::object_pool
