/*
 * Serves node queries and changes from one list in memory. A service that changes a node logs its
 * call before it looks the node up, so a call for a missing id is logged too. Lookups take the
 * last node with an id, so of two with the same id the later one answers.
 */
#include "game/nodes/scripted_nodes.h"

#include <algorithm>

namespace korvend::nodes {
namespace {

std::vector<ScriptedNode> gNodes;
std::vector<NodeServiceCall> gCalls;
int16_t gPlayerDestroyedCount = 0;

void Record(const char* name, int32_t id, float value) { gCalls.push_back({name, id, value}); }

}  // namespace

void AddScriptedNode(const ScriptedNode& node) { gNodes.push_back(node); }

// The pointer goes into the vector, so adding, retiring or clearing nodes can invalidate it.
ScriptedNode* FindScriptedNode(int32_t id) {
  for (auto it = gNodes.rbegin(); it != gNodes.rend(); ++it) {
    if (it->id == id) return &*it;
  }
  return nullptr;
}

void ClearScriptedNodes() {
  gNodes.clear();
  gCalls.clear();
  gPlayerDestroyedCount = 0;
}

void SetTask7PlayerDestroyedCount(int16_t count) { gPlayerDestroyedCount = count; }

const std::vector<NodeServiceCall>& GetNodeServiceCalls() { return gCalls; }

int32_t ScanTask7NodeList(int32_t count, GuestPtr<be_i32> ids) {
  int32_t written = 0;
  for (const ScriptedNode& node : gNodes) {
    if (written >= count) break;
    if ((node.flags & kNodeScanSkipped) != 0u || (node.object_flags & kObjectTarget) == 0u) continue;
    ids[static_cast<uint32_t>(written++)] = node.id;
  }
  return written;
}

int32_t GetTask7PlayerDestroyedCount() { return gPlayerDestroyedCount; }

float GetTask7NodeAnimLength(int32_t id) {
  const ScriptedNode* node = FindScriptedNode(id);
  return node != nullptr ? node->progress : 0.0f;
}

void UpdateTask7NodeFlags(int32_t id, int32_t mode) {
  Record("UpdateTask7NodeFlags", id, static_cast<float>(mode));
  ScriptedNode* node = FindScriptedNode(id);
  if (node == nullptr) return;
  // Mode 2 sets 0x4 and 0x8 together, so mode 0 after it clears only the mark and leaves 0x4.
  if (mode == 0) node->flags &= ~kNodeObjectiveMark;
  if (mode == 1) node->flags |= kNodeObjectiveMark;
  if (mode == 2) node->flags |= 0xCu;
}

void ComputeTask7NodeValue(int32_t id, float time) {
  Record("ComputeTask7NodeValue", id, time);
  if (ScriptedNode* node = FindScriptedNode(id)) node->time = time;
}

void SetTask7NodeEnabled(int32_t id, int32_t resume) {
  Record("SetTask7NodeEnabled", id, static_cast<float>(resume));
  ScriptedNode* node = FindScriptedNode(id);
  if (node == nullptr) return;
  if (resume != 0) {
    node->flags &= ~kNodeStopped;
  } else {
    // Stopping drops the motion flags for good: 0x04000000 becomes 0x00020000, and a resume then
    // gives 0.
    node->flags = (node->flags | kNodeStopped) & ~kNodeMotionFlags;
  }
}

int32_t RetireNodeById(int32_t id) {
  Record("RetireNodeById", id, 0.0f);
  if (id < 0) return 0;
  const auto it = std::find_if(gNodes.rbegin(), gNodes.rend(), [id](const ScriptedNode& n) { return n.id == id; });
  if (it == gNodes.rend()) return 0;
  // A reverse iterator's base lies one element further on, hence the step: retiring 5 from 5, 7, 5
  // erases the third.
  gNodes.erase(std::next(it).base());
  return 1;
}

}  // namespace korvend::nodes
