#pragma once
// Writes the figure data files as the game loads them, every number
// little-endian and every reference an offset from the file's start: the
// animation file (header, record table, second table, 24-byte animation
// records, their channel lists, their key streams) and the description file
// (header, tables, 12-byte descriptions, 56-byte node records, child lists).
// Both files end with 256 spare bytes, so a bind that reads a channel list
// for up to 64 nodes stays inside.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvend::tools {

struct RigNodeSpec {
  uint32_t id = 0;
  uint8_t kind = 0;            // 0/1 channels, 2 solved, 3 stored, 4 bone
  uint8_t form = 0;            // a solved node's form: 1 aim, 2 two-bone
  uint8_t clear_rotation = 0;
  std::array<float, 9> rest{0, 0, 0, 0, 0, 0, 1, 1, 1};
  std::vector<uint16_t> children;
};

struct RigDescSpec {
  uint16_t desc_word = 0;
  std::vector<RigNodeSpec> nodes;
};

// One key: its frame and 1 (value), 2 (value, tangent) or 3 (value, in, out)
// values; a channel's first key is at frame 0.
struct RigKeySpec {
  uint16_t frame = 0;
  std::vector<float> values;
};

// One animated channel: a constant (one value) or a list of keys.
struct RigChannelSpec {
  uint32_t node = 0;
  uint32_t channel = 0;  // 0-2 translation, 3-5 rotation, 6-8 scale
  bool constant = false;
  float value = 0.0f;
  std::vector<RigKeySpec> keys;
};

struct RigAnimSpec {
  std::string name;      // the name directory's key
  uint16_t flags = 0;    // 0x1 world-space targets; 0x2 set by `wide`
  uint16_t frame_count = 0;
  bool wide = false;     // 16-bit channel list
  std::vector<RigChannelSpec> channels;
};

std::vector<uint8_t> BuildRigDescFile(const std::vector<RigDescSpec>& descriptions);
std::vector<uint8_t> BuildRigAnimFile(const std::vector<RigAnimSpec>& animations);
// The half-precision form the key streams store.
uint16_t FloatToRigHalf(float value);

// The demo figure: 23 nodes (root, spine, head, two arms with an aim chain,
// two legs as two-bone chains) and its three animations "rig_idle",
// "rig_walk" (root motion) and "rig_wave".
RigDescSpec DemoRigDescription();
std::vector<RigAnimSpec> DemoRigAnimations();

// One damage per check of the figure data files: the file still loads, the
// check refuses it.
enum class RigAnimDamage {
  kShortHeader, kRecordCount, kRecordTable, kSecondTable, kRecordOutside, kNarrowList, kWideListWords,
  kStreamOutside, kStreamValues, kStreamWithoutEnd, kSharedRecord,
};
enum class RigDescDamage {
  kShortHeader, kRecordCount, kRecordTable, kDescriptionOutside, kNodeCount, kNodeArray, kChildCount, kChildList,
  kChildIndex, kReachedTwice, kUnreached, kSolvedForm, kSolvedChain, kSharedRegion,
};
inline constexpr RigAnimDamage kAllRigAnimDamages[] = {
    RigAnimDamage::kShortHeader,   RigAnimDamage::kRecordCount,   RigAnimDamage::kRecordTable,
    RigAnimDamage::kSecondTable,   RigAnimDamage::kRecordOutside, RigAnimDamage::kNarrowList,
    RigAnimDamage::kWideListWords, RigAnimDamage::kStreamOutside, RigAnimDamage::kStreamValues,
    RigAnimDamage::kStreamWithoutEnd, RigAnimDamage::kSharedRecord,
};
inline constexpr RigDescDamage kAllRigDescDamages[] = {
    RigDescDamage::kShortHeader, RigDescDamage::kRecordCount,  RigDescDamage::kRecordTable,
    RigDescDamage::kDescriptionOutside, RigDescDamage::kNodeCount, RigDescDamage::kNodeArray,
    RigDescDamage::kChildCount,  RigDescDamage::kChildList,    RigDescDamage::kChildIndex,
    RigDescDamage::kReachedTwice, RigDescDamage::kUnreached,   RigDescDamage::kSolvedForm,
    RigDescDamage::kSolvedChain, RigDescDamage::kSharedRegion,
};
// The demo files, damaged.
std::vector<uint8_t> DamagedRigAnimFile(RigAnimDamage damage);
std::vector<uint8_t> DamagedRigDescFile(RigDescDamage damage);

}  // namespace korvend::tools
