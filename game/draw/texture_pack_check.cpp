/*
 * Walks a texture pack from its header through its directory to the image data, having one
 * FileRegions test each range before the words in it are read. The pack's magic picks the walk for
 * new-form or old-form descriptions; both end in CheckLevelData, which compares a declared size
 * with what an upload would read. That FileRegions also carries the error, so the loops stop once
 * ok() turns false and CheckPack returns error() at the end.
 */
#include "game/draw/file_regions.h"
#include "game/draw/texture_pack.h"
#include "game/draw/texture_pack_formats.h"

#include <fmt/format.h>

#include <algorithm>

namespace korvend::draw {
namespace {

bool CheckLevelData(FileRegions& file, const PackPixelFormat* format, uint64_t offset, uint32_t size,
                    uint32_t width, uint32_t height, const char* what) {
  if (!file.Inside(offset, size, what)) return false;
  // A null format is a code outside the table: without a texel size only the range can be tested.
  if (format == nullptr) return true;
  uint64_t needed = PackLevelBytes(*format, width, height);
  if (size >= needed) return true;
  return file.Fail(fmt::format("{} at offset {} holds {} bytes, {} x {} texels need {}", what, offset, size, width,
                               height, needed));
}

// Only the images creation converts: image 0 always (its format decides),
// then all of a 2D texture or the whole faces of a cube map, when image 0's
// format is in the table.
void CheckNewDescription(FileRegions& file, uint64_t description) {
  if (!file.Converted(description, 12, "texture description")) return;
  uint32_t images = file.Word(description + 4, "image count");
  // Widened before multiplying: 0x40000000 images times 4 would wrap to 0 in 32 bits and pass as
  // an empty table.
  if (!file.Converted(description + 12, uint64_t{images} * 4, "image offset table")) return;
  if (images == 0) return;
  bool cube = file.Word(description, "description kind") == kCubeDescriptionMagic;
  // Division drops an incomplete cube: 13 images give 12, and 5 give 0. With 0 the loop still runs
  // once, so image 0's header is tested, and then returns.
  uint32_t uploaded = cube ? images / 6 * 6 : images;
  const PackPixelFormat* format = nullptr;
  for (uint32_t g = 0; g < std::max(uploaded, 1u) && file.ok(); ++g) {
    uint64_t image = description + file.Word(description + 12 + 4ull * g, "image offset");
    if (!file.Converted(image, 24, "image header")) return;
    // Image 0's format serves for all later images; their own format codes are not read.
    if (g == 0) {
      format = NewPackPixelFormat(file.Word(image + 12, "pixel format"));
      if (format == nullptr || uploaded == 0) return;
    }
    CheckLevelData(file, format, image + 24, file.Word(image + 20, "image size"), file.Word(image + 4, "width"),
                   file.Word(image + 8, "height"), "image data");
  }
}

void CheckOldDescription(FileRegions& file, uint64_t description) {
  if (!file.Converted(description, 20, "old texture description")) return;
  uint32_t levels = file.Word(description + 16, "level count");
  if (!file.Converted(description + 20, uint64_t{levels} * 8, "level table")) return;
  const PackPixelFormat* format = OldPackPixelFormat(file.Word(description + 4, "pixel format"));
  uint32_t width = file.Word(description + 8, "width");
  uint32_t height = file.Word(description + 12, "height");
  for (uint32_t k = 0; k < levels && file.ok(); ++k) {
    uint64_t entry = description + 20 + 8ull * k;
    // Shifting a 32-bit value by 32 or more is undefined, so the shift stops at 31. Sides may
    // reach 0: 8 x 2 at level 2 is 2 x 0, which needs no bytes uncompressed but one block in S3TC.
    uint32_t shift = k < 32 ? k : 31;
    CheckLevelData(file, format, description + file.Word(entry, "level offset"), file.Word(entry + 4, "level size"),
                   width >> shift, height >> shift, "level data");
  }
}

// The id table (offset at +8, one word per entry) is reversed in place.
void CheckIdTable(FileRegions& file, uint32_t count) {
  uint32_t offset = file.Word(8, "id table offset");
  if (offset % 4 != 0) {
    file.Fail(fmt::format("id table offset {} is not a multiple of 4", offset));
    return;
  }
  file.Converted(offset, uint64_t{count} * 4, "id table");
}

std::string CheckPack(uint32_t pack, uint32_t size, bool id_table) {
  FileRegions file(pack, size);
  if (file.Converted(0, 8, "pack header")) {
    uint32_t magic = file.Word(0, "pack magic");
    uint32_t count = file.Word(4, "pack count");
    if (magic == kPackMagicV3 || magic == kPackMagicV13) {
      // The 4 extra bytes are the word at +8, which V13 packs use as the id table offset; entries
      // start at +12.
      file.Converted(8, 4 + uint64_t{count} * 4, "pack directory");
      if (id_table && magic == kPackMagicV13 && file.ok()) CheckIdTable(file, count);
      for (uint32_t i = 0; i < count && file.ok(); ++i) CheckNewDescription(file, file.Word(12 + 4ull * i, "entry"));
    } else {
      file.Inside(8, uint64_t{count} * 16, "old pack directory");
      for (uint32_t i = 0; i < count && file.ok(); ++i) {
        // An old entry spans 16 bytes, of which the first 8 are converted.
        file.Converted(8 + 16ull * i, 8, "old pack entry");
        CheckOldDescription(file, file.Word(8 + 16ull * i, "entry"));
      }
    }
  }
  // Comes last, when the walk has handed over its ranges.
  file.CheckOverlaps();
  return file.error();
}

}  // namespace

std::string CheckTexturePack(uint32_t pack, uint32_t size) { return CheckPack(pack, size, false); }

std::string CheckTexturePackWithIds(uint32_t pack, uint32_t size) { return CheckPack(pack, size, true); }

}  // namespace korvend::draw
