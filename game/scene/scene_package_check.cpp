// Everything is read little-endian, as the file holds it. The walk mirrors
// the conversion record for record, so what passes here is exactly what the
// conversion and the scene code may touch; sums are taken in 64 bits so
// nothing wraps.

#include "game/scene/scene_package_check.h"

#include "game/data/scene_package_records.h"
#include "platform/runtime/guest_memory.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace korvend::scene {
namespace {

using data::AnimCurve;
using data::ModelFrame;
using data::ModelGroup;
using data::ModelMesh;
using data::ModelNodeDesc;
using data::SceneModel;

// Words are read straight from the file's bytes.
static_assert(std::endian::native == std::endian::little);

// Strides and lengths of the walk come from the record types, so a changed record layout changes
// what is accepted here.
constexpr uint32_t kModelSize = sizeof(SceneModel);
constexpr uint32_t kGroupSize = sizeof(ModelGroup);
constexpr uint32_t kNodeSize = sizeof(ModelNodeDesc);
constexpr uint32_t kMeshSize = sizeof(ModelMesh);
constexpr uint32_t kCurveSize = sizeof(AnimCurve);

// One bit per 4-byte word of the block: set on every word of a record the
// conversion reaches. Records are 4-aligned and whole words long, so a word
// is either wholly reached or not at all. The bytes a record keeps as stored
// count too: another record converted over them would change what the file
// stored.
class WordMap {
 public:
  // Rounds up so that a partial last word has a bit too. A block of 255 bytes has 63 whole words,
  // and (63 + 64) / 64 gives one element of 64 bits, enough for word 63, which AnySet reaches
  // through the trailing bytes.
  explicit WordMap(uint64_t size) : bits_((size / 4 + 64) / 64) {}

  // Sets the words of [begin, end); false, setting nothing more, when one of
  // them was set already.
  bool Claim(uint64_t begin, uint64_t end) {
    // Works through one 64-bit element per round. Bytes [240, 272) are words 60 to 67: the first
    // round tests and sets bits 60 to 63 of element 0, the second bits 0 to 3 of element 1.
    for (uint64_t word = begin / 4, last = end / 4; word < last;) {
      uint64_t stop = std::min(last, (word / 64 + 1) * 64);
      uint64_t mask = Mask(word % 64, stop - word);
      uint64_t& bits = bits_[word / 64];
      if ((bits & mask) != 0) return false;
      bits |= mask;
      word = stop;
    }
    return true;
  }

  // Whether a word touching a byte of [begin, end) is set.
  bool AnySet(uint64_t begin, uint64_t end) const {
    // Names are byte ranges without alignment, so the start rounds down and the end up. Bytes [9,
    // 14) touch words 2 and 3.
    for (uint64_t word = begin / 4, last = (end + 3) / 4; word < last;) {
      uint64_t stop = std::min(last, (word / 64 + 1) * 64);
      if ((bits_[word / 64] & Mask(word % 64, stop - word)) != 0) return true;
      word = stop;
    }
    return false;
  }

 private:
  static uint64_t Mask(uint64_t first, uint64_t count) {
    // Shifting a 64-bit value by 64 is undefined, so a full element gets its own case. `first` is
    // 0 then, because a run never crosses an element.
    uint64_t ones = count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    return ones << first;
  }

  std::vector<uint64_t> bits_;
};

// Names wait here until every model has been walked, since a record of a later model may still
// claim the bytes a name lies in. The model is kept so that a late failure is still reported
// against the right one.
struct PendingName {
  int32_t model;
  uint32_t owner;  // offset of the field naming it
  uint32_t offset;
};

// A node of the model being checked, for the structure pass.
struct NodeEntry {
  uint32_t offset;
  uint32_t group;
  uint8_t kind;
  uint32_t child;
  uint32_t link;
};

class PackageChecker {
 public:
  PackageChecker(uint32_t block, uint32_t size)
      : bytes_(vela::GuestMemory::HostAddress(block)), size_(size), reached_(size) {
    names_.reserve(size / 64);
  }

  PackageCheckResult Run();

 private:
  // Does no bounds check of its own: callers first prove that the record or list word holding `at`
  // is inside the block. The memcpy avoids an aligned, typed read of raw bytes.
  uint32_t Word(uint64_t at) const {
    uint32_t value;
    std::memcpy(&value, bytes_ + at, 4);
    return value;
  }
  // Signed, so a count with its top bit set reads as negative and Table treats it as no entries.
  int32_t Count(uint64_t at) const { return static_cast<int32_t>(Word(at)); }

