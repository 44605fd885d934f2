#include "game/nodes/task7_node_vectors.h"

#include "game/nodes/node_lookup.h"

namespace korvend::nodes {
namespace {

int32_t Copy(int32_t node_id, const be_f32 (Task7Node::*field)[3], GuestPtr<be_f32> out) {
  const Task7Node* n = FindTask7NodeById(node_id);
  if (n == nullptr) return 0;
  if (out) {
    for (int i = 0; i < 3; ++i) out[i] = static_cast<float>((n->*field)[i]);
  }
  return 1;
}

}  // namespace

int32_t GetTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out) { return Copy(node_id, &Task7Node::position, out); }
int32_t GetTask7NodeAngles(int32_t node_id, GuestPtr<be_f32> out) { return Copy(node_id, &Task7Node::rotation, out); }
int32_t EvalTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out) { return Copy(node_id, &Task7Node::position, out); }
int32_t GetTask7NodeSecondary(int32_t node_id, GuestPtr<be_f32> out) {
  return Copy(node_id, &Task7Node::secondary_vector, out);
}

}  // namespace korvend::nodes
