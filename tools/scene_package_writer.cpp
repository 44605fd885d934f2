/*
 * Turns a package description into one growing byte buffer, and offers helpers that compose such
 * descriptions. Write reserves the model list, then Model lays out each model's header and tables
 * before Node and Mesh fill them, since nodes refer to lists, meshes and other nodes by offset.
 * Names are only queued on the way and are appended at the end, when their fields are patched.
 * Both output forms take the same path and differ only in how the small Put functions store a
 * value. Positions are kept as offsets, not pointers, because each allocation may move the buffer.
 */
#include "tools/scene_package_writer.h"

#include <bit>
#include <cstring>
#include <span>

namespace korvend::tools {
namespace {

// These sizes are the strides of the record tables, and the field offsets written below must stay
// inside them. A curve's 8 bytes are its count and the offset of its values.
constexpr uint32_t kModelSize = 56;
constexpr uint32_t kListSize = 8;
constexpr uint32_t kNodeSize = 48;
constexpr uint32_t kMeshSize = 20;
constexpr uint32_t kCurveSize = 8;

// Writes one package in either form: as the file holds it (little-endian,
// offsets) or as the conversion leaves it (big-endian, base + offset).
class PackageWriter {
 public:
  // The base matters only when converted is true.
  PackageWriter(bool converted, uint32_t base) : converted_(converted), base_(base) {}

  BuiltScenePackage Write(const ScenePackageSpec& spec);

 private:
  // Appends zeroed space and returns its offset. Rounding the size up to a multiple of 4, so that
  // 5 bytes take 8, keeps the next record aligned as long as no name has been appended yet. Fields
  // that are never written stay 0.
  uint32_t Allocate(uint64_t size) {
    uint32_t at = static_cast<uint32_t>(bytes_.size());
    bytes_.resize(bytes_.size() + ((size + 3) & ~uint64_t{3}));
    return at;
  }
  // The swap yields big-endian bytes on a little-endian host.
  void Put32(uint32_t at, uint32_t value) {
    if (converted_) value = __builtin_bswap32(value);
    std::memcpy(bytes_.data() + at, &value, 4);
  }
  // In the converted form 0x0102 becomes 0x0201 before the copy; the cast drops the bits shifted
  // above 16.
  void Put16(uint32_t at, uint16_t value) {
    if (converted_) value = static_cast<uint16_t>(value << 8 | value >> 8);
    std::memcpy(bytes_.data() + at, &value, 2);
  }
  void PutFloat(uint32_t at, float value) { Put32(at, std::bit_cast<uint32_t>(value)); }
  // 0 means no record, so it stays 0 in both forms and does not become the base address. With base
  // 0x1000, offset 12 becomes 0x100C.
  void PutOffset(uint32_t at, uint32_t offset) { Put32(at, converted_ && offset != 0 ? base_ + offset : offset); }
  // Raw bytes are copied in the same order in both forms.
  void PutBytes(uint32_t at, std::span<const uint8_t> bytes) { std::memcpy(bytes_.data() + at, bytes.data(), bytes.size()); }
  // The field stays 0 until Names fills it in; for an empty name it stays 0 for good.
  void PutName(uint32_t at, const std::string& name) {
    if (!name.empty()) names_.push_back({at, name});
  }

  uint32_t Blob(const std::vector<uint8_t>& bytes);
  void Curves(uint32_t first, std::span<const CurveSpec> curves, SceneModelLayout& layout);
  void Channel(uint32_t node, const NodeSpec& spec, SceneModelLayout& layout);
  void Node(uint32_t at, const NodeSpec& spec, const SceneModelLayout& layout, SceneModelLayout& out);
  void Mesh(uint32_t at, const MeshSpec& spec);
  SceneModelLayout Model(const SceneModelSpec& spec);
  void Names();

