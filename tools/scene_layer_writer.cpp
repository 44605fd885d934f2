/*
 * Serialises a scene layer spec into one block of bytes whose parts refer to each other by offset
 * from the start. LayerBlob writes the header, the element table, each element's data and then the
 * shared tables, appending as it goes. Two kinds of reference cannot be filled in at that point,
 * names and links from figure nodes to model nodes, so they are queued and patched at the end. On
 * request the writer also reports where notable parts landed. LayerRamp and LayerConstant build
 * simple channels for use in a spec.
 */
#include "tools/scene_layer_writer.h"

#include <bit>
#include <cstring>
#include <utility>

namespace korvend::tools {
namespace {

// Good for one Write call: the bytes are moved out at the end and the queues are not reset. It
// keeps a reference to the spec, which must outlive it. Offset 0 can mean "none" throughout, in
// the data and in layout_, because the header occupies it.
class LayerBlob {
 public:
  explicit LayerBlob(const SceneLayerSpec& spec) : spec_(spec) {}

  std::vector<uint8_t> Write(SceneLayerLayout* layout) {
    layout_ = SceneLayerLayout{};
    // Reserving the header first puts it at offset 0, where the fixed field offsets below expect
    // it.
    Reserve(40);
    Put(0, spec_.flags);
    PutI(12, spec_.length);
    PutF(16, spec_.frame_rate);
    const int32_t n = static_cast<int32_t>(spec_.elements.size());
    PutI(20, n);
    const uint32_t table = n > 0 ? Reserve(16u * static_cast<uint32_t>(n)) : 0u;
    Put(24, table);
    layout_.elements = table;
    for (int32_t i = 0; i < n; ++i)
      WriteElement(spec_.elements[static_cast<size_t>(i)], table + 16u * static_cast<uint32_t>(i));
    WriteTables();
    // Links wait until all elements are written, since a figure node may follow a model node of a
    // later element. An index beyond the last model node leaves the field 0.
    for (const auto& [field, node] : follows_) {
      if (node >= 0 && static_cast<size_t>(node) < model_nodes_.size())
        Put(field, model_nodes_[static_cast<size_t>(node)]);
    }
    layout_.first_name = static_cast<uint32_t>(bytes_.size());
    for (const auto& [field, text] : names_) {
      // Each queued field receives the offset where its text is about to start; the texts are
      // zero-terminated, and equal names are stored separately.
      Put(field, static_cast<uint32_t>(bytes_.size()));
      bytes_.insert(bytes_.end(), text.begin(), text.end());
      bytes_.push_back(0);
    }
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
    if (layout != nullptr) *layout = layout_;
    return std::move(bytes_);
  }

 private:
  uint32_t Reserve(uint32_t size) {
    const uint32_t at = static_cast<uint32_t>(bytes_.size());
    bytes_.resize(bytes_.size() + size, 0);
    return at;
  }
  // Copies in the host's byte order. Callers may pass a call that grows bytes_ as the value,
  // because arguments are evaluated before data() is taken here.
  void Put(uint32_t at, uint32_t v) { std::memcpy(bytes_.data() + at, &v, 4); }
  void PutI(uint32_t at, int32_t v) { Put(at, static_cast<uint32_t>(v)); }
  void PutF(uint32_t at, float v) { Put(at, std::bit_cast<uint32_t>(v)); }
  void PutVec(uint32_t at, const std::array<float, 3>& v) {
    for (int k = 0; k < 3; ++k) PutF(at + 4u * static_cast<uint32_t>(k), v[static_cast<size_t>(k)]);
  }
  // An empty name is not queued, so its field stays 0.
  void Name(uint32_t field, const std::string& text) {
    if (!text.empty()) names_.push_back({field, text});
  }

  // A block of channel headers, then the keys of each.
  uint32_t WriteChannels(const std::vector<LayerChannelSpec>& channels) {
    const uint32_t block = Reserve(8u * static_cast<uint32_t>(channels.size()));
    for (size_t k = 0; k < channels.size(); ++k) {
      const uint32_t header = block + 8u * static_cast<uint32_t>(k);
      const std::vector<LayerKeySpec>& keys = channels[k].keys;
      PutI(header, static_cast<int32_t>(keys.size()));
      if (keys.empty()) continue;
      const uint32_t at = Reserve(16u * static_cast<uint32_t>(keys.size()));
      if (layout_.first_channel == 0u) layout_.first_channel = header;
      Put(header + 4, at);
      for (size_t i = 0; i < keys.size(); ++i) {
        const uint32_t key = at + 16u * static_cast<uint32_t>(i);
        PutF(key, keys[i].time);
        PutF(key + 4, keys[i].value);
        PutF(key + 8, keys[i].in);
        PutF(key + 12, keys[i].out);
      }
    }
    return block;
  }
  uint32_t WriteChannels(const NodeChannels& channels) {
    return WriteChannels(std::vector<LayerChannelSpec>(channels.begin(), channels.end()));
  }

