#pragma once
// The check a loaded node data file passes before its conversion. The
// conversion and the spawn script's walks trust the file's offsets and end
// markers; this is where a file from outside earns that trust.

#include <cstdint>
#include <string>

namespace korvend::nodes {

enum class NodeDataCheck : uint8_t {
  kPassed,
  kNoBlock,         // no block, or one that would pass the end of guest memory
  kHeader,          // the 12-byte header is not inside the file
  kTableOffset,     // the stage table's offset is 0, outside or not 4-aligned
  kTableEnd,        // no end marker ends the stage table inside the file
  kBlockAlignment,  // a script, record array, descriptor array or event list not 4-aligned
  kBlockBounds,     // one of them starting outside the file
  kBlockEnd,        // one of them not ended inside the file
  kReachedTwice,    // a converted word reached a second time
};

// What failed, for which stage (-1: the header or the table) and at which
// offset from the file's start, with the values involved.
struct NodeDataCheckResult {
  NodeDataCheck check = NodeDataCheck::kPassed;
  int32_t stage = -1;
  uint32_t offset = 0;
  std::string detail;

  bool Passed() const { return check == NodeDataCheck::kPassed; }
};

// The rule's name as logs show it ("block bounds", ...).
const char* NodeDataCheckName(NodeDataCheck check);

// Checks the unconverted file of `size` loaded bytes at `block`: header and
// table inside; every script, record array, descriptor array and event list
// inside, 4-aligned and ended inside; every word the conversion converts or
// relocates reached once, stages sharing a script by its offset excepted.
// Reads nothing outside [block, block + size) and changes nothing.
NodeDataCheckResult CheckNodeDataFile(uint32_t block, uint32_t size);

}  // namespace korvend::nodes
