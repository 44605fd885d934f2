/*
 * Expands a compressed sound file from its end towards its start, so that input and output may
 * share a buffer. DecompressSoundFileInPlace sets the stored tail aside, has DecodeBackwardLz fill
 * everything above the first 256 output bytes, and puts the tail at the front last.
 * DecodeBackwardLz draws its flags, literals and distances from BackwardBits and its match lengths
 * from TakeLength. A failure at any stage comes back as 0, by which time part of the output may
 * already be written.
 */
#include "soundengine/decoders/backward_lz.h"

#include <cstddef>
#include <cstring>

namespace korvend::soundengine {
namespace {

// After a refill at least 25 bits are ready, unless the input has run out. A flag, a distance and
// the three short length fields need at most 1 + 13 + 2 + 3 + 5 = 24.
constexpr uint32_t kRefillBits = 25;
constexpr uint32_t kDistanceBits = 13;
constexpr uint32_t kMatchBias = 3;

// The bits not yet used, topmost first, taken from the input backwards.
class BackwardBits {
 public:
  BackwardBits(const uint8_t* start, const uint8_t* end) : start_(start), next_(end) {}

  void Refill() {
    while (count_ < kRefillBits && next_ > start_) AppendByte();
  }
  void AppendByte() {
    // Above 24 bits there is no room for a whole byte, and the shift below would go negative.
    if (next_ == start_ || count_ > 24) return;
    // The new byte goes right under the bits already held: with count_ at 10 it is shifted by 14
    // and fills bits 21 to 14.
    bits_ |= uint32_t{*--next_} << (24 - count_);
    count_ += 8;
  }
  // False when fewer than `width` bits are left.
  bool Take(uint32_t width, uint32_t& value) {
    if (count_ < width) return false;
    value = bits_ >> (32 - width);
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. For the same reason
    // width must be at least 1 in the line above.
    bits_ = width < 32 ? bits_ << width : 0u;
    count_ -= width;
    return true;
  }
  const uint8_t* lowest_read() const { return next_; }

 private:
  const uint8_t* start_;
  const uint8_t* next_;
  uint32_t bits_ = 0;
  uint32_t count_ = 0;
};

// A match's length after its distance; false for an exhausted input.
bool TakeLength(BackwardBits& bits, uint32_t& length) {
  uint32_t v = 0;
  if (!bits.Take(2, v)) return false;
  // The comma stores the length and then answers true. The highest value of each field is an
  // escape to the next, wider field.
  if (v < 3) return length = v + 3, true;
  if (!bits.Take(3, v)) return false;
  if (v < 7) return length = v + 6, true;
  if (!bits.Take(5, v)) return false;
  if (v < 31) return length = v + 13, true;
  length = 44;
  for (;;) {
    // The refill does not cover these bytes, so one is appended for each value. Values 255 and 10
    // give 44 + 255 + 10 = 309.
    bits.AppendByte();
    if (!bits.Take(8, v)) return false;
    length += v;
    if (v < 255) return true;
  }
}

}  // namespace

int32_t GetDecompressedSize(uint32_t data, uint32_t available, uint32_t size) {
  int32_t result = -1;
  if (available >= kLzSizeOffset + 4) {
    const uint8_t* s = GuestRecord<uint8_t>(data + kLzSizeOffset);
    // The sum is 64 bits wide so that a large S cannot wrap: 0xFFFFFF00 + 256 would be 0 in 32
    // bits, but here it exceeds the limit and -1 is stored.
    const uint64_t total = (uint32_t{s[0]} | uint32_t{s[1]} << 8 | uint32_t{s[2]} << 16 | uint32_t{s[3]} << 24) +
                           uint64_t{kLzStoredBytes};
    if (total <= 0x7FFFFFFFu) result = static_cast<int32_t>(total);
  }
  *GuestRecord<be_i32>(size) = result;
  return result;
}

uint32_t DecodeBackwardLz(uint32_t input, uint32_t input_length, uint32_t output, uint32_t output_length) {
  if (output_length == 0u) return 0;
  const uint8_t* in_start = GuestRecord<uint8_t>(input);
  uint8_t* out_start = GuestRecord<uint8_t>(output);
  uint8_t* const out_end = out_start + output_length;
  const bool in_place = input <= output;
  BackwardBits bits(in_start, in_start + input_length);
  uint8_t* p = out_end;
  while (p != out_start) {
    bits.Refill();
    uint32_t flag = 0;
    if (!bits.Take(1, flag)) return 0;
    if (flag == 0u) {
      uint32_t literal = 0;
      if (!bits.Take(8, literal)) return 0;
      // The byte about to be written must already have been read as input; equality is allowed
      // because lowest_read() itself has been consumed.
      if (in_place && p - 1 < bits.lowest_read()) return 0;
      *--p = static_cast<uint8_t>(literal);
      continue;
    }
    uint32_t distance = 0;
    uint32_t length = 0;
    if (!bits.Take(kDistanceBits, distance) || !TakeLength(bits, length)) return 0;
    if (length > static_cast<uint32_t>(p - out_start)) return 0;
    const uint32_t source = distance + kMatchBias;
    // Only the first, highest source byte needs the test, as the copy moves down. With 100 output
    // bytes and p at offset 97, 97 - 1 + 3 = 99 is accepted; at offset 98 the result is 100 and is
    // refused.
    if (uint64_t(p - out_start) - 1u + source >= output_length) return 0;  // the source is past the output
    if (in_place && p - length < bits.lowest_read()) return 0;
    // The copy must go byte by byte from the top: when length exceeds source, it reads bytes this
    // same loop has just written. Source 3 and length 9 repeat three bytes three times.
    for (uint32_t i = 0; i < length; ++i, --p) p[-1] = p[-1 + static_cast<ptrdiff_t>(source)];
  }
  return output_length;
}

uint32_t DecompressSoundFileInPlace(uint32_t scratch, uint32_t data, uint32_t length, uint32_t destination,
                                    uint32_t decompressed) {
  if (length < kLzStoredBytes || decompressed < kLzStoredBytes) return 0;
  uint8_t* saved = GuestRecord<uint8_t>(scratch + 4);
  // The tail is saved before decoding because output in the same buffer may overwrite it.
  std::memcpy(saved, GuestRecord<uint8_t>(data + length - kLzStoredBytes), kLzStoredBytes);
  const uint32_t produced = DecodeBackwardLz(data, length - kLzStoredBytes, destination + kLzStoredBytes,
                                             decompressed - kLzStoredBytes);
  // This also covers decompressed == 256, where the decoder is asked for no output and answers 0.
  if (produced == 0u) return 0;
  // Writing the front last keeps compressed input at the start of a shared buffer intact until
  // decoding is over.
  std::memcpy(GuestRecord<uint8_t>(destination), saved, kLzStoredBytes);
  return produced + kLzStoredBytes;
}

std::span<const GuestFunctionDef> BackwardLzGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(GetDecompressedSize), GUEST_FUNCTION(DecompressSoundFileInPlace), GUEST_FUNCTION(DecodeBackwardLz)};
  return functions;
}

}  // namespace korvend::soundengine