  // Fills the result and answers false, so a check can return it directly and every caller up to
  // Run stops at once. The first failure is therefore the one reported.
  bool Fail(PackageCheck check, uint64_t offset, std::string detail) {
    result_ = {check, model_, static_cast<uint32_t>(offset), std::move(detail)};
    return false;
  }

  bool Record(const char* what, uint32_t offset, uint64_t length, PackageCheck bounds = PackageCheck::kRecordBounds);
  bool Claim(const char* what, uint64_t begin, uint64_t length);
  bool Reference(const char* what, uint64_t field);
  bool Table(const char* what, uint64_t count_field, uint32_t entry_size, uint32_t* first, uint32_t* count);
  bool Curves(uint32_t first, uint32_t count);
  bool Channels(uint32_t node);
  bool Node(uint32_t node, uint32_t group);
  bool Meshes(uint32_t table, uint32_t count);
  bool Model(uint32_t model);
  bool Structure(uint32_t groups, uint32_t group_count, uint32_t meshes, uint32_t mesh_count);
  bool Chains(const std::vector<int32_t>& parent, PackageCheck cycle, PackageCheck deep, const char* what,
              const std::vector<uint32_t>& offsets);
  int32_t NodeIndex(uint32_t offset) const;
  bool ModelList(uint32_t* count);
  bool Names();

  const uint8_t* bytes_;
  uint64_t size_;
  WordMap reached_;
  // Stays -1 while the model list itself is read, which marks a failure that belongs to no model.
  int32_t model_ = -1;
  PackageCheckResult result_;
  std::vector<PendingName> names_;
  std::vector<NodeEntry> nodes_;
  std::vector<std::pair<uint32_t, uint32_t>> node_order_;  // {offset, index in nodes_}, sorted
};

// A record the conversion reaches: 4-aligned, not at 0 (0 means none and
// stays 0) and wholly inside the block.
bool PackageChecker::Record(const char* what, uint32_t offset, uint64_t length, PackageCheck bounds) {
  if (offset == 0) return Fail(bounds, offset, fmt::format("the {} ({} bytes) is at offset 0", what, length));
  if (offset % 4 != 0) {
    return Fail(PackageCheck::kRecordAlignment, offset, fmt::format("the {} at offset {} is not 4-aligned", what, offset));
  }
  // `length` is 64 bits wide, so the sum cannot wrap. A record that ends exactly at the block's
  // end passes: offset 92 with 8 bytes fits a block of 100, offset 96 does not.
  if (offset + length > size_) {
    return Fail(bounds, offset,
                fmt::format("the {} at offset {} ({} bytes) passes the block's end at {}", what, offset, length, size_));
  }
  return true;
}

// Record, directly or through Table, must have accepted the range first: the bit map is indexed
// without a bounds check and drops the low two bits of the offsets.
bool PackageChecker::Claim(const char* what, uint64_t begin, uint64_t length) {
  if (reached_.Claim(begin, begin + length)) return true;
  return Fail(PackageCheck::kReachedTwice, begin,
              fmt::format("the {} at offset {} ({} bytes) is reached a second time", what, begin, length));
}

// An offset the conversion relocates without converting what it points at.
bool PackageChecker::Reference(const char* what, uint64_t field) {
  // Only the first byte has to lie inside. Nothing is claimed and alignment is not tested, so
  // several fields may refer to the same place.
  uint32_t offset = Word(field);
  if (offset == 0 || offset < size_) return true;
  return Fail(PackageCheck::kRecordBounds, field,
              fmt::format("the {} offset {} lies outside the block of {} bytes", what, offset, size_));
}

// A {count, offset} table: a positive count needs its entries inside.
bool PackageChecker::Table(const char* what, uint64_t count_field, uint32_t entry_size, uint32_t* first,
                           uint32_t* count) {
  // A negative count becomes 0, and then the offset only has to pass Reference. `first` is set in
  // either case, so callers must look at the count before following it. The entries are
  // bounds-checked here but not claimed; that is left to the caller.
  int32_t signed_count = Count(count_field);
  *first = Word(count_field + 4);
  *count = signed_count > 0 ? static_cast<uint32_t>(signed_count) : 0;
  if (*count == 0) return Reference(what, count_field + 4);
  // Widening before the multiplication keeps a huge count from wrapping to a small length that
  // would fit.
  return Record(what, *first, uint64_t{entry_size} * *count);
}

// The curve records themselves must be checked and claimed already; this follows their value
// offsets. Each curve starts with its key count and then the offset of its values.
bool PackageChecker::Curves(uint32_t first, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t curve = first + i * kCurveSize;
    uint32_t keys = Word(curve);
    // Without keys the offset is not followed, so it may be 0 or point at bytes that something
    // else claims.
    if (keys == 0) {
      if (!Reference("curve value", curve + 4)) return false;
      continue;
    }
    // A single key has one word, several keys have three words each: 4 keys take 12 words, 48
    // bytes. The count is read unsigned and multiplied in 64 bits, so an absurd count fails the
    // bounds check.
    uint64_t words = keys == 1 ? 1 : uint64_t{keys} * 3;
    if (!Record("curve values", Word(curve + 4), words * 4, PackageCheck::kCurveValues)) return false;
    if (!Claim("curve values", Word(curve + 4), words * 4)) return false;
  }
  return true;
}

