// Everything is read little-endian, as the file holds it. The walk mirrors
// the relocation record for record, so what passes here is exactly what the
// relocation and the registry may touch; sums are taken in 64 bits so
// nothing wraps.

#include "game/models/model_package_check.h"

#include "game/models/model_records.h"
#include "platform/runtime/guest_memory.h"

#include <fmt/format.h>

#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace korvend::models {
namespace {

static_assert(std::endian::native == std::endian::little);

constexpr uint64_t kGuestSpaceEnd = uint64_t{1} << 32;

class ModelChecker {
 public:
  ModelChecker(uint32_t block, uint32_t size)
      : bytes_(static_cast<const uint8_t*>(vela::GuestMemory::HostAddress(block))), size_(size), reached_(size / 4 + 1) {}

  ModelCheckResult Run();

 private:
  uint32_t Word(uint64_t at) const {
    uint32_t value;
    std::memcpy(&value, bytes_ + at, 4);
    return value;
  }
  int16_t Half(uint64_t at) const {
    int16_t value;
    std::memcpy(&value, bytes_ + at, 2);
    return value;
  }

  bool Fail(ModelCheck check, uint64_t offset, std::string detail) {
    result_ = {check, model_, static_cast<uint32_t>(offset), std::move(detail)};
    return false;
  }

  bool Record(const char* what, uint32_t offset, uint64_t length);
  bool Reference(const char* what, uint64_t field);
  bool Name(uint32_t node);
  bool Tracks(uint32_t node);
  bool Attachments(uint32_t list);
  bool Tree(uint32_t root, uint32_t* nodes);
  bool FrameSequence(uint32_t node);
  bool Model(uint32_t header);

  const uint8_t* bytes_;
  uint64_t size_;
  std::vector<bool> reached_;  // one per 4-byte word the relocation converts
  int32_t model_ = -1;
  ModelCheckResult result_;
};

// A record the relocation converts: not at 0 (0 means none), 4-aligned,
// wholly inside the block and reached for the first time.
bool ModelChecker::Record(const char* what, uint32_t offset, uint64_t length) {
  if (offset % 4 != 0) {
    return Fail(ModelCheck::kRecordAlignment, offset, fmt::format("the {} at offset {} is not 4-aligned", what, offset));
  }
  if (offset == 0 || offset + length > size_) {
    return Fail(ModelCheck::kRecordBounds, offset,
                fmt::format("the {} at offset {} ({} bytes) is not inside the block of {} bytes", what, offset, length,
                            size_));
  }
  for (uint64_t word = offset / 4; word < (offset + length) / 4; ++word) {
    if (reached_[word]) {
      return Fail(ModelCheck::kReachedTwice, word * 4,
                  fmt::format("the {} at offset {} reaches the word at {} a second time", what, offset, word * 4));
    }
    reached_[word] = true;
  }
  return true;
}

// An offset the relocation turns into an address without reading through it.
bool ModelChecker::Reference(const char* what, uint64_t field) {
  uint32_t offset = Word(field);
  if (offset < size_) return true;
  return Fail(ModelCheck::kRecordBounds, field,
              fmt::format("the {} offset {} lies outside the block of {} bytes", what, offset, size_));
}

bool ModelChecker::Name(uint32_t node) {
  uint32_t name = Word(node + offsetof(ModelSourceNode, name));
  if (name == 0) return true;
  if (name >= size_) return Fail(ModelCheck::kName, node + 4, fmt::format("the name offset {} lies outside", name));
  if (std::memchr(bytes_ + name, 0, size_ - name) == nullptr) {
    return Fail(ModelCheck::kName, name, fmt::format("the name at offset {} has no terminator inside the block", name));
  }
  return true;
}

bool ModelChecker::Tracks(uint32_t node) {
  uint32_t track = Word(node + offsetof(ModelSourceNode, tracks));
  if (track == 0) return true;
  for (;; track += sizeof(ModelTrack)) {
    if (uint64_t{track} + 4 <= size_ && track % 4 == 0 && Word(track) == kTrackListEnd) {
      return Record("track list end", track, 4);
    }
    if (!Record("12-byte track", track, sizeof(ModelTrack))) return false;
    int32_t count = static_cast<int32_t>(Word(track + 4));
    uint32_t keys = Word(track + 8);
    if (count <= 0) {
      if (!Reference("key array", track + 8)) return false;
      continue;
    }
    if (keys == 0) return Fail(ModelCheck::kKeys, track, fmt::format("a track of {} keys has no key array", count));
    if (!Record("key array", keys, uint64_t{kModelKeySize} * static_cast<uint32_t>(count))) return false;
  }
}

bool ModelChecker::Attachments(uint32_t list) {
  for (uint32_t record = list;; record += sizeof(ModelAttachment)) {
    if (!Record("16-byte attachment", record, sizeof(ModelAttachment))) return false;
    if (Word(record) == 0) return true;
  }
}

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
  std::vector<std::pair<uint32_t, uint32_t>> pending{{root, 1}};  // node, depth
  std::vector<uint32_t> sequences;
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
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
  for (uint32_t node : sequences) {
    if (!FrameSequence(node)) return false;
  }
  return true;
}

bool ModelChecker::Model(uint32_t header) {
  if (!Record("80-byte model header", header, sizeof(ModelHeader))) return false;
  uint32_t nodes = 0;
  for (int32_t g = 0; g < kModelGroupCount; ++g) {
    uint32_t root = Word(header + 16 * g + offsetof(ModelGroup, root));
    if (root != 0 && !Tree(root, &nodes)) return false;
  }
  if (!Reference("extra", header + offsetof(ModelHeader, extra))) return false;
  if (uint32_t list = Word(header + offsetof(ModelHeader, attachments)); list != 0 && !Attachments(list)) return false;
  uint32_t count = Word(header + offsetof(ModelHeader, node_count));
  if (count != nodes) {
    return Fail(ModelCheck::kNodeCount, header + offsetof(ModelHeader, node_count),
                fmt::format("nodeCount is {}, the three trees hold {} nodes", count, nodes));
  }
  return true;
}

ModelCheckResult ModelChecker::Run() {
  uint32_t end = 0;
  while (end + 4 <= size_ && Word(end) != 0) end += 4;
  if (end + 4 > size_) {
    Fail(ModelCheck::kModelTable, end, fmt::format("no 0 word ends the model table inside the {} bytes", size_));
    return result_;
  }
  for (uint32_t word = 0; word <= end / 4; ++word) reached_[word] = true;
  for (uint32_t at = 0; at < end; at += 4) {
    model_ = static_cast<int32_t>(at / 4);
    if (!Model(Word(at))) return result_;
  }
  return result_;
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
  return "unknown";
}

ModelCheckResult CheckModelPackage(uint32_t block, uint32_t size) {
  if (block == 0 || uint64_t{block} + size > kGuestSpaceEnd) {
    return {ModelCheck::kNoBlock, -1, 0, fmt::format("block 0x{:X} of {} bytes", block, size)};
  }
  return ModelChecker(block, size).Run();
}

}  // namespace korvend::models
