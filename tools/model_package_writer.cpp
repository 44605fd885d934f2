/*
 * Serialises model specs into one growing byte buffer and returns it with the offsets of the
 * records written. Writer reserves zero-filled space at the end and then fills in fields by
 * offset, so a parent is in place before its children and a field that is not set stays 0. Build
 * writes the table and then one model after another, while Node and Chain call each other to go
 * down the trees. Names are held back until the last model is done and then patched into their
 * nodes.
 */
#include "tools/model_package_writer.h"

#include <cstring>
#include <utility>

namespace korvend::tools {
namespace {

class Writer {
 public:
  BuiltModelPackage Build(const std::vector<StageModelSpec>& models);

 private:
  // Gives out an offset, not a pointer: the buffer may move on a later call, while offsets stay
  // good.
  uint32_t Reserve(uint32_t size) {
    const uint32_t at = static_cast<uint32_t>(out_.bytes.size());
    out_.bytes.resize(at + size, 0);
    return at;
  }
  void Put(uint32_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out_.bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  void PutFloat(uint32_t at, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    Put(at, bits);
  }
  void PutHalf(uint32_t at, int16_t value) {
    out_.bytes[at] = static_cast<uint8_t>(value);
    out_.bytes[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
  }
  uint32_t Chain(const std::vector<StageNodeSpec>& nodes);
  uint32_t Node(const StageNodeSpec& node);
  uint32_t Tracks(const std::vector<StageTrackSpec>& tracks);
  uint32_t Attachments(const std::vector<StageAttachmentSpec>& list);

  BuiltModelPackage out_;
  std::vector<std::pair<uint32_t, std::string>> names_;  // field, name
};

uint32_t Writer::Tracks(const std::vector<StageTrackSpec>& tracks) {
  // The extra word is the end marker. Two tracks take 28 bytes, with records at +0 and +12 and the
  // marker at +24; key arrays are reserved afterwards and so cannot split the records.
  const uint32_t list = Reserve(12 * static_cast<uint32_t>(tracks.size()) + 4);
  for (size_t i = 0; i < tracks.size(); ++i) {
    const uint32_t record = list + 12 * static_cast<uint32_t>(i);
    out_.tracks.push_back(record);
    Put(record, tracks[i].channel);
    Put(record + 4, static_cast<uint32_t>(tracks[i].keys.size()));
    // A track without keys keeps key offset 0.
    if (tracks[i].keys.empty()) continue;
    const uint32_t keys = Reserve(16 * static_cast<uint32_t>(tracks[i].keys.size()));
    Put(record + 8, keys);
    for (size_t k = 0; k < tracks[i].keys.size(); ++k) {
      const StageKeySpec& key = tracks[i].keys[k];
      const uint32_t at = keys + 16 * static_cast<uint32_t>(k);
      PutFloat(at, key.time);
      PutFloat(at + 4, key.value);
      PutFloat(at + 8, key.tangent_in);
      PutFloat(at + 12, key.tangent_out);
    }
  }
  Put(list + 12 * static_cast<uint32_t>(tracks.size()), 0xFFFFFFFF);
  return list;
}

uint32_t Writer::Node(const StageNodeSpec& node) {
  const uint32_t at = Reserve(64);
  out_.nodes.push_back(at);
  Put(at, node.flags);
  if (!node.name.empty()) names_.push_back({at + 4, node.name});
  for (int i = 0; i < 3; ++i) {
    PutFloat(at + 12 + 4 * i, node.position[i]);
    PutFloat(at + 24 + 4 * i, node.rotation[i]);
    PutFloat(at + 36 + 4 * i, node.scale[i]);
  }
  PutHalf(at + 50, node.frame_count);
  // Tracks are written before children to keep a node's own data next to it. The sibling offset at
  // +56 is left to Chain, since the next sibling has no offset yet.
  if (!node.tracks.empty()) Put(at + 60, Tracks(node.tracks));
  if (!node.children.empty()) Put(at + 52, Chain(node.children));
  return at;
}

uint32_t Writer::Chain(const std::vector<StageNodeSpec>& nodes) {
  // 0 can stand for "none" because the model table occupies offset 0, so no node starts there.
  uint32_t first = 0;
  uint32_t previous = 0;
  for (const StageNodeSpec& node : nodes) {
    const uint32_t at = Node(node);
    if (previous != 0) Put(previous + 56, at);
    if (first == 0) first = at;
    previous = at;
  }
  return first;
}

uint32_t Writer::Attachments(const std::vector<StageAttachmentSpec>& list) {
  // One record more than the list holds, left zero, closes it.
  const uint32_t at = Reserve(16 * static_cast<uint32_t>(list.size() + 1));
  for (size_t i = 0; i < list.size(); ++i) {
    const uint32_t record = at + 16 * static_cast<uint32_t>(i);
    Put(record, list[i].type);
    Put(record + 4, list[i].options);
    Put(record + 8, list[i].slot_key);
    Put(record + 12, list[i].part);
  }
  return at;
}

BuiltModelPackage Writer::Build(const std::vector<StageModelSpec>& models) {
  const uint32_t table = Reserve(4 * static_cast<uint32_t>(models.size() + 1));
  for (size_t m = 0; m < models.size(); ++m) {
    const StageModelSpec& model = models[m];
    const uint32_t header = Reserve(80);
    out_.headers.push_back(header);
    Put(table + 4 * static_cast<uint32_t>(m), header);
    for (int g = 0; g < 3; ++g) {
      const StageGroupSpec& group = model.groups[g];
      // A group takes 16 bytes and its first word stays 0. Group 2 has its root at +36 and its
      // times at +40 and +44, just below the attachment offset at +48.
      PutFloat(header + 16 * g + 8, group.start_time);
      PutFloat(header + 16 * g + 12, group.end_time);
      if (!group.roots.empty()) Put(header + 16 * g + 4, Chain(group.roots));
    }
    Put(header + 52, CountModelNodes(model));
    for (int i = 0; i < 3; ++i) PutFloat(header + 60 + 4 * i, model.bound_centre[i]);
    PutFloat(header + 72, model.bound_radius);
    const uint32_t list = model.attachments.empty() ? 0 : Attachments(model.attachments);
    out_.attachments.push_back(list);
    Put(header + 48, list);
  }
  for (const auto& [field, name] : names_) {
    const uint32_t at = Reserve(static_cast<uint32_t>(name.size() + 1));
    // data() is read after Reserve, which may have moved the buffer. The one reserved byte not
    // copied over is the terminator.
    std::memcpy(out_.bytes.data() + at, name.data(), name.size());
    Put(field, at);
  }
  // Rounds up to a multiple of 4, for example 557 to 560.
  out_.bytes.resize((out_.bytes.size() + 3) & ~size_t{3}, 0);
  // A member is not moved on return by itself. This empties the Writer, so Build can run only once
  // on each.
  return std::move(out_);
}

uint32_t CountChain(const std::vector<StageNodeSpec>& nodes) {
  uint32_t count = 0;
  for (const StageNodeSpec& node : nodes) count += 1 + CountChain(node.children);
  return count;
}

}  // namespace

BuiltModelPackage BuildModelPackage(const std::vector<StageModelSpec>& models) { return Writer().Build(models); }

uint32_t CountModelNodes(const StageModelSpec& model) {
  uint32_t count = 0;
  for (const StageGroupSpec& group : model.groups) count += CountChain(group.roots);
  return count;
}

}  // namespace korvend::tools
