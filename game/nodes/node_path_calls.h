#pragma once
// The node path's seek and the node model's fade level as the objectives
// call them by node id. The path motion and the model level are not bound
// to the nodes yet, so both only record their calls (the tests read them)
// and change nothing.

#include <cstdint>
#include <vector>

namespace korvend::nodes {

// Sends the node along its path towards depth z.
void SeekTask7NodePath(int32_t node_id, float z);
// Sets the fade level (1 full, 0 gone) of the node's model.
void SetTask7NodeModelLevel(int32_t node_id, float level);

struct NodePathCall {
  enum class Kind { kSeek, kModelLevel };
  Kind kind;
  int32_t node_id;
  float value;
  bool operator==(const NodePathCall&) const = default;
};
const std::vector<NodePathCall>& GetNodePathCalls();
void ClearNodePathCalls();

}  // namespace korvend::nodes
