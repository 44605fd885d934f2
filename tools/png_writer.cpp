/*
 * Turns a picture's texels into one PNG byte stream in memory. EncodePng checks the sizes, puts a
 * filter byte before each row, packs the rows with zlib and hands header and rows to PutChunk,
 * which frames them with length and checksum. Numbers go out highest byte first, as PNG requires,
 * and failures leave as exceptions, so no partial file is returned.
 */
#include "tools/png_writer.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace korvend::tools {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Length, type, data and the CRC-32 of type and data.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length word, which the checksum must leave out.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, static_cast<uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> EncodePng(const PackImage& picture) {
  const size_t row_bytes = size_t{picture.width} * 4;
  // This match keeps the row copies below inside the data: a 2 x 2 picture needs 16 bytes and
  // gives 18 bytes of rows with their filter bytes.
  if (picture.width == 0 || picture.height == 0 || picture.data.size() != row_bytes * picture.height) {
    throw std::invalid_argument("a PNG of " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                                " texels needs " + std::to_string(row_bytes * picture.height) + " bytes, not " +
                                std::to_string(picture.data.size()));
  }
  std::vector<uint8_t> rows;
  for (uint32_t y = 0; y < picture.height; ++y) {
    rows.push_back(0);  // filter: none
    rows.insert(rows.end(), picture.data.begin() + static_cast<std::ptrdiff_t>(y * row_bytes),
                picture.data.begin() + static_cast<std::ptrdiff_t>((y + 1) * row_bytes));
  }
  uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) !=
      Z_OK) {
    throw std::runtime_error("zlib cannot pack the PNG's rows");
  }
  // compress2 has replaced the worst-case size with the real one; without this cut the spare tail
  // would end up in IDAT.
  packed.resize(packed_size);
  std::vector<uint8_t> header;
  PutU32(header, picture.width);
  PutU32(header, picture.height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace korvend::tools