// Both channel offsets are optional, and 0 skips the record. Each record is bounds-checked, then
// claimed, and only then are its curves read.
bool PackageChecker::Channels(uint32_t node) {
  if (uint32_t channel = Word(node + offsetof(ModelNodeDesc, anim)); channel != 0) {
    if (!Record("72-byte channel record", channel, sizeof(data::NodeAnimRecord))) return false;
    if (!Claim("72-byte channel record", channel, sizeof(data::NodeAnimRecord))) return false;
    // The record's first word is no curve, so its eight curves begin 4 bytes in.
    if (!Curves(channel + 4, 8)) return false;
    if (uint32_t extra = Word(channel + offsetof(data::NodeAnimRecord, anim3d)); extra != 0) {
      if (!Record("64-byte channel record", extra, sizeof(data::NodeAnim3DRecord))) return false;
      if (!Claim("64-byte channel record", extra, sizeof(data::NodeAnim3DRecord))) return false;
      if (!Curves(extra, 8)) return false;
    }
  }
  if (uint32_t channel = Word(node + offsetof(ModelNodeDesc, anim4)); channel != 0) {
    if (!Record("32-byte channel record", channel, sizeof(data::NodeCurve4Record))) return false;
    if (!Claim("32-byte channel record", channel, sizeof(data::NodeCurve4Record))) return false;
    if (!Curves(channel, 4)) return false;
  }
  return true;
}

bool PackageChecker::Node(uint32_t node, uint32_t group) {
  // No bounds check is needed here because Table has accepted the whole node array. Claiming node
  // by node makes two lists that share an array fail at the first shared node.
  if (!Claim("node", node, kNodeSize)) return false;
  if (uint32_t name = Word(node); name != 0) names_.push_back({model_, node, name});
  uint32_t labels = 0;
  uint32_t label_count = 0;
  if (!Table("frame-label table", node + offsetof(ModelNodeDesc, label_count), sizeof(data::AnimationLabel), &labels,
             &label_count)) {
    return false;
  }
  if (label_count > 0 && !Claim("frame-label table", labels, uint64_t{label_count} * sizeof(data::AnimationLabel))) {
    return false;
  }
  for (uint32_t i = 0; i < label_count; ++i) {
    // The name offset is the second word of a label. The offset of that field is queued as owner,
    // so a bad name is reported at the word that refers to it.
    uint32_t field = labels + i * uint32_t{sizeof(data::AnimationLabel)} + 4;
    if (uint32_t name = Word(field); name != 0) names_.push_back({model_, field, name});
  }
  if (!Channels(node)) return false;
  // Child and link are stored raw, since they may point at lists, meshes or nodes the walk has not
  // reached yet. Structure resolves them later, and the position in nodes_ becomes the node's
  // index there.
  nodes_.push_back({node, group, bytes_[node + offsetof(ModelNodeDesc, kind)], Word(node + 24), Word(node + 28)});
  return true;
}

// Expects the mesh table to be claimed already. A mesh without frames passes, provided its frame
// offset is 0 or inside the block.
bool PackageChecker::Meshes(uint32_t table, uint32_t count) {
  for (uint32_t m = 0; m < count; ++m) {
    uint32_t mesh = table + m * kMeshSize;
    uint32_t frames = 0;
    uint32_t frame_count = 0;
    if (!Table("frame table", mesh + offsetof(ModelMesh, frame_count), sizeof(ModelFrame), &frames, &frame_count)) {
      return false;
    }
    if (frame_count > 0 && !Claim("frame table", frames, uint64_t{frame_count} * sizeof(ModelFrame))) return false;
    for (uint32_t i = 0; i < frame_count; ++i) {
      uint32_t field = frames + i * uint32_t{sizeof(ModelFrame)};
      if (uint32_t name = Word(field); name != 0) names_.push_back({model_, field, name});
    }
  }
  return true;
}

