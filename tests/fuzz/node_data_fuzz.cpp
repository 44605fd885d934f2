// A node data file as its load request delivers it: whatever its bytes, the
// check either refuses the file and leaves it as it was, or the conversion
// that follows stays inside it. Every stage's script of an accepted file is
// then walked as the spawn script reads it (records, descriptors, events),
// and each of their addresses lies inside the file.

#include "fuzz_guest_memory.h"
#include "game/memory/heap_set.h"
#include "game/nodes/node_data.h"
#include "game/nodes/node_data_check.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/stage_script_entry.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/guarded_block.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::nodes;

namespace {

void WalkEvents(uint32_t events, uint32_t block, uint32_t size) {
  for (uint32_t e = events;; e += sizeof(NodeEvent)) {
    fuzz::CheckInside(e, 4, block, size);
    if (GuestRecord<NodeEvent>(e)->type == static_cast<int32_t>(kNodeDataEnd)) return;
    fuzz::CheckInside(e, sizeof(NodeEvent), block, size);
  }
}

void WalkDescriptors(uint32_t descriptors, uint32_t block, uint32_t size) {
  for (uint32_t d = descriptors;; d += sizeof(NodeDescriptor)) {
    fuzz::CheckInside(d, 4, block, size);
    const NodeDescriptor& descriptor = *GuestRecord<NodeDescriptor>(d);
    if (descriptor.flags == kNodeDataEnd) return;
    fuzz::CheckInside(d, sizeof(NodeDescriptor), block, size);
    (void)GetTask7TableEntry(descriptor.kind);
    if (descriptor.events != 0u) WalkEvents(descriptor.events, block, size);
  }
}

void WalkStages(uint32_t block, uint32_t size) {
  for (int32_t stage = -1; stage <= kNodeStageCount; ++stage) {
    const uint32_t entry = GetStageScriptEntry(stage);
    if (entry == 0u) continue;
    fuzz::CheckInside(entry, sizeof(StageScriptEntry), block, size);
    const uint32_t script = GuestRecord<StageScriptEntry>(entry)->script;
    if (script == 0u) continue;
    for (uint32_t r = script;; r += sizeof(StageScriptRecord)) {
      fuzz::CheckInside(r, 4, block, size);
      const StageScriptRecord& record = *GuestRecord<StageScriptRecord>(r);
      if (record.flags == kNodeDataEnd) break;
      fuzz::CheckInside(r, sizeof(StageScriptRecord), block, size);
      if (record.descriptors != 0u) WalkDescriptors(record.descriptors, block, size);
    }
  }
}

void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    core::InitHeapSet();
    return true;
  }();
  (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize - test::kGuardSize) return 0;
  Ready();
  const uint32_t block = fuzz::PlaceInput(data, size);
  test::FillGuard(block);
  const auto bytes = static_cast<uint32_t>(size);
  const NodeDataCheckResult result = CheckNodeDataFile(block, bytes);
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(block), data, size) != 0) std::abort();
  if (result.Passed()) {
    *gNodeData = block;
    ParseNodeDataFile();
    WalkStages(block, bytes);
  } else if (result.detail.empty()) {
    std::abort();
  }
  if (!test::GuardIntact(block)) std::abort();
  *gNodeData = 0u;
  return 0;
}
