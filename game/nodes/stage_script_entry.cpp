/*
 * Turns a stage number into the address of its table entry, clamping the number first and then
 * walking the table for an early end.
 */
#include "game/nodes/stage_script_entry.h"

#include "game/nodes/node_data.h"
#include "game/nodes/node_data_records.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>

namespace korvend::nodes {

uint32_t GetStageScriptEntry(int32_t stage) {
  const uint32_t data = *gNodeData;
  if (data == 0u) return 0;
  const int32_t index = std::clamp(stage, 0, kNodeStageCount - 1);
  const uint32_t table = GuestRecord<NodeDataHeader>(data)->stage_table;
  const StageScriptEntry* entries = GuestRecord<StageScriptEntry>(table);
  // A table shorter than the stage numbers ends before some of them.
  for (int32_t i = 0; i <= index; ++i) {
    // With three entries before the end mark, stage 2 gets an address and stage 3 gets 0.
    if (entries[i].word_0 == kNodeDataEnd) return 0;
  }
  return table + static_cast<uint32_t>(index) * static_cast<uint32_t>(sizeof(StageScriptEntry));
}

}  // namespace korvend::nodes
