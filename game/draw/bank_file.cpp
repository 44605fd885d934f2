/*
 * Checks an image bank while its words are still little-endian, then turns the copied bank part
 * into native words and guest addresses. CheckBankFile has to come first, because the conversion
 * uses the counts and offsets as it finds them. SwapBankHeader must run before FixupBankBlock,
 * which reads the header as native. Each conversion may run only once on the same bytes: a second
 * pass would swap words back or add the block address twice.
 */
#include "game/draw/bank_file.h"

#include "game/draw/asset_slots.h"
#include "game/draw/file_regions.h"
#include "game/draw/file_words.h"
#include "game/draw/texture_pack.h"

#include <fmt/format.h>

namespace korvend::draw {
namespace {

constexpr uint32_t kHeaderWords = sizeof(BankHeader) / 4;

// Swaps first, since the addition needs native words: offset 0x40 in a block at 0x1000 becomes
// 0x1040.
void RelocateWords(uint32_t block, uint32_t table, uint32_t count) {
  SwapFileWords(table, count);
  be_u32* words = GuestRecord<be_u32>(table);
  for (uint32_t i = 0; i < count; ++i) words[i] = block + words[i];
}

}  // namespace

std::string CheckBankFile(uint32_t data, uint32_t size) {
  FileRegions file(data, size);
  uint32_t bank_size = file.Word(4, "bank part size");
  if (!file.ok()) return file.error();
  if (bank_size < sizeof(BankHeader) || bank_size > size) {
    return fmt::format("bank part size {} lies outside {}..{}", bank_size, sizeof(BankHeader), size);
  }
  // A second view ending at the bank part, so a table reaching into the texture pack fails
  // although it lies inside the file.
  FileRegions bank(data, bank_size);
  // Counts are widened so that byte sizes cannot wrap: 0x40000000 textures times 4 would be 0 in
  // 32 bits.
  uint64_t textures = bank.Word(8, "texture count");
  uint64_t entries = bank.Word(12, "entry count");
  bank.Converted(0, sizeof(BankHeader), "bank header");
  bank.Converted(bank.Word(16, "entry array offset"), entries * sizeof(ImageEntry), "image entry array");
  bank.Converted(bank.Word(20, "texture table offset"), textures * 4, "texture offset table");
  bank.Converted(bank.Word(24, "entry table offset"), entries * 4, "entry offset table");
  bank.Converted(bank.Word(28, "word table offset"), entries * 4, "entry word table");
  if (!bank.CheckOverlaps()) return bank.error();
  std::string pack_error = CheckTexturePack(data + bank_size, size - bank_size);
  if (!pack_error.empty()) return "texture pack: " + pack_error;
  return {};
}

void SwapBankHeader(uint32_t data) { SwapFileWords(data, kHeaderWords); }

void FixupBankBlock(uint32_t block) {
  BankHeader& header = *GuestRecord<BankHeader>(block);
  header.entries = block + header.entries;
  header.texture_offsets = block + header.texture_offsets;
  header.entry_offsets = block + header.entry_offsets;
  header.entry_words = block + header.entry_words;
  RelocateWords(block, header.texture_offsets, header.texture_count);
  RelocateWords(block, header.entry_offsets, header.entry_count);
  SwapFileWords(header.entries, header.entry_count * (sizeof(ImageEntry) / 4));
  SwapFileWords(header.entry_words, header.entry_count);
}

}  // namespace korvend::draw
