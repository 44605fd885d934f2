#include "tools/sprite_anim_writer.h"

#include <bit>
#include <cstring>

namespace korvend::tools {
namespace {

constexpr uint32_t kEntrySize = 60;
constexpr uint32_t kChannelTableSize = 48;
constexpr uint32_t kKeySize = 16;
constexpr uint32_t kChannelsField = 52;

void PutWord(std::vector<uint8_t>& bytes, uint32_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
uint32_t GetWord(const std::vector<uint8_t>& bytes, uint32_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t{bytes[at + i]} << (8 * i);
  return value;
}
void PutFloat(std::vector<uint8_t>& bytes, uint32_t at, float value) { PutWord(bytes, at, std::bit_cast<uint32_t>(value)); }

uint32_t Append(std::vector<uint8_t>& bytes, uint32_t size) {
  const auto at = static_cast<uint32_t>(bytes.size());
  bytes.resize(bytes.size() + size, 0);
  return at;
}

void WriteEntry(std::vector<uint8_t>& bytes, uint32_t at, const SpriteAnimEntrySpec& spec) {
  PutWord(bytes, at, spec.word0);
  PutWord(bytes, at + 4, static_cast<uint32_t>(spec.start_frame));
  PutWord(bytes, at + 8, static_cast<uint32_t>(spec.end_frame));
  PutWord(bytes, at + 12, static_cast<uint32_t>(spec.frame_count));
  for (uint32_t i = 0; i < 3; ++i) {
    PutFloat(bytes, at + 16 + 4 * i, spec.vector_a[i]);
    PutFloat(bytes, at + 28 + 4 * i, spec.vector_b[i]);
    PutFloat(bytes, at + 40 + 4 * i, spec.vector_c[i]);
  }
}

// The offset of entry `index`'s record, read from the list.
uint32_t EntryOffset(const std::vector<uint8_t>& bytes, uint32_t index) { return GetWord(bytes, 4 * index); }

// The first channel of the built demo file that has keys: its record offset.
uint32_t KeyedChannel(const std::vector<uint8_t>& bytes) {
  const uint32_t channels = GetWord(bytes, EntryOffset(bytes, 0) + kChannelsField);
  for (uint32_t c = 0; c < 6; ++c) {
    if (GetWord(bytes, channels + 8 * c) != 0) return channels + 8 * c;
  }
  return channels;
}

constexpr float kTau = 6.2831853f;

// A track of frame count `frames` over u in [0, 1] (end frame = frame count).
SpriteAnimEntrySpec NodeTrack(int32_t frames) {
  SpriteAnimEntrySpec entry;
  entry.end_frame = frames;
  entry.frame_count = frames;
  entry.vector_c = {0.0f, 0.0f, 1.0f};
  return entry;
}

// Keys at u = 0, 1/4, 1/2, 3/4, 1 of a * sin(2 pi u) + b * cos(2 pi u) + c,
// with its slopes as tangents, so the curve follows the wave smoothly and a
// loop joins its start.
std::vector<SpriteAnimKeySpec> Wave(float a, float b, float c) {
  std::vector<SpriteAnimKeySpec> keys;
  for (int q = 0; q <= 4; ++q) {
    const float u = 0.25f * static_cast<float>(q);
    const float sin = q == 1 ? 1.0f : q == 3 ? -1.0f : 0.0f;
    const float cos = q == 0 || q == 4 ? 1.0f : q == 2 ? -1.0f : 0.0f;
    const float slope = kTau * (a * cos - b * sin);
    keys.push_back({u, a * sin + b * cos + c, slope, slope});
  }
  return keys;
}

// The stage nodes' looping track (3 s): a tilted circle 40 to each side,
// 10 up and down and 60 deep, banking with its turn, ending where it
// starts.
SpriteAnimEntrySpec NodeLoopTrack() {
  SpriteAnimEntrySpec entry = NodeTrack(180);
  entry.channels[0] = Wave(40.0f, 0.0f, 0.0f);
  entry.channels[1] = Wave(10.0f, 0.0f, 0.0f);
  entry.channels[2] = Wave(0.0f, 30.0f, -30.0f);
  entry.channels[5] = Wave(0.8f, 0.0f, 0.0f);
  return entry;
}

// The stage nodes' one-way track (5 s): a sweep from 70 on the left to 70
// on the right over an arc 20 high, drawing 40 nearer, rolled along it.
SpriteAnimEntrySpec NodeSweepTrack() {
  SpriteAnimEntrySpec entry = NodeTrack(300);
  entry.channels[0] = {{0.0f, -70.0f, 140.0f, 140.0f}, {1.0f, 70.0f, 140.0f, 140.0f}};
  entry.channels[1] = {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 20.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
  entry.channels[2] = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 40.0f, 0.0f, 0.0f}};
  entry.channels[5] = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 6.0f, 0.0f, 0.0f}};
  return entry;
}

