/*
 * Collects the requests in one file-wide list in the order they arrive; it grows until
 * ClearNodePathCalls empties it.
 */
#include "game/nodes/node_path_calls.h"

namespace korvend::nodes {
namespace {

std::vector<NodePathCall> gNodePathCalls;

}  // namespace

void SeekTask7NodePath(int32_t node_id, float z) { gNodePathCalls.push_back({NodePathCall::Kind::kSeek, node_id, z}); }

void SetTask7NodeModelLevel(int32_t node_id, float level) {
  gNodePathCalls.push_back({NodePathCall::Kind::kModelLevel, node_id, level});
}

// Returns the live list, so clearing it also empties what a caller still refers to.
const std::vector<NodePathCall>& GetNodePathCalls() { return gNodePathCalls; }
void ClearNodePathCalls() { gNodePathCalls.clear(); }

}  // namespace korvend::nodes