  bool converted_;
  uint32_t base_;
  std::vector<uint8_t> bytes_;
  std::vector<std::pair<uint32_t, std::string>> names_;
};

// Returns 0 for empty input, which PutOffset then stores as no reference.
uint32_t PackageWriter::Blob(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return 0;
  uint32_t at = Allocate(bytes.size());
  PutBytes(at, bytes);
  return at;
}

// The caller must already have reserved 8 bytes per curve at first. Each curve is recorded in the
// layout, even one without values, whose offset stays 0. The count is written as given, so it has
// to agree with the number of values: a two-key curve brings 6 floats, 24 bytes.
void PackageWriter::Curves(uint32_t first, std::span<const CurveSpec> curves, SceneModelLayout& layout) {
  for (uint32_t i = 0; i < curves.size(); ++i) {
    uint32_t curve = first + i * kCurveSize;
    layout.curves.push_back(curve);
    const CurveSpec& spec = curves[i];
    Put32(curve, spec.count);
    if (spec.values.empty()) continue;
    uint32_t values = Allocate(spec.values.size() * 4);
    for (uint32_t v = 0; v < spec.values.size(); ++v) PutFloat(values + v * 4, spec.values[v]);
    PutOffset(curve + 4, values);
  }
}

void PackageWriter::Channel(uint32_t node, const NodeSpec& spec, SceneModelLayout& layout) {
  if (spec.channel) {
    // The 72 bytes are 4 stored bytes, eight curves of 8 bytes and, at +68, the offset of the
    // optional extra record.
    uint32_t record = Allocate(72);
    PutOffset(node + 40, record);
    PutBytes(record, spec.channel->stored);
    Curves(record + 4, spec.channel->curves, layout);
    if (spec.channel->curves_3d) {
      uint32_t extra = Allocate(64);
      PutOffset(record + 68, extra);
      Curves(extra, *spec.channel->curves_3d, layout);
    }
  }
  if (spec.channel4) {
    uint32_t record = Allocate(32);
    PutOffset(node + 44, record);
    Curves(record, *spec.channel4, layout);
  }
}

// Finished table positions are read from layout, while the curves written on the way are added to
// out.
void PackageWriter::Node(uint32_t at, const NodeSpec& spec, const SceneModelLayout& layout, SceneModelLayout& out) {
  PutName(at, spec.name);
  PutFloat(at + 4, spec.start_time);
  PutFloat(at + 8, spec.end_time);
  PutFloat(at + 12, spec.value_12);
  PutFloat(at + 16, spec.value_16);
  Put16(at + 20, spec.flags);
  bytes_[at + 22] = spec.stored;
  bytes_[at + 23] = spec.kind;
  if (spec.child >= 0) {
    // The kind decides the table and its stride: child 1 is lists + 8 for kind 3 and meshes + 20
    // for other kinds.
    uint32_t table = spec.kind == 3 ? layout.lists : layout.meshes;
    PutOffset(at + 24, table + static_cast<uint32_t>(spec.child) * (spec.kind == 3 ? kListSize : kMeshSize));
  }
  // A link may point forward or back, since all node positions are known by now. An index past the
  // model's nodes makes at() throw.
  if (spec.link >= 0) PutOffset(at + 28, layout.nodes.at(static_cast<size_t>(spec.link)));
  Put32(at + 32, static_cast<uint32_t>(spec.labels.size()));
  if (!spec.labels.empty()) {
    uint32_t labels = Allocate(spec.labels.size() * 8);
    PutOffset(at + 36, labels);
    for (uint32_t i = 0; i < spec.labels.size(); ++i) {
      PutFloat(labels + i * 8, spec.labels[i].time);
      PutName(labels + i * 8 + 4, spec.labels[i].name);
    }
  }
  Channel(at, spec, out);
}

void PackageWriter::Mesh(uint32_t at, const MeshSpec& spec) {
  PutBytes(at, spec.colour);
  Put16(at + 4, spec.value_4);
  Put16(at + 6, spec.value_6);
  PutFloat(at + 8, spec.rate);
  Put32(at + 12, static_cast<uint32_t>(spec.frames.size()));
  // Without frames the count and the offset at +16 both stay 0.
  if (spec.frames.empty()) return;
  uint32_t frames = Allocate(spec.frames.size() * 8);
  PutOffset(at + 16, frames);
  for (uint32_t i = 0; i < spec.frames.size(); ++i) {
    PutName(frames + i * 8, spec.frames[i].name);
    // The cast keeps the bit pattern, so index -1 is stored as 0xFFFFFFFF.
    Put32(frames + i * 8 + 4, static_cast<uint32_t>(spec.frames[i].index));
  }
}

SceneModelLayout PackageWriter::Model(const SceneModelSpec& spec) {
  SceneModelLayout layout;
  uint32_t model = layout.model = Allocate(kModelSize);
  // Blob grows the buffer before PutOffset runs, and PutOffset looks up the data pointer afresh.
  PutOffset(model, Blob(spec.head_data));
  PutFloat(model + 4, spec.start_time);
  PutFloat(model + 8, spec.end_time);
  PutFloat(model + 12, spec.object_value);
  PutBytes(model + 16, spec.stored);
  Put32(model + 20, static_cast<uint32_t>(spec.width));
  Put32(model + 24, static_cast<uint32_t>(spec.height));
  if (spec.curve_set) {
    layout.curve_set = Allocate(13 * kCurveSize);
    PutOffset(model + 28, layout.curve_set);
    Curves(layout.curve_set, *spec.curve_set, layout);
  }
  Put32(model + 32, static_cast<uint32_t>(spec.lists.size()));
  if (!spec.lists.empty()) layout.lists = Allocate(spec.lists.size() * kListSize);
  PutOffset(model + 36, layout.lists);
  // Runs parallel to layout.nodes, pairing each position with its description. The pointers lead
  // into spec, which outlives this call.
  std::vector<const NodeSpec*> nodes;
  for (uint32_t l = 0; l < spec.lists.size(); ++l) {
    const auto& list = spec.lists[l].nodes;
    Put32(layout.lists + l * kListSize, static_cast<uint32_t>(list.size()));
    // An empty list keeps its table entry, with count 0 and offset 0, so later list indexes do not
    // shift.
    if (list.empty()) continue;
    uint32_t array = Allocate(list.size() * kNodeSize);
    PutOffset(layout.lists + l * kListSize + 4, array);
    for (uint32_t n = 0; n < list.size(); ++n) {
      layout.nodes.push_back(array + n * kNodeSize);
      nodes.push_back(&list[n]);
    }
  }
  Put32(model + 40, static_cast<uint32_t>(spec.meshes.size()));
  if (!spec.meshes.empty()) layout.meshes = Allocate(spec.meshes.size() * kMeshSize);
  PutOffset(model + 44, layout.meshes);
  Put32(model + 48, spec.param);
  PutOffset(model + 52, Blob(spec.tail_data));
  // The copy lets nodes add curves to filled while layout stays fixed as their lookup table. It
  // already carries the curve set's curves.
  SceneModelLayout filled = layout;
  // This must wait until the mesh table is reserved, because a node's child may be a mesh.
  for (uint32_t i = 0; i < nodes.size(); ++i) Node(layout.nodes[i], *nodes[i], layout, filled);
  for (uint32_t m = 0; m < spec.meshes.size(); ++m) Mesh(layout.meshes + m * kMeshSize, spec.meshes[m]);
  return filled;
}

// Names need no alignment and the conversion never touches them.
void PackageWriter::Names() {
  // Fields are patched in the order they were queued. Equal names are stored once per field, not
  // shared.
  for (const auto& [field, name] : names_) {
    uint32_t at = static_cast<uint32_t>(bytes_.size());
    bytes_.insert(bytes_.end(), name.begin(), name.end());
    bytes_.push_back(0);
    PutOffset(field, at);
  }
}

BuiltScenePackage PackageWriter::Write(const ScenePackageSpec& spec) {
  BuiltScenePackage built;
  // The extra word is never written and stays 0, ending the list. With two models the list takes
  // 12 bytes and the first model starts at 12.
  uint32_t list = Allocate((spec.models.size() + 1) * 4);
  for (uint32_t i = 0; i < spec.models.size(); ++i) {
    built.layout.models.push_back(Model(spec.models[i]));
    PutOffset(list + i * 4, built.layout.models.back().model);
  }
  built.layout.names = static_cast<uint32_t>(bytes_.size());
  Names();
  // Moving the buffer out means one writer serves one Write.
  built.bytes = std::move(bytes_);
  return built;
}

}  // namespace

BuiltScenePackage BuildScenePackage(const ScenePackageSpec& spec) { return PackageWriter(false, 0).Write(spec); }

std::vector<uint8_t> BuildConvertedScenePackage(const ScenePackageSpec& spec, uint32_t base) {
  return PackageWriter(true, base).Write(spec).bytes;
}

// Times and flags keep their zero defaults, so callers set end_time themselves.
NodeSpec MakeNode(const std::string& name, uint8_t kind, int32_t child, int32_t link) {
  NodeSpec node;
  node.name = name;
  node.kind = kind;
  node.child = child;
  node.link = link;
  return node;
}

// Count 2 from 3 gives 0, 1, then 3, 0.5, 4, 0.5: the times first, then value and tangent pairs.
// Count 1 gives just the value, and count 0 nothing.
CurveSpec MakeCurve(uint32_t count, float first) {
  CurveSpec curve{count, {}};
  if (count == 1) curve.values.push_back(first);
  if (count < 2) return curve;
  for (uint32_t k = 0; k < count; ++k) curve.values.push_back(static_cast<float>(k));
  for (uint32_t k = 0; k < count; ++k) {
    curve.values.push_back(first + static_cast<float>(k));
    curve.values.push_back(0.5f);
  }
  return curve;
}

CurveSpec MakeKeyCurve(const std::vector<std::pair<float, float>>& keys) {
  CurveSpec curve{static_cast<uint32_t>(keys.size()), {}};
  // All times come before the first value. Keys (0, 5) and (10, 8) give 0, 10, 5, 0, 8, 0.
  for (const auto& key : keys) curve.values.push_back(key.first);
  for (const auto& key : keys) {
    curve.values.push_back(key.second);
    curve.values.push_back(0.0f);
  }
  return curve;
}

// Replaces any channel records the node had, including the stored bytes, which return to 0. With
// keys 0 the three records still exist, but their curves hold no values.
void AddAllChannels(NodeSpec& node, uint32_t keys) {
  ChannelSpec channel;
  for (auto& curve : channel.curves) curve = MakeCurve(keys, 1.0f);
  channel.curves_3d.emplace();
  for (auto& curve : *channel.curves_3d) curve = MakeCurve(keys, 2.0f);
  node.channel = channel;
  node.channel4.emplace();
  for (auto& curve : *node.channel4) curve = MakeCurve(keys, 3.0f);
}

ChannelSpec MakePlacedChannel(float x, float y, float alpha) {
  // Curves by position: anchor x, y, place x, y, z angle, scale x, y, alpha.
  ChannelSpec channel;
  // Curves 0, 1 and 4, the anchor and the angle, stay at count 0.
  channel.curves[2] = MakeCurve(1, x);
  channel.curves[3] = MakeCurve(1, y);
  channel.curves[5] = MakeCurve(1, 1.0f);
  channel.curves[6] = MakeCurve(1, 1.0f);
  channel.curves[7] = MakeCurve(1, alpha);
  return channel;
}

NodeSpec MakePlacedMeshNode(const std::string& name, int32_t mesh, float x, float y, float alpha, float end_time) {
  NodeSpec node = MakeNode(name, 1, mesh);
  node.end_time = end_time;
  node.flags = 0x0001;
  node.channel = MakePlacedChannel(x, y, alpha);
  return node;
}

// Content lists come first and the root last, as the format wants. Two groups give lists 0 and 1
// for their contents and list 2 for the root.
SceneModelSpec MakeGroupedModel(const std::vector<ModelGroupSpec>& groups, const std::vector<LabelSpec>& labels,
                                float end_time, const std::vector<FrameSpec>& frames) {
  SceneModelSpec model;
  model.end_time = end_time;
  NodeListSpec root;
  for (size_t i = 0; i < groups.size(); ++i) {
    NodeListSpec content;
    // Mesh 0 is the art with the frames; locators use mesh 1, which has none.
    content.nodes.push_back(MakePlacedMeshNode("", 0, 0.0f, 0.0f, 1.0f, end_time));
    for (const PlacedLocator& locator : groups[i].locators) {
      content.nodes.push_back(MakePlacedMeshNode(locator.name, 1, locator.x, locator.y, 1.0f, end_time));
    }
    model.lists.push_back(content);
    // Group i's content was just pushed as list i, so i serves as its child index.
    NodeSpec group = MakeNode(groups[i].name, 3, static_cast<int32_t>(i));
    group.end_time = end_time;
    group.flags = 0x0001;  // shown, so its content is drawn
    group.labels = labels;
    root.nodes.push_back(group);
  }
  model.lists.push_back(root);
  MeshSpec art;
  art.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  art.rate = 1.0f;
  art.frames = frames;
  MeshSpec locator;
  locator.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  // The order must match the mesh indexes 0 and 1 used by the nodes above.
  model.meshes = {art, locator};
  return model;
}

// BuildDamagedScenePackage relies on this model's shape: the node order, the mesh node's link to
// the group, and curves with one, two and three keys. Changing these can make a damage hit another
// record.
SceneModelSpec MakeFullSceneModel(const std::string& prefix) {
  SceneModelSpec model;
  model.head_data = {1, 2, 3, 4, 5, 6, 7, 8};
  model.start_time = 0.0f;
  model.end_time = 60.0f;
  model.object_value = 1.5f;
  model.stored = {0xA1, 0xA2, 0xA3, 0xA4};
  model.width = 320;
  // A negative height shows that the sign survives the cast: it is stored as 0xFFFFFF10.
  model.height = -240;
  model.curve_set.emplace();
  (*model.curve_set)[1] = MakeCurve(1, 2.0f);
  (*model.curve_set)[2] = MakeCurve(2, 3.0f);
  (*model.curve_set)[12] = MakeCurve(3, 4.0f);
  NodeSpec leaf = MakeNode(prefix + "_leaf");
  leaf.end_time = 30.0f;
  leaf.flags = 0x0102;
  leaf.stored = 0x5A;
  NodeSpec group = MakeNode(prefix + "_group", 3, 0);
  group.end_time = 60.0f;
  // Link 1 counts across lists: the leaf in list 0 is node 0, so the group is node 1.
  NodeSpec mesh = MakeNode(prefix + "_mesh", 1, 0, 1);
  mesh.end_time = 60.0f;
  mesh.flags = 0x2001;
  NodeSpec anim = MakeNode(prefix + "_anim", 2);
  anim.end_time = 60.0f;
  anim.stored = 0x77;
  anim.labels = {{0.0f, prefix + "_start"}, {20.0f, prefix + "_end"}};
  ChannelSpec channel;
  channel.stored = {0xC1, 0xC2, 0xC3, 0xC4};
  channel.curves[0] = MakeCurve(1, 5.0f);
  channel.curves[2] = MakeCurve(2, 6.0f);
  channel.curves_3d.emplace();
  (*channel.curves_3d)[7] = MakeCurve(2, 7.0f);
  anim.channel = channel;
  anim.channel4.emplace();
  (*anim.channel4)[3] = MakeCurve(1, 8.0f);
  // The leaf's list is entry 0, the group's child; the root must come last.
  model.lists = {{{leaf}}, {{group, mesh, anim}}};
  MeshSpec frames;
  // Four different bytes make a wrongly swapped colour visible.
  frames.colour = {0x10, 0x20, 0x30, 0x40};
  frames.value_4 = 0x0102;
  frames.value_6 = 0x0304;
  frames.rate = 0.25f;
  frames.frames = {{prefix + "_image_a", -1}, {prefix + "_image_b", 7}};
  model.meshes = {frames};
  model.param = 0x11223344;
  model.tail_data = {9, 10, 11, 12};
  return model;
}

}  // namespace korvend::tools