// The ground's course (10 s): from 2000 ahead down to 4000 behind, 20 up,
// straight down the line the craft flies. The search takes its query into
// the ground's track space, where that line lies at the layout's origin
// column: stage 0's ground puts it 12 tiles of 8 units from the grid's
// edge, so the course runs at x = 96 and the steering holds the craft on
// its line instead of drawing it aside. Its end points span that depth.
constexpr float kGroundCourseSide = 12.0f * 8.0f;

SpriteAnimEntrySpec GroundTrack() {
  SpriteAnimEntrySpec entry = NodeTrack(600);
  entry.vector_a = {kGroundCourseSide, 20.0f, 2000.0f};
  entry.vector_b = {kGroundCourseSide, 20.0f, -4000.0f};
  entry.channels[0] = {{0.0f, kGroundCourseSide, 0.0f, 0.0f}, {1.0f, kGroundCourseSide, 0.0f, 0.0f}};
  entry.channels[1] = {{0.0f, 20.0f, 0.0f, 0.0f}, {1.0f, 20.0f, 0.0f, 0.0f}};
  entry.channels[2] = {{0.0f, 2000.0f, -6000.0f, -6000.0f}, {1.0f, -4000.0f, -6000.0f, -6000.0f}};
  return entry;
}

// A short entry with no keys, for the ids below the player's clips that
// nothing plays.
SpriteAnimEntrySpec ShortEntry() {
  SpriteAnimEntrySpec entry;
  entry.end_frame = 1;
  entry.frame_count = 1;
  return entry;
}

// The player's knock clips (1/3 s, looping): a tumble about the roll axis
// (output B is half the keyed value), the odd clip the other way round,
// with a small bob of the body.
SpriteAnimEntrySpec KnockClip(float turns) {
  SpriteAnimEntrySpec entry = NodeTrack(20);
  const float roll = 2.0f * kTau * turns;
  entry.channels[1] = Wave(0.3f, 0.0f, 0.0f);
  entry.channels[5] = {{0.0f, 0.0f, roll, roll}, {1.0f, roll, roll, roll}};
  return entry;
}

