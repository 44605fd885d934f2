// The walk mirrors the relocation record for record, so what passes here is
// exactly what the relocation and the registry may touch.

#include "game/models/model_package_check.h"

#include "game/models/model_records.h"
#include "game/models/offset_table_check.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace korvend::models {
namespace {

// Walks one package from its model table through headers, trees, tracks, keys and attachments,
// working on offsets from the block's start. Each step returns false once a failure has been
// recorded, and the callers pass that straight up, so the result describes the first problem met.
// Fields are read only after the record holding them has been accepted.
class ModelChecker : public OffsetTableCheck<ModelCheck, ModelCheckResult> {
 public:
  using OffsetTableCheck::OffsetTableCheck;

  ModelCheckResult Run() {
    return WalkTable(ModelCheck::kModelTable, "model table", [this](uint32_t header) { return Model(header); });
  }

 private:
  // Does no bounds test of its own; the record around the field must have been accepted first. The
  // copy avoids an unaligned or wrongly typed access.
  int16_t Half(uint64_t at) const {
    int16_t value;
    std::memcpy(&value, bytes_ + at, 2);
    return value;
  }

  bool Reference(const char* what, uint64_t field);
  bool Name(uint32_t node);
  bool Tracks(uint32_t node);
  bool Attachments(uint32_t list);
  bool Tree(uint32_t root, uint32_t* nodes);
  bool FrameSequence(uint32_t node);
  bool Model(uint32_t header);
};

// An offset the relocation turns into an address without reading through it.
bool ModelChecker::Reference(const char* what, uint64_t field) {
  uint32_t offset = Word(field);
  // The offset is unsigned, so a negative value in the file appears as a huge one and fails here.
  // An offset of 0 passes.
  if (offset < size_) return true;
  return Fail(ModelCheck::kRecordBounds, field,
              fmt::format("the {} offset {} lies outside the block of {} bytes", what, offset, size_));
}

bool ModelChecker::Name(uint32_t node) {
  uint32_t name = Word(node + offsetof(ModelSourceNode, name));
  if (name == 0) return true;
  if (name >= size_) return Fail(ModelCheck::kName, node + 4, fmt::format("the name offset {} lies outside", name));
  // The search is limited to the bytes left in the block, so an unterminated name cannot lead it
  // past the end.
  if (std::memchr(bytes_ + name, 0, size_ - name) == nullptr) {
    return Fail(ModelCheck::kName, name, fmt::format("the name at offset {} has no terminator inside the block", name));
  }
  return true;
}

bool ModelChecker::Tracks(uint32_t node) {
  uint32_t track = Word(node + offsetof(ModelSourceNode, tracks));
  if (track == 0) return true;
  for (;; track += sizeof(ModelTrack)) {
    // The end mark is a single word, so it may occupy the block's last 4 bytes, where a whole
    // 12-byte track would not fit. It is therefore tested before the track record is required. The
    // sum is 64-bit so that an offset near the top of the range cannot wrap to a small one.
    if (uint64_t{track} + 4 <= size_ && track % 4 == 0 && Word(track) == kTrackListEnd) {
      return Record("track list end", track, 4);
    }
    if (!Record("12-byte track", track, sizeof(ModelTrack))) return false;
    int32_t count = static_cast<int32_t>(Word(track + 4));
    uint32_t keys = Word(track + 8);
    // Without keys the array is not walked, so its offset only has to lie inside the block.
    if (count <= 0) {
      if (!Reference("key array", track + 8)) return false;
      continue;
    }
    if (keys == 0) return Fail(ModelCheck::kKeys, track, fmt::format("a track of {} keys has no key array", count));
    // The size is computed in 64 bits, so a huge key count cannot wrap to a small array that would
    // fit.
    if (!Record("key array", keys, uint64_t{kModelKeySize} * static_cast<uint32_t>(count))) return false;
  }
}

// Unlike a track list, the end here is a full 16-byte record whose first word is 0, so it must fit
// in the block too. A list without an end fails once a record passes the block's end.
bool ModelChecker::Attachments(uint32_t list) {
  for (uint32_t record = list;; record += sizeof(ModelAttachment)) {
    if (!Record("16-byte attachment", record, sizeof(ModelAttachment))) return false;
    if (Word(record) == 0) return true;
  }
}

// Applies to nodes with a frame divisor in the upper bits of their first word, a positive frame
// count and a child; others pass. The first frame-count children must exist and have no children
// themselves, while further siblings are not examined. With 3 frames and 2 children, the pass at i
// = 2 finds no child and reports 2.
bool ModelChecker::FrameSequence(uint32_t node) {
  uint32_t divisor = Word(node) >> kNodeFrameDivisorShift;
  int32_t frames = Half(node + offsetof(ModelSourceNode, frame_count));
  uint32_t child = Word(node + offsetof(ModelSourceNode, child));
  if (divisor == 0 || frames <= 0 || child == 0) return true;
  for (int32_t i = 0; i < frames; ++i) {
    if (child == 0) {
      return Fail(ModelCheck::kFrameSequence, node,
                  fmt::format("the frame sequence of {} frames has only {} children", frames, i));
    }
    if (Word(child + offsetof(ModelSourceNode, child)) != 0) {
      return Fail(ModelCheck::kFrameSequence, child, fmt::format("frame {} of the sequence at {} has children", i, node));
    }
    child = Word(child + offsetof(ModelSourceNode, sibling));
  }
  return true;
}

// A group's tree: each node converted once, so the links form a tree; the
// child depth is bounded, the sibling chains iterate.
bool ModelChecker::Tree(uint32_t root, uint32_t* nodes) {
  // An explicit stack replaces recursion, so a deeply nested file cannot exhaust the call stack
  // before the depth rule stops it.
  std::vector<std::pair<uint32_t, uint32_t>> pending{{root, 1}};  // node, depth
  std::vector<uint32_t> sequences;
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    // The root counts as level 1, so level 64 is accepted and level 65 fails.
    if (depth > kMaxModelDepth) {
      return Fail(ModelCheck::kDepth, node, fmt::format("the node at offset {} lies {} levels deep", node, depth));
    }
    for (; node != 0; node = Word(node + offsetof(ModelSourceNode, sibling))) {
      if (!Record("64-byte node", node, sizeof(ModelSourceNode))) return false;
      ++*nodes;
      if (!Name(node) || !Tracks(node)) return false;
      sequences.push_back(node);
      if (uint32_t child = Word(node + offsetof(ModelSourceNode, child)); child != 0) pending.push_back({child, depth + 1});
    }
  }
  // Left until the whole tree has been walked: the sequence check reads the children directly, and
  // during the walk they may not have been accepted yet.
  for (uint32_t node : sequences) {
    if (!FrameSequence(node)) return false;
  }
  return true;
}

