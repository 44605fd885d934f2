#pragma once
// The node manager's services that the objective kinds call, over one
// scripted node list.
//
// Built only as far as those callers need: task 7's node list does not
// exist yet, so the nodes are the ones a test or the program's walk scripts
// here, and each service keeps a record of its call.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvend::nodes {

// Node flags and object flags the services read and write.
inline constexpr uint32_t kNodeScanSkipped = 0x20000000u;
inline constexpr uint32_t kNodeStopped = 0x20000u;
inline constexpr uint32_t kNodeMotionFlags = 0x0C000000u;
inline constexpr uint32_t kNodeObjectiveMark = 0x8u;
inline constexpr uint32_t kObjectTarget = 0x800u;
inline constexpr uint32_t kObjectUnscored = 0x400u;

struct ScriptedNode {
  int32_t id = 0;
  int32_t kind_word = 0;
  uint32_t flags = 0;
  uint32_t object_flags = 0;
  std::array<float, 3> position{};
  std::array<float, 3> angles{};
  bool attached = false;
  std::array<float, 3> point{};
  float progress = 0.0f;
  float time = 0.0f;  // the animation time ComputeTask7NodeValue set
};

// A service call: its name, the node id and its argument.
struct NodeServiceCall {
  std::string name;
  int32_t id;
  float value;
  bool operator==(const NodeServiceCall&) const = default;
};

void AddScriptedNode(const ScriptedNode& node);
ScriptedNode* FindScriptedNode(int32_t id);  // the last with the id, null for none
void ClearScriptedNodes();  // also the counters and the calls
void SetTask7PlayerDestroyedCount(int16_t count);
const std::vector<NodeServiceCall>& GetNodeServiceCalls();

// The ids of the first `count` nodes without kScanSkipped whose object has
// kObjectTarget; the number written.
int32_t ScanTask7NodeList(int32_t count, GuestPtr<be_i32> ids);
int32_t GetTask7PlayerDestroyedCount();  // GetTask7ShortValue
float GetTask7NodeAnimLength(int32_t id);  // GetTask7NodeProgress; 0.0 without the node
// Mode 0 clears the objective mark, 1 sets it, 2 sets 0xC.
void UpdateTask7NodeFlags(int32_t id, int32_t mode);
void ComputeTask7NodeValue(int32_t id, float time);
// Resume 0 stops the node, any other value clears the stop (StopTask7Node).
void SetTask7NodeEnabled(int32_t id, int32_t resume);
// 1 when a node went, 0 for none or a negative id (DestroyTask7NodeById).
int32_t RetireNodeById(int32_t id);

}  // namespace korvend::nodes