  // Events vary in size and each stores its length in 32-bit words: 4 fixed words plus the
  // parameters, so two parameters give 6. The closing 0xFFFFFFFF stands where the next trigger
  // would be, and an empty list still gets it.
  uint32_t WriteEvents(const std::vector<LayerEventSpec>& events) {
    const uint32_t first = static_cast<uint32_t>(bytes_.size());
    for (const LayerEventSpec& e : events) {
      const uint32_t length = 4u + static_cast<uint32_t>(e.params.size());
      const uint32_t at = Reserve(4u * length);
      PutI(at, e.trigger);
      PutI(at + 4, e.type);
      PutI(at + 8, e.value);
      Put(at + 12, length);
      for (size_t k = 0; k < e.params.size(); ++k) Put(at + 16u + 4u * static_cast<uint32_t>(k), e.params[k]);
      // The name's offset later replaces the first parameter word, so a name needs at least one
      // parameter to give it room.
      if (!e.name.empty()) Name(at + 16, e.name);
    }
    Put(Reserve(4), 0xFFFFFFFFu);
    return first;
  }

  uint32_t CountNodes(const LayerNodeSpec& node) {
    uint32_t n = 1;
    for (const LayerNodeSpec& child : node.children) n += CountNodes(child);
    return n;
  }

  // The records of `nodes` one after another, then each one's channels and
  // children; model nodes are numbered in pre-order for figure nodes.
  void WriteNodes(const std::vector<LayerNodeSpec>& nodes, uint32_t array) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      const LayerNodeSpec& node = nodes[i];
      const uint32_t at = array + 68u * static_cast<uint32_t>(i);
      // Numbering runs on across the trees of all elements. A root with children A and B, where A
      // has a child A1, numbers them root 0, A 1, A1 2, B 3, although B's record lies before A1's.
      model_nodes_.push_back(at);
      Put(at, node.flags);
      Put(at + 4, node.node_id);
      PutI(at + 8, node.sprite_id);
      Name(at + 12, node.name);
      PutVec(at + 16, node.translation);
      PutVec(at + 28, node.rotation);
      PutVec(at + 40, node.scale);
      PutI(at + 52, node.matrix_slot);
      if (node.channels) Put(at + 56, WriteChannels(*node.channels));
      PutI(at + 60, static_cast<int32_t>(node.children.size()));
      if (!node.children.empty()) {
        // Siblings are reserved as one array before any of them is written, since their own
        // channels and children are appended behind it.
        const uint32_t children = Reserve(68u * static_cast<uint32_t>(node.children.size()));
        Put(at + 64, children);
        WriteNodes(node.children, children);
      }
    }
  }

  // Writes the figure nodes as a linked list: the header points to the first, and each record's
  // word at 56 points to the next. The last one's link stays 0.
  void WriteChain(const LayerElementSpec& e, uint32_t header) {
    Put(header, e.chain_flags);
    Name(header + 4, e.figure_name);
    uint32_t previous = 0;
    for (const LayerFigureNodeSpec& node : e.chain) {
      const uint32_t at = Reserve(60);
      if (layout_.figure_node == 0u) layout_.figure_node = at;
      // A previous offset of 0 marks the first node, which no real record can have.
      Put(previous == 0u ? header + 8 : previous + 56, at);
      PutVec(at + 4, node.translation);
      PutVec(at + 16, node.rotation);
      PutVec(at + 28, node.scale);
      if (node.follows >= 0) follows_.push_back({at + 44, node.follows});
      if (node.channels) Put(at + 48, WriteChannels(*node.channels));
      previous = at;
    }
  }