bool ModelChecker::Model(uint32_t header) {
  if (!Record("80-byte model header", header, sizeof(ModelHeader))) return false;
  uint32_t nodes = 0;
  for (int32_t g = 0; g < kModelGroupCount; ++g) {
    // The groups sit at the start of the header, 16 bytes apart. The node total runs on across
    // them and is compared with the header's count below.
    uint32_t root = Word(header + 16 * g + offsetof(ModelGroup, root));
    if (root != 0 && !Tree(root, &nodes)) return false;
  }
  if (!Reference("extra", header + offsetof(ModelHeader, extra))) return false;
  if (uint32_t list = Word(header + offsetof(ModelHeader, attachments)); list != 0 && !Attachments(list)) return false;
  uint32_t count = Word(header + offsetof(ModelHeader, node_count));
  // CreateModelEntry reserves a run of exactly node_count parts, and the trees take one part per
  // node. A smaller count would let them run into records outside the reserved run.
  if (count != nodes) {
    return Fail(ModelCheck::kNodeCount, header + offsetof(ModelHeader, node_count),
                fmt::format("nodeCount is {}, the three trees hold {} nodes", count, nodes));
  }
  return true;
}

}  // namespace

const char* ModelCheckName(ModelCheck check) {
  switch (check) {
    case ModelCheck::kPassed: return "passed";
    case ModelCheck::kNoBlock: return "no block";
    case ModelCheck::kModelTable: return "model table";
    case ModelCheck::kRecordBounds: return "record bounds";
    case ModelCheck::kRecordAlignment: return "record alignment";
    case ModelCheck::kReachedTwice: return "reached twice";
    case ModelCheck::kName: return "name";
    case ModelCheck::kDepth: return "depth";
    case ModelCheck::kNodeCount: return "node count";
    case ModelCheck::kKeys: return "keys";
    case ModelCheck::kFrameSequence: return "frame sequence";
  }
  // Reached only for a value outside the enumeration; with no default case, a compiler can warn
  // when a new rule has no name here.
  return "unknown";
}

ModelCheckResult CheckModelPackage(uint32_t block, uint32_t size) {
  return CheckOffsetTableFile<ModelChecker, ModelCheck, ModelCheckResult>(block, size);
}

}  // namespace korvend::models