// Each level is bounds-checked and claimed before its fields are read. A model listed twice fails
// at the claim, as does a record shared between two models.
bool PackageChecker::Model(uint32_t model) {
  if (!Record("model", model, kModelSize)) return false;
  if (!Claim("model", model, kModelSize)) return false;
  if (!Reference("model +0", model) || !Reference("model +52", model + offsetof(SceneModel, tail_data))) return false;
  if (uint32_t set = Word(model + offsetof(SceneModel, curve_set)); set != 0) {
    if (!Record("model curve set", set, data::kModelCurveCount * kCurveSize)) return false;
    if (!Claim("model curve set", set, data::kModelCurveCount * kCurveSize)) return false;
    if (!Curves(set, data::kModelCurveCount)) return false;
  }
  uint32_t groups = 0;
  uint32_t group_count = 0;
  if (!Table("node-list table", model + offsetof(SceneModel, group_count), kGroupSize, &groups, &group_count)) {
    return false;
  }
  if (group_count > 0 && !Claim("node-list table", groups, uint64_t{group_count} * kGroupSize)) return false;
  // Starting empty for each model makes a link to a node of another model unresolvable, so
  // Structure refuses it.
  nodes_.clear();
  for (uint32_t g = 0; g < group_count; ++g) {
    uint32_t nodes = 0;
    uint32_t node_count = 0;
    if (!Table("node array", groups + g * kGroupSize, kNodeSize, &nodes, &node_count)) return false;
    for (uint32_t n = 0; n < node_count; ++n) {
      if (!Node(nodes + n * kNodeSize, g)) return false;
    }
  }
  uint32_t meshes = 0;
  uint32_t mesh_count = 0;
  if (!Table("mesh table", model + offsetof(SceneModel, mesh_count), kMeshSize, &meshes, &mesh_count)) return false;
  if (mesh_count > 0 && !Claim("mesh table", meshes, uint64_t{mesh_count} * kMeshSize)) return false;
  if (!Meshes(meshes, mesh_count)) return false;
  // Runs last because children and links can only be resolved once all node lists and the mesh
  // table are known.
  return Structure(groups, group_count, meshes, mesh_count);
}

// Entry index of `offset` in a table of `count` entries of `size` bytes, or -1.
int32_t EntryIndex(uint32_t offset, uint32_t table, uint32_t count, uint32_t size) {
  // The first test keeps the unsigned subtraction from wrapping. With a table at 100 holding 3
  // entries of 12 bytes, 124 is entry 2, 130 falls inside an entry and 136 is one past the last,
  // so both of those give -1. An empty table gives -1 for every offset.
  if (offset < table || (offset - table) % size != 0 || (offset - table) / size >= count) return -1;
  return static_cast<int32_t>((offset - table) / size);
}

// Walks every element up its parent chain: a chain that closes on itself or
// holds more than kMaxPackageDepth elements is refused (the scene code
// recurses along them).
bool PackageChecker::Chains(const std::vector<int32_t>& parent, PackageCheck cycle, PackageCheck deep,
                            const char* what, const std::vector<uint32_t>& offsets) {
  // A depth of 0 means not measured yet. Depths found from earlier starts are reused, so each
  // element is put on a path once and the whole pass is linear.
  std::vector<uint32_t> depth(parent.size(), 0);
  std::vector<uint32_t> seen(parent.size(), 0);
  std::vector<uint32_t> path;
  for (uint32_t start = 0; start < parent.size(); ++start) {
    path.clear();
    uint32_t at = start;
    // Climbs until it meets a root or an element already measured. With parents {1, 2, -1}, start
    // 0 puts 0 and 1 on the path and stops at 2, which gets depth 1; unwinding then gives 1 depth
    // 2 and 0 depth 3.
    while (depth[at] == 0 && parent[at] >= 0) {
      // The mark is start + 1, so 0 can mean unvisited and marks of earlier starts do not count.
      // Parents {1, 0} come back to element 0 with its mark equal to 1, which is a cycle.
      if (seen[at] == start + 1) {
        return Fail(cycle, offsets[at],
                    fmt::format("the {} at offset {} is its own ancestor", what, offsets[at]));
      }
      seen[at] = start + 1;
      path.push_back(at);
      at = static_cast<uint32_t>(parent[at]);
    }
    // Still unmeasured here means the climb ended at an element without a parent, the top of its
    // chain.
    if (depth[at] == 0) depth[at] = 1;
    uint32_t level = depth[at];
    // Unwinds from the top down, so each element is one deeper than its parent. A chain of exactly
    // kMaxPackageDepth elements passes.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      depth[*it] = ++level;
      if (level > kMaxPackageDepth) {
        return Fail(deep, offsets[*it],
                    fmt::format("the {} at offset {} lies {} deep, more than {}", what, offsets[*it], level,
                                kMaxPackageDepth));
      }
    }
  }
  return true;
}

