#pragma once
// Gzip members (RFC 1952) as archives hold them: the header is parsed here,
// the deflate stream is inflated raw by zlib, and the 8-byte trailer (CRC-32
// and length of the output) is checked against what was produced.

#include <cstdint>

namespace korvend::data {

constexpr uint32_t kGzipTrailerSize = 8;

// The header's length, or -3 (Z_DATA_ERROR) for a wrong magic, a method other
// than deflate, a reserved flag bit, or optional fields that do not end
// inside the member's `size` bytes.
int32_t ParseGzipHeader(uint32_t member, uint32_t size);

// Inflates the member into exactly `destination_size` bytes, never writing
// past them. 0 when the stream ended with exactly that many bytes and its
// trailer matched them; otherwise a zlib code: the header's -3, -5 when the
// destination is too small or the input ends early, -3 for corrupt data, a
// short output or a trailer that does not match.
int32_t InflateGzipMember(uint32_t destination, uint32_t destination_size, uint32_t source, uint32_t source_size);

// Whether a trailer (little-endian CRC-32, then length mod 2^32) describes
// output with this CRC-32 and length.
bool GzipTrailerMatches(const uint8_t* trailer, uint32_t crc, uint32_t length);

// The zlib version text in the title image.
const char* ZlibVersionText();

}  // namespace korvend::data
