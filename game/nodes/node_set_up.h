#pragma once
// The node manager's set-up for a stage, at once or on task 7's next pass.
//
// Built only as far as the stage events' restart needs: task 7 keeps no
// node states yet, so the requests are counted and the last stage kept.

#include <cstdint>

namespace korvend::nodes {

void SetUpNodesForStage(int32_t stage);
void RequestNodeSetUp(int32_t argument);

struct NodeSetUpCalls {
  int32_t stage = -1;
  uint32_t set_ups = 0;
  uint32_t requests = 0;
};
const NodeSetUpCalls& GetNodeSetUpCalls();
void ClearNodeSetUpCalls();

}  // namespace korvend::nodes