int32_t PackageChecker::NodeIndex(uint32_t offset) const {
  // Pairing the offset with index 0 finds the first entry at that offset. Claimed nodes cannot
  // overlap, so there is at most one, and an offset into the middle of a node does not match.
  auto at = std::lower_bound(node_order_.begin(), node_order_.end(), std::pair{offset, uint32_t{0}});
  if (at == node_order_.end() || at->first != offset) return -1;
  return static_cast<int32_t>(at->second);
}

bool PackageChecker::Structure(uint32_t groups, uint32_t group_count, uint32_t meshes, uint32_t mesh_count) {
  node_order_.clear();
  for (uint32_t i = 0; i < nodes_.size(); ++i) node_order_.push_back({nodes_[i].offset, i});
  std::sort(node_order_.begin(), node_order_.end());
  // Both vectors hold the index of the parent or -1 for none, the form Chains expects.
  std::vector<int32_t> group_parent(group_count, -1);
  std::vector<int32_t> link(nodes_.size(), -1);
  for (uint32_t i = 0; i < nodes_.size(); ++i) {
    const NodeEntry& node = nodes_[i];
    if (node.kind == data::kModelNodeGroup) {
      // A group node must have a child: an offset of 0 lies before the table and gives -1.
      int32_t child = EntryIndex(node.child, groups, group_count, kGroupSize);
      if (child < 0) {
        return Fail(PackageCheck::kGroupChild, node.offset + 24,
                    fmt::format("group node at offset {}: child {} is no list of the node-list table", node.offset,
                                node.child));
      }
      // The last list of the table is the root and may not be a child. Other lists may have one
      // parent at most, so no list is reached along two ways.
      if (static_cast<uint32_t>(child) == group_count - 1 || group_parent[child] >= 0) {
        return Fail(PackageCheck::kChildTree, node.offset + 24,
                    fmt::format("group node at offset {}: list {} is the root or already a child", node.offset,
                                child));
      }
      // The parent of a list is the list that holds the group node, not the node itself, so depth
      // counts nested lists.
      group_parent[child] = static_cast<int32_t>(node.group);
    } else if (node.kind == data::kModelNodeMesh) {
      // Unlike a group node, a mesh node may have no child.
      if (node.child != 0 && EntryIndex(node.child, meshes, mesh_count, kMeshSize) < 0) {
        return Fail(PackageCheck::kMeshChild, node.offset + 24,
                    fmt::format("mesh node at offset {}: child {} is no mesh of the mesh table", node.offset,
                                node.child));
      }
    } else if (!Reference("node child", node.offset + 24)) {
      return false;
    }
    if (node.link == 0) continue;
    // The search covers every list of the model, so a link may lead to a node of another list.
    link[i] = NodeIndex(node.link);
    if (link[i] < 0) {
      return Fail(PackageCheck::kNodeLink, node.offset + 28,
                  fmt::format("node at offset {}: link {} is no node of the model", node.offset, node.link));
    }
  }
  std::vector<uint32_t> group_offsets(group_count);
  for (uint32_t g = 0; g < group_count; ++g) group_offsets[g] = groups + g * kGroupSize;
  std::vector<uint32_t> node_offsets(nodes_.size());
  for (uint32_t i = 0; i < nodes_.size(); ++i) node_offsets[i] = nodes_[i].offset;
  // The second pass runs only when the first succeeded. For links, a cycle and an overlong chain
  // are reported under the same check, and the detail text tells them apart.
  return Chains(group_parent, PackageCheck::kChildTree, PackageCheck::kDepth, "node list", group_offsets) &&
         Chains(link, PackageCheck::kLinkChain, PackageCheck::kLinkChain, "node", node_offsets);
}

