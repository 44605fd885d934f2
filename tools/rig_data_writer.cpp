/*
 * Builds two binary files in memory, one from animation specs and one from figure descriptions.
 * Both builders reserve fixed-size records first, append the variable-length data behind them, and
 * then fill in the offsets and counts. They share the growing buffer Bytes and hold positions as
 * offsets into it, since growth can move the storage. For an animation, SortedChannels fixes one
 * channel order that both the channel list and the key stream follow, which keeps the two in step.
 * A bad channel number or key size throws, and no partial file is returned.
 */
#include "tools/rig_data_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace korvend::tools {
namespace {

constexpr uint32_t kSpareTail = 256;
// An ordinary key header carries its value count of 1 to 3 in the top two bits. Those bits are
// clear here and in kKeyEndOfStream, so neither word can equal a key header.
constexpr uint16_t kKeyConstant = 0x2000;
constexpr uint16_t kKeyEndOfStream = 0x2001;
// Indexed by channel number. Only channel 6 has a bit above 0xFF, so a list with one byte per mask
// cannot carry it.
constexpr uint32_t kChannelMaskBits[9] = {0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0x100, 0x80, 0x40};

class Bytes {
 public:
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
  void Pad(uint32_t alignment) {
    while (bytes_.size() % alignment != 0) bytes_.push_back(0);
  }
  // Appends zeroed bytes and returns where they begin. The setters below write only into bytes
  // that already exist, and a field they skip stays 0.
  uint32_t Reserve(uint32_t count) {
    const uint32_t at = size();
    bytes_.resize(bytes_.size() + count, 0);
    return at;
  }
  void U8(uint32_t at, uint8_t v) { bytes_[at] = v; }
  void U16(uint32_t at, uint16_t v) {
    bytes_[at] = static_cast<uint8_t>(v);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void U32(uint32_t at, uint32_t v) {
    U16(at, static_cast<uint16_t>(v));
    U16(at + 2, static_cast<uint16_t>(v >> 16));
  }
  uint32_t Push16(uint16_t v) {
    const uint32_t at = Reserve(2);
    U16(at, v);
    return at;
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Header and the two tables of `count` records; the second table's entries
// are 0 (they are converted, their targets never read).
void WriteHeader(Bytes& out, uint32_t first_word, uint32_t count) {
  // The header goes to absolute offsets 0 to 15, so the buffer must still be empty here. With 3
  // records the tables start at 16 and 28, and the records follow at 40.
  out.Reserve(16 + 8 * count);
  out.U32(0, first_word);
  out.U32(4, count);
  out.U32(8, 16);
  out.U32(12, 16 + 4 * count);
}

std::vector<RigChannelSpec> SortedChannels(const RigAnimSpec& animation) {
  std::vector<RigChannelSpec> channels = animation.channels;
  std::stable_sort(channels.begin(), channels.end(), [](const RigChannelSpec& a, const RigChannelSpec& b) {
    return a.node != b.node ? a.node < b.node : a.channel < b.channel;
  });
  return channels;
}

// (node, mask) pairs in node order.
std::vector<std::pair<uint32_t, uint32_t>> ListPairs(const std::vector<RigChannelSpec>& channels, bool wide) {
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (const RigChannelSpec& c : channels) {
    if (c.channel >= 9) throw std::invalid_argument("rig channel " + std::to_string(c.channel) + " is not 0..8");
    const uint32_t bit = kChannelMaskBits[c.channel];
    if (!wide && bit > 0xFF) throw std::invalid_argument("an 8-bit channel list has no scale x");
    // Comparing with the last pair is enough only because the input is sorted by node. Node 3 with
    // channels 0 and 4 becomes the single pair (3, 0x22).
    if (pairs.empty() || pairs.back().first != c.node) pairs.push_back({c.node, 0});
    pairs.back().second |= bit;
  }
  return pairs;
}

void WriteList(Bytes& out, const std::vector<std::pair<uint32_t, uint32_t>>& pairs, bool wide) {
  for (const auto& [node, mask] : pairs) {
    if (wide) {
      out.Push16(static_cast<uint16_t>(node));
      out.Push16(static_cast<uint16_t>(mask));
    } else {
      const uint32_t at = out.Reserve(2);
      out.U8(at, static_cast<uint8_t>(node));
      out.U8(at + 1, static_cast<uint8_t>(mask));
    }
  }
}

// The channels' keys in the order a bind starts them, then the end header.
uint32_t WriteStream(Bytes& out, const std::vector<RigChannelSpec>& channels) {
  const uint32_t start = out.size();
  for (const RigChannelSpec& c : channels) {
    if (c.constant) {
      out.Push16(kKeyConstant);
      out.Push16(FloatToRigHalf(c.value));
      continue;
    }
    for (const RigKeySpec& key : c.keys) {
      if (key.values.empty() || key.values.size() > 3) throw std::invalid_argument("a rig key holds 1 to 3 values");
      // Frame in the low 13 bits, value count in the top two: frame 10 with two values gives
      // 0x800A.
      out.Push16(static_cast<uint16_t>((key.frame & 0x1FFF) | key.values.size() << 14));
      for (float v : key.values) out.Push16(FloatToRigHalf(v));
    }
  }
  out.Push16(kKeyEndOfStream);
  return (out.size() - start) / 2;
}

void WriteNode(Bytes& out, uint32_t at, const RigNodeSpec& node, uint32_t children) {
  out.U32(at, node.id);
  out.U16(at + 4, node.kind);
  out.U8(at + 6, node.form);
  out.U8(at + 7, node.clear_rotation);
  for (uint32_t i = 0; i < 9; ++i) out.U32(at + 12 + 4 * i, std::bit_cast<uint32_t>(node.rest[i]));
  out.U32(at + 48, static_cast<uint32_t>(node.children.size()));
  out.U32(at + 52, children);
}

}  // namespace

// Rebases the exponent from bias 127 to 15 and drops the low 13 mantissa bits without rounding, so
// 1.0f (0x3F800000) becomes 0x3C00. Zero of either sign returns early as 0, because the
// subtraction would wrap for it.
uint16_t FloatToRigHalf(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  if ((bits & 0x7FFFFFFFu) == 0) return 0;
  const uint32_t magnitude = ((bits & 0x7FFFFFFFu) - 0x38000000u) >> 13;
  return static_cast<uint16_t>(((bits >> 16) & 0x8000u) | (magnitude & 0x7FFFu));
}

std::vector<uint8_t> BuildRigAnimFile(const std::vector<RigAnimSpec>& animations) {
  Bytes out;
  const uint32_t n = static_cast<uint32_t>(animations.size());
  WriteHeader(out, 0, n);
  const uint32_t records = out.Reserve(24 * n);
  for (uint32_t j = 0; j < n; ++j) out.U32(16 + 4 * j, records + 24 * j);
  std::vector<std::vector<RigChannelSpec>> sorted;
  for (const RigAnimSpec& a : animations) sorted.push_back(SortedChannels(a));
  for (uint32_t j = 0; j < n; ++j) {
    const RigAnimSpec& a = animations[j];
    const uint32_t record = records + 24 * j;
    out.Pad(4);
    const uint32_t list = out.size();
    WriteList(out, ListPairs(sorted[j], a.wide), a.wide);
    // Bit 0x2 is forced to agree with the list format just written, whatever the caller put in
    // flags.
    out.U16(record + 2, static_cast<uint16_t>(a.wide ? a.flags | 0x2 : a.flags & ~0x2));
    out.U16(record + 4, a.frame_count);
    // Counts 16-bit words, two per pair, so 3 nodes give 6; a narrow list stores 0.
    out.U32(record + 8, a.wide ? (out.size() - list) / 2 : 0);
    out.U32(record + 12, list);
  }
  for (uint32_t j = 0; j < n; ++j) {
    const uint32_t record = records + 24 * j;
    out.Pad(4);
    const uint32_t stream = out.size();
    out.U32(record + 16, WriteStream(out, sorted[j]));
    out.U32(record + 20, stream);
  }
  out.Reserve(kSpareTail);
  return out.Take();
}

std::vector<uint8_t> BuildRigDescFile(const std::vector<RigDescSpec>& descriptions) {
  Bytes out;
  const uint32_t n = static_cast<uint32_t>(descriptions.size());
  WriteHeader(out, 0, n);
  const uint32_t records = out.Reserve(12 * n);
  for (uint32_t k = 0; k < n; ++k) {
    const RigDescSpec& d = descriptions[k];
    const uint32_t record = records + 12 * k;
    out.U32(16 + 4 * k, record);
    out.U16(record, d.desc_word);
    out.U16(record + 2, static_cast<uint16_t>(d.nodes.size()));
    out.Pad(4);
    const uint32_t nodes = out.Reserve(56 * static_cast<uint32_t>(d.nodes.size()));
    out.U32(record + 8, nodes);
    for (uint32_t m = 0; m < d.nodes.size(); ++m) {
      // Taken even for a node without children, whose record then pairs this offset with a count
      // of 0. Three children take 6 bytes, padded to 8.
      const uint32_t children = out.size();
      for (uint16_t child : d.nodes[m].children) out.Push16(child);
      out.Pad(4);
      WriteNode(out, nodes + 56 * m, d.nodes[m], children);
    }
  }
  out.Reserve(kSpareTail);
  return out.Take();
}

}  // namespace korvend::tools
