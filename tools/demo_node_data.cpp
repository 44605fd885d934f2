// The demo data's node data file: the boot checks and converts it, and the
// spawn scripts read stage 0's (and stage 1's, the same) records.

#include "tools/node_data_writer.h"

namespace korvend::tools {
namespace {

constexpr uint32_t kFrameRelative = 0x8;
constexpr uint32_t kBringsChildren = 0x100;
constexpr uint32_t kObjective = 0x800;
constexpr int32_t kStages = 38;

NodeDescriptorSpec Node(uint8_t kind, float x, float y, float z, uint32_t flags = 0) {
  NodeDescriptorSpec d;
  d.kind = kind;
  d.flags = flags;
  d.position = {x, y, z};
  return d;
}

}  // namespace

NodeDataSpec DemoNodeData() {
  NodeScriptSpec script;
  // At the start: two fixed targets ahead and one placed from the frame origin.
  NodeRecordSpec first{0x1, 0, {Node(1, -20.0f, 0.0f, 300.0f, kObjective), Node(2, 20.0f, 5.0f, 320.0f),
                                Node(3, 0.0f, 10.0f, 150.0f, kFrameRelative)}};
  first.descriptors[1].start_delay = 30;
  // A paired couple of turrets (kind 6 names its partner of kind 7).
  NodeRecordSpec pair{0x1, 200, {Node(7, -40.0f, 0.0f, 600.0f), Node(6, 40.0f, 0.0f, 600.0f)}};
  pair.descriptors[0].link_id = 3;
  pair.descriptors[1].link_target_id = 3;
  // A carrier with its child set, 150 further on.
  NodeRecordSpec carrier{0x2, 150, {Node(12, 0.0f, 30.0f, 900.0f, kBringsChildren | kObjective)}};
  // A record of only the trigger kind, whose event runs once.
  NodeRecordSpec trigger{0x1, 500, {Node(0, 0.0f, 0.0f, 0.0f)}};
  trigger.descriptors[0].events = {{1, 0.0f, 7}};
  // Frame-relative fliers of two kinds, the last with timed events.
  NodeRecordSpec fliers{0x2 | 0x4, 100,
                        {Node(10, -30.0f, 15.0f, 200.0f, kFrameRelative), Node(14, 30.0f, 15.0f, 220.0f, kFrameRelative)}};
  fliers.descriptors[1].events = {{5, 0.0f, 0}, {5, 60.0f, 0}};
  script.records = {first, pair, carrier, trigger, fliers};

  NodeDataSpec spec;
  spec.header_words = {1, 0};
  spec.scripts = {script};
  spec.stage_scripts.assign(kStages, -1);
  spec.stage_scripts[0] = 0;
  spec.stage_scripts[1] = 0;
  return spec;
}

}  // namespace korvend::tools