bool PackageChecker::ModelList(uint32_t* count) {
  // The list starts at offset 0 and has no stored count, so it is scanned up to its 0 word. With
  // three models the 0 is found at offset 12, the count is 3 and 16 bytes are claimed. A leading 0
  // is an empty list and passes.
  for (uint64_t at = 0; at + 4 <= size_; at += 4) {
    if (Word(at) == 0) {
      *count = static_cast<uint32_t>(at / 4);
      // The end word too: the conversion reads it after converting the models.
      return Claim("model list", 0, at + 4);
    }
    // Tested only on a non-zero word, so exactly kMaxPackageModels models followed by the 0 are
    // accepted.
    if (at / 4 >= kMaxPackageModels) {
      return Fail(PackageCheck::kModelCount, at, fmt::format("more than {} models", kMaxPackageModels));
    }
  }
  return Fail(PackageCheck::kModelList, 0, fmt::format("no 0 word ends the model list inside {} bytes", size_));
}

// Names are tested against the claimed words but not claimed themselves, so several fields may
// share one string or the tail of one. They need no alignment.
bool PackageChecker::Names() {
  for (const PendingName& name : names_) {
    model_ = name.model;
    if (name.offset >= size_) {
      return Fail(PackageCheck::kName, name.owner,
                  fmt::format("the name offset {} at {} lies outside the block", name.offset, name.owner));
    }
    // The offset was checked just above, so the remaining length is positive and the search stays
    // inside the block.
    const void* end = std::memchr(bytes_ + name.offset, 0, size_ - name.offset);
    if (end == nullptr) {
      return Fail(PackageCheck::kName, name.owner,
                  fmt::format("the name at offset {} has no terminator inside the block", name.offset));
    }
    // One past the terminator, so the terminating 0 may not lie in a converted record either.
    uint64_t stop = static_cast<uint64_t>(static_cast<const uint8_t*>(end) - bytes_) + 1;
    if (reached_.AnySet(name.offset, stop)) {
      return Fail(PackageCheck::kNameOverlap, name.owner,
                  fmt::format("the name at offset {} overlaps converted bytes", name.offset));
    }
  }
  return true;
}

PackageCheckResult PackageChecker::Run() {
  uint32_t count = 0;
  if (!ModelList(&count)) return result_;
  // Nodes are looked up by offset in the structure pass; models are checked
  // one at a time, so the node table only ever holds one model's nodes.
  for (uint32_t index = 0; index < count; ++index) {
    model_ = static_cast<int32_t>(index);
    if (!Model(Word(uint64_t{index} * 4))) return result_;
  }
  // Has to follow the last model, when the map of claimed words is complete. Its answer can be
  // dropped because a failure is already in result_.
  Names();
  return result_;
}

}  // namespace

// The switch has no default, so compilers can warn when a new check lacks its text. A value
// outside the enum falls through to "unknown".
const char* PackageCheckName(PackageCheck check) {
  switch (check) {
    case PackageCheck::kPassed: return "passed";
    case PackageCheck::kNoBlock: return "no block";
    case PackageCheck::kModelList: return "model list";
    case PackageCheck::kModelCount: return "model count";
    case PackageCheck::kRecordBounds: return "record bounds";
    case PackageCheck::kRecordAlignment: return "record alignment";
    case PackageCheck::kCurveValues: return "curve values";
    case PackageCheck::kReachedTwice: return "reached twice";
    case PackageCheck::kName: return "name";
    case PackageCheck::kNameOverlap: return "name overlap";
    case PackageCheck::kGroupChild: return "group child";
    case PackageCheck::kMeshChild: return "mesh child";
    case PackageCheck::kNodeLink: return "node link";
    case PackageCheck::kChildTree: return "child tree";
    case PackageCheck::kDepth: return "depth";
    case PackageCheck::kLinkChain: return "link chain";
  }
  return "unknown";
}

PackageCheckResult CheckScenePackage(uint32_t block, uint32_t size) {
  // Refused before any byte is read. A block may end exactly at 4 GiB: 0xFFFFF000 with 0x1000
  // bytes passes. A size of 0 gets through this test and then fails as a model list without its
  // end word.
  if (block == 0 || uint64_t{block} + size > (uint64_t{1} << 32)) {
    return {PackageCheck::kNoBlock, -1, 0, fmt::format("block 0x{:08X} of {} bytes", block, size)};
  }
  return PackageChecker(block, size).Run();
}

}  // namespace korvend::scene
