/*
 * Unpacks one gzip member from guest memory to guest memory and verifies the result.
 * InflateGzipMember takes the header length from ParseGzipHeader, starts zlib just past it and
 * runs a CRC-32 over each slice of output as it appears. zlib stops at the end of the deflate
 * data, so the trailer is compared here. The destination may already be partly or fully written
 * when an error is returned, so callers must go by the return code.
 */
#include "game/data/gzip_member.h"

#include "game/data/crc32_update.h"
#include "game/data/image_constants_archive.h"
#include "platform/runtime/guest_memory.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace korvend::data {
namespace {

constexpr uint8_t kGzipMagic0 = 0x1F;
constexpr uint8_t kGzipMagic1 = 0x8B;
constexpr uint8_t kMethodDeflate = 8;
constexpr uint8_t kFlagHeaderCrc = 0x02;
constexpr uint8_t kFlagExtra = 0x04;
constexpr uint8_t kFlagName = 0x08;
constexpr uint8_t kFlagComment = 0x10;
constexpr uint8_t kFlagsReserved = 0xE0;
constexpr uint32_t kFixedHeaderSize = 10;
// Negative window bits make zlib expect neither header nor trailer; 15 stands for the largest
// window, 32 KB.
constexpr int kRawDeflate = -15;

// The output is checked in slices small enough to still be in the cache when
// the CRC reads them back.
constexpr uint32_t kCheckSlice = 256 * 1024;

uint32_t ReadLittleEndianWord(const uint8_t* bytes) {
  // Built byte by byte, so host byte order and alignment do not matter: 78 56 34 12 gives
  // 0x12345678.
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

// The offset just past a zero-terminated field at `at`, or 0 when the
// terminator is not inside the member.
uint32_t SkipText(const uint8_t* member, uint32_t at, uint32_t size) {
  if (at >= size) return 0;
  const void* terminator = std::memchr(member + at, 0, size - at);
  if (terminator == nullptr) return 0;
  return static_cast<uint32_t>(static_cast<const uint8_t*>(terminator) - member) + 1;
}

}  // namespace

const char* ZlibVersionText() {
  return reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(kZlibVersionString.address()));
}

int32_t ParseGzipHeader(uint32_t member, uint32_t size) {
  if (size < kFixedHeaderSize) return Z_DATA_ERROR;
  const uint8_t* bytes = vela::GuestMemory::HostAddress(member);
  uint8_t flags = bytes[3];
  if (bytes[0] != kGzipMagic0 || bytes[1] != kGzipMagic1 || bytes[2] != kMethodDeflate ||
      (flags & kFlagsReserved) != 0) {
    return Z_DATA_ERROR;
  }
  uint64_t at = kFixedHeaderSize;
  if ((flags & kFlagExtra) != 0) {
    if (at + 2 > size) return Z_DATA_ERROR;
    // Two length bytes, low one first, then the field itself: 05 00 at offset 10 moves on to 10 +
    // 2 + 5 = 17.
    at += 2 + (uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8);
    if (at > size) return Z_DATA_ERROR;
  }
  // The name precedes the comment in a member, so the order of this list matters.
  for (uint8_t text : {kFlagName, kFlagComment}) {
    if ((flags & text) == 0) continue;
    at = SkipText(bytes, static_cast<uint32_t>(at), size);
    // A real offset lies past the 10-byte fixed header, so 0 is free to mean failure.
    if (at == 0) return Z_DATA_ERROR;
  }
  if ((flags & kFlagHeaderCrc) != 0) {
    // The header's own CRC is stepped over, not checked.
    at += 2;
    if (at > size) return Z_DATA_ERROR;
  }
  return static_cast<int32_t>(at);
}

bool GzipTrailerMatches(const uint8_t* trailer, uint32_t crc, uint32_t length) {
  return ReadLittleEndianWord(trailer) == crc && ReadLittleEndianWord(trailer + 4) == length;
}

int32_t InflateGzipMember(uint32_t destination, uint32_t destination_size, uint32_t source, uint32_t source_size) {
  int32_t header = ParseGzipHeader(source, source_size);
  if (header < 0) return header;
  z_stream stream{};
  stream.next_in = vela::GuestMemory::HostAddress(source + static_cast<uint32_t>(header));
  stream.avail_in = source_size - static_cast<uint32_t>(header);
  uint8_t* output = vela::GuestMemory::HostAddress(destination);
  stream.next_out = output;
  int result = inflateInit2_(&stream, kRawDeflate, ZlibVersionText(), static_cast<int>(sizeof(z_stream)));
  if (result != Z_OK) return result;
  uint32_t crc = 0;
  uint32_t checked = 0;
  do {
    // An output of 600 KB goes in slices of 256, 256 and 88 KB. Once the destination is full this
    // is 0: inflate can still reach the end of the stream, and otherwise returns Z_BUF_ERROR,
    // which ends the loop.
    stream.avail_out = std::min(kCheckSlice, destination_size - checked);
    result = inflate(&stream, Z_SYNC_FLUSH);
    uint32_t produced = static_cast<uint32_t>(stream.next_out - output) - checked;
    crc = UpdateCrc32(crc, output + checked, produced);
    checked += produced;
  } while (result == Z_OK);
  // Runs however the loop ended, so zlib's state is freed on errors too; next_in and avail_in stay
  // readable below.
  inflateEnd(&stream);
  if (result != Z_STREAM_END) return result;
  if (checked != destination_size || stream.avail_in < kGzipTrailerSize ||
      !GzipTrailerMatches(stream.next_in, crc, checked)) {
    return Z_DATA_ERROR;
  }
  return Z_OK;
}

}  // namespace korvend::data
