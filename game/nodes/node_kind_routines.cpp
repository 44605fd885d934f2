/*
 * Keeps the latest dispatched routines in one shared vector, oldest first.
 */
#include "game/nodes/node_kind_routines.h"

#include <cstddef>

namespace korvend::nodes {
namespace {

constexpr size_t kKeptCalls = 256;
std::vector<KindRoutineCall> gCalls;

}  // namespace

void NoteKindRoutine(KindRoutine routine, uint32_t target) {
  // Once 256 calls are held, the oldest makes room: call 257 drops call 1.
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back({routine, target});
}

const std::vector<KindRoutineCall>& KindRoutineCalls() { return gCalls; }
void ClearKindRoutineCalls() { gCalls.clear(); }

}  // namespace korvend::nodes
