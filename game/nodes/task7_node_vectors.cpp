/*
 * Passes CopyTask7NodeVector a member pointer that picks the Task7Node vector to copy, so the four
 * queries share one lookup.
 */
#include "game/nodes/task7_node_vectors.h"

#include "game/nodes/node_lookup.h"

namespace korvend::nodes {

int32_t GetTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out) {
  return CopyTask7NodeVector(node_id, &Task7Node::position, out);
}
int32_t GetTask7NodeAngles(int32_t node_id, GuestPtr<be_f32> out) {
  return CopyTask7NodeVector(node_id, &Task7Node::rotation, out);
}
// Reads the same member as GetTask7NodeVector, so both give equal results.
int32_t EvalTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out) {
  return CopyTask7NodeVector(node_id, &Task7Node::position, out);
}
int32_t GetTask7NodeSecondary(int32_t node_id, GuestPtr<be_f32> out) {
  return CopyTask7NodeVector(node_id, &Task7Node::secondary_vector, out);
}

}  // namespace korvend::nodes
