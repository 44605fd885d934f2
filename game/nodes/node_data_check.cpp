// The walk mirrors the conversion block for block, so what passes is
// exactly what the conversion and the spawn script's walks may touch. End
// markers count as reached words: a relocation landing on one would move
// the end of its array.

#include "game/nodes/node_data_check.h"

#include "game/nodes/node_data_records.h"
#include "platform/runtime/guest_memory.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <set>
#include <vector>

namespace korvend::nodes {
namespace {

// Word() copies file bytes straight into a host integer. The file is little-endian, so without a
// byte swap the value is right only on a little-endian host.
static_assert(std::endian::native == std::endian::little);

class NodeDataChecker {
 public:
  // One flag per whole word plus a spare: 30 bytes give 8 flags, though only words 0 to 6 can be
  // marked.
  NodeDataChecker(uint32_t block, uint32_t size)
      : bytes_(static_cast<const uint8_t*>(vela::GuestMemory::HostAddress(block))), size_(size), reached_(size / 4 + 1) {}

  NodeDataCheckResult Run();

 private:
  // Does no bounds check: the caller must already know that at + 4 <= size_.
  uint32_t Word(uint64_t at) const {
    uint32_t value;
    std::memcpy(&value, bytes_ + at, 4);
    return value;
  }

  // Returns false so that a check can report and leave in one statement. The result takes stage_
  // as it stands now, so Run() sets it before entering a script.
  bool Fail(NodeDataCheck check, uint64_t offset, std::string detail) {
    result_ = {check, stage_, static_cast<uint32_t>(offset), std::move(detail)};
    return false;
  }

  bool Reach(const char* what, uint64_t at, uint64_t length);
  template <typename Element>
  bool Array(const char* what, uint32_t offset, uint32_t record_size, Element element);
  bool Script(uint32_t offset);
  bool Descriptors(uint32_t offset);

