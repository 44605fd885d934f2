#pragma once
// Builds node data files as the game loads them: little-endian words with
// file-relative offsets. The header, the stage table (one entry per stage,
// then the end marker), then each script's records, each record's
// descriptor array and each descriptor's event list, every array ended by a
// record whose first word is 0xFFFFFFFF. Damage variants break one rule of
// the file's check each.

#include <array>
#include <cstdint>
#include <vector>

namespace korvend::tools {

struct NodeEventSpec {
  int32_t type = 0;
  float time = 0.0f;
  uint32_t parameter = 0;
};

struct NodeDescriptorSpec {
  uint32_t flags = 0;  // level bits 0x7F000000, 0x800 objective, 0x400 not tallied, 0x100 child set
  std::array<float, 3> position{};
  std::array<float, 3> motion{};
  uint32_t word_28 = 0;
  int32_t sprite_anim = -1;
  int16_t start_delay = 0;
  int16_t countdown = 0;
  uint8_t kind = 1;
  uint8_t link_id = 0;
  uint8_t link_target_id = 0;
  uint8_t byte_43 = 0;
  std::vector<NodeEventSpec> events;  // empty: event offset 0
};

struct NodeRecordSpec {
  uint32_t flags = 0x1;  // 0x1 absolute, 0x2 relative, 0x4 / 0x8 required
  int32_t threshold = 0;
  std::vector<NodeDescriptorSpec> descriptors;  // empty: descriptor offset 0,
  bool marker_only = false;                     // or, with this, an array of just the end marker
};

struct NodeScriptSpec {
  std::vector<NodeRecordSpec> records;
};

struct NodeDataSpec {
  std::array<uint32_t, 2> header_words{};
  std::vector<NodeScriptSpec> scripts;
  // Per stage in table order: the index of its script, or -1 for none.
  std::vector<int32_t> stage_scripts;
};

// The file with the offsets of what it holds.
struct BuiltNodeData {
  std::vector<uint8_t> bytes;
  uint32_t table = 0;
  std::vector<uint32_t> scripts;      // per script
  std::vector<uint32_t> descriptors;  // per descriptor array, in file order
  std::vector<uint32_t> events;       // per event list, in file order
};

BuiltNodeData BuildNodeData(const NodeDataSpec& spec);

enum class NodeDataDamage {
  kHeaderShort,          // a file shorter than its header
  kTableOutside,         // the stage table's offset past the end
  kTableMisaligned,      // the stage table's offset not a multiple of 4
  kTableUnended,         // no end marker ends the stage table
  kScriptMisaligned,     // a stage's script offset not a multiple of 4
  kScriptOutside,        // a stage's script offset past the end
  kScriptInsideBlock,    // a stage's script offset inside another stage's script
  kRecordsUnended,       // the last script's records run to the end of the file
  kDescriptorsOutside,   // a record's descriptor offset past the end
  kDescriptorsShared,    // two records naming one descriptor array
  kEventsMisaligned,     // a descriptor's event offset not a multiple of 4
  kEventsUnended,        // the last event list runs to the end of the file
};

inline constexpr NodeDataDamage kAllNodeDataDamages[] = {
    NodeDataDamage::kHeaderShort,        NodeDataDamage::kTableOutside,        NodeDataDamage::kTableMisaligned,
    NodeDataDamage::kTableUnended,       NodeDataDamage::kScriptMisaligned,    NodeDataDamage::kScriptOutside,
    NodeDataDamage::kScriptInsideBlock,  NodeDataDamage::kRecordsUnended,      NodeDataDamage::kDescriptorsOutside,
    NodeDataDamage::kDescriptorsShared,  NodeDataDamage::kEventsMisaligned,    NodeDataDamage::kEventsUnended,
};

const char* NodeDataDamageName(NodeDataDamage damage);
// The demo file with one rule broken.
std::vector<uint8_t> BuildDamagedNodeData(NodeDataDamage damage);

// The demo data's file: 38 stages, stage 0's script (records
// at 0, 0 again (nodes in front of the view), 0 a third time (track nodes),
// 0 a fourth time (nodes in combat: a fuse pair, a scoring node in the
// missiles' line, a launcher, a fire timer and path spawners), 50
// (relative), 150, 300 (an objective trigger), 301 (relative: nodes with
// parts and children) and 421 (relative); fixed and
// frame-relative
// nodes of several kinds with start delays, held objectives (one not
// tallied), a paired couple, a level-limited node, a carrier with its child
// set on the hardest levels, events), stage 1's own script with its two
// objectives (demo_stage_one_nodes.h), the other stages without a script.
NodeDataSpec DemoNodeData();

}  // namespace korvend::tools
