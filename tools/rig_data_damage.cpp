// The demo figure data files, each with one damage that a check refuses.

#include "tools/rig_data_writer.h"

#include <cstring>

namespace korvend::tools {
namespace {

// Reads a little-endian word, highest byte first. Nothing checks bounds: the four bytes from `at`
// must exist.
uint32_t Get32(const std::vector<uint8_t>& b, uint32_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | b[at + static_cast<uint32_t>(i)];
  return v;
}

// Overwrites in place, so the file keeps its length and offsets already read from it stay valid.
void Put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) {
  for (uint32_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void Put16(std::vector<uint8_t>& b, uint32_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

uint32_t Size(const std::vector<uint8_t>& b) { return static_cast<uint32_t>(b.size()); }
// Takes two steps: the word at 8 gives the offset table, whose 4-byte entry j gives the file
// offset of record j.
uint32_t Record(const std::vector<uint8_t>& b, uint32_t j) { return Get32(b, Get32(b, 8) + 4 * j); }

}  // namespace

std::vector<uint8_t> DamagedRigAnimFile(RigAnimDamage damage) {
  std::vector<uint8_t> b = BuildRigAnimFile(DemoRigAnimations());
  // Read while the file is still whole, since some cases overwrite the table these offsets come
  // from.
  const uint32_t idle = Record(b, 0), walk = Record(b, 1);
  switch (damage) {
    case RigAnimDamage::kShortHeader: b.resize(12); break;
    case RigAnimDamage::kRecordCount: Put32(b, 4, 70000); break;
    case RigAnimDamage::kRecordTable: Put32(b, 8, Size(b)); break;
    case RigAnimDamage::kSecondTable: Put32(b, 12, 2); break;
    // The record still starts inside the file, but with 8 bytes left its words at 12 to 20 lie
    // past the end.
    case RigAnimDamage::kRecordOutside: Put32(b, Get32(b, 8), Size(b) - 8); break;
    case RigAnimDamage::kNarrowList: Put32(b, idle + 12, Size(b) - 4); break;
    case RigAnimDamage::kWideListWords: Put32(b, walk + 8, Size(b)); break;
    case RigAnimDamage::kStreamOutside: Put32(b, idle + 20, Size(b) - 2); break;
    case RigAnimDamage::kStreamValues: Put32(b, idle + 16, 1); break;
    case RigAnimDamage::kStreamWithoutEnd:
      // The word at 16 counts the stream's 16-bit values, so the last one lies 2 * (count - 1)
      // bytes in: 10 for a count of 6. The count must not be 0, or the subtraction wraps.
      Put16(b, Get32(b, idle + 20) + 2 * (Get32(b, idle + 16) - 1), 0x0005);
      break;
    case RigAnimDamage::kSharedRecord: Put32(b, Get32(b, 8) + 4, idle); break;
  }
  return b;
}

std::vector<uint8_t> DamagedRigDescFile(RigDescDamage damage) {
  std::vector<uint8_t> b = BuildRigDescFile({DemoRigDescription()});
  const uint32_t record = Record(b, 0);
  const uint32_t nodes = Get32(b, record + 8);
  // Nodes lie 56 bytes apart, so node 4 starts 224 bytes into the array.
  const auto node = [&](uint32_t m) { return nodes + 56 * m; };
  switch (damage) {
    case RigDescDamage::kShortHeader: b.resize(12); break;
    case RigDescDamage::kRecordCount: Put32(b, 4, 70000); break;
    case RigDescDamage::kRecordTable: Put32(b, 8, Size(b)); break;
    case RigDescDamage::kDescriptionOutside: Put32(b, Get32(b, 8), Size(b) - 4); break;
    case RigDescDamage::kNodeCount: Put16(b, record + 2, 65); break;
    case RigDescDamage::kNodeArray: Put32(b, record + 8, Size(b) - 56); break;
    case RigDescDamage::kChildCount: Put32(b, node(0) + 48, 17); break;
    case RigDescDamage::kChildList: Put32(b, node(0) + 52, Size(b)); break;
    case RigDescDamage::kChildIndex: Put16(b, Get32(b, node(0) + 52), 23); break;
    case RigDescDamage::kReachedTwice:
      // Node 2 gets one child through node 0's own list, so the first entry there is named by both
      // nodes.
      Put32(b, node(2) + 48, 1);
      Put32(b, node(2) + 52, Get32(b, node(0) + 52));
      break;
    // Only the count changes; any entries past the second stay in the file but are no longer
    // counted.
    case RigDescDamage::kUnreached: Put32(b, node(0) + 48, 2); break;
    case RigDescDamage::kSolvedForm: b[node(4) + 6] = 3; break;
    case RigDescDamage::kSolvedChain: b[node(4) + 6] = 2; break;
    case RigDescDamage::kSharedRegion: Put32(b, 12, record); break;
  }
  return b;
}

}  // namespace korvend::tools
