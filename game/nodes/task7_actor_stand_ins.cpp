/*
 * Keeps one secondary vector, a ratio and a list of counter adjustments in file-scope variables
 * that the setters fill and the queries read back.
 */
#include "game/nodes/task7_actor_stand_ins.h"

#include <array>

namespace korvend::nodes {
namespace {

constexpr size_t kKeptAdjustments = 256;

struct SecondaryVector {
  bool set = false;
  int32_t node_id = 0;
  std::array<float, 3> v{};
};

std::vector<NodeCounterAdjustment> gAdjustments;
SecondaryVector gSecondary;
float gRatio = 1.0f;

}  // namespace

void AdjustTask7NodeCounter(int32_t node_id, int32_t mode) {
  // At 256 entries the oldest goes first, so the list stays in call order and holds the latest
  // 256.
  if (gAdjustments.size() == kKeptAdjustments) gAdjustments.erase(gAdjustments.begin());
  gAdjustments.push_back({node_id, mode});
}

int32_t GetTask7NodeSecondary(int32_t node_id, GuestPtr<be_f32> out) {
  if (!gSecondary.set || gSecondary.node_id != node_id || !out) return 0;
  for (int i = 0; i < 3; ++i) out[i] = gSecondary.v[static_cast<size_t>(i)];
  return 1;
}

float GetTask7RatioValue() { return gRatio; }

const std::vector<NodeCounterAdjustment>& Task7NodeCounterAdjustments() { return gAdjustments; }

// One vector is held at a time: setting node 7 after node 5 makes a query for 5 return 0.
void SetTask7NodeSecondary(int32_t node_id, float x, float y, float z) { gSecondary = {true, node_id, {x, y, z}}; }

void SetTask7RatioValue(float ratio) { gRatio = ratio; }

void ClearTask7ActorStandIns() {
  gAdjustments.clear();
  gSecondary = {};
  gRatio = 1.0f;
}

}  // namespace korvend::nodes
