#include "game/nodes/node_set_up.h"

namespace korvend::nodes {
namespace {
NodeSetUpCalls gCalls;
}  // namespace

void SetUpNodesForStage(int32_t stage) {
  gCalls.stage = stage;
  ++gCalls.set_ups;
}

void RequestNodeSetUp(int32_t /*argument*/) { ++gCalls.requests; }

const NodeSetUpCalls& GetNodeSetUpCalls() { return gCalls; }
void ClearNodeSetUpCalls() { gCalls = {}; }

}  // namespace korvend::nodes
