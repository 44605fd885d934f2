/*
 * Builds a node data file from nested specs, and can break the demo file in one chosen way.
 * BuildNodeData goes from the header and stage table to the scripts, their descriptor blocks and
 * the event lists; each level reserves its whole block first and patches in offsets as the next
 * level is written. Lists end with an extra record whose first word is 0xFFFFFFFF, and an offset
 * of 0 means that nothing is attached. BuildDamagedNodeData finds the fields to overwrite through
 * the offsets collected in BuiltNodeData.
 */
#include "tools/node_data_writer.h"

#include <bit>
#include <cstring>

namespace korvend::tools {
namespace {

constexpr uint32_t kEnd = 0xFFFFFFFFu;
constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kEntrySize = 8;
constexpr uint32_t kRecordSize = 12;
constexpr uint32_t kDescriptorSize = 48;
constexpr uint32_t kEventSize = 12;

// Writes into a buffer it does not own, which must outlive it. Only Reserve grows the buffer; the
// other methods need an offset inside space already reserved.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  uint32_t Reserve(uint32_t size) {
    const auto at = static_cast<uint32_t>(bytes_.size());
    bytes_.resize(bytes_.size() + size, 0);
    return at;
  }
  void Word(uint32_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  void Float(uint32_t at, float value) { Word(at, std::bit_cast<uint32_t>(value)); }
  void Half(uint32_t at, int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    bytes_[at] = static_cast<uint8_t>(v);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void Byte(uint32_t at, uint8_t value) { bytes_[at] = value; }

 private:
  std::vector<uint8_t>& bytes_;
};

uint32_t WriteEvents(Writer& w, const std::vector<NodeEventSpec>& events, BuiltNodeData& built) {
  // Two events take 36 bytes, with the end marker at +24; the rest of the marker's record stays
  // zero.
  const uint32_t at = w.Reserve(static_cast<uint32_t>(events.size() + 1) * kEventSize);
  built.events.push_back(at);
  for (size_t i = 0; i < events.size(); ++i) {
    const uint32_t e = at + static_cast<uint32_t>(i) * kEventSize;
    w.Word(e, static_cast<uint32_t>(events[i].type));
    w.Float(e + 4, events[i].time);
    w.Word(e + 8, events[i].parameter);
  }
  w.Word(at + static_cast<uint32_t>(events.size()) * kEventSize, kEnd);
  return at;
}

uint32_t WriteDescriptors(Writer& w, const std::vector<NodeDescriptorSpec>& descriptors, BuiltNodeData& built) {
  const uint32_t at = w.Reserve(static_cast<uint32_t>(descriptors.size() + 1) * kDescriptorSize);
  built.descriptors.push_back(at);
  for (size_t i = 0; i < descriptors.size(); ++i) {
    const NodeDescriptorSpec& d = descriptors[i];
    const uint32_t o = at + static_cast<uint32_t>(i) * kDescriptorSize;
    w.Word(o, d.flags);
    for (int c = 0; c < 3; ++c) {
      // Position fills +4 to +15 and motion +16 to +27, so word_28 follows directly.
      w.Float(o + 4 + 4 * c, d.position[static_cast<size_t>(c)]);
      w.Float(o + 16 + 4 * c, d.motion[static_cast<size_t>(c)]);
    }
    w.Word(o + 28, d.word_28);
    w.Word(o + 32, static_cast<uint32_t>(d.sprite_anim));
    w.Half(o + 36, d.start_delay);
    w.Half(o + 38, d.countdown);
    w.Byte(o + 40, d.kind);
    w.Byte(o + 41, d.link_id);
    w.Byte(o + 42, d.link_target_id);
    w.Byte(o + 43, d.byte_43);
  }
  w.Word(at + static_cast<uint32_t>(descriptors.size()) * kDescriptorSize, kEnd);
  // A second pass, so that event lists land behind the complete block and the descriptors stay 48
  // bytes apart.
  for (size_t i = 0; i < descriptors.size(); ++i) {
    // No list is written for a descriptor without events: its offset stays 0 and built.events gets
    // no item. Indexes into built.events therefore count written lists, not descriptors.
    if (descriptors[i].events.empty()) continue;
    const uint32_t events = WriteEvents(w, descriptors[i].events, built);
    w.Word(at + static_cast<uint32_t>(i) * kDescriptorSize + 44, events);
  }
  return at;
}

uint32_t WriteScript(Writer& w, const NodeScriptSpec& script, BuiltNodeData& built) {
  const uint32_t at = w.Reserve(static_cast<uint32_t>(script.records.size() + 1) * kRecordSize);
  for (size_t i = 0; i < script.records.size(); ++i) {
    const NodeRecordSpec& r = script.records[i];
    const uint32_t o = at + static_cast<uint32_t>(i) * kRecordSize;
    w.Word(o, r.flags);
    w.Word(o + 4, static_cast<uint32_t>(r.threshold));
  }
  w.Word(at + static_cast<uint32_t>(script.records.size()) * kRecordSize, kEnd);
  // Descriptor blocks wait until the record block is complete, for the same reason as event lists
  // in WriteDescriptors.
  for (size_t i = 0; i < script.records.size(); ++i) {
    const NodeRecordSpec& r = script.records[i];
    // A marker_only record without descriptors still gets a block, holding just the end marker, so
    // its offset is not 0. That differs from a record with nothing attached.
    if (r.descriptors.empty() && !r.marker_only) continue;
    const uint32_t descriptors = WriteDescriptors(w, r.descriptors, built);
    w.Word(at + static_cast<uint32_t>(i) * kRecordSize + 8, descriptors);
  }
  return at;
}

// For patching a finished file; the temporary Writer keeps nothing but the reference.
void PutWord(std::vector<uint8_t>& bytes, uint32_t at, uint32_t value) { Writer(bytes).Word(at, value); }

}  // namespace

BuiltNodeData BuildNodeData(const NodeDataSpec& spec) {
  BuiltNodeData built;
  Writer w(built.bytes);
  w.Reserve(kHeaderSize);
  w.Word(0, spec.header_words[0]);
  w.Word(4, spec.header_words[1]);
  // Three stages take 32 bytes from offset 12, with the end marker at 36.
  built.table = w.Reserve(static_cast<uint32_t>(spec.stage_scripts.size() + 1) * kEntrySize);
  w.Word(8, built.table);
  w.Word(built.table + static_cast<uint32_t>(spec.stage_scripts.size()) * kEntrySize, kEnd);
  // Scripts are written before the entries are filled in, because an entry needs the script's
  // offset. built.scripts keeps the order of spec.scripts, which the lookup below depends on.
  for (const NodeScriptSpec& script : spec.scripts) built.scripts.push_back(WriteScript(w, script, built));
  for (size_t s = 0; s < spec.stage_scripts.size(); ++s) {
    const uint32_t entry = built.table + static_cast<uint32_t>(s) * kEntrySize;
    w.Word(entry, static_cast<uint32_t>(s));
    // A negative number leaves the stage without a script. Any other must be an index into
    // spec.scripts; stages with the same index share one offset, as each script is written once.
    const int32_t script = spec.stage_scripts[s];
    if (script >= 0) w.Word(entry + 4, built.scripts[static_cast<size_t>(script)]);
  }
  return built;
}

const char* NodeDataDamageName(NodeDataDamage damage) {
  switch (damage) {
    case NodeDataDamage::kHeaderShort: return "header short";
    case NodeDataDamage::kTableOutside: return "table outside";
    case NodeDataDamage::kTableMisaligned: return "table misaligned";
    case NodeDataDamage::kTableUnended: return "table unended";
    case NodeDataDamage::kScriptMisaligned: return "script misaligned";
    case NodeDataDamage::kScriptOutside: return "script outside";
    case NodeDataDamage::kScriptInsideBlock: return "script inside a block";
    case NodeDataDamage::kRecordsUnended: return "records unended";
    case NodeDataDamage::kDescriptorsOutside: return "descriptors outside";
    case NodeDataDamage::kDescriptorsShared: return "descriptors shared";
    case NodeDataDamage::kEventsMisaligned: return "events misaligned";
    case NodeDataDamage::kEventsUnended: return "events unended";
  }
  return "unknown";
}

std::vector<uint8_t> BuildDamagedNodeData(NodeDataDamage damage) {
  BuiltNodeData built = BuildNodeData(DemoNodeData());
  std::vector<uint8_t>& b = built.bytes;
  const auto size = static_cast<uint32_t>(b.size());
  const uint32_t stage0 = built.table;
  // The third table entry, whose script offset at +4 three cases below overwrite. The demo data
  // must have at least three stages for this.
  const uint32_t stage2 = built.table + 2 * kEntrySize;
  const uint32_t script0 = built.scripts.at(0);
  switch (damage) {
    case NodeDataDamage::kHeaderShort: b.resize(8); break;
    // The first offset past the end. It is still a multiple of 4, since every record size is, so
    // only the range is wrong.
    case NodeDataDamage::kTableOutside: PutWord(b, 8, size); break;
    case NodeDataDamage::kTableMisaligned: PutWord(b, 8, built.table + 2); break;
    case NodeDataDamage::kTableUnended:
      // Every word of the file is not the end marker, so the table runs on.
      for (uint32_t at = built.table; at + 4 <= size; at += 4) {
        uint32_t word;
        // The marker has all bits set, so the host's byte order does not affect the comparison.
        std::memcpy(&word, b.data() + at, 4);
        if (word == kEnd) PutWord(b, at, 0x7E);
      }
      break;
    case NodeDataDamage::kScriptMisaligned: PutWord(b, stage2 + 4, script0 + 2); break;
    case NodeDataDamage::kScriptOutside: PutWord(b, stage2 + 4, size + 16); break;
    // One record into script 0's block: aligned and inside the file, but not where a block starts.
    case NodeDataDamage::kScriptInsideBlock: PutWord(b, stage2 + 4, script0 + kRecordSize); break;
    case NodeDataDamage::kRecordsUnended: {
      // The last script's end marker becomes a record and the file ends
      // inside it.
      const uint32_t last = built.scripts.back();
      uint32_t at = last;
      // Steps by whole records, so a threshold of -1, which has the same bits as the marker, is
      // not taken for the end. The loop stops because WriteScript closes each script with a
      // marker.
      for (;; at += kRecordSize) {
        uint32_t word;
        std::memcpy(&word, b.data() + at, 4);
        if (word == kEnd) break;
      }
      PutWord(b, at, 0x1);
      // Keeps 8 of the record's 12 bytes: flags and threshold, but no descriptor offset.
      b.resize(at + 8);
      break;
    }
    case NodeDataDamage::kDescriptorsOutside: PutWord(b, script0 + 8, size + 48); break;
    // Gives script 0's second record the first descriptor block written, which has to belong to
    // another record for the block to be shared.
    case NodeDataDamage::kDescriptorsShared: PutWord(b, script0 + kRecordSize + 8, built.descriptors.at(0)); break;
    case NodeDataDamage::kEventsMisaligned: PutWord(b, built.descriptors.at(0) + 44, built.events.at(0) + 1); break;
    case NodeDataDamage::kEventsUnended: {
      // Empty lists are not written, so this one has at least one event and the cut below removes
      // its marker.
      const uint32_t last = built.events.back();
      b.resize(last + kEventSize);  // the list's first event, and no marker
      break;
    }
  }
  (void)stage0;
  return b;
}

}  // namespace korvend::tools
