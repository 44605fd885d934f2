/*
 * Lays out texture packs and image banks as byte vectors, appending little-endian words and
 * computing each offset from the sizes of what comes before its target. A pack is built from the
 * inside out: each texture becomes a description whose offsets count from its own start, then the
 * directory is written with offsets from the pack's start. A bank puts its header, entries and
 * tables in front of a finished pack and can read the texture count out of it.
 */
#include "tools/draw_data_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace korvend::tools {
namespace {

constexpr uint32_t kNewMagicV3 = 0x03505854;
constexpr uint32_t kNewMagicV13 = 0x13505854;
constexpr uint32_t kCubeMagic = 0x05505854;

void AppendWord(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendBytes(std::vector<uint8_t>& bytes, std::span<const uint8_t> data) {
  bytes.insert(bytes.end(), data.begin(), data.end());
}

uint32_t Size(const std::vector<uint8_t>& bytes) { return static_cast<uint32_t>(bytes.size()); }

// Client bytes a texel, or 0 for an S3TC code: its block bytes are in
// BlockBytes.
uint32_t TexelBytes(PackForm form, uint32_t format) {
  // Indexed by format code. The zeros are the block-compressed codes, 6 to 9 in the new form and 3
  // to 6 in the old, and send PackLevelSize to BlockBytes.
  static constexpr uint32_t kNew[] = {1, 3, 4, 2, 2, 2, 0, 0, 0, 0};
  static constexpr uint32_t kOld[] = {1, 3, 4, 0, 0, 0, 0};
  if (form == PackForm::kOld) return format < std::size(kOld) ? kOld[format] : 4;
  return format < std::size(kNew) ? kNew[format] : 4;
}

// Called only for codes whose TexelBytes is 0, so the unsigned subtraction never wraps. New codes
// 6 and 7 give 0 and 1, hence 8 bytes a block; 8 and 9 give 16.
uint32_t BlockBytes(PackForm form, uint32_t format) {
  uint32_t first_dxt = form == PackForm::kOld ? 3 : 6;
  return format - first_dxt < 2 ? 8 : 16;
}

std::vector<uint8_t> NewDescription(const PackTextureSpec& texture) {
  std::vector<uint8_t> bytes;
  uint32_t count = static_cast<uint32_t>(texture.images.size());
  AppendWord(bytes, texture.cube ? kCubeMagic : 0);
  AppendWord(bytes, count);
  AppendWord(bytes, 0);
  // The images follow three header words and one offset word each, and 24 is the six words in
  // front of an image's data. Two images of 256 and 64 bytes start at 20 and 20 + 24 + 256 = 300.
  uint32_t offset = 12 + 4 * count;
  for (const PackImage& image : texture.images) {
    AppendWord(bytes, offset);
    offset += 24 + Size(image.data);
  }
  for (const PackImage& image : texture.images) {
    for (uint32_t word : {0u, image.width, image.height, texture.format, 0u, Size(image.data)}) {
      AppendWord(bytes, word);
    }
    AppendBytes(bytes, image.data);
  }
  return bytes;
}

std::vector<uint8_t> OldDescription(const PackTextureSpec& texture) {
  std::vector<uint8_t> bytes;
  uint32_t levels = static_cast<uint32_t>(texture.images.size());
  // Only level 0's size is written; a texture without levels gets 0 x 0 instead of reading a
  // missing image.
  uint32_t width = levels != 0 ? texture.images[0].width : 0;
  uint32_t height = levels != 0 ? texture.images[0].height : 0;
  for (uint32_t word : {0u, texture.format, width, height, levels}) AppendWord(bytes, word);
  uint32_t offset = 20 + 8 * levels;
  for (const PackImage& image : texture.images) {
    AppendWord(bytes, offset);
    AppendWord(bytes, Size(image.data));
    offset += Size(image.data);
  }
  for (const PackImage& image : texture.images) AppendBytes(bytes, image.data);
  return bytes;
}

}  // namespace

// Overwrites bytes that exist already and never grows the vector: at() throws std::out_of_range
// past the end.
void PutWord(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetWord(std::span<const uint8_t> bytes, uint32_t offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t{bytes[offset + i]} << (8 * i);
  return value;
}

uint32_t PackLevelSize(PackForm form, uint32_t format, uint32_t width, uint32_t height) {
  uint32_t texel = TexelBytes(form, format);
  if (texel != 0) return width * height * texel;
  // The lower limit of 1 keeps small levels at a whole block: with 8-byte blocks an 8 x 8 level
  // takes 2 * 2 * 8 = 32 bytes and a 2 x 2 level still takes 8.
  return std::max(1u, width / 4) * std::max(1u, height / 4) * BlockBytes(form, format);
}

PackTextureSpec MakePackTexture(PackForm form, uint32_t format, uint32_t width, uint32_t height, uint32_t levels,
                                bool cube, uint8_t fill) {
  PackTextureSpec texture{format, cube, {}};
  for (int face = 0; face < (cube ? 6 : 1); ++face) {
    for (uint32_t k = 0; k < levels; ++k) {
      // Each side stops at 1 on its own, so 8 x 2 with three levels gives 8 x 2, 4 x 1 and 2 x 1.
      uint32_t w = std::max(1u, width >> k);
      uint32_t h = std::max(1u, height >> k);
      texture.images.push_back({w, h, std::vector<uint8_t>(PackLevelSize(form, format, w, h), fill)});
    }
  }
  return texture;
}

std::vector<uint8_t> BuildTexturePack(PackForm form, std::span<const PackTextureSpec> textures) {
  uint32_t count = static_cast<uint32_t>(textures.size());
  // Built before the directory because each description's size fixes the offset of the next. For
  // two textures the first description starts at 8 + 16 * 2 = 40 in the old form and 12 + 4 * 2 =
  // 20 in the new.
  std::vector<std::vector<uint8_t>> descriptions;
  for (const PackTextureSpec& texture : textures) {
    descriptions.push_back(form == PackForm::kOld ? OldDescription(texture) : NewDescription(texture));
  }
  std::vector<uint8_t> bytes;
  uint32_t offset;
  if (form == PackForm::kOld) {
    AppendWord(bytes, 0);
    AppendWord(bytes, count);
    offset = 8 + 16 * count;
    for (const std::vector<uint8_t>& description : descriptions) {
      for (uint32_t word : {offset, 0u, 0u, 0u}) AppendWord(bytes, word);
      offset += Size(description);
    }
  } else {
    AppendWord(bytes, form == PackForm::kNew ? kNewMagicV3 : kNewMagicV13);
    AppendWord(bytes, count);
    AppendWord(bytes, 0);
    offset = 12 + 4 * count;
    for (const std::vector<uint8_t>& description : descriptions) {
      AppendWord(bytes, offset);
      offset += Size(description);
    }
  }
  for (const std::vector<uint8_t>& description : descriptions) AppendBytes(bytes, description);
  return bytes;
}

std::vector<uint8_t> BuildImageBank(std::span<const BankImage> images, std::span<const uint8_t> pack,
                                    int64_t texture_count) {
  uint32_t entries = static_cast<uint32_t>(images.size());
  // Both pack forms keep their count in the second word, so a negative texture_count needs a pack
  // of at least 8 bytes. A count given by the caller sizes the table without looking at the pack.
  uint32_t textures = texture_count >= 0 ? static_cast<uint32_t>(texture_count) : GetWord(pack, 4);
  uint32_t entry_array = 32;
  uint32_t texture_table = entry_array + 40 * entries;
  uint32_t entry_table = texture_table + 4 * textures;
  uint32_t word_table = entry_table + 4 * entries;
  // The size covers the bank part alone and so is also where the pack starts. One texture and four
  // entries put the tables at 192, 196 and 212 and the pack at 228.
  uint32_t size = word_table + 4 * entries;
  std::vector<uint8_t> bytes;
  for (uint32_t word : {0u, size, textures, entries, entry_array, texture_table, entry_table, word_table}) {
    AppendWord(bytes, word);
  }
  // Each entry must come to ten words, two integers and eight floats, to match the 40-byte stride
  // used for the offsets.
  for (const BankImage& image : images) {
    AppendWord(bytes, image.texture);
    AppendWord(bytes, 0);
    for (float value : image.values) AppendWord(bytes, std::bit_cast<uint32_t>(value));
    for (float value : {image.x, image.y, image.width, image.height}) AppendWord(bytes, std::bit_cast<uint32_t>(value));
  }
  // Every texture slot holds the same offset, the pack's start.
  for (uint32_t i = 0; i < textures; ++i) AppendWord(bytes, size);
  for (uint32_t i = 0; i < entries; ++i) AppendWord(bytes, entry_array + 40 * i);
  for (uint32_t i = 0; i < entries; ++i) AppendWord(bytes, i);
  AppendBytes(bytes, pack);
  return bytes;
}

namespace {

// Bank 2's images that the running program shows at a size of their own
// (width, height): the prompt, the count panel's label, the unlimited
// label, the separator and the digits.
struct DemoImageSize {
  uint32_t first;
  uint32_t count;
  float width;
  float height;
};
// Each run must end below bank 2's 992 images, since BuildDemoBank indexes with it directly. The
// digits reach furthest, from 704 to 713.
constexpr DemoImageSize kDemoBankTwoSizes[] = {
    {0x170, 2, 320.0f, 32.0f},  // the prompt's two images
    {0x16A, 1, 96.0f, 24.0f},   // the count label
    {0x16B, 1, 160.0f, 24.0f},  // the unlimited label
    {0x08C, 1, 16.0f, 24.0f},   // the separator
    {0x2C0, 10, 19.0f, 24.0f},  // the digits
};

}  // namespace

std::vector<uint8_t> BuildDemoBank(uint32_t bank) {
  constexpr uint32_t kRgba8 = 2;
  // The default fill of 0xFF sets all four channels, which makes the texture opaque white, so
  // stretching it does not show.
  std::vector<PackTextureSpec> textures = {MakePackTexture(PackForm::kNew, kRgba8, 8, 8, 1)};
  std::vector<BankImage> images(bank == 2 ? 992 : 4, BankImage{0, 0.0f, 0.0f, 8.0f, 8.0f});
  if (bank == 2) {
    for (const DemoImageSize& size : kDemoBankTwoSizes) {
      for (uint32_t i = 0; i < size.count; ++i) {
        images[size.first + i] = BankImage{0, 0.0f, 0.0f, size.width, size.height};
      }
    }
  }
  return BuildImageBank(images, BuildTexturePack(PackForm::kNew, textures));
}

}  // namespace korvend::tools
