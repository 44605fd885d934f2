/*
 * Builds a settings block in memory, seals the save image inside it and wraps the result in a
 * checksummed frame. BuildSaveFile drives the whole path: BuildSettingsBlock writes the defaults,
 * adds what the requested kind needs and seals, then FrameSaveContent adds the frame. Numbers are
 * stored big-endian through PutWord. A change to the image makes its stored checksums stale, so
 * SealSaveImage has to run after the last edit and before framing.
 */
#include "tools/save_file_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>

namespace korvend::tools {
namespace {

constexpr uint32_t kFormatId = 100;
constexpr uint32_t kSaveDataVersion = 0x20090909;
constexpr uint32_t kImageMagic = 0x5856524B;
constexpr uint32_t kImageSize = 16384;
constexpr uint32_t kImageVersion = 1007;
constexpr uint32_t kSubRecordVersion = 1001;
constexpr size_t kSubRecordOffset = 32;
constexpr size_t kSubRecordSize = 40;
constexpr size_t kBlock1Size = 8192;
constexpr size_t kBlock2Size = 1600;
constexpr size_t kPlayedPayloadByte = 5000;
constexpr uint32_t kLoudestLevel = 15;

void PutWord(SaveBytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

uint32_t StandardCrc(const uint8_t* data, size_t length) {
  return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(length)));
}

// The game's checksum keeps the register as it is at the end.
uint32_t GameCrc(const SaveBytes& bytes, size_t at, size_t length) {
  // The XOR undoes the final complement that zlib's crc32 applies.
  return StandardCrc(bytes.data() + at, length) ^ 0xFFFFFFFFu;
}

// Writes only the nonzero defaults, so the block must arrive zero-filled.
void WriteDefaults(SaveBytes& block) {
  PutWord(block, 8, 2);
  PutWord(block, 20, 5);
  PutWord(block, 24, 15);
  PutWord(block, 28, 15);
  PutWord(block, 32, 1);
  PutWord(block, 40, 1);
  PutWord(block, 52, 1);
  for (size_t word = 0; word < 4; ++word) PutWord(block, 168 + 24 + 4 * word, 0xFFFFFFFF);
  for (size_t entry = 0; entry < 14; ++entry) PutWord(block, 168 + 40 + 12 * entry + 8, 0xFFFFFFFF);
  PutWord(block, 476, 1);
  size_t image = kBlockImageOffset;
  PutWord(block, image + 0, kImageMagic);
  PutWord(block, image + 16, kImageSize);
  PutWord(block, image + 20, kImageVersion);
  PutWord(block, image + kSubRecordOffset + 4, kSubRecordVersion);
}

// The three sound levels (words 20, 24 and 28) all at 15.
void WriteLoudest(SaveBytes& block) {
  // The defaults already hold 15 in words 24 and 28, so on a fresh block only word 20 changes,
  // from 5.
  for (size_t at : {20u, 24u, 28u}) PutWord(block, at, kLoudestLevel);
}

void WritePlayed(SaveBytes& block) {
  PutWord(block, 0, 0x00000025);  // awards 0, 2 and 5
  block[96 + 2] = 1;              // option bytes 2 and 10
  block[96 + 10] = 3;
  size_t image = kBlockImageOffset;
  // The odd multipliers 13 and 7 make each pattern pass through all 256 byte values before it
  // repeats, so a shifted or missing stretch shows up.
  for (size_t i = 0; i < kBlock1Size; ++i) block[image + kImageBlock1Offset + i] = static_cast<uint8_t>(i * 13 + 1);
  for (size_t i = 0; i < kBlock2Size; ++i) block[image + kImageBlock2Offset + i] = static_cast<uint8_t>(i * 7 + 5);
}

constexpr size_t kRankingEntryBytes = 40;
constexpr size_t kRankingNameBytes = 8;
constexpr size_t kRankingTitleSlots = 5;
constexpr uint8_t kNoTitle = 0xFF;

bool Fits(const std::vector<SaveRankingEntry>& entries) {
  if (entries.size() > kRankingTableEntries) return false;
  for (const SaveRankingEntry& e : entries) {
    // A name must be shorter than its 8-byte field, which leaves at least one zero byte after it.
    if (e.first_name.size() >= kRankingNameBytes || e.second_name.size() >= kRankingNameBytes) return false;
    if (e.titles.size() > kRankingTitleSlots) return false;
  }
  return true;
}

// Relies on Fits having accepted the entry, as the copies below do no length check of their own.
// Clearing all 40 bytes first removes leftovers after short names and in the bytes no field
// covers.
void PutEntry(SaveBytes& block, size_t at, const SaveRankingEntry& e) {
  std::fill(block.begin() + static_cast<std::ptrdiff_t>(at),
            block.begin() + static_cast<std::ptrdiff_t>(at + kRankingEntryBytes), 0);
  std::copy(e.first_name.begin(), e.first_name.end(), block.begin() + static_cast<std::ptrdiff_t>(at));
  std::copy(e.second_name.begin(), e.second_name.end(), block.begin() + static_cast<std::ptrdiff_t>(at + 8));
  PutWord(block, at + 16, e.score);
  // The player count comes from the second name alone: an empty one means one player.
  block[at + 20] = e.second_name.empty() ? 1 : 2;
  block[at + 21] = static_cast<uint8_t>(e.titles.size());
  for (size_t k = 0; k < kRankingTitleSlots; ++k) block[at + 22 + k] = k < e.titles.size() ? e.titles[k] : kNoTitle;
  block[at + 30] = e.first_look;
  block[at + 31] = e.second_look;
  PutWord(block, at + 32, e.tally);
}

void PutTable(SaveBytes& block, size_t at, const std::vector<SaveRankingEntry>& entries) {
  for (size_t k = 0; k < kRankingTableEntries; ++k) {
    const size_t entry = at + k * kRankingEntryBytes;
    if (k < entries.size()) {
      PutEntry(block, entry, entries[k]);
    } else {
      // Slots past the end of the list are cleared too, so older contents do not survive behind a
      // shorter list.
      std::fill(block.begin() + static_cast<std::ptrdiff_t>(entry),
                block.begin() + static_cast<std::ptrdiff_t>(entry + kRankingEntryBytes), 0);
    }
  }
}

}  // namespace