  void WriteKindData(const LayerElementSpec& e, uint32_t entry) {
    uint32_t data = 0;
    switch (e.kind) {
      case 0: {
        data = Reserve(24);
        if (layout_.camera == 0u) layout_.camera = data;
        PutI(data, e.camera.id);
        PutF(data + 4, e.camera.lens);
        PutI(data + 8, static_cast<int32_t>(e.camera.channels.size()));
        Put(data + 12, WriteChannels(e.camera.channels));
        break;
      }
      case 1: {
        data = Reserve(12);
        if (layout_.tree_header == 0u) layout_.tree_header = data;
        if (e.root) {
          const uint32_t root = Reserve(68);
          if (layout_.root_node == 0u) layout_.root_node = root;
          Put(data + 4, root);
          // Wrapping the root in a one-element list lets it take the same path as any array of
          // siblings.
          WriteNodes({*e.root}, root);
        }
        // An explicit node_count wins over the counted one, so a spec can state a number that
        // differs from its tree.
        PutI(data + 8, e.node_count.value_or(e.root ? static_cast<int32_t>(CountNodes(*e.root)) : 0));
        break;
      }
      case 2:
      case 11:
        data = Reserve(12);
        WriteChain(e, data);
        break;
      case 5:
      case 10:
        data = WriteChannels(e.channels);
        break;
      case 6: {
        // Eight bytes per track, a key and a channel offset, plus the closing word: two tracks
        // take 20 bytes.
        data = Reserve(8u * static_cast<uint32_t>(e.tracks.size()) + 4u);
        if (layout_.track == 0u) layout_.track = data;
        for (size_t k = 0; k < e.tracks.size(); ++k) {
          const uint32_t at = data + 8u * static_cast<uint32_t>(k);
          Put(at, e.tracks[k].key);
          Put(at + 4,
              WriteChannels(std::vector<LayerChannelSpec>(e.tracks[k].channels.begin(), e.tracks[k].channels.end())));
        }
        Put(data + 8u * static_cast<uint32_t>(e.tracks.size()), 0xFFFFFFFFu);
        break;
      }
      default:
        // Other kinds have no data block, and the entry's data offset stays 0.
        return;
    }
    Put(entry + 4, data);
  }

  void WriteElement(const LayerElementSpec& e, uint32_t entry) {
    Put(entry, e.kind);
    Name(entry + 12, e.name);
    // A missing list leaves the offset 0, while a present but empty one points at its terminator.
    if (e.events) {
      const uint32_t events = WriteEvents(*e.events);
      if (layout_.first_event == 0u && !e.events->empty()) layout_.first_event = events;
      Put(entry + 8, events);
    }
    if (!e.no_data) WriteKindData(e, entry);
  }

  void WriteTables() {
    // Five words: count and offset for the sprites, the same for the points, then the path's
    // offset. An empty table or absent path leaves its offset 0.
    const uint32_t tables = Reserve(20);
    layout_.tables = tables;
    Put(28, tables);
    PutI(tables, static_cast<int32_t>(spec_.sprites.size()));
    if (!spec_.sprites.empty()) {
      const uint32_t sprites = Reserve(28u * static_cast<uint32_t>(spec_.sprites.size()));
      layout_.sprites = sprites;
      Put(tables + 4, sprites);
      for (size_t k = 0; k < spec_.sprites.size(); ++k) {
        const uint32_t at = sprites + 28u * static_cast<uint32_t>(k);
        Name(at, spec_.sprites[k].name);
        PutVec(at + 4, spec_.sprites[k].position);
        PutVec(at + 16, spec_.sprites[k].rotation);
      }
    }
    PutI(tables + 8, static_cast<int32_t>(spec_.points.size()));
    if (!spec_.points.empty()) {
      const uint32_t points = Reserve(8u * static_cast<uint32_t>(spec_.points.size()));
      layout_.points = points;
      Put(tables + 12, points);
      for (size_t k = 0; k < spec_.points.size(); ++k) {
        const LayerPointSpec& p = spec_.points[k];
        const uint32_t at = points + 8u * static_cast<uint32_t>(k);
        const uint16_t count = static_cast<uint16_t>(p.channels.size());
        // Kind in the low half, channel count in the high half: kind 1 with 3 channels gives
        // 0x00030001.
        Put(at, static_cast<uint16_t>(p.kind) | static_cast<uint32_t>(count) << 16);
        if (p.kind == 1) {
          Put(at + 4, WriteChannels(p.channels));
        } else {
          const uint32_t point = Reserve(12);
          if (layout_.point_data == 0u) layout_.point_data = point;
          PutVec(point, p.point);
          Put(at + 4, point);
        }
      }
    }
    if (spec_.path) {
      const uint32_t path = WriteChannels(std::vector<LayerChannelSpec>(spec_.path->begin(), spec_.path->end()));
      layout_.path = path;
      Put(tables + 16, path);
    }
  }

  const SceneLayerSpec& spec_;
  std::vector<uint8_t> bytes_;
  std::vector<std::pair<uint32_t, std::string>> names_;
  std::vector<std::pair<uint32_t, int32_t>> follows_;
  std::vector<uint32_t> model_nodes_;
  SceneLayerLayout layout_;
};

}  // namespace

std::vector<uint8_t> WriteSceneLayer(const SceneLayerSpec& spec, SceneLayerLayout* layout) {
  return LayerBlob(spec).Write(layout);
}

// Both keys get the line's slope on either side: from (0, 0) to (2, 10) it is 5. The two times
// must differ, as their difference is the divisor.
LayerChannelSpec LayerRamp(float t0, float v0, float t1, float v1) {
  const float slope = (v1 - v0) / (t1 - t0);
  return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

// A single key at time 0 with zero slopes.
LayerChannelSpec LayerConstant(float v) { return {{{0.0f, v, 0.0f, 0.0f}}}; }

}  // namespace korvend::tools
