#include "game/nodes/task7_node_vectors.h"

#include <algorithm>
#include <vector>

namespace korvend::nodes {
namespace {

struct KnownNode {
  int32_t id;
  NodeVector position;
  NodeVector angles;
  bool attached;
  NodeVector point;
};

// Kept sorted by id: the actors look their owners up several times a pass.
std::vector<KnownNode>& Nodes() {
  static std::vector<KnownNode> nodes;
  return nodes;
}

std::vector<KnownNode>::iterator LowerBound(int32_t node_id) {
  return std::lower_bound(Nodes().begin(), Nodes().end(), node_id,
                          [](const KnownNode& n, int32_t id) { return n.id < id; });
}

// An actor asks for its one owner several times in a row: the last node
// found is tried first (an index the table's changes may leave pointing
// elsewhere, hence the id check).
const KnownNode* Find(int32_t node_id) {
  static size_t last = 0;
  std::vector<KnownNode>& nodes = Nodes();
  if (last < nodes.size() && nodes[last].id == node_id) return &nodes[last];
  const auto it = LowerBound(node_id);
  if (it == nodes.end() || it->id != node_id) return nullptr;
  last = static_cast<size_t>(it - nodes.begin());
  return &*it;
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
  const KnownNode node{node_id, position, angles, attached, point};
  const auto it = LowerBound(node_id);
  if (it != Nodes().end() && it->id == node_id) {
    *it = node;
  } else {
    Nodes().insert(it, node);
  }
}

void ClearTask7NodeVectors() { Nodes().clear(); }

}  // namespace korvend::nodes