bool WriteRankingTables(SaveBytes& block, const std::vector<SaveRankingEntry>& one_player,
                        const std::vector<SaveRankingEntry>& two_player) {
  // Both lists are checked before either table is touched, so a failure leaves the block as it
  // was.
  if (!Fits(one_player) || !Fits(two_player)) return false;
  const size_t tables = kBlockImageOffset + kImageBlock2Offset;
  PutTable(block, tables, one_player);
  // The first table takes 20 * 40 = 800 bytes, and the two together fill the 1600 bytes of block 2
  // exactly.
  PutTable(block, tables + kRankingTableEntries * kRankingEntryBytes, two_player);
  SealSaveImage(block);
  return true;
}

std::vector<SaveRankingEntry> DemoOnePlayerRankings() {
  // Values follow the field order of SaveRankingEntry: names, score, tally, titles, looks. Nothing
  // sorts the entries later, so they are listed from the highest score down.
  return {{"KORVEND", "", 48200, 812, {0, 3, 7, 20}, 0x10, 0},
          {"ASTRA", "", 31050, 640, {1, 4}, 0x21, 0},
          {"BRIM", "", 12400, 415, {}, 0x02, 0}};
}

std::vector<SaveRankingEntry> DemoTwoPlayerRankings() {
  return {{"ASTRA", "BRIM", 60400, 930, {32, 35, 38, 48}, 0x21, 0x02}};
}

// Each part's checksum sits in the word outside the range it covers: the sub-record's in its own
// first word, and those of the two blocks in the 4 bytes just before them.
void SealSaveImage(SaveBytes& block) {
  size_t image = kBlockImageOffset;
  size_t sub = image + kSubRecordOffset;
  PutWord(block, sub, GameCrc(block, sub + 4, kSubRecordSize - 4));
  PutWord(block, image + kImageBlock2Offset - 4, GameCrc(block, image + kImageBlock2Offset, kBlock2Size));
  PutWord(block, image + kImageBlock1Offset - 4, GameCrc(block, image + kImageBlock1Offset, kBlock1Size));
  // Must come last, because its range runs from the sub-record to the end of the image and so
  // includes the three checksums written above.
  PutWord(block, image + 24, GameCrc(block, image + kSubRecordOffset, kImageSize - kSubRecordOffset));
}

SaveBytes BuildSettingsBlock(SaveFileKind kind) {
  SaveBytes block(kSettingsBlockBytes, 0);
  WriteDefaults(block);
  if (kind == SaveFileKind::kPlayed || kind == SaveFileKind::kDamaged) WritePlayed(block);
  if (kind == SaveFileKind::kLoudest) WriteLoudest(block);
  SealSaveImage(block);
  // Can follow the seal above because WriteRankingTables seals the image again itself.
  if (kind == SaveFileKind::kRanked) WriteRankingTables(block, DemoOnePlayerRankings(), DemoTwoPlayerRankings());
  return block;
}

SaveBytes FrameSaveContent(const SaveBytes& payload) {
  SaveBytes file(kSaveFrameBytes);
  PutWord(file, 0, kFormatId);
  PutWord(file, 4, kSaveDataVersion);
  PutWord(file, 8, StandardCrc(payload.data(), payload.size()));
  PutWord(file, 12, static_cast<uint32_t>(payload.size()));
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

SaveBytes BuildSaveFile(SaveFileKind kind) {
  SaveBytes file = FrameSaveContent(BuildSettingsBlock(kind));
  // Payload byte 5000 is image byte 4516, inside block 1. Flipping one bit after framing leaves
  // the frame's CRC and the checksums of block 1 and of the image out of step with the data.
  if (kind == SaveFileKind::kDamaged) file[kSaveFrameBytes + kPlayedPayloadByte] ^= 0x10;
  return file;
}

// Matches exactly, including case, and leaves kind unchanged when it returns false.
bool SaveFileKindFromName(std::string_view name, SaveFileKind& kind) {
  if (name == "fresh") kind = SaveFileKind::kFresh;
  else if (name == "played") kind = SaveFileKind::kPlayed;
  else if (name == "damaged") kind = SaveFileKind::kDamaged;
  else if (name == "ranked") kind = SaveFileKind::kRanked;
  else if (name == "loudest") kind = SaveFileKind::kLoudest;
  else return false;
  return true;
}

}  // namespace korvend::tools
