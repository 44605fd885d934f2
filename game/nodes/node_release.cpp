#include "game/nodes/node_release.h"

#include "platform/runtime/logging.h"

namespace korvend::nodes {
namespace {
uint32_t gReleaseCount = 0;
}  // namespace

void ReleaseAllNodes() {
  ++gReleaseCount;
  VELA_LOG("nodes", spdlog::level::debug, "ReleaseAllNodes: task 7 holds no nodes yet");
}

uint32_t NodeReleaseCount() { return gReleaseCount; }
void ClearNodeReleaseCount() { gReleaseCount = 0; }

}  // namespace korvend::nodes