// A recoil of the body (1/4 s) away from a hit, out along (x, y) and back,
// with a jolt of its roll.
SpriteAnimEntrySpec RecoilClip(float x, float y, float roll) {
  SpriteAnimEntrySpec entry = NodeTrack(15);
  const auto out_and_back = [](float v) {
    return std::vector<SpriteAnimKeySpec>{{0.0f, 0.0f, 0.0f, 0.0f}, {0.4f, v, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
  };
  entry.channels[0] = out_and_back(x);
  entry.channels[1] = out_and_back(y);
  entry.channels[5] = out_and_back(roll);
  return entry;
}

}  // namespace

std::vector<SpriteAnimEntrySpec> PlayerSpriteAnimClips() {
  std::vector<SpriteAnimEntrySpec> entries;
  for (int32_t id = kFirstPlayerClipId; id <= kLastPlayerClipId; ++id) {
    switch (id) {
      case kKnockClipOdd: entries.push_back(KnockClip(-1.0f)); break;
      case kKnockClipEven: entries.push_back(KnockClip(1.0f)); break;
      case kRecoilAheadClip: entries.push_back(RecoilClip(0.0f, -1.5f, 0.0f)); break;
      case kRecoilAheadClip + 1: entries.push_back(RecoilClip(-1.5f, 0.0f, -0.6f)); break;
      case kRecoilAheadClip + 2: entries.push_back(RecoilClip(0.0f, 1.5f, 0.0f)); break;
      case kRecoilAheadClip + 3: entries.push_back(RecoilClip(1.5f, 0.0f, 0.6f)); break;
      case kModelHitClip: entries.push_back(RecoilClip(0.0f, 1.0f, 0.3f)); break;
      default: entries.push_back(ShortEntry()); break;
    }
  }
  return entries;
}

std::vector<uint8_t> BuildSpriteAnimTable(const std::vector<SpriteAnimEntrySpec>& entries) {
  std::vector<uint8_t> bytes(4 * (entries.size() + 1), 0);
  for (uint32_t e = 0; e < entries.size(); ++e) {
    const SpriteAnimEntrySpec& spec = entries[e];
    const uint32_t entry = Append(bytes, kEntrySize);
    PutWord(bytes, 4 * e, entry);
    WriteEntry(bytes, entry, spec);
    const uint32_t channels = Append(bytes, kChannelTableSize);
    PutWord(bytes, entry + kChannelsField, channels);
    for (uint32_t c = 0; c < 6; ++c) {
      const std::vector<SpriteAnimKeySpec>& keys = spec.channels[c];
      if (keys.empty()) continue;
      const uint32_t array = Append(bytes, kKeySize * static_cast<uint32_t>(keys.size()));
      PutWord(bytes, channels + 8 * c, static_cast<uint32_t>(keys.size()));
      PutWord(bytes, channels + 8 * c + 4, array);
      for (uint32_t k = 0; k < keys.size(); ++k) {
        const uint32_t key = array + kKeySize * k;
        PutFloat(bytes, key, keys[k].time);
        PutFloat(bytes, key + 4, keys[k].value);
        PutFloat(bytes, key + 8, keys[k].tangent_in);
        PutFloat(bytes, key + 12, keys[k].tangent_out);
      }
    }
  }
  return bytes;
}

const char* SpriteAnimDamageName(SpriteAnimDamage damage) {
  switch (damage) {
    case SpriteAnimDamage::kListUnended: return "list unended";
    case SpriteAnimDamage::kEntryOutside: return "entry outside";
    case SpriteAnimDamage::kEntryMisaligned: return "entry misaligned";
    case SpriteAnimDamage::kEntryTwice: return "entry twice";
    case SpriteAnimDamage::kSharedChannels: return "shared channels";
    case SpriteAnimDamage::kChannelsOutside: return "channels outside";
    case SpriteAnimDamage::kKeysMissing: return "keys missing";
    case SpriteAnimDamage::kKeysOutside: return "keys outside";
    case SpriteAnimDamage::kKeyCountTooLarge: return "key count too large";
  }
  return "unknown";
}

std::vector<uint8_t> BuildDamagedSpriteAnimTable(SpriteAnimDamage damage) {
  std::vector<uint8_t> bytes = BuildSpriteAnimTable(DemoSpriteAnimTable());
  const auto size = static_cast<uint32_t>(bytes.size());
  switch (damage) {
    case SpriteAnimDamage::kListUnended:
      bytes.resize(4 * 3);  // three list words, none of them 0
      break;
    case SpriteAnimDamage::kEntryOutside: PutWord(bytes, 4, size - 8); break;
    case SpriteAnimDamage::kEntryMisaligned: PutWord(bytes, 4, EntryOffset(bytes, 1) + 2); break;
    case SpriteAnimDamage::kEntryTwice: PutWord(bytes, 4, EntryOffset(bytes, 0)); break;
    case SpriteAnimDamage::kSharedChannels:
      PutWord(bytes, EntryOffset(bytes, 1) + kChannelsField, GetWord(bytes, EntryOffset(bytes, 0) + kChannelsField));
      break;
    case SpriteAnimDamage::kChannelsOutside: PutWord(bytes, EntryOffset(bytes, 0) + kChannelsField, size - 16); break;
    case SpriteAnimDamage::kKeysMissing: PutWord(bytes, KeyedChannel(bytes) + 4, 0); break;
    case SpriteAnimDamage::kKeysOutside: PutWord(bytes, KeyedChannel(bytes) + 4, size - 8); break;
    case SpriteAnimDamage::kKeyCountTooLarge: PutWord(bytes, KeyedChannel(bytes), 0x00010002); break;
  }
  return bytes;
}

std::vector<SpriteAnimEntrySpec> DemoSpriteAnimTable() {
  std::vector<SpriteAnimEntrySpec> entries;
  for (int32_t e = 0; e < 8; ++e) {
    SpriteAnimEntrySpec entry;
    entry.word0 = static_cast<uint32_t>(e);
    entry.start_frame = 0;
    entry.end_frame = 10 + 10 * e;
    entry.frame_count = e == 7 ? 1 : entry.end_frame;
    const auto f = static_cast<float>(e);
    entry.vector_a = {f, 0.0f, 0.0f};
    entry.vector_b = {0.0f, f, 0.0f};
    entry.vector_c = {0.0f, 0.0f, f};
    // A rise of output A's x over the clip, a sway of output B's y; the
    // others without keys.
    entry.channels[0] = {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f + f, 1.0f, 0.0f}};
    entry.channels[4] = {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    entries.push_back(entry);
  }
  entries.push_back(NodeLoopTrack());
  entries.push_back(NodeSweepTrack());
  const std::vector<SpriteAnimEntrySpec> player = PlayerSpriteAnimClips();
  entries.insert(entries.end(), player.begin(), player.end());
  entries.push_back(GroundTrack());
  return entries;
}

}  // namespace korvend::tools
