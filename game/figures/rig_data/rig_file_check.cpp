/*
 * Tests a loaded rig file, still in its little-endian form with offsets, for what the conversion
 * and the later pose code rely on. CheckRecords drives both file types: the header and tables
 * first, then each record through the type's own check, and at the end the overlap test over the
 * regions claimed on the way. Each check returns an empty string when it passes and otherwise a
 * text naming the first failure, which goes straight up to the caller. Offsets are proved to be
 * inside the file before the bytes behind them are read, so the order of the tests matters.
 */
#include "game/figures/rig_data/rig_files.h"

#include "game/figures/pose/pose_channel.h"
#include "generated/default/guest_pointer.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace korvend::figures {
namespace {

// Reads of the unconverted file, bounded by its loaded size.
class RawFile {
 public:
  RawFile(uint32_t file, uint32_t size) : bytes_(GuestRecord<const uint8_t>(file)), size_(size) {}
  uint32_t size() const { return size_; }
  const uint8_t* bytes() const { return bytes_; }
  // Subtracts rather than adds, so a huge offset or length cannot wrap; the first test keeps the
  // subtraction from going below 0. With a size of 100, offset 96 and length 8 fail because only 4
  // bytes are left.
  bool Holds(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }
  // This and the two wider reads test no bounds: the caller must have asked Holds about the range.
  // Values are put together byte by byte, low byte first, so neither alignment nor the host's byte
  // order matters.
  uint8_t U8(uint32_t offset) const { return bytes_[offset]; }
  uint16_t U16(uint32_t offset) const { return static_cast<uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8); }
  uint32_t U32(uint32_t offset) const {
    return static_cast<uint32_t>(U16(offset)) | static_cast<uint32_t>(U16(offset + 2)) << 16;
  }

 private:
  const uint8_t* bytes_;
  uint32_t size_;
};

std::string Failed(const char* check, uint64_t offset, uint64_t value) {
  return fmt::format("{} at offset {} (value {})", check, offset, value);
}

// A table of `count` 4-byte offsets whose own offset is at `field`.
std::string CheckTable(const RawFile& f, uint32_t field, uint32_t count, const char* name) {
  const uint32_t table = f.U32(field);
  // The 64-bit factor keeps the byte length from wrapping.
  if (table % 4 != 0 || !f.Holds(table, 4ull * count)) return Failed(name, field, table);
  return {};
}

// The key stream walked header by header: every header's values inside the
// stated words, and an end-of-stream header among them.
std::string CheckKeyStream(const RawFile& f, uint32_t stream, uint32_t words) {
  // The caller has already shown that all the stated words are inside the file, so each header
  // below `words` can be read.
  const uint8_t* at = f.bytes() + stream;
  uint64_t w = 0;
  while (w < words) {
    const uint16_t header = static_cast<uint16_t>(at[2 * w] | at[2 * w + 1] << 8);
    const uint16_t key = header & (kPoseKeyMarker | kPoseKeyFrameMask);
    // Words after the end-of-stream header are not looked at.
    if (key == kPoseKeyEndOfStream) return {};
    const uint64_t values = key == kPoseKeyConstant ? 1u : header >> kPoseKeyCountShift;
    // Steps over the header and its values. In a stream of 4 words, a first header with 3 values
    // lands on 4, which means no end header was met; one with 4 values lands on 5, past the words.
    // A stream of 0 words fails as having no end.
    w += 1 + values;
  }
  if (w == words) return Failed("key stream without an end-of-stream header", stream, words);
  return Failed("key stream values past its words", stream, words);
}

// Bytes the conversion rewrites, each of them at most once: a region shared
// by two records would be swapped twice and its offsets made addresses twice.
class Regions {
 public:
  void Claim(uint64_t begin, uint64_t length) {
    // Empty regions are left out, since one lying within another region would be reported as an
    // overlap although nothing is rewritten there.
    if (length != 0) spans_.push_back({begin, begin + length});
  }
  std::string CheckDisjoint() {
    std::sort(spans_.begin(), spans_.end());
    for (size_t i = 1; i < spans_.size(); ++i) {
      // Once sorted by start, comparing neighbours is enough: if any two spans overlap, some
      // neighbouring pair does. Ends are exclusive, so 0..16 and 16..32 pass while 0..16 and
      // 12..20 fail.
      if (spans_[i].first < spans_[i - 1].second) return Failed("converted regions overlap", spans_[i].first, spans_[i - 1].first);
    }
    return {};
  }

