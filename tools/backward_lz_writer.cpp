/*
 * Compresses data from its last byte down to offset 256 and keeps the first 256 bytes
 * uncompressed. CompressBackwardLz turns the data into literals and copies from higher, already
 * produced positions; WriteBackwardLzTokens packs these into bits and lays out the result. The bit
 * bytes are stored in reverse, so a reader that walks down through them meets the tokens in order.
 */
#include "tools/backward_lz_writer.h"

#include <algorithm>
#include <array>

namespace korvend::tools {
namespace {

constexpr uint32_t kStored = 256;
constexpr uint32_t kMaxDistance = 8191;
constexpr uint32_t kBias = 3;
constexpr uint32_t kMinMatch = 3;
constexpr uint32_t kCandidates = 32;

class BitWriter {
 public:
  void Put(uint32_t value, uint32_t width) {
    for (uint32_t i = width; i-- > 0;) {
      if (count_ % 8 == 0) bytes_.push_back(0);
      if ((value >> i) & 1u) bytes_.back() |= static_cast<uint8_t>(0x80u >> (count_ % 8));
      ++count_;
    }
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t count_ = 0;
};

void PutToken(BitWriter& bits, const LzToken& token) {
  if (!token.match) {
    bits.Put(0, 1);
    bits.Put(token.literal, 8);
    return;
  }
  bits.Put(1, 1);
  bits.Put(token.distance, 13);
  // Lengths escape to wider fields when a field is all ones: 4 is written as 1; 20 as 3, 7, 7; and
  // 300 as 3, 7, 31, 255, 1. The last byte is always below 255, which ends the length, so 299
  // needs a closing 0.
  const uint32_t n = token.length;
  if (n <= 5) return bits.Put(n - 3, 2);
  bits.Put(3, 2);
  if (n <= 12) return bits.Put(n - 6, 3);
  bits.Put(7, 3);
  if (n <= 43) return bits.Put(n - 13, 5);
  bits.Put(31, 5);
  uint32_t rest = n - 44;
  for (; rest >= 255; rest -= 255) bits.Put(255, 8);
  bits.Put(rest, 8);
}

}  // namespace

std::vector<uint8_t> WriteBackwardLzTokens(const std::vector<LzToken>& tokens, uint32_t stream_length,
                                           std::span<const uint8_t> first) {
  BitWriter bits;
  for (const LzToken& token : tokens) PutToken(bits, token);
  std::vector<uint8_t> out(8, 0);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(stream_length >> (8 * i)));
  out.insert(out.end(), bits.bytes().rbegin(), bits.bytes().rend());
  // A shorter start is padded with zeros to the fixed 256 bytes.
  std::vector<uint8_t> stored(kStored, 0);
  std::copy_n(first.begin(), std::min<size_t>(first.size(), kStored), stored.begin());
  out.insert(out.end(), stored.begin(), stored.end());
  return out;
}

std::vector<uint8_t> CompressBackwardLz(std::span<const uint8_t> data) {
  const uint32_t size = static_cast<uint32_t>(data.size());
  // Positions already produced (above the current one), by their three
  // bytes going down; the newest (closest) first.
  std::vector<int32_t> head(1 << 16, -1);
  std::vector<int32_t> next(size, -1);
  auto key = [&](uint32_t p) {
    return ((uint32_t{data[p]} << 8 ^ uint32_t{data[p - 1]} << 4 ^ data[p - 2]) * 2654435761u) >> 16;
  };
  auto remember = [&](uint32_t p) {
    // Nothing is lost here: with a distance of at least 3, position 257 could serve only positions
    // up to 254, which are stored anyway.
    if (p < kStored + 2) return;
    const uint32_t k = key(p);
    next[p] = head[k];
    head[k] = static_cast<int32_t>(p);
  };
  std::vector<LzToken> tokens;
  int64_t p = static_cast<int64_t>(size) - 1;
  while (p >= kStored) {
    // Bytes left above the stored part; a match must not run into it.
    const uint32_t room = static_cast<uint32_t>(p - kStored + 1);
    uint32_t best_length = 0, best_source = 0;
    if (room >= kMinMatch) {
      uint32_t tried = 0;
      for (int32_t q = head[key(static_cast<uint32_t>(p))]; q >= 0 && tried < kCandidates; q = next[q], ++tried) {
        const uint32_t source = static_cast<uint32_t>(q - p);
        // Chains run from near to far, so all later candidates are out of reach too.
        if (source > kMaxDistance + kBias) break;
        if (source < kBias) continue;
        // A match may overlap its own source. With 300 equal bytes, three literals are followed by
        // one match of length 41 at distance 3.
        uint32_t n = 0;
        while (n < room && data[p - n] == data[p - n + source]) ++n;
        if (n > best_length) best_length = n, best_source = source;
      }
    }
    const uint32_t step = best_length >= kMinMatch ? best_length : 1u;
    if (step == 1u) tokens.push_back({false, data[p], 0, 0});
    else tokens.push_back({true, 0, best_source - kBias, best_length});
    // Positions inside a match are remembered as well, from high to low, which keeps the nearest
    // first in each chain.
    for (uint32_t i = 0; i < step; ++i) remember(static_cast<uint32_t>(p - i));
    p -= step;
  }
  return WriteBackwardLzTokens(tokens, size - kStored, data.first(kStored));
}

}  // namespace korvend::tools
