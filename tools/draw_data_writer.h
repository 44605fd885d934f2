#pragma once
// Writes the draw path's data files as the game loads them, every word
// little-endian: texture packs of both forms (new: "TXP" header, one
// description per texture with its images; old: 16-byte directory records
// and descriptions with level tables) and image bank files (header, image
// entries and three tables, then a texture pack).

#include <cstdint>
#include <span>
#include <vector>

namespace korvend::tools {

enum class PackForm {
  kNew,     // version 3
  kNewV13,  // version 0x13, the same layout
  kOld,
};

struct PackImage {
  uint32_t width;
  uint32_t height;
  std::vector<uint8_t> data;
};

struct PackTextureSpec {
  uint32_t format;  // pixel format code of the pack's form, written as given
  bool cube = false;  // new form only: images are face 0's levels, then face 1's, ...
  std::vector<PackImage> images;  // old form: the levels (sizes from level 0's)
};

// Bytes of one level of `format` (the S3TC codes in blocks of 4 x 4 texels,
// at least one block); 4 bytes a texel for a code outside the form's table.
uint32_t PackLevelSize(PackForm form, uint32_t format, uint32_t width, uint32_t height);

// A texture of `levels` levels from width x height down (halving, at least
// 1), every byte `fill`; a cube map repeats that for six faces.
PackTextureSpec MakePackTexture(PackForm form, uint32_t format, uint32_t width, uint32_t height, uint32_t levels,
                                bool cube = false, uint8_t fill = 0xFF);

std::vector<uint8_t> BuildTexturePack(PackForm form, std::span<const PackTextureSpec> textures);

struct BankImage {
  uint32_t texture;  // index into the bank's textures
  float x;
  float y;
  float width;
  float height;
  float values[4] = {0, 0, 0, 0};
};

// The bank part (header at 0, entries at 32, then the texture offset, entry
// offset and entry word tables) followed by `pack`. The header's texture
// count is `texture_count`, or the pack's entry count when negative.
std::vector<uint8_t> BuildImageBank(std::span<const BankImage> images, std::span<const uint8_t> pack,
                                    int64_t texture_count = -1);

// A bank of the demo data folder: one white 8 x 8 RGBA8 texture and image
// entries covering it, 992 for bank 2 (entry 991 is the image full-view
// fills draw), 4 for the others. Bank 2's prompt, count panel and digit
// images stretch the texture to sizes of their own.
std::vector<uint8_t> BuildDemoBank(uint32_t bank);

// Offsets of the bank header fields and of the pack inside a bank file, for
// fixtures that break one of them.
constexpr uint32_t kBankSizeField = 4;
constexpr uint32_t kBankTextureCountField = 8;
constexpr uint32_t kBankEntryCountField = 12;
constexpr uint32_t kBankEntriesField = 16;

// Writes a little-endian word into bytes at offset.
void PutWord(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value);
uint32_t GetWord(std::span<const uint8_t> bytes, uint32_t offset);

}  // namespace korvend::tools