 private:
  std::vector<std::pair<uint64_t, uint64_t>> spans_;
};

// A bind reads one pair per node and moves on only past a pair naming its
// node, so it never reads further than 64 pairs from the list's start.
std::string CheckChannelList(const RawFile& f, uint32_t field, uint32_t list, bool wide) {
  const uint32_t pair = wide ? 4 : 2;
  // The length tested is what a bind may read, not what the record states: 64 pairs make 256 bytes
  // for a wide list and 128 for a narrow one.
  if (list % 2 != 0 || !f.Holds(list, uint64_t{pair} * kRigListPairsRead)) {
    return Failed(wide ? "16-bit channel list inside" : "8-bit channel list inside", field, list);
  }
  return {};
}

std::string CheckAnimation(const RawFile& f, uint32_t record, Regions& regions) {
  if (record % 4 != 0 || !f.Holds(record, kRigAnimRecordSize)) return Failed("animation record inside", record, 0);
  regions.Claim(record, kRigAnimRecordSize);
  const bool wide = (f.U16(record + 2) & kPoseAnimWideList) != 0;
  const uint32_t list = f.U32(record + 12);
  if (std::string failed = CheckChannelList(f, record + 12, list, wide); !failed.empty()) return failed;
  if (wide) {
    const uint32_t words = f.U32(record + 8);
    // A second bound on the same list: the conversion swaps as many words as the record states,
    // which can be more than a bind reads.
    if (!f.Holds(list, 2ull * words)) return Failed("16-bit channel list words inside", record + 8, words);
    // Only wide lists are claimed. The conversion leaves 8-bit lists as they are, so several
    // animations may share one.
    regions.Claim(list, 2ull * words);
  }
  const uint32_t stream = f.U32(record + 20);
  const uint32_t words = f.U32(record + 16);
  if (stream % 2 != 0 || !f.Holds(stream, 2ull * words)) return Failed("key stream inside", record + 20, stream);
  regions.Claim(stream, 2ull * words);
  return CheckKeyStream(f, stream, words);
}

std::string CheckHeader(const RawFile& f, uint32_t& count, Regions& regions) {
  if (!f.Holds(0, sizeof(RigFileHeader))) return Failed("header inside", 0, f.size());
  regions.Claim(0, sizeof(RigFileHeader));
  count = f.U32(4);
  // Tested before the count is used for the table lengths and the record loop.
  if (count > kRigAnimMaxRecords) return Failed("record count", 4, count);
  if (std::string failed = CheckTable(f, 8, count, "record table inside"); !failed.empty()) return failed;
  if (std::string failed = CheckTable(f, 12, count, "second table inside"); !failed.empty()) return failed;
  regions.Claim(f.U32(8), 4ull * count);
  // The second table's entries are swapped and rebased as well, so it may not share bytes with the
  // first.
  regions.Claim(f.U32(12), 4ull * count);
  return {};
}

struct DescNode {
  uint32_t children = 0;  // offset of the child list
  uint32_t child_count = 0;
};

// Adds one DescNode per node in node order, so a node's number is its index in `out`. Every child
// number is shown to be below the count, which lets the later checks index the tree with it
// directly. The caller must have bounded the node array.
std::string CheckNodes(const RawFile& f, uint32_t nodes, uint32_t count, std::vector<DescNode>& out,
                       Regions& regions) {
  for (uint32_t m = 0; m < count; ++m) {
    const uint32_t node = nodes + m * kRigNodeDescSize;
    const uint32_t child_count = f.U32(node + 48);
    if (child_count > kRigDescMaxChildren) return Failed("child count", node + 48, child_count);
    const uint32_t list = f.U32(node + 52);
    if (list % 2 != 0 || !f.Holds(list, 2ull * child_count)) return Failed("child list inside", node + 52, list);
    regions.Claim(list, 2ull * child_count);
    for (uint32_t j = 0; j < child_count; ++j) {
      const uint16_t child = f.U16(list + 2 * j);
      if (child >= count) return Failed("child index below the node count", list + 2 * j, child);
    }
    out.push_back({list, child_count});
  }
  return {};
}

