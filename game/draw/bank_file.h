#pragma once
// Image bank files: the check of a loaded file before anything reads it,
// and the conversion of its bank part once copied into the BankBlock.

#include <cstdint>
#include <string>

namespace korvend::draw {

// Empty when the unconverted bank file of `size` bytes is safe to convert:
// header, the entry array and the three tables inside the bank part and
// none overlapping another, the bank part inside the file and the texture
// pack after it safe by CheckTexturePack. Otherwise what failed.
std::string CheckBankFile(uint32_t data, uint32_t size);

// Converts the eight header words to native order in place.
void SwapBankHeader(uint32_t data);

// Converts the copied bank part at `block` (header already native): table
// offsets and the two offset tables' entries become guest addresses, and
// every image entry and the word table are converted.
void FixupBankBlock(uint32_t block);

}  // namespace korvend::draw
