/*
 * Converts loaded rig files in place from little-endian to big-endian and turns their offsets into
 * guest addresses. Each value is swapped first and rebased after, and counts and flags are read
 * only once they are swapped. Nothing marks a file as converted, so each region must pass through
 * exactly once; a second run would swap it back and rebase it again. An animation file needs
 * SwapRigAnimFileHeader before FixupRigAnimFile, while FixupRigDescFile swaps its own header.
 */
#include "game/figures/rig_data/rig_files.h"

#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::figures {
namespace {

void Swap32(uint32_t address) {
  be_u32& word = *GuestRecord<be_u32>(address);
  word = ByteSwap(word.get());
}

void Swap16(uint32_t address) {
  be_u16& half = *GuestRecord<be_u16>(address);
  half = ByteSwap(half.get());
}

// A run of 16-bit words, swapped in one pass over host memory. A run may
// start at an odd address, so each word is copied out and back.
void SwapHalves(uint32_t address, int64_t count) {
  // The count is 64 bits wide so that a full unsigned 32-bit word count stays positive.
  if (count <= 0) return;
  uint8_t* bytes = GuestRecord<uint8_t>(address);
  for (int64_t i = 0; i < count; ++i) {
    uint16_t word;
    std::memcpy(&word, bytes + 2 * i, sizeof(word));
    word = __builtin_bswap16(word);
    std::memcpy(bytes + 2 * i, &word, sizeof(word));
  }
}

// Swaps the word and makes it an address: base + its value.
uint32_t Relocate(uint32_t address, uint32_t base) {
  Swap32(address);
  be_u32& word = *GuestRecord<be_u32>(address);
  // With a base of 0x1000, the file bytes 20 00 00 00 become 0x20 by the swap and 0x1020 here.
  word = base + word.get();
  return word.get();
}

uint32_t Word(uint32_t address) { return GuestRecord<be_u32>(address)->get(); }

}  // namespace

void SwapRigAnimFileHeader(uint32_t file) {
  Swap16(file + 0);
  Swap16(file + 2);
  Swap32(file + 4);
  Swap32(file + 8);
  Swap32(file + 12);
}

void SwapPoseAnimation(uint32_t record) {
  // The half at offset 6 is left as it is.
  for (uint32_t at : {0u, 2u, 4u}) Swap16(record + at);
  for (uint32_t at : {8u, 12u, 16u, 20u}) Swap32(record + at);
}

void FixupRigAnimFile(uint32_t file) {
  RigFileHeader& header = *GuestRecord<RigFileHeader>(file);
  // Both tables become addresses before the loop, which reaches their entries through them.
  header.table = file + header.table.get();
  header.second_table = file + header.second_table.get();
  const int32_t count = header.count;
  for (int32_t j = 0; j < count; ++j) {
    const uint32_t entry = header.table + 4u * static_cast<uint32_t>(j);
    Relocate(header.second_table + 4u * static_cast<uint32_t>(j), file);
    const uint32_t record = Relocate(entry, file);
    SwapPoseAnimation(record);
    PoseAnimation& animation = *GuestRecord<PoseAnimation>(record);
    animation.channel_list = file + animation.channel_list.get();
    animation.key_stream = file + animation.key_stream.get();
    // The flags and both word counts are valid only after SwapPoseAnimation. An 8-bit list has no
    // byte order and is only rebased.
    if ((animation.flags & kPoseAnimWideList) != 0) SwapHalves(animation.channel_list, Word(record + 8));
    SwapHalves(animation.key_stream, Word(record + 16));
  }
}

void ConvertRigNodeDescription(uint32_t node) {
  Swap32(node + 0);
  // Bytes 6 and 7 are skipped because they are not a 16-bit value: the node's form is the single
  // byte at 6.
  for (uint32_t at : {4u, 8u, 10u}) Swap16(node + at);
  for (uint32_t at = 12; at < 56; at += 4) Swap32(node + at);
}

void FixupRigDescFile(uint32_t file) {
  for (uint32_t at = 0; at < 16; at += 4) Swap32(file + at);
  RigFileHeader& header = *GuestRecord<RigFileHeader>(file);
  header.table = file + header.table.get();
  header.second_table = file + header.second_table.get();
  const int32_t count = header.count;
  for (int32_t k = 0; k < count; ++k) {
    Relocate(header.second_table + 4u * static_cast<uint32_t>(k), file);
    const uint32_t record = Relocate(header.table + 4u * static_cast<uint32_t>(k), file);
    for (uint32_t at : {0u, 2u, 4u}) Swap16(record + at);
    const uint32_t nodes = Relocate(record + 8, file);
    // Read after the half at record + 2 has been swapped.
    const int32_t node_count = GuestRecord<PoseRigDesc>(record)->node_count;
    for (int32_t m = 0; m < node_count; ++m) {
      const uint32_t node = nodes + kRigNodeDescSize * static_cast<uint32_t>(m);
      ConvertRigNodeDescription(node);
      be_u32& children = *GuestRecord<be_u32>(node + 52);
      // The node conversion has already swapped this word and the child count at node + 48, so
      // only the base is added. A node without children gets an address too, and no halves are
      // swapped for it.
      children = file + children.get();
      SwapHalves(children, static_cast<int32_t>(Word(node + 48)));
      be_u32& id = *GuestRecord<be_u32>(node);
      id = file + id.get();
    }
  }
}

// Writes the converted form directly: both tables are already addresses, pointing just past a
// cleared header, so the fixups must not be run on it.
void WriteEmptyRigFile(uint32_t file) {
  RigFileHeader& header = *GuestRecord<RigFileHeader>(file);
  header = RigFileHeader{};
  header.table = file + sizeof(RigFileHeader);
  header.second_table = file + sizeof(RigFileHeader);
}

}  // namespace korvend::figures