// Every node reached exactly once from node 0.
std::string CheckTree(const RawFile& f, uint32_t nodes, const std::vector<DescNode>& tree) {
  std::vector<uint8_t> reached(tree.size(), 0);
  std::vector<uint32_t> pending{0};
  // Needs at least one node; CheckDescription returns before this for a count of 0. Node 0 is
  // marked from the start, so a child list naming it fails as a second visit.
  reached[0] = 1;
  while (!pending.empty()) {
    const uint32_t at = pending.back();
    pending.pop_back();
    for (uint32_t j = 0; j < tree[at].child_count; ++j) {
      const uint16_t child = f.U16(tree[at].children + 2 * j);
      if (reached[child] != 0) return Failed("node reached twice", tree[at].children + 2 * j, child);
      // Marked when pushed, not when popped, so each node enters the list once and the walk ends
      // even if the child lists form a ring.
      reached[child] = 1;
      pending.push_back(child);
    }
  }
  // Catches nodes cut off from the root, such as nodes 1 and 2 that name only each other.
  for (uint32_t m = 0; m < tree.size(); ++m) {
    if (reached[m] == 0) return Failed("node not reached from node 0", nodes + m * kRigNodeDescSize, m);
  }
  return {};
}

// A kind-2 node's form and the chain of first children it solves.
std::string CheckSolvedNodes(const RawFile& f, uint32_t nodes, const std::vector<DescNode>& tree) {
  for (uint32_t m = 0; m < tree.size(); ++m) {
    const uint32_t node = nodes + m * kRigNodeDescSize;
    if (f.U8(node + 4) != kPoseNodeSolved) continue;
    const uint8_t form = f.U8(node + 6);
    if (form != kPoseFormAim && form != kPoseFormTwoBone) return Failed("solved node form", node + 6, form);
    // An aim node needs a child and a grandchild, a two-bone node one generation more. The walk
    // follows the first child at each level, and a failure reports how many links were found.
    const uint32_t links = form == kPoseFormAim ? 2 : 3;
    uint32_t at = m;
    for (uint32_t i = 0; i < links; ++i) {
      if (tree[at].child_count == 0) return Failed("solved node chain", node, i);
      at = f.U16(tree[at].children);
    }
  }
  return {};
}

std::string CheckDescription(const RawFile& f, uint32_t record, Regions& regions) {
  if (record % 4 != 0 || !f.Holds(record, kRigDescRecordSize)) return Failed("description inside", record, 0);
  regions.Claim(record, kRigDescRecordSize);
  // Read as signed, as the node count is a signed 16-bit value: 0xFFFF is -1 and is refused, and
  // the message shows it as 65535.
  const int16_t count = static_cast<int16_t>(f.U16(record + 2));
  if (count < 0 || count > kRigDescMaxNodes) return Failed("node count", record + 2, static_cast<uint16_t>(count));
  // Without nodes the array offset is not examined.
  if (count == 0) return {};
  const uint32_t nodes = f.U32(record + 8);
  if (nodes % 4 != 0 || !f.Holds(nodes, uint64_t{kRigNodeDescSize} * static_cast<uint32_t>(count))) {
    return Failed("node array inside", record + 8, nodes);
  }
  regions.Claim(nodes, uint64_t{kRigNodeDescSize} * static_cast<uint32_t>(count));
  std::vector<DescNode> tree;
  if (std::string failed = CheckNodes(f, nodes, static_cast<uint32_t>(count), tree, regions); !failed.empty()) {
    return failed;
  }
  if (std::string failed = CheckTree(f, nodes, tree); !failed.empty()) return failed;
  return CheckSolvedNodes(f, nodes, tree);
}

// The header and tables, then every record of the table, then the regions.
std::string CheckRecords(uint32_t file, uint32_t size,
                         std::string (*check_record)(const RawFile&, uint32_t, Regions&)) {
  const RawFile f(file, size);
  Regions regions;
  uint32_t count = 0;
  if (std::string failed = CheckHeader(f, count, regions); !failed.empty()) return failed;
  const uint32_t table = f.U32(8);
  for (uint32_t j = 0; j < count; ++j) {
    if (std::string failed = check_record(f, f.U32(table + 4 * j), regions); !failed.empty()) return failed;
  }
  // Has to wait until all records have made their claims. A record listed twice in the table
  // claims its bytes twice and is refused here.
  return regions.CheckDisjoint();
}

}  // namespace

std::string CheckRigAnimFile(uint32_t file, uint32_t size) { return CheckRecords(file, size, CheckAnimation); }

std::string CheckRigDescFile(uint32_t file, uint32_t size) { return CheckRecords(file, size, CheckDescription); }

}  // namespace korvend::figures
