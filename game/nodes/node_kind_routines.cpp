#include "game/nodes/node_kind_routines.h"

#include <cstddef>

namespace korvend::nodes {
namespace {

constexpr size_t kKeptCalls = 256;
std::vector<KindRoutineCall> gCalls;

}  // namespace

void NoteKindRoutine(KindRoutine routine, uint32_t target) {
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back({routine, target});
}

uint32_t UpdatePlayerRelativeNode(Task7Node&) {
  NoteKindRoutine(KindRoutine::kPlayerRelative);
  return 1u;
}

const std::vector<KindRoutineCall>& KindRoutineCalls() { return gCalls; }
void ClearKindRoutineCalls() { gCalls.clear(); }

}  // namespace korvend::nodes