  const uint8_t* bytes_;
  uint64_t size_;
  std::vector<bool> reached_;  // one per 4-byte word
  int32_t stage_ = -1;
  NodeDataCheckResult result_;
};

// Marks the words of [at, at + length), which must lie inside the file, and stops at the first one
// already marked; the failure carries that word's offset. As no word can be marked twice, a link
// leading back to an earlier array ends in a failure rather than in endless recursion.
bool NodeDataChecker::Reach(const char* what, uint64_t at, uint64_t length) {
  for (uint64_t word = at / 4; word < (at + length) / 4; ++word) {
    if (reached_[word]) {
      return Fail(NodeDataCheck::kReachedTwice, word * 4,
                  fmt::format("the {} at offset {} reaches the word at {} a second time", what, at, word * 4));
    }
    reached_[word] = true;
  }
  return true;
}

// An array of `record_size`-byte records from `offset` up to the one whose
// first word is the end marker: 4-aligned, starting inside, every record
// and the marker's word inside and reached once; element(at) checks what a
// record links.
template <typename Element>
bool NodeDataChecker::Array(const char* what, uint32_t offset, uint32_t record_size, Element element) {
  if (offset % 4 != 0) {
    return Fail(NodeDataCheck::kBlockAlignment, offset, fmt::format("the {} at offset {} is not 4-aligned", what, offset));
  }
  if (uint64_t{offset} + 4 > size_) {
    return Fail(NodeDataCheck::kBlockBounds, offset,
                fmt::format("the {} at offset {} starts outside the file of {} bytes", what, offset, size_));
  }
  uint64_t at = offset;
  // Only the marker's own word has to fit, not a whole closing record: with 12-byte records from
  // offset 16, a marker at 28 passes in a 32-byte file. In a 40-byte file without a marker, the
  // records at 16 and 28 fit, at becomes 40 and the test after the loop fails.
  while (at + 4 <= size_ && Word(at) != kNodeDataEnd) {
    if (at + record_size > size_) break;
    if (!Reach(what, at, record_size)) return false;
    at += record_size;
  }
  if (at + 4 > size_ || Word(at) != kNodeDataEnd) {
    return Fail(NodeDataCheck::kBlockEnd, at,
                fmt::format("the {} at offset {} has no end marker inside the file of {} bytes", what, offset, size_));
  }
  if (!Reach(what, at, 4)) return false;
  // Links are followed only once the whole array and its marker are marked, so a linked array that
  // overlaps this one is caught.
  for (uint64_t r = offset; r < at; r += record_size) {
    if (!element(r)) return false;
  }
  return true;
}

bool NodeDataChecker::Descriptors(uint32_t offset) {
  return Array("descriptor array", offset, sizeof(NodeDescriptor), [this](uint64_t descriptor) {
    // This read is inside the file because Array() calls element only for records it has already
    // bounded. Two descriptors that name the same event list fail as reached twice; only whole
    // scripts may be shared.
    const uint32_t events = Word(descriptor + offsetof(NodeDescriptor, events));
    return events == 0 || Array("event list", events, sizeof(NodeEvent), [](uint64_t) { return true; });
  });
}

bool NodeDataChecker::Script(uint32_t offset) {
  return Array("script", offset, sizeof(StageScriptRecord), [this](uint64_t record) {
    const uint32_t descriptors = Word(record + offsetof(StageScriptRecord, descriptors));
    return descriptors == 0 || Descriptors(descriptors);
  });
}

NodeDataCheckResult NodeDataChecker::Run() {
  if (size_ < sizeof(NodeDataHeader)) {
    Fail(NodeDataCheck::kHeader, 0, fmt::format("a file of {} bytes holds no 12-byte header", size_));
    return result_;
  }
  // Nothing is marked yet, so this can't fail. It keeps a table that starts inside the header, say
  // at offset 8, from passing.
  Reach("header", 0, sizeof(NodeDataHeader));
  const uint32_t table = Word(offsetof(NodeDataHeader, stage_table));
  if (table == 0 || table % 4 != 0 || uint64_t{table} + 4 > size_) {
    Fail(NodeDataCheck::kTableOffset, table,
         fmt::format("the stage table's offset {} is 0, not 4-aligned or outside the file of {} bytes", table, size_));
    return result_;
  }
  uint64_t end = table;
  while (end + 4 <= size_ && Word(end) != kNodeDataEnd) {
    if (end + sizeof(StageScriptEntry) > size_) break;
    end += sizeof(StageScriptEntry);
  }
  if (end + 4 > size_ || Word(end) != kNodeDataEnd) {
    Fail(NodeDataCheck::kTableEnd, end, fmt::format("no end marker ends the stage table inside the {} bytes", size_));
    return result_;
  }
  if (!Reach("stage table", table, end + 4 - table)) return result_;
  std::set<uint32_t> scripts;
  for (uint64_t entry = table; entry < end; entry += sizeof(StageScriptEntry)) {
    // An entry 16 bytes into the table is stage 2. A failure in a shared script is reported for
    // the first stage that names it.
    stage_ = static_cast<int32_t>((entry - table) / sizeof(StageScriptEntry));
    const uint32_t script = Word(entry + offsetof(StageScriptEntry, script));
    // Stages that share a script name it by the same offset; it is converted once.
    if (script == 0 || !scripts.insert(script).second) continue;
    if (!Script(script)) return result_;
  }
  return result_;
}

}  // namespace

const char* NodeDataCheckName(NodeDataCheck check) {
  switch (check) {
    case NodeDataCheck::kPassed: return "passed";
    case NodeDataCheck::kNoBlock: return "no block";
    case NodeDataCheck::kHeader: return "header";
    case NodeDataCheck::kTableOffset: return "table offset";
    case NodeDataCheck::kTableEnd: return "table end";
    case NodeDataCheck::kBlockAlignment: return "block alignment";
    case NodeDataCheck::kBlockBounds: return "block bounds";
    case NodeDataCheck::kBlockEnd: return "block end";
    case NodeDataCheck::kReachedTwice: return "reached twice";
  }
  return "unknown";
}

NodeDataCheckResult CheckNodeDataFile(uint32_t block, uint32_t size) {
  // The sum is taken in 64 bits because it would wrap in 32. A block at 0xFFFFF000 may have 0x1000
  // bytes, which end exactly at 4 GiB, but not 0x1001.
  if (block == 0 || uint64_t{block} + size > uint64_t{1} << 32) {
    return {NodeDataCheck::kNoBlock, -1, 0, fmt::format("block 0x{:X} of {} bytes", block, size)};
  }
  return NodeDataChecker(block, size).Run();
}

}  // namespace korvend::nodes
