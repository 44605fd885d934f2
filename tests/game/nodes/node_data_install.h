#pragma once
// Node data built by make_node_data's writer, placed in game memory and
// converted as the boot's load leaves it: the scripts the node manager reads.

#include "game/memory/memory_api.h"
#include "game/nodes/node_data.h"
#include "generated/default/guest_pointer.h"
#include "tools/node_data_writer.h"

#include <cstring>
#include <vector>

namespace korvend::nodes::test {

// The file's block; the node data word names it.
inline uint32_t InstallNodeData(const tools::NodeDataSpec& spec) {
  const std::vector<uint8_t> bytes = tools::BuildNodeData(spec).bytes;
  const uint32_t block = core::OperatorNew(static_cast<uint32_t>(bytes.size()) + 4);
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
  *gNodeData = block;
  ParseNodeDataFile();
  return block;
}

// One script for stage 0 (and every other stage none).
inline tools::NodeDataSpec StageZeroScript(std::vector<tools::NodeRecordSpec> records) {
  tools::NodeDataSpec spec;
  spec.scripts = {tools::NodeScriptSpec{std::move(records)}};
  spec.stage_scripts.assign(38, -1);
  spec.stage_scripts[0] = 0;
  return spec;
}

inline tools::NodeDescriptorSpec Descriptor(uint8_t kind, uint32_t flags = 0, int16_t delay = 0) {
  tools::NodeDescriptorSpec d;
  d.kind = kind;
  d.flags = flags;
  d.start_delay = delay;
  return d;
}

}  // namespace korvend::nodes::test
