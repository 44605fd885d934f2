#include "game/nodes/task7_node_vectors.h"

#include <map>

namespace korvend::nodes {
namespace {

struct KnownNode {
  NodeVector position;
  NodeVector angles;
  bool attached;
  NodeVector point;
};

std::map<int32_t, KnownNode>& Nodes() {
  static std::map<int32_t, KnownNode> nodes;
  return nodes;
}

const KnownNode* Find(int32_t node_id) {
  const auto it = Nodes().find(node_id);
  return it == Nodes().end() ? nullptr : &it->second;
}

void Store(GuestPtr<be_f32> out, const NodeVector& v) {
  if (out.address() == 0u) return;
  for (int i = 0; i < 3; ++i) out[i] = v[static_cast<size_t>(i)];
}

}  // namespace

int32_t GetTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out) {
  const KnownNode* n = Find(node_id);
  if (n == nullptr) return 0;
  Store(out, n->position);
  return 1;
}

int32_t EvalTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out) {
  const KnownNode* n = Find(node_id);
  if (n == nullptr) return 0;
  Store(out, n->attached ? n->point : n->position);
  return 1;
}

void GetTask7NodeAngles(int32_t node_id, GuestPtr<be_f32> out) {
  if (const KnownNode* n = Find(node_id)) Store(out, n->angles);
}

void SetTask7NodeVectors(int32_t node_id, const NodeVector& position, const NodeVector& angles, bool attached,
                         const NodeVector& point) {
  Nodes()[node_id] = {position, angles, attached, point};
}

void ClearTask7NodeVectors() { Nodes().clear(); }

}  // namespace korvend::nodes
